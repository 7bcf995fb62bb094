#pragma once

// The table sessions of iPoker tournaments without a number, one row per session and owner, declared once:
// the schema and the import's writer both come from this list. Each row holds the owner's arrival and
// departure as the session writes them and, when the session states it, his result, which `tournaments`
// shows only where no later table of the same tournament takes it over.

#include <cstddef>
#include <string>

#include "engine/bd/tablas_manos.h"

namespace talvex {

// X(name, type, restriction) per column, in table order. A row without a game he sat in (`juegos` 0)
// knows nothing of his way; a row without `puesto` states no result. `cadena`: the tournament whose id
// its hands carry, the one its chain of tables shows; none while they carry its own.
#define TALVEX_COLUMNAS_MESAS_TORNEO(X) \
  X(id_torneo, VARCHAR, no_nula)        \
  X(jugador, VARCHAR, no_nula)          \
  X(nombre, VARCHAR, no_nula)           \
  X(juegos, BIGINT, no_nula)            \
  X(primera, BIGINT, no_nula)           \
  X(al_llegar, BIGINT, no_nula)         \
  X(empieza, BOOLEAN, no_nula)          \
  X(ciega_al_llegar, BIGINT, nula)      \
  X(ultima, BIGINT, no_nula)            \
  X(al_irse, BIGINT, nula)              \
  X(ciega_al_irse, BIGINT, nula)        \
  X(puesto, INTEGER, nula)              \
  X(premio, BIGINT, nula)               \
  X(buyin, BIGINT, nula)                \
  X(fee, BIGINT, nula)                  \
  X(bote, BIGINT, nula)                 \
  X(inicio_utc, BIGINT, nula)           \
  X(fin_utc, BIGINT, nula)              \
  X(cadena, VARCHAR, nula)

#define TALVEX_NOMBRE_COLUMNA(nombre, tipo, restriccion) nombre,
struct ColMesa {
  enum : std::size_t { TALVEX_COLUMNAS_MESAS_TORNEO(TALVEX_NOMBRE_COLUMNA) columnas };
};
#undef TALVEX_NOMBRE_COLUMNA

const TablaManos& tabla_mesas_torneo();
// Its column names in table order, joined by ", ".
std::string columnas_mesas_torneo();

}  // namespace talvex
