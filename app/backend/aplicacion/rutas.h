#pragma once

#include <filesystem>
#include <string>

#include "core/resultado.h"

namespace talvex::app {

// Where the program keeps its files: the user's data folder (XDG base directories) followed by the
// application identifier.
class ResolutorRutas {
 public:
  explicit ResolutorRutas(std::string identificador);

  // $XDG_DATA_HOME/<identifier>, or ~/.local/share/<identifier> when XDG_DATA_HOME is unset, empty or
  // relative (relative values are ignored, as the XDG rules say). Read anew on every call.
  Resultado<std::filesystem::path> carpeta_datos() const;

 private:
  std::string identificador_;
};

}  // namespace talvex::app
