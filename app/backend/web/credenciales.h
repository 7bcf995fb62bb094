#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app::web {

// The one credential entry of the session token (service "com.talvex.tracker", user "cuenta-talvex").
// A failure is the store's own description: the store could not be reached or refused.
class Credenciales {
 public:
  virtual ~Credenciales() = default;
  // The secret, or none when there is no entry.
  virtual Resultado<std::optional<std::string>> leer() = 0;
  virtual Resultado<void> guardar(std::string_view secreto) = 0;
  // A missing entry is no failure.
  virtual Resultado<void> borrar() = 0;
};

}  // namespace talvex::app::web
