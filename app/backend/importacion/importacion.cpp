/*
 * Connects the import engine to the application: it runs a batch with progress sent out as events,
 * keeps the finished report for the pages, and turns a listed file into the form the import takes.
 */
#include "app/backend/importacion/importacion.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/progreso.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/bd/estado.h"

namespace talvex::app {

Resultado<ImportacionHecha> importar_lote(Aplicacion& app, std::vector<ArchivoImportar> archivos) {
  auto estado = app.estados().obtener<Estado>();
  if (!estado) return base_no_disponible();
  EmisorProgreso emisor([&app](const Progreso& progreso) {
    app.eventos().emitir("importacion-progreso", json_progreso(progreso));
  });
  return importar_con_informe(*estado, std::move(archivos), emisor, calcular_filas_mano);
}

// Each kind of import has its own slot, and a new report replaces the earlier one in it. Without
// the state or its lock the report is dropped silently.
void guardar_informe(Aplicacion& app, InformeImportacion informe, bool automatica) {
  auto estado = app.estados().obtener<Estado>();
  if (!estado) return;
  auto informes = estado->informes.bloquear();
  if (!informes) return;
  auto& guardado = automatica ? (*informes)->automatica : (*informes)->carpeta;
  guardado = std::move(informe);
}

ArchivoImportar archivo_de_listado(const ArchivoHistorial& historial) {
  // The cap is applied while the size is still unsigned, so the cast to signed cannot turn a huge
  // size negative.
  constexpr auto kMaximo = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  ArchivoImportar archivo;
  archivo.ruta = historial.ruta;
  archivo.registro = ArchivoImportar::Registro{
      static_cast<std::int64_t>(std::min(historial.metadatos.tamano, kMaximo)),
      std::max<std::int64_t>(historial.metadatos.modificado, 0),
  };
  return archivo;
}

}  // namespace talvex::app
