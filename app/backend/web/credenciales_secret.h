#pragma once

#include "app/backend/web/credenciales.h"

namespace talvex::app::web {

// The Secret Service of the desktop session through libsecret; the entry is found by its two
// attributes alone. There is no file to fall back on.
class CredencialesSecret final : public Credenciales {
 public:
  Resultado<std::optional<std::string>> leer() override;
  Resultado<void> guardar(std::string_view secreto) override;
  Resultado<void> borrar() override;
};

}  // namespace talvex::app::web
