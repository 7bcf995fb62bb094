#pragma once

#include <filesystem>

#include "core/resultado.h"
#include "engine/bd/estado.h"

namespace talvex {

// Opens (or creates) a database file as the program opens its own: the schema step (a newer database is
// refused untouched, the import tables of an older one rebuilt), the built-in marker types seeded once,
// the version stamped. `reiniciada` says whether the import tables were rebuilt.
Resultado<ConexionBd> abrir_base(const std::filesystem::path& ruta);

}  // namespace talvex
