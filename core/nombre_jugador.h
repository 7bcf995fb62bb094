#pragma once

#include <cstddef>
#include <string_view>

#include "core/texto.h"

namespace talvex {

// A player's name, as the readers take it from a history or a summary and as every command accepts it:
// 1 to 100 characters (Unicode scalar values). A longer name is refused where it is read, so whatever is
// stored can be classified, noted, marked and put in an alias.
inline constexpr std::size_t kMaxCaracteresJugador = 100;

inline bool nombre_jugador_valido(std::string_view nombre) {
  return !nombre.empty() && caracteres(nombre) <= kMaxCaracteresJugador;
}

}  // namespace talvex
