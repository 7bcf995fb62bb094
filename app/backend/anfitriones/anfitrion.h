#pragma once

#include "app/backend/aplicacion/aplicacion.h"
#include "core/resultado.h"

namespace talvex::app {

// The host without a screen (servers, CI, a session without a display): serves the pages on the bridge,
// prints the address to open in a browser and runs the main loop until SIGINT or SIGTERM. The caller
// installs the stop signals' handler first (instalar_senales_parada).
class AnfitrionSinPantalla {
 public:
  explicit AnfitrionSinPantalla(Aplicacion& app) : app_(app) {}

  Resultado<void> ejecutar();

 private:
  Aplicacion& app_;
};

}  // namespace talvex::app
