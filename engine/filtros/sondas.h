#pragma once

// The queries of the filter probes: how many players and rows a compiled filter selects, and its most
// frequent starting hands or board prefixes. The caller holds the connection lock.

#include <cstdint>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/filtros/filtro_sql.h"

namespace talvex {

struct JugadoresFiltro {
  std::int64_t jugadores = 0;  // distinct player names
  std::int64_t filas = 0;      // player-hand rows
};

struct EjemploFiltro {
  std::string texto;  // hand169 code or board prefix
  std::int64_t manos = 0;
};

struct PruebaFiltro {
  std::int64_t manos = 0;
  std::vector<EjemploFiltro> ejemplos;  // most rows first, ties by text
};

// At most this many examples, whatever is asked.
inline constexpr std::uint64_t kMaxEjemplos = 100;

Resultado<JugadoresFiltro> contar_jugadores_filtro(Conexion& con, const FiltroSql& filtro);
// Rows, and the hand169 codes of the rows that have one.
Resultado<PruebaFiltro> probar_manos_filtro(Conexion& con, const FiltroSql& filtro, std::uint64_t limite);
// Rows, and the board prefixes of the street (1 flop .. 3 river: 6, 8 or 10 characters).
Resultado<PruebaFiltro> probar_boards_filtro(Conexion& con, const FiltroSql& filtro, std::uint8_t calle,
                                             std::uint64_t limite);

}  // namespace talvex
