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
  do {
    intentar_actualizacion(app);
  } while (!app.esperar_cierre(pausa));
}

bool intentar_actualizacion(Aplicacion& app) {
  const auto intento = descargar_actualizacion(app);
  if (!intento.ok()) std::fprintf(stderr, "actualizaciones: %s\n", intento.error().c_str());
  return intento.ok();
}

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
  if (!lanzamiento.ok()) return std::move(lanzamiento).fallo();
  if (!lanzamiento->has_value()) return {};
  auto paquete = app.actualizador().descargar(**lanzamiento);
  if (!paquete.ok()) return std::move(paquete).fallo();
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
