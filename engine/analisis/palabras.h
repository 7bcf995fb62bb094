#pragma once

#include <cstddef>
#include <string_view>

namespace talvex {

// The word of an enumerator that indexes its own table of words; a value outside it gives "".
template <class Enum, std::size_t N>
std::string_view palabra_de_tabla(const std::string_view (&palabras)[N], Enum valor) {
  const auto i = static_cast<std::size_t>(valor);
  return i < N ? palabras[i] : std::string_view();
}

}  // namespace talvex
