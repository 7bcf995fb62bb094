#pragma once

// What every annotation command checks before it writes: lengths in characters, colours, and the one
// error each refusal answers.

#include <cstddef>
#include <string_view>

#include "core/resultado.h"
#include "core/texto.h"
#include "engine/bd/errores.h"

namespace talvex {

// A hand key is measured in bytes.
inline constexpr std::size_t kMaxBytesHandKey = 64;

// 1 to kMaxBytesHandKey bytes.
inline bool hand_key_valida(std::string_view hand_key) {
  return !hand_key.empty() && hand_key.size() <= kMaxBytesHandKey;
}

// "#" and six hexadecimal digits of either case, exactly 7 bytes.
bool es_color(std::string_view color);

inline Fallo rechazo(TipoErrorFiltro tipo) { return fallo_motor(ErrorFiltro{tipo, {}}); }

}  // namespace talvex
