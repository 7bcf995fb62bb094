#pragma once

#include <optional>
#include <string_view>

#include "engine/bd/bd.h"

namespace talvex {

// A numeric setting of `meta`. Nothing when the key is missing, its text is not a decimal number, or
// the query fails: a setting that cannot be read counts as absent. The caller holds the connection lock.
std::optional<double> leer_meta(Conexion& con, std::string_view clave);

}  // namespace talvex
