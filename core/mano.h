#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/carta.h"

namespace talvex {

// Amounts are signed counts of hundredths of the history's unit; times are seconds since the epoch (UTC).
// Players inside a hand are indices into `Mano::jugadores`.

enum class Sala : std::uint8_t { ipoker = 0, pokerstars = 1, winamax = 2 };

enum class Calle : std::uint8_t { preflop = 0, flop = 1, turn = 2, river = 3 };

enum class TipoAccion : std::uint8_t {
  ante = 0,
  sb = 1,
  bb = 2,
  fold = 3,
  check = 4,
  call = 5,
  bet = 6,
  raise = 7
};

// "ipoker", "pokerstars", "winamax": the value of every `sala` column and the start of `hand_key`.
std::string_view palabra_sala(Sala sala);
// "preflop", "flop", "turn", "river": the values of `actions.calle`.
std::string_view palabra_calle(Calle calle);
// "Preflop", "Flop", "Turn", "River": the street as reader messages name it.
std::string_view nombre_calle(Calle calle);
// "ante", "sb", "bb", "fold", "check", "call", "bet", "raise": the values of `actions.tipo`.
std::string_view palabra_tipo(TipoAccion tipo);

using ParCartas = std::array<Carta, 2>;

struct JugadorMano {
  std::string nombre;
  std::int64_t stack = 0;
  std::uint8_t asiento = 0;
};

struct Accion {
  std::size_t jugador = 0;
  std::int64_t importe = 0;      // chips this action added
  std::int64_t total_calle = 0;  // the player's street total after it (antes do not count)
  TipoAccion tipo = TipoAccion::fold;
  Calle calle = Calle::preflop;
  bool all_in = false;
};

// One parsed hand, as every reader makes it.
struct Mano {
  std::optional<std::int64_t> buyin;
  std::optional<std::size_t> boton;
  std::optional<std::size_t> heroe;
  std::string id_mano;
  std::string mesa;
  std::vector<JugadorMano> jugadores;
  std::vector<ParCartas> cartas;
  std::vector<Carta> board;
  std::vector<Accion> acciones;
  std::vector<std::int64_t> aportado;
  std::vector<std::int64_t> devuelto;
  std::vector<std::int64_t> ganado;
  std::vector<std::uint8_t> mostro;
  std::optional<std::string> numero_mesa;
  std::optional<std::string> id_torneo;
  std::int64_t inicio_utc = 0;
  std::int64_t sb = 0;
  std::int64_t bb = 0;
  std::int64_t ante = 0;
  std::int64_t bote = 0;
  std::int64_t rake = 0;
  bool torneo = false;
  Sala sala = Sala::ipoker;
  std::uint8_t max_jugadores = 0;
};

// The text that identifies a stored hand: the room word, a colon and the hand number as read.
std::string clave_mano(const Mano& mano);

// Whether `cartas`, `aportado`, `devuelto`, `ganado` and `mostro` hold one value per player: what every
// computation indexing them by seat relies on.
bool listas_por_jugador_completas(const Mano& mano);

// What a reader learns from a hand's header and summary lines.
struct CabeceraMano {
  std::optional<std::int64_t> buyin;
  std::optional<std::int64_t> sb;
  std::optional<std::int64_t> bb;
  std::optional<std::int64_t> bote;
  std::string id_mano;
  std::string mesa;
  std::optional<std::string> numero_mesa;
  std::optional<std::string> id_torneo;
  std::int64_t inicio_utc = 0;
  std::int64_t ante = 0;
  std::int64_t rake = 0;
  std::optional<std::uint8_t> max_jugadores;
  bool torneo = false;
  Sala sala = Sala::ipoker;
};

// The hand under construction that a reader fills line by line.
struct ManoEnCurso {
  std::optional<std::uint8_t> asiento_boton;  // the seat the history marks as the button, listed or not
  std::optional<std::size_t> heroe;
  std::vector<JugadorMano> jugadores;
  std::vector<std::size_t> orden_nombres;  // longest name first, ties by index
  std::vector<ParCartas> cartas;
  std::vector<Carta> board;
  std::vector<Accion> acciones;
  std::vector<std::int64_t> aportado;
  std::vector<std::int64_t> ganado;
  std::vector<std::uint8_t> mostro;
  std::vector<std::uint8_t> repartido;  // the room wrote him dealt in, his cards hidden or not
  std::vector<std::int64_t> en_calle;   // antes excluded
  std::int64_t nivel = 0;               // amount to call on the current street
  Calle calle = Calle::preflop;
};

}  // namespace talvex
