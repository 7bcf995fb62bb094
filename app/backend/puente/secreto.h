#pragma once

#include <string>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app {

// 256 bits from the system's random source, as 64 lower-case hex digits.
Resultado<std::string> secreto_aleatorio();

// Compares two secrets in a time that does not depend on where they first differ.
bool secretos_iguales(std::string_view a, std::string_view b);

}  // namespace talvex::app
