/*
 * Moves the downloaded update out of the shared state under its lock, then installs it and
 * restarts with the lock released.
 */
#include "app/backend/comandos/actualizaciones.h"

#include <optional>
#include <utility>

#include "app/backend/actualizador/pendiente.h"

namespace talvex::app {

Respuesta instalar_actualizacion(Aplicacion& app, const MensajeComando& mensaje) {
  auto pendiente = estado_comando<Pendiente>(app, mensaje, "pendiente");
  if (!pendiente.ok()) return std::move(pendiente).fallo();
  std::optional<Actualizacion> tomada;
  {
    auto guardia = (*pendiente)->actualizacion.bloquear();
    if (!guardia) return Fallo{"estado bloqueado", TipoFallo::NoDisponible};
    // Taking and emptying in one locked step keeps two overlapping calls from installing the same
    // update: the later one finds nothing.
    tomada = std::exchange(**guardia, std::nullopt);
  }
  if (!tomada) return Fallo{"no hay ninguna actualizacion descargada"};
  auto instalada = app.actualizador().instalar(tomada->lanzamiento, tomada->paquete);
  tomada.reset();
  if (!instalada.ok()) return std::move(instalada).fallo();
  return app.reiniciar();
}

}  // namespace talvex::app
