#pragma once

#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"

namespace talvex::app {

struct ArgumentosEnviarANote {
  std::string codigo;
  static constexpr auto campos() { return std::tuple{campo("codigo", &ArgumentosEnviarANote::codigo)}; }
};

// The code of the latest filter link as a JSON string, null when none waits; the slot is left empty.
Respuesta tomar_filtro_enlace(Aplicacion& app, const MensajeComando& mensaje);
// True when the link went to the notes application, false when none is registered.
Respuesta enviar_a_note(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosEnviarANote& args);

}  // namespace talvex::app
