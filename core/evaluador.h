#pragma once

#include <cstdint>
#include <span>

#include "core/carta.h"

namespace talvex {

// The strength of the best five-card hand of a set of cards: category << 20, then five 4-bit ranks,
// most significant first. Compared as unsigned integers, a greater value is a better hand and equal
// values tie. Rank fields a category does not use are 0; straights keep only their top card.
using ValorMano = std::uint32_t;

enum class CategoriaMano : std::uint8_t {
  carta_alta = 0,
  pareja = 1,
  dobles_parejas = 2,
  trio = 3,
  escalera = 4,
  color = 5,
  full = 6,
  poker = 7,
  escalera_color = 8,
};

constexpr CategoriaMano categoria(ValorMano valor) { return static_cast<CategoriaMano>(valor >> 20); }

// A set of cards as the evaluator works on it: bit 16 * suit + rank (2..14). Callers that score many sets
// sharing cards (all-in equity, the generator's showdowns) build the shared part once and OR in the rest.
using MascaraCartas = std::uint64_t;

// The one-card set of a known card (suit 0..3, rank 2..14); anything else is not a card of any set.
constexpr MascaraCartas mascara_carta(Carta carta) {
  return carta.palo < 4 && carta.valor >= 2 && carta.valor <= 14
             ? MascaraCartas{1} << (carta.palo * 16u + carta.valor)
             : 0x8000u;
}

// Scores a set of 0 to 7 cards. Bits outside the card positions or more than seven cards are a broken
// invariant (`InvarianteRota`). Works on rank masks and bit-sliced counts, with three tables by rank mask
// built at compile time; no allocation.
ValorMano evaluar(MascaraCartas mano);

// Scores 0 to 7 known cards; their order does not matter and a card given twice counts once. An
// unknown card, a rank outside 2..14 or more than seven cards is a broken invariant (`InvarianteRota`).
ValorMano evaluar(std::span<const Carta> cartas);

// Top card of the highest straight among the ranks of a mask (bit r = rank r, 2..14), the ace also
// playing low (the wheel's top card is 5); 0 when the ranks hold no straight.
std::uint32_t escalera_mas_alta(std::uint32_t rangos);

}  // namespace talvex
