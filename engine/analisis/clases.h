#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/mano.h"

namespace talvex {

// Made hand of a player on a street.
enum class Fuerza : std::uint8_t {
  ninguna,
  escalera_color,
  poker,
  full,
  color,
  escalera,
  set,
  trio,
  dobles,
  overpair,
  top,
  media,
  baja,
  nada,
};

// Draw of a player on the flop or the turn.
enum class Proyecto : std::uint8_t { ninguno, combo, color, oesd, gutshot };

// Coarse value class built from the made hand and the draw.
enum class Valor : std::uint8_t {
  ninguno,
  two_pair_plus,
  set,
  overpair,
  tpgk,
  tpwk,
  middle_pair,
  low_pair,
  low_pockets,
  draw_pair,
  draw,
  gutshot,
  overcards,
  ace_high,
  kq_kj_qj,
  trash,
};

// Flop texture, the same for every player of a hand.
enum class BoardPalos : std::uint8_t { ninguno, mono, dos, arco };
enum class BoardPareja : std::uint8_t { ninguna, pareja, trio };
enum class BoardAlta : std::uint8_t { ninguna, as, rey, dama, jota, diez, bajo };
enum class BoardConexion : std::uint8_t { ninguna, conectado, seco };

// The stored words; the empty text for the "none" values.
std::string_view palabra(Fuerza fuerza);
std::string_view palabra(Proyecto proyecto);
std::string_view palabra(Valor valor);
std::string_view palabra(BoardPalos palos);
std::string_view palabra(BoardPareja pareja);
std::string_view palabra(BoardAlta alta);  // "A", "K", "Q", "J", "T", "bajo"
std::string_view palabra(BoardConexion conexion);

// The hands below read the player's two hole cards and the first k board cards (3 flop, 4 turn,
// 5 river). A street the board has not reached, an unknown hole card or a card that appears twice
// gives no word.

// Made hand: the evaluator's category from straight up, unless the board alone holds it (quads or a
// full house on the board, any straight or better that the river board plays); otherwise how the hole
// cards pair with the board.
Fuerza fuerza_mano(const ParCartas& cartas, std::span<const Carta> board, std::size_t k);

// Draw on the flop or the turn: a four-card flush with a hole card and the ranks that would complete
// a straight the board alone would not make; none with a straight or better already.
Proyecto proyecto_mano(const ParCartas& cartas, std::span<const Carta> board, std::size_t k);

// Value class from the street's made hand and draw (no draw on the river); none when the made hand is.
Valor valor_mano(Fuerza fuerza, Proyecto proyecto, const ParCartas& cartas, std::span<const Carta> board,
                 std::size_t k);

// Texture of the first three board cards; every word none before the flop.
struct ClasesBoard {
  BoardPalos palos = BoardPalos::ninguno;
  BoardPareja pareja = BoardPareja::ninguna;
  BoardAlta alta = BoardAlta::ninguna;
  BoardConexion conexion = BoardConexion::ninguna;
};
ClasesBoard clases_board(std::span<const Carta> board);

}  // namespace talvex
