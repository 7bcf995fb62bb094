#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/backend/web/respuesta_web.h"
#include "app/backend/web/servicios.h"

namespace talvex::app::web {

// The account's notifications: the `data` of "/desktop/notifications", unchanged.
ResultadoWeb<Json> notificaciones_web(const ServiciosWeb& servicios, const std::filesystem::path& carpeta);

// Marks every notification read: a POST of "{}" that needs only `ok` true back. A 401 signs out.
ResultadoWeb<Json> notificaciones_leidas(const ServiciosWeb& servicios, const std::filesystem::path& carpeta);

// The page a notification opens: `pagina` when it is a page name of the service ("a-z0-9-" then ".php",
// optionally "#" and a fragment of "A-Za-z0-9-_"), else "index.php".
std::string pagina_notificacion(std::string_view pagina);

}  // namespace talvex::app::web
