#pragma once

#include "app/backend/comandos/comando.h"

namespace talvex::app {

// Takes the held update out of Pendiente (held no longer, whatever happens), has the updater install it
// and restarts the program; answers only when something failed.
Respuesta instalar_actualizacion(Aplicacion& app, const MensajeComando& mensaje);

}  // namespace talvex::app
