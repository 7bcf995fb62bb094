#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/aplicacion.h"

namespace talvex::app {

// Acts on one link of the program's URL scheme. Never fails: a link it cannot use is ignored, so a link
// never stops start-up. This build acts on no link yet: filter and hand links come with the desktop
// services.
void abrir_enlace(Aplicacion& app, std::string_view enlace);

// The single-instance callback: a second start whose only argument is a link of the program's scheme
// delivers that link as a new link.
void atender_segunda_instancia(Aplicacion& app, std::vector<std::string> argumentos,
                               std::filesystem::path carpeta);

// The update task: asks the updater once; a downloaded update goes into Pendiente and is announced with
// "actualizacion-lista" {version}. Any failure only ends the task.
void descargar_actualizacion(Aplicacion& app);

}  // namespace talvex::app
