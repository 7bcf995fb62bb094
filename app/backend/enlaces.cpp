/*
 * Turns the argument of a second start into links for the application to deliver, and moves an
 * update the updater found into shared state before announcing it by event.
 */
#include "app/backend/enlaces.h"

#include <utility>

#include "app/backend/pendiente.h"

namespace talvex::app {

void abrir_enlace(Aplicacion&, std::string_view) {}

void atender_segunda_instancia(Aplicacion& app, std::vector<std::string> argumentos, std::filesystem::path) {
  if (argumentos.size() != 2) return;
  auto enlaces =
      EnlacesProfundos::de_argumentos(std::span(argumentos).subspan(1), app.configuracion().esquema_enlaces);
  if (!enlaces.empty()) app.enlaces().recibir(enlaces);
}

void descargar_actualizacion(Aplicacion& app) {
  auto encontrada = app.actualizador().buscar();
  if (!encontrada.ok() || !encontrada->has_value()) return;
  auto pendiente = app.estados().obtener<Pendiente>();
  if (!pendiente) return;
  // Copied first: the update is moved away below, and the event still needs its version.
  std::string version = (*encontrada)->version;
  {
    auto guardia = pendiente->actualizacion.bloquear();
    if (!guardia) return;
    **guardia = std::move(**encontrada);
  }
  nlohmann::ordered_json carga;
  carga["version"] = std::move(version);
  app.eventos().emitir("actualizacion-lista", std::move(carga));
}

}  // namespace talvex::app
