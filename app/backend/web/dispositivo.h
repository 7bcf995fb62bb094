#pragma once

#include <string>

namespace talvex::app::web {

// The name the service shows for this computer: COMPUTERNAME when set (empty when it is not UTF-8),
// else the host name.
std::string nombre_dispositivo();

}  // namespace talvex::app::web
