#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/filtros/filtro_manos.h"

namespace talvex {

// How many player-hands of a hand class took one decision letter at a statistic's opportunity.
struct FilaMezclaAcciones {
  std::string mano;
  std::string accion;
  std::int64_t veces = 0;
};

// The same with the bet or raise size bucket: big blinds preflop, percent of the pot after it. "A" is an
// all-in bet or raise (no size); "N" no decision found on the street.
struct FilaMezcla {
  std::string mano;
  std::string accion;
  std::optional<double> tamano;
  std::int64_t veces = 0;
};

// The caller holds the connection's lock for all three. Rows come ordered by class, letter and size.
Resultado<std::vector<FilaMezclaAcciones>> calcular_mezcla_acciones(Conexion& con, const FiltroManos& filtro,
                                                                    std::string_view codigo);
// Only for statistics with a size class; any other key is an unknown statistic.
Resultado<std::vector<FilaMezcla>> calcular_mezcla_tamanos(Conexion& con, const FiltroManos& filtro,
                                                           std::string_view codigo);
// A spot given by two filters on street `calle` (0..3): without `decision`, the first bet or raise of
// the player-hands of `oportunidad` that `hecho` selects too; with it, every player-hand's decision number
// `decision` (from 0) on the street.
Resultado<std::vector<FilaMezcla>> calcular_mezcla_filtros(Conexion& con, const FiltroManos& oportunidad,
                                                           const FiltroManos& hecho, unsigned calle,
                                                           std::optional<std::uint8_t> decision);

Resultado<std::vector<FilaMezclaAcciones>> leer_filas_acciones(ResultadoBd& resultado);
Resultado<std::vector<FilaMezcla>> leer_filas_mezcla(ResultadoBd& resultado);

std::string serializar_filas_acciones(const std::vector<FilaMezclaAcciones>& filas);
std::string serializar_filas_mezcla(const std::vector<FilaMezcla>& filas);

}  // namespace talvex
