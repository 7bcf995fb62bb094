#include "engine/anotaciones/limites.h"

namespace talvex {

std::size_t caracteres(std::string_view texto) {
  std::size_t n = 0;
  for (const char c : texto) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool es_color(std::string_view color) {
  if (color.size() != 7 || color.front() != '#') return false;
  for (const char c : color.substr(1)) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

}  // namespace talvex
