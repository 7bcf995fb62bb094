#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/mano.h"

namespace talvex {

// Table position; 0..8 run in preflop acting order and are the sort order of positions everywhere.
enum class Posicion : std::uint8_t {
  utg = 0,
  utg1 = 1,
  utg2 = 2,
  mp = 3,
  hj = 4,
  co = 5,
  btn = 6,
  sb = 7,
  bb = 8,
  ninguna = 255,  // no button known: stored as NULL
};

// How many positions a seat can hold, UTG to BB.
inline constexpr std::uint8_t kPosiciones = static_cast<std::uint8_t>(Posicion::bb) + 1;

// "UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN", "SB", "BB"; "" for none.
std::string_view palabra(Posicion posicion);

// One position per player of the hand, in the hand's player order, from the seat numbers, the button and
// the blinds posted (`ciegas_puestas`): with three players or more who posted the small blind is SB and who
// posted the big blind BB, nobody else (a history that writes no blind at all takes the two seats after the
// button); heads-up the button is SB and the other BB. Without a button, or with fewer than two players,
// every player has none.
std::vector<Posicion> asignar_posiciones(const Mano& mano);

}  // namespace talvex
