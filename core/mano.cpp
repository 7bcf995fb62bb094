/*
 * Turns a hand's enumerated values into fixed words, joins the room word and the hand number into
 * the hand's key, and checks that the per-player lists are as long as the player list.
 */
#include "core/mano.h"

namespace talvex {

std::string_view palabra_sala(Sala sala) {
  switch (sala) {
    case Sala::ipoker:
      return "ipoker";
    case Sala::pokerstars:
      return "pokerstars";
    case Sala::winamax:
      return "winamax";
  }
  // Reached only by a value outside the three enumerators; `clave_mano` would then build a key
  // that starts with the colon.
  return "";
}

std::string clave_mano(const Mano& mano) {
  std::string clave(palabra_sala(mano.sala));
  clave += ':';
  clave += mano.id_mano;
  return clave;
}

bool listas_por_jugador_completas(const Mano& mano) {
  const std::size_t n = mano.jugadores.size();
  return mano.cartas.size() == n && mano.aportado.size() == n && mano.devuelto.size() == n &&
         mano.ganado.size() == n && mano.mostro.size() == n;
}

std::string_view palabra_calle(Calle calle) {
  static constexpr std::string_view kPalabras[] = {"preflop", "flop", "turn", "river"};
  // The mask keeps the index inside the array whatever the enum holds: a value of 5 would read as
  // "flop", not past the end.
  return kPalabras[static_cast<int>(calle) & 3];
}

std::string_view nombre_calle(Calle calle) {
  static constexpr std::string_view kNombres[] = {"Preflop", "Flop", "Turn", "River"};
  return kNombres[static_cast<int>(calle) & 3];
}

std::string_view palabra_tipo(TipoAccion tipo) {
  static constexpr std::string_view kPalabras[] = {"ante",  "sb",   "bb",  "fold",
                                                   "check", "call", "bet", "raise"};
  return kPalabras[static_cast<int>(tipo) & 7];
}

}  // namespace talvex
