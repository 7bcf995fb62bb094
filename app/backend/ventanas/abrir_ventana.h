#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/backend/aplicacion/puerto.h"
#include "core/resultado.h"

namespace talvex::app {

class Aplicacion;

// Builds a window on one of the program's pages. A window of a geometry group opens where and as large as
// the group's last window was (its saved size within its minimum and 4000 x 3000; its position only when
// that still lands on a monitor) and records its own geometry while it lives. The caller has made sure
// that no window has the label.
Resultado<void> abrir_ventana(Aplicacion& app, const OpcionesVentana& opciones,
                              std::optional<std::string_view> grupo);

// The handler of a grouped window: a resize or move records its normal geometry in the cache, its end
// writes the whole cache to "ventanas.json".
void seguir_geometria(Aplicacion& app, const std::string& etiqueta, const std::string& grupo,
                      EventoVentana evento);

// Opening by label: an open window is brought forward (unminimized, then `antes_de_enfocar` when given, then
// focused) and true is the answer; false when no window has the label.
Resultado<bool> traer_ventana(Ventanas& ventanas, std::string_view etiqueta,
                              const std::function<Resultado<void>()>& antes_de_enfocar = {});

}  // namespace talvex::app
