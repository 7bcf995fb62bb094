#include "app/backend/actualizador/actualizaciones.h"

#include <cstdio>
#include <string>
#include <utility>

#include "app/backend/actualizador/pendiente.h"

namespace talvex::app {

Resultado<void> iniciar_actualizaciones(Aplicacion& app) {
  return app.lanzar_hilo([&app] { bucle_actualizaciones(app); });
}

void bucle_actualizaciones(Aplicacion& app, std::chrono::steady_clock::duration pausa) {
  AvisosActualizaciones avisos;
  do {
    intentar_actualizacion(app, avisos);
  } while (!app.esperar_cierre(pausa));
}

std::optional<std::string> AvisosActualizaciones::linea(const Resultado<void>& intento) {
  const bool sin_conexion = !intento.ok() && intento.tipo_fallo() == TipoFallo::SinConexion;
  const bool repetida = sin_conexion && sin_conexion_dicha_ == intento.error();
  sin_conexion_dicha_ = sin_conexion ? intento.error() : std::string();
  if (intento.ok() || repetida) return std::nullopt;
  return (sin_conexion ? "" : "actualizaciones: ") + intento.error() + "\n";
}

bool intentar_actualizacion(Aplicacion& app, AvisosActualizaciones& avisos) {
  const auto intento = descargar_actualizacion(app);
  if (const auto linea = avisos.linea(intento)) std::fputs(linea->c_str(), stderr);
  return intento.ok();
}

namespace {

// A failure for lack of network is told in the program's words; any other keeps the updater's text.
Fallo sin_conexion_dicha(Fallo fallo, const char* frase) {
  if (fallo.tipo != TipoFallo::SinConexion) return fallo;
  return Fallo{frase, TipoFallo::SinConexion};
}

}  // namespace

Resultado<void> descargar_actualizacion(Aplicacion& app) {
  // The states are gone only while the application closes: then there is nothing to do.
  auto pendiente = app.estados().obtener<Pendiente>();
  if (!pendiente) return {};
  {
    auto guardia = pendiente->actualizacion.bloquear();
    if (!guardia) return Fallo{"estado bloqueado"};
    if ((*guardia)->has_value()) return {};
  }
  // The lock is free while the updater works: an install meanwhile finds nothing held.
  auto lanzamiento = app.actualizador().comprobar();
  if (!lanzamiento.ok()) return sin_conexion_dicha(std::move(lanzamiento).fallo(), kSinConexionComprobar);
  if (!lanzamiento->has_value()) return {};
  auto paquete = app.actualizador().descargar(**lanzamiento);
  if (!paquete.ok()) return sin_conexion_dicha(std::move(paquete).fallo(), kSinConexionDescargar);
  std::string version = (*lanzamiento)->version;
  {
    auto guardia = pendiente->actualizacion.bloquear();
    if (!guardia) return Fallo{"estado bloqueado"};
    **guardia = Actualizacion{std::move(**lanzamiento), std::move(*paquete)};
  }
  nlohmann::ordered_json carga;
  carga["version"] = std::move(version);
  app.eventos().emitir("actualizacion-lista", std::move(carga));
  return {};
}

}  // namespace talvex::app
