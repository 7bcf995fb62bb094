#pragma once

#include <filesystem>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app::web {

// Writes the whole text to a temporary file of a unique name in the same folder and renames it over the
// destination, so that a reader sees the old or the new text and two writers never share a temporary.
// The folder is created when missing. On failure no temporary is left behind.
Resultado<void> escribir_atomico(const std::filesystem::path& destino, std::string_view texto);

}  // namespace talvex::app::web
