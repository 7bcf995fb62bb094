// The folder import command.
#include "app/backend/comandos/importacion.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/backend/importacion/importacion.h"
#include "core/capturar.h"
#include "core/lectores/listado.h"

namespace talvex::app {
namespace {

// Steps that touch files, locks and the database: on the blocking pool.
Respuesta importar_en_bloqueo(Aplicacion& app, const std::string& ruta) {
  auto estado = app.estados().obtener<Estado>();
  if (!estado) return base_no_disponible();
  // Waits for an automatic pass or another folder import to end.
  auto importando = estado->importando.bloquear();
  if (!importando) return Fallo{"la importacion no esta disponible", TipoFallo::NoDisponible};
  // Caught under the lock: a listing out of memory is this import's failure and leaves the lock usable.
  return capturar_fallo([&]() -> Respuesta {
    auto listado = listar_historiales(ruta);
    if (!listado.ok()) return Fallo{"no se puede leer la carpeta: " + listado.error()};
    std::vector<ArchivoImportar> archivos;
    archivos.reserve(listado->size());
    for (const auto& historial : *listado) archivos.push_back(archivo_de_listado(historial));
    auto hecha = importar_lote(app, std::move(archivos));
    if (!hecha.ok()) return std::move(hecha).fallo();
    auto json = json_resumen(hecha->resumen);
    // Before the event and the answer, so that a page that hears either finds the report.
    guardar_informe(app, std::move(hecha->informe), false);
    // The answer reaches only the page that asked: one reloaded or opened meanwhile learns the end here.
    app.eventos().emitir("importacion-carpeta-fin", json);
    return json;
  });
}

}  // namespace

Respuesta informe_importacion(Aplicacion& app, const MensajeComando& mensaje,
                              const ArgumentosInformeImportacion& args) {
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  std::optional<InformeImportacion> copia;
  {
    auto informes = (*estado)->informes.bloquear();
    if (!informes) return Fallo{"no disponible", TipoFallo::NoDisponible};
    copia = args.automatica ? (*informes)->automatica : (*informes)->carpeta;
  }
  if (!copia) return Json(nullptr);
  return json_informe(*copia);
}

void importar_carpeta(Aplicacion& app, const MensajeComando& mensaje) {
  auto args = argumentos<ArgumentosImportarCarpeta>(mensaje);
  if (!args.ok()) {
    mensaje.respondedor.responder(std::move(args).fallo());
    return;
  }
  // Checked before any lock, so a wrong path costs no wait for a running import. A text with a NUL byte
  // names no folder: the system would see only the text before it.
  std::error_code error;
  if (args->ruta.find('\0') != std::string::npos || !std::filesystem::is_directory(args->ruta, error)) {
    mensaje.respondedor.responder(Fallo{"la carpeta no existe"});
    return;
  }
  // If the pool no longer takes work, the dropped responder answers on its own.
  app.bloqueantes().lanzar([&app, respondedor = mensaje.respondedor, ruta = std::move(args->ruta)] {
    try {
      respondedor.responder(importar_en_bloqueo(app, ruta));
    } catch (const std::exception& e) {
      respondedor.responder(Fallo{e.what(), TipoFallo::Interno});
    }
  });
}

}  // namespace talvex::app
