/*
 * Turns the results of the link functions into command answers: a missing code becomes JSON null,
 * a failure is passed on as it came, and a value is wrapped in JSON.
 */
#include "app/backend/comandos/enlaces.h"

#include <utility>

#include "app/backend/enlaces/enlaces.h"

namespace talvex::app {

Respuesta tomar_filtro_enlace(Aplicacion&, const MensajeComando&) {
  auto codigo = sacar_filtro_enlace();
  if (!codigo) return nlohmann::ordered_json(nullptr);
  return nlohmann::ordered_json(std::move(*codigo));
}

Respuesta enviar_a_note(Aplicacion&, const MensajeComando&, const ArgumentosEnviarANote& args) {
  auto enviado = entregar_a_note(args.codigo);
  if (!enviado.ok()) return std::move(enviado).fallo();
  return nlohmann::ordered_json(*enviado);
}

}  // namespace talvex::app
