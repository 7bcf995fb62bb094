#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/resultado.h"

namespace talvex::app::web {

// What became of a browser once it was started: the opener may still fail after `abrir` answered (nothing
// handles web addresses, there is no display). The opener sets its end once; anyone may look at it.
class Apertura {
 public:
  void terminar(Resultado<void> fin);
  // None while the opener runs; then how it ended, a failure with its description.
  std::optional<Resultado<void>> fin() const;

 private:
  mutable std::mutex mutex_;
  std::optional<Resultado<void>> fin_;
};

// The default browser. `abrir` starts it on an address and does not wait for it; a failure is the
// system's description of why it could not be started.
class Navegador {
 public:
  virtual ~Navegador() = default;
  virtual Resultado<std::shared_ptr<const Apertura>> abrir(const std::string& direccion) = 0;
};

// xdg-open from PATH, given the address as its one argument (no shell). It ends in failure when nothing
// opens web addresses, also when there is no display and no browser for a terminal.
class NavegadorXdg final : public Navegador {
 public:
  Resultado<std::shared_ptr<const Apertura>> abrir(const std::string& direccion) override;
};

}  // namespace talvex::app::web
