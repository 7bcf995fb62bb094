#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/resultado.h"

namespace talvex {

// What the callers need of a listed file to tell whether it changed since its last import. For a link,
// the values of its target.
struct Metadatos {
  std::uint64_t tamano = 0;     // bytes
  std::int64_t modificado = 0;  // last write, whole seconds since the epoch (rounded down)
};

struct ArchivoHistorial {
  std::filesystem::path ruta;  // the folder as given, joined with the sub-folder and file names
  Metadatos metadatos;
};

// Every file under `carpeta` (sub-folders included, links followed) whose extension is "txt" or "xml" in
// any letter case, sorted by path component by component. A folder that cannot be opened or listed
// anywhere in the tree fails the whole call with the system's description; a link whose target cannot be
// read is skipped. A folder already on the path being walked (a link to an ancestor) is not entered again.
Resultado<std::vector<ArchivoHistorial>> listar_historiales(const std::filesystem::path& carpeta);

}  // namespace talvex
