#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/backend/aplicacion/aplicacion.h"
#include "core/resultado.h"

namespace talvex::app {

// The desktop entry that names `programa` as the opener of the links of `esquema`; nothing for a path the
// entry cannot hold (a line break).
std::optional<std::string> entrada_escritorio(const std::filesystem::path& programa, std::string_view nombre,
                                              std::string_view esquema);

// Makes this executable the system's opener of the program's links: writes "<scheme>.desktop" into
// $XDG_DATA_HOME/applications when it is missing or names another program, and then makes it the default
// for x-scheme-handler/<scheme> with xdg-mime. A current entry is left as it is, and so is the user's
// choice of default.
Resultado<void> registrar_esquema(Aplicacion& app);

}  // namespace talvex::app
