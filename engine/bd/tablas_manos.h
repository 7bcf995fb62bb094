/*
 * Each list is a macro that takes another macro X and applies it to every column, so one list
 * yields both the enum positions here and the descriptions behind the CREATE TABLE text. Moving or
 * adding a column in a list therefore moves both together. A table already stored keeps its former
 * columns, since the statement creates only what does not exist, and the positions would then no
 * longer match it. In hand_players the statistics come from the catalogue, so their positions and
 * those of the counters after them are calculated instead of named.
 */
#pragma once

// The four tables an import writes for each hand, declared once: their CREATE TABLE text and the
// import's writer both come from these lists, and the writer names each column through the enums below.

#include <duckdb.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace talvex {

// The names are the third argument of the lists, pasted after `Restriccion::`. `clave` becomes
// PRIMARY KEY, which also refuses nulls and repeated values; `nula` adds nothing to the column.
enum class Restriccion { nula, no_nula, clave };

struct ColumnaTabla {
  // Owned text, not a view: names such as "bp_" plus the statistic's column are joined at run time
  // and have no other owner.
  std::string nombre;
  duckdb_type tipo;
  Restriccion restriccion;
};

// A view of a table: it owns neither the name nor the columns, so both must outlive it.
struct TablaManos {
  std::string_view nombre;
  std::span<const ColumnaTabla> columnas;
};

// X(name, type, restriction) per column, in table order.
#define TALVEX_COLUMNAS_HANDS(X)     \
  X(hand_key, VARCHAR, clave)        \
  X(sala, VARCHAR, no_nula)          \
  X(id_mano, VARCHAR, no_nula)       \
  X(tipo_juego, VARCHAR, no_nula)    \
  X(inicio_utc, BIGINT, no_nula)     \
  X(id_torneo, VARCHAR, nula)        \
  X(mesa, VARCHAR, no_nula)          \
  X(max_jugadores, INTEGER, no_nula) \
  X(jugadores, INTEGER, no_nula)     \
  X(sb, BIGINT, no_nula)             \
  X(bb, BIGINT, no_nula)             \
  X(ante, BIGINT, no_nula)           \
  X(board, VARCHAR, no_nula)         \
  X(bote, BIGINT, no_nula)           \
  X(rake, BIGINT, no_nula)           \
  X(sec_preflop, VARCHAR, no_nula)   \
  X(sec_flop, VARCHAR, no_nula)      \
  X(sec_turn, VARCHAR, no_nula)      \
  X(sec_river, VARCHAR, no_nula)

// hand_players: these columns, then five per catalogued statistic, then the counters.
#define TALVEX_COLUMNAS_HAND_PLAYERS(X)   \
  X(hand_key, VARCHAR, no_nula)           \
  X(jugador, VARCHAR, no_nula)            \
  X(es_heroe, BOOLEAN, no_nula)           \
  X(asiento, INTEGER, no_nula)            \
  X(stack, BIGINT, no_nula)               \
  X(ganado, BIGINT, no_nula)              \
  X(posicion, VARCHAR, nula)              \
  X(cartas, VARCHAR, nula)                \
  X(mano169, VARCHAR, nula)               \
  X(stack_bb, DOUBLE, no_nula)            \
  X(stack_ef_bb, DOUBLE, no_nula)         \
  X(neto, BIGINT, no_nula)                \
  X(neto_bb, DOUBLE, no_nula)             \
  X(neto_ev, BIGINT, no_nula)             \
  X(neto_ev_bb, DOUBLE, no_nula)          \
  X(equity_allin, DOUBLE, nula)           \
  X(vio_flop, BOOLEAN, no_nula)           \
  X(showdown, BOOLEAN, no_nula)           \
  X(linea, VARCHAR, no_nula)              \
  X(linea_preflop, VARCHAR, no_nula)      \
  X(linea_flop, VARCHAR, no_nula)         \
  X(linea_turn, VARCHAR, no_nula)         \
  X(linea_river, VARCHAR, no_nula)        \
  X(resp_preflop, VARCHAR, no_nula)       \
  X(resp_flop, VARCHAR, no_nula)          \
  X(resp_turn, VARCHAR, no_nula)          \
  X(resp_river, VARCHAR, no_nula)         \
  X(frente_preflop, VARCHAR, no_nula)     \
  X(frente_flop, VARCHAR, no_nula)        \
  X(frente_turn, VARCHAR, no_nula)        \
  X(frente_river, VARCHAR, no_nula)       \
  X(frente_preflop_ult, VARCHAR, no_nula) \
  X(previo_preflop, VARCHAR, no_nula)     \
  X(previo_flop, VARCHAR, no_nula)        \
  X(previo_turn, VARCHAR, no_nula)        \
  X(previo_river, VARCHAR, no_nula)       \
  X(fuerza_flop, VARCHAR, no_nula)        \
  X(fuerza_turn, VARCHAR, no_nula)        \
  X(fuerza_river, VARCHAR, no_nula)       \
  X(proyecto_flop, VARCHAR, no_nula)      \
  X(proyecto_turn, VARCHAR, no_nula)      \
  X(board_palos, VARCHAR, no_nula)        \
  X(board_pareja, VARCHAR, no_nula)       \
  X(board_alta, VARCHAR, no_nula)         \
  X(board_conexion, VARCHAR, no_nula)     \
  X(tam_flop, VARCHAR, no_nula)           \
  X(tam_turn, VARCHAR, no_nula)           \
  X(tam_river, VARCHAR, no_nula)          \
  X(valor_flop, VARCHAR, no_nula)         \
  X(valor_turn, VARCHAR, no_nula)         \
  X(valor_river, VARCHAR, no_nula)        \
  X(bote_preflop, VARCHAR, no_nula)

// resumen_heroe takes its counter columns from this list too, through kContadoresResumen, and adds
// each up with sum(). A counter must therefore be numeric, and not null, because the sum of a
// group holding only nulls is null and the summary's columns refuse it.
#define TALVEX_CONTADORES_HAND_PLAYERS(X) \
  X(agresivas_post, INTEGER, no_nula)     \
  X(calls_post, INTEGER, no_nula)         \
  X(folds_post, INTEGER, no_nula)         \
  X(agr_flop, INTEGER, no_nula)           \
  X(call_flop, INTEGER, no_nula)          \
  X(fold_flop, INTEGER, no_nula)          \
  X(agr_turn, INTEGER, no_nula)           \
  X(call_turn, INTEGER, no_nula)          \
  X(fold_turn, INTEGER, no_nula)          \
  X(agr_river, INTEGER, no_nula)          \
  X(call_river, INTEGER, no_nula)         \
  X(fold_river, INTEGER, no_nula)

// Many rows share a hand_key here, so it is no key: the table itself does not refuse the same
// action twice. Of the four tables only hands has a primary key.
#define TALVEX_COLUMNAS_ACTIONS(X)     \
  X(hand_key, VARCHAR, no_nula)        \
  X(orden, INTEGER, no_nula)           \
  X(calle, VARCHAR, no_nula)           \
  X(jugador, VARCHAR, no_nula)         \
  X(tipo, VARCHAR, no_nula)            \
  X(importe, BIGINT, no_nula)          \
  X(total_calle, BIGINT, no_nula)      \
  X(all_in, BOOLEAN, no_nula)          \
  X(bote_previo, BIGINT, no_nula)      \
  X(nivel_previo, BIGINT, no_nula)     \
  X(restante, BIGINT, no_nula)         \
  X(jugadores_calle, INTEGER, no_nula) \
  X(primera, BOOLEAN, no_nula)         \
  X(ultima, BOOLEAN, no_nula)          \
  X(agresor, VARCHAR, nula)

// Without a key as well: equal rows can be stored more than once, and a count over them would
// count each.
#define TALVEX_COLUMNAS_RESPONDEDORES(X) \
  X(hand_key, VARCHAR, no_nula)          \
  X(sujeto, VARCHAR, no_nula)            \
  X(columna, VARCHAR, no_nula)           \
  X(rival, VARCHAR, no_nula)

// Keeps the name alone and drops type and restriction. The comma after it is what lets ColJugador
// add primera_estadistica behind its list.
#define TALVEX_NOMBRE_COLUMNA(nombre, tipo, restriccion) nombre,

// Column positions by name.
struct ColMano {
  // Positions count from 0, so ColMano::bb is 10. The enum is unscoped, so a position serves as an
  // index without a cast, and the struct around it keeps names that several tables share, such as
  // hand_key, from clashing.
  enum : std::size_t { TALVEX_COLUMNAS_HANDS(TALVEX_NOMBRE_COLUMNA) };
};
struct ColJugador {
  // Being the enumerator after the last fixed column, primera_estadistica equals their number, 52,
  // and follows by itself when a column is added to the list.
  enum : std::size_t { TALVEX_COLUMNAS_HAND_PLAYERS(TALVEX_NOMBRE_COLUMNA) primera_estadistica };
  // The five columns of each statistic, from primera_estadistica + 5 * its catalogue index.
  enum Campo : std::size_t { op, hecho, bp, vh, da };
};
// These count from 0 within the counters, not within the table: agr_flop is 3 here, and
// columna_contador turns it into its position in hand_players.
struct ColContador {
  enum : std::size_t { TALVEX_CONTADORES_HAND_PLAYERS(TALVEX_NOMBRE_COLUMNA) };
};
struct ColAccion {
  enum : std::size_t { TALVEX_COLUMNAS_ACTIONS(TALVEX_NOMBRE_COLUMNA) };
};
struct ColRespondedor {
  enum : std::size_t { TALVEX_COLUMNAS_RESPONDEDORES(TALVEX_NOMBRE_COLUMNA) };
};

#undef TALVEX_NOMBRE_COLUMNA

// Each call returns the same object, built on the first one and never destroyed before the program
// ends.
const TablaManos& tabla_hands();
const TablaManos& tabla_hand_players();
const TablaManos& tabla_actions();
const TablaManos& tabla_respondedores();

// The position of a hand_players statistic column and of a counter.
constexpr std::size_t columna_estadistica(std::size_t estadistica, ColJugador::Campo campo) {
  // For bp of the statistic with index 2: 52 + 5 * 2 + 2 = 64. The 5 must equal the number of
  // enumerators in Campo and of columns added per statistic in columnas_hand_players.
  return ColJugador::primera_estadistica + 5 * estadistica + campo;
}
// Defined in the source file because it needs the number of statistics, which comes from the
// catalogue this header does not include.
std::size_t columna_contador(std::size_t contador);

// "CREATE TABLE IF NOT EXISTS name (...);" with one line per column.
std::string texto_crear_tabla(const TablaManos& tabla);

}  // namespace talvex
