#pragma once

#include <filesystem>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app {

// Unpacks a ustar archive held in memory into the folder `destino`, which must exist. Only files,
// folders and relative symbolic links that point inside the folder are made; an absolute path, a ".."
// step, a link that leads out or whose target passes through another link, a hard link, a device or a
// name that is already there fails the whole unpacking, and the caller discards the folder. Nothing is
// ever written through a symbolic link. Files are 0755 when the archive marks them executable, else
// 0644; folders are 0755.
Resultado<void> desempaquetar_tar(std::string_view archivo, const std::filesystem::path& destino);

}  // namespace talvex::app
