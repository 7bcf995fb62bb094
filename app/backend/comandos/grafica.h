#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"

namespace talvex::app {

struct ArgumentosGrafica {
  FiltroDto filtro;
  std::uint64_t max_puntos = 0;
  std::string eje;
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosGrafica::filtro),
                      campo("maxPuntos", &ArgumentosGrafica::max_puntos),
                      campo("eje", &ArgumentosGrafica::eje)};
  }
};
// The cumulative results per hand ("manos") or per tournament ("torneos"), thinned to 2..5000 points.
Respuesta grafica(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosGrafica& args);

}  // namespace talvex::app
