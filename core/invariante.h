#pragma once

#include <stdexcept>
#include <string>

namespace talvex {

// A computation that cannot fail on a parsed hand found its invariant broken. It is thrown, not
// aborted on, so that the import stops with its error text and the program goes on.
class InvarianteRota : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] inline void invariante_rota(const std::string& mensaje) { throw InvarianteRota(mensaje); }

}  // namespace talvex
