#pragma once

// The hand list: one page of the player rows a filter selects, sorted by a column the user picks, each
// row with its hand's decisions street by street, its tags and its note. The caller holds the connection
// lock.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/filtros/filtro_manos.h"

namespace talvex {

class LectorFilas;

// The column the page is sorted by; its name is the word the pages send.
enum class ColumnaOrdenManos : std::uint8_t {
  fecha,
  posicion,
  cartas,
  linea,
  neto,
  netoBb,
  netoEvBb,
  difEvBb,
  ciegas,
  showdown,
};

// The column of a word of the pages, compared exactly; none for any other word.
std::optional<ColumnaOrdenManos> columna_orden_manos(std::string_view palabra);

// One decision of a street: bets, checks, raises, folds and calls (never antes or posted blinds).
struct DecisionCalle {
  std::optional<std::string> posicion;  // the acting player's
  bool sujeto = false;                  // the acting player is the row's player
  std::string tipo;
  std::int64_t cantidad = 0;  // the amount put in; for a raise, the street total after it
  bool all_in = false;
};

struct CalleMano {
  std::string calle;      // "preflop", "flop", "turn", "river"
  std::int64_t bote = 0;  // every amount of the earlier streets, antes and blinds included
  std::vector<DecisionCalle> acciones;
};

// One row of the list: one player in one hand.
struct FilaMano {
  std::string hand_key;
  std::vector<std::int64_t> etiquetas;  // ascending
  std::optional<std::string> nota;
  std::string jugador;
  std::int64_t inicio_utc = 0;
  std::optional<std::string> posicion;
  std::optional<std::string> cartas;
  std::string board;
  std::string linea;
  std::int64_t neto = 0;
  double neto_bb = 0;
  std::int64_t neto_ev = 0;
  double neto_ev_bb = 0;
  bool showdown = false;
  std::int64_t ciega_grande = 0;
  std::int64_t ciega_pequena = 0;
  std::int64_t ante = 0;
  std::vector<CalleMano> calles;
};

// One stored action of a listed hand, as read for the page.
struct AccionListada {
  std::string hand_key;
  std::string calle;
  std::string jugador;
  std::string tipo;
  std::int64_t importe = 0;
  std::int64_t total_calle = 0;
  bool all_in = false;
};

// The page's rows in list order, rows without a value for the column last in both directions, ties by
// the newest hand and then the greater key. `desplazamiento` beyond 2^62 is taken as 2^62.
Resultado<std::vector<FilaMano>> consultar_lista_manos(Conexion& con, const FiltroManos& filtro,
                                                       ColumnaOrdenManos columna, bool descendente,
                                                       std::uint64_t limite, std::uint64_t desplazamiento);

// Reads every column a window reads, so that the first window of a new order or filter finds them in memory:
// a window's hands lie all over the base, and its scans read every block of those columns.
Resultado<void> precargar_columnas_lista(Conexion& con);

// A row of the page statement; tags, note and streets empty.
FilaMano leer_fila_lista_manos(LectorFilas& l);

// The next decision of one street's actions from `cursor` on (advanced past it), or none at the end; its
// position is left for the caller.
std::optional<DecisionCalle> siguiente_decision(std::span<const AccionListada* const>& cursor,
                                                std::string_view jugador);

}  // namespace talvex
