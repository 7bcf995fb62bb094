#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app::web {

// The practice page of one table of a set, with the interchange code after "#talvex=" when there is
// one. Fails with "tabla no valida" (set id outside 1..2^31-1, or a key that is not 1..300 bytes in three
// "||"-separated parts) before "codigo no valido".
Resultado<std::string> url_practica(std::int64_t id, std::string_view tabla,
                                    const std::optional<std::string>& codigo);

// The range editor ("editor") or the calculator ("calc") with an interchange code. Fails with "destino no
// valido", then "codigo no valido".
Resultado<std::string> url_herramienta(std::string_view destino, std::string_view codigo);

}  // namespace talvex::app::web
