/*
 * Writes a card as rank then suit, checking both ranges before either is used as an index.
 */
#include "core/carta.h"

namespace talvex {

std::string texto_carta(Carta carta) {
  static constexpr char kValores[] = "23456789TJQKA";
  static constexpr char kPalos[] = "cdhs";
  if (!carta.conocida() || carta.palo > 3 || carta.valor < 2 || carta.valor > 14) return "??";
  return {kValores[carta.valor - 2], kPalos[carta.palo]};
}

}  // namespace talvex
