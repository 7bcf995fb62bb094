#include "app/backend/importacion/bucle_vigilancia.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/backend/importacion/importacion.h"
#include "core/capturar.h"
#include "core/lectores/listado.h"
#include "engine/bd/estado.h"
#include "engine/importacion/carpetas_vigiladas.h"

namespace talvex::app {
namespace {

constexpr auto kEsperaMaxima = std::chrono::seconds(15);
// A file written less than this many seconds ago may still be growing.
constexpr std::int64_t kSegundosDeCalma = 5;
constexpr std::size_t kMaximoPrimerosErrores = 10;

void sumar(ResumenImportacion& total, ResumenImportacion lote) {
  total.archivos += lote.archivos;
  total.manos_leidas += lote.manos_leidas;
  total.nuevas += lote.nuevas;
  total.repetidas += lote.repetidas;
  total.errores += lote.errores;
  total.torneos_nuevos += lote.torneos_nuevos;
  for (auto& texto : lote.primeros_errores) {
    if (total.primeros_errores.size() >= kMaximoPrimerosErrores) break;
    total.primeros_errores.push_back(std::move(texto));
  }
}

std::int64_t ahora_en_segundos() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool es_carpeta(const std::filesystem::path& ruta) {
  std::error_code error;
  return std::filesystem::is_directory(ruta, error);
}

// The pass under the import lock.
void pasar(Aplicacion& app, const ImportarLote& importar, Estado& estado) {
  std::vector<std::string> carpetas;
  RegistroImportados registro;
  {
    auto bd = estado.conexion_bd.bloquear();
    if (!bd) return;
    auto lista = listar_carpetas_vigiladas((*bd)->conexion);
    if (!lista.ok()) return;
    carpetas = std::move(*lista);
    if (!carpetas.empty() && !leer_archivos_importados((*bd)->conexion, registro).ok()) return;
  }

  // The disk is scanned without the connection lock.
  const std::int64_t limite = ahora_en_segundos() - kSegundosDeCalma;
  std::vector<ArchivoImportar> pendientes;
  std::unordered_set<std::string> tomados;
  for (const auto& carpeta : carpetas) {
    if (carpeta.find('\0') != std::string::npos || !es_carpeta(carpeta)) continue;
    auto listado = listar_historiales(carpeta);
    if (!listado.ok()) continue;
    for (const auto& historial : *listado) {
      ArchivoImportar archivo = archivo_de_listado(historial);
      if (archivo.registro->modificado > limite) continue;
      std::string texto = texto_ruta(archivo.ruta);
      const auto registrado = registro.find(texto);
      if (registrado != registro.end() && registrado->second.tamano == archivo.registro->tamano &&
          registrado->second.modificado == archivo.registro->modificado) {
        continue;
      }
      if (!tomados.insert(std::move(texto)).second) continue;
      pendientes.push_back(std::move(archivo));
    }
  }
  if (pendientes.empty()) return;

  app.eventos().emitir("importacion-auto-inicio", pendientes.size());
  std::optional<ResumenImportacion> resumen;
  InformeImportacion informe;
  for (std::size_t inicio = 0; inicio < pendientes.size(); inicio += kArchivosPorLote) {
    const std::size_t fin = std::min(pendientes.size(), inicio + kArchivosPorLote);
    std::vector<ArchivoImportar> lote(
        std::make_move_iterator(pendientes.begin() + static_cast<std::ptrdiff_t>(inicio)),
        std::make_move_iterator(pendientes.begin() + static_cast<std::ptrdiff_t>(fin)));
    auto importado = capturar_fallo([&] { return importar(std::move(lote)); });
    // A failed batch ends the pass; its files and the later ones are not recorded, so a later pass
    // finds them again.
    if (!importado.ok()) break;
    if (resumen) {
      sumar(*resumen, std::move(importado->resumen));
    } else {
      resumen = std::move(importado->resumen);
    }
    informe.sumar(std::move(importado->informe));
  }

  std::optional<UltimaImportacion> ultima;
  if (resumen) {
    ultima = UltimaImportacion{ahora_en_segundos(), std::move(*resumen)};
    if (auto vigilancia = app.estados().obtener<Vigilancia>()) {
      if (auto guardada = vigilancia->ultima_auto.bloquear()) **guardada = ultima;
    }
    // Before the event, so that a page that hears it finds the report.
    guardar_informe(app, std::move(informe), true);
  }
  app.eventos().emitir("importacion-auto-fin", json_ultima_importacion(ultima));
}

}  // namespace

void pasada_vigilancia(Aplicacion& app, const ImportarLote& importar) {
  auto estado = app.estados().obtener<Estado>();
  if (!estado) return;
  // Held for the whole pass, so nobody registers files between the read of the registry and the import.
  auto intento = estado->importando.intentar_bloquear();
  if (!intento.guardia) return;
  // Whatever fails here (a listing out of memory, say) ends only this pass, under the lock, so neither
  // the lock nor the thread is lost; the next pass tries the files again.
  try {
    pasar(app, importar, *estado);
  } catch (const std::exception&) {
  }
}

void bucle_vigilancia(Aplicacion& app, CanalDespertar::Receptor& receptor) {
  const ImportarLote importar = [&app](std::vector<ArchivoImportar> archivos) {
    return importar_lote(app, std::move(archivos));
  };
  while (receptor.recibir(kEsperaMaxima) != CanalDespertar::Receptor::Recibido::cerrado) {
    receptor.vaciar();
    pasada_vigilancia(app, importar);
  }
}

}  // namespace talvex::app
