#pragma once

#include <optional>
#include <string_view>

#include "app/backend/aplicacion.h"
#include "app/backend/configuracion.h"
#include "app/backend/mensaje.h"

namespace talvex::app {

// The shell operation that a page asks for as POST /nativo/<name>, or nothing for an unknown name. The event
// stream has its own path.
std::optional<Permiso> operacion_nativa(std::string_view nombre);

// Runs an allowed operation of the page of window `ventana` on the main loop's thread: the dialogs answer
// the chosen path or null, and the label of the button pressed (the last, cancelling one when the box is
// closed); the window operations close, destroy or retitle that window and answer null.
Respuesta ejecutar_nativo(Aplicacion& app, Permiso operacion, std::string_view ventana,
                          const nlohmann::ordered_json& argumentos);

}  // namespace talvex::app
