#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"

namespace talvex::app {

struct ArgumentosMezcla {
  FiltroDto filtro;
  std::string codigo;
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosMezcla::filtro), campo("codigo", &ArgumentosMezcla::codigo)};
  }
};
// [{"mano", "accion", "veces"}] at the statistic's opportunity, by hand class and letter.
Respuesta mezcla_acciones(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosMezcla& args);
// [{"mano", "accion", "tamano", "veces"}] with the bet and raise sizes bucketed.
Respuesta mezcla_tamanos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosMezcla& args);

struct ArgumentosMezclaFiltros {
  FiltroDto oportunidad;
  FiltroDto hecho;
  std::uint64_t calle = 0;
  std::optional<std::uint8_t> decision;
  static constexpr auto campos() {
    return std::tuple{campo("oportunidad", &ArgumentosMezclaFiltros::oportunidad),
                      campo("hecho", &ArgumentosMezclaFiltros::hecho),
                      campo("calle", &ArgumentosMezclaFiltros::calle),
                      campo("decision", &ArgumentosMezclaFiltros::decision)};
  }
};
// The size mix of a spot described by two filters on one street.
Respuesta mezcla_tamanos_filtros(Aplicacion& app, const MensajeComando& mensaje,
                                 const ArgumentosMezclaFiltros& args);

}  // namespace talvex::app
