/*
 * Checks a colour byte by byte against ASCII ranges, so the answer does not depend on the locale.
 */
#include "engine/anotaciones/limites.h"

namespace talvex {

bool es_color(std::string_view color) {
  if (color.size() != 7 || color.front() != '#') return false;
  for (const char c : color.substr(1)) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

}  // namespace talvex
