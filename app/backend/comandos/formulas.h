#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"

namespace talvex::app {

struct ArgumentosAnalizarFormulas {
  std::vector<std::string> formulas;
  static constexpr auto campos() {
    return std::tuple{campo("formulas", &ArgumentosAnalizarFormulas::formulas)};
  }
};

// Compiles every formula on its own: a wrong formula answers its error in its own place and never fails
// the call; only a list longer than 1,000 does.
Respuesta analizar_formulas(Aplicacion& app, const MensajeComando& mensaje,
                            const ArgumentosAnalizarFormulas& args);

}  // namespace talvex::app
