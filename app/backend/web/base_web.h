#pragma once

#include <string>
#include <string_view>

namespace talvex::app::web {

// The web service's base address, without a trailing "/": TALVEX_TRACKER_WEB when it is an https
// address or a plain-http address of this machine, else the built-in address. Read on every call.
std::string base_web();

// Percent-encoding for a query value: every byte but A-Z, a-z, 0-9, "-", ".", "_" and "~" becomes "%XX".
std::string codificar_url(std::string_view texto);

// The API address of a route such as "/desktop/me".
std::string url_api(std::string_view ruta);

}  // namespace talvex::app::web
