#pragma once

#include <optional>
#include <string_view>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/aplicacion/configuracion.h"
#include "app/backend/comandos/mensaje.h"

namespace talvex::app {

// The shell's operations that a page asks for as POST /nativo/<name>. The event stream has its own path.
enum class OperacionNativa {
  dialogo_abrir,
  dialogo_mensaje,
  // The boxes behind the pages' window.alert and window.confirm.
  dialogo_avisar,
  dialogo_confirmar,
  ventana_cerrar,
  ventana_destruir,
  ventana_titulo,
};

// The operation of that name, or nothing for an unknown name.
std::optional<OperacionNativa> operacion_nativa(std::string_view nombre);

// What a window's permission set must hold for it.
Permiso permiso_de(OperacionNativa operacion);

// Runs an allowed operation of the page of window `ventana` on the main loop's thread: the dialogs answer
// the chosen path or null, the label of the button pressed (the last, cancelling one when the box is
// closed), null once an alert box is closed, or whether a confirm box was answered with OK; the window
// operations close, destroy or retitle that window and answer null.
Respuesta ejecutar_nativo(Aplicacion& app, OperacionNativa operacion, std::string_view ventana,
                          const nlohmann::ordered_json& argumentos);

}  // namespace talvex::app
