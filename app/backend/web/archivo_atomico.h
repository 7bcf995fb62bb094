#pragma once

#include <filesystem>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app::web {

// The account's own files: the folder is created when missing, then the text replaces the file whole
// (core/archivo.h), readable by the user only.
Resultado<void> escribir_atomico(const std::filesystem::path& destino, std::string_view texto);

}  // namespace talvex::app::web
