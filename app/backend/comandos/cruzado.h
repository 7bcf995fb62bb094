#pragma once

#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"

namespace talvex::app {

struct ArgumentosCruzado {
  FiltroDto filtro;
  std::string a;
  std::string b;
  std::string codigo;
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosCruzado::filtro), campo("a", &ArgumentosCruzado::a),
                      campo("b", &ArgumentosCruzado::b), campo("codigo", &ArgumentosCruzado::codigo)};
  }
};
// [{"a", "b", "manos", "beneficio"}] for every pair of group values, in no defined order.
Respuesta informe_cruzado(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosCruzado& args);

}  // namespace talvex::app
