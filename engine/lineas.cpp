/*
 * Gives the enums of betting lines their short text forms and keeps lists of rivals as one byte
 * per player. The word overloads differ only in their table: each hands it, with the enum value,
 * to `palabra_de_tabla`.
 */
#include "engine/lineas.h"

#include <cstdio>
#include <cstdlib>

#include "engine/palabras.h"

namespace talvex {

std::string_view palabra(Respuesta respuesta) {
  // The table names no enum values, so position alone ties a word to its value; a new enumerator
  // needs its word at the matching place.
  static constexpr std::string_view kPalabras[] = {"", "fold", "check", "call", "bet", "raise"};
  return palabra_de_tabla(kPalabras, respuesta);
}

std::string_view palabra(Frente frente) {
  static constexpr std::string_view kPalabras[] = {"",      "fold", "check", "call1",     "call2",
                                                   "call3", "bet",  "raise", "call_raise"};
  return palabra_de_tabla(kPalabras, frente);
}

std::string_view palabra(Previo previo) {
  static constexpr std::string_view kPalabras[] = {"",        "nada",  "limp", "raise",    "raise2",
                                                   "primero", "check", "bet",  "bet_raise"};
  return palabra_de_tabla(kPalabras, previo);
}

std::string_view palabra(Tamano tamano) {
  static constexpr std::string_view kPalabras[] = {"", "0-25", "25-40", "40-60", "60-80", "80-100", "100+"};
  return palabra_de_tabla(kPalabras, tamano);
}

std::string_view palabra(BotePreflop bote) {
  static constexpr std::string_view kPalabras[] = {"", "limp", "subido", "3bet", "4bet"};
  return palabra_de_tabla(kPalabras, bote);
}

char letra_accion(TipoAccion tipo) {
  switch (tipo) {
    case TipoAccion::fold:
      return 'F';
    case TipoAccion::check:
      return 'X';
    case TipoAccion::call:
      return 'C';
    case TipoAccion::bet:
      return 'B';
    case TipoAccion::raise:
      return 'R';
    case TipoAccion::ante:
    case TipoAccion::sb:
    case TipoAccion::bb:
      break;
  }
  // Antes and blinds give the null character, not '0', so callers can test the result as false.
  return 0;
}

ListaRivales::ListaRivales(std::initializer_list<std::size_t> jugadores) {
  // Going through `anadir` puts the initial players under the same range check as later ones.
  for (std::size_t j : jugadores) anadir(j);
}

void ListaRivales::anadir(std::size_t jugador) {
  // An index must fit in one byte: 256 would be stored as 0 and pass for another player.
  if (jugador > 255) {
    std::fprintf(stderr, "rivales: indice de jugador %zu fuera de rango\n", jugador);
    std::abort();
  }
  // Where char is signed, 200 is stored as -56, so reading an index back needs a cast through
  // unsigned char.
  jugadores_.push_back(static_cast<char>(jugador));
}

}  // namespace talvex
