// The watched-folder commands and the folder status list.
#include "app/backend/comandos/vigilancia.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/importacion/carpetas_vigiladas.h"

namespace talvex::app {
namespace {

// Whether the text names an existing folder (links followed). A text with a NUL byte names nothing:
// the system would only see the part before it.
bool es_carpeta(const std::string& ruta) {
  if (ruta.find('\0') != std::string::npos) return false;
  // With an error_code the check does not throw for a missing or unreadable path: it returns
  // false, so a failed look counts as no folder.
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::path(ruta), error);
}

}  // namespace

Respuesta carpetas_vigiladas(ConexionBd& bd) {
  auto carpetas = listar_carpetas_vigiladas(bd.conexion);
  if (!carpetas.ok()) return std::move(carpetas).fallo();
  // The counts come back in the order of the folders, which is why the loop below can pair the two
  // lists by index.
  auto cuentas = contar_importados(bd.conexion, *carpetas);
  if (!cuentas.ok()) return std::move(cuentas).fallo();

  auto respuesta = Json::array();
  for (std::size_t i = 0; i < carpetas->size(); ++i) {
    Json entrada;
    entrada["ruta"] = (*carpetas)[i];
    entrada["existe"] = es_carpeta((*carpetas)[i]);
    entrada["importados"] = (*cuentas)[i];
    respuesta.push_back(std::move(entrada));
  }
  return respuesta;
}

Respuesta vigilar_carpeta(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosCarpeta& args) {
  // Looked at before the lock, so a wrong path costs no wait.
  if (!es_carpeta(args.ruta)) return Fallo{"la carpeta no existe"};
  auto anadida = con_base(app, mensaje, [&](ConexionBd& bd) -> Respuesta {
    if (auto r = anadir_carpeta_vigilada(bd.conexion, args.ruta); !r.ok()) return std::move(r).fallo();
    return Json(nullptr);
  });
  // Wakes only after con_base has returned with the folder stored; a refused folder or an
  // unavailable database wakes nothing, and the caller gets that failure unchanged.
  if (anadida.ok()) despertar_vigilancia(app.estados().obtener<Vigilancia>().get());
  return anadida;
}

// Does not ask whether the folder exists, so one deleted from disk can still be taken off the
// list.
Respuesta dejar_de_vigilar(ConexionBd& bd, const ArgumentosCarpeta& args) {
  if (auto r = quitar_carpeta_vigilada(bd.conexion, args.ruta); !r.ok()) return std::move(r).fallo();
  return Json(nullptr);
}

Respuesta revisar_carpetas(Aplicacion& app, const MensajeComando&) {
  despertar_vigilancia(app.estados().obtener<Vigilancia>().get());
  return Json(nullptr);
}

Respuesta ultima_importacion_auto(Aplicacion& app, const MensajeComando& mensaje) {
  auto vigilancia = estado_comando<Vigilancia>(app, mensaje, "vigilancia");
  if (!vigilancia.ok()) return std::move(vigilancia).fallo();
  // Filled inside the block below so that the lock is released before the JSON is built. It stays
  // empty when no automatic pass has stored a summary yet.
  std::optional<UltimaImportacion> copia;
  {
    auto ultima = (*vigilancia)->ultima_auto.bloquear();
    if (!ultima) return Fallo{"no disponible", TipoFallo::NoDisponible};
    copia = **ultima;
  }
  return json_ultima_importacion(copia);
}

Respuesta carpeta_procesados_pt4(Aplicacion&, const MensajeComando&) {
  const char* base = std::getenv("LOCALAPPDATA");
  // A missing variable or folder is an ordinary answer here, null, not a failure.
  if (base == nullptr) return Json(nullptr);
  const std::filesystem::path carpeta = std::filesystem::path(base) / "PokerTracker 4" / "Processed";
  if (!es_carpeta(carpeta.string())) return Json(nullptr);
  return Json(carpeta.string());
}

}  // namespace talvex::app
