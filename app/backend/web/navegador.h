#pragma once

#include <string>

#include "core/resultado.h"

namespace talvex::app::web {

// The default browser. `abrir` starts it on an address and does not wait for it; a failure is the
// system's description of why it could not be started.
class Navegador {
 public:
  virtual ~Navegador() = default;
  virtual Resultado<void> abrir(const std::string& direccion) = 0;
};

// xdg-open from PATH, given the address as its one argument (no shell).
class NavegadorXdg final : public Navegador {
 public:
  Resultado<void> abrir(const std::string& direccion) override;
};

}  // namespace talvex::app::web
