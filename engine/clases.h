#pragma once

#include <cstdint>
#include <string_view>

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

}  // namespace talvex
