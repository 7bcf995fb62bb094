/*
 * Decides which web address the program talks to and builds API addresses on it. The environment
 * value is used only if it passes the checks here; otherwise the built-in address stands, with no
 * error reported. Building an API address reads the base afresh and appends the route as one
 * encoded query value.
 */
#include "app/backend/web/base_web.h"

#include <cstdlib>

#include "app/config/web.h"
#include "core/texto.h"

namespace talvex::app::web {
namespace {

// The session token travels to this address, so plain http is allowed only for this machine itself:
// the host must be exactly "127.0.0.1" or "localhost" ("http://localhost.example.net" and
// "http://localhost:1@example.net" are other machines).
bool http_local(std::string_view direccion) {
  for (const std::string_view prefijo : {"http://127.0.0.1", "http://localhost"}) {
    if (!direccion.starts_with(prefijo)) continue;
    const std::string_view resto = direccion.substr(prefijo.size());
    if (!resto.empty() && resto.front() != ':' && resto.front() != '/' && resto.front() != '?' &&
        resto.front() != '#') {
      return false;
    }
    // Whatever precedes an "@" in the authority is user information, not the host. The cut at "/",
    // "?" or "#" keeps an "@" in a path or query from counting.
    const std::string_view autoridad = resto.substr(0, resto.find_first_of("/?#"));
    return autoridad.find('@') == std::string_view::npos;
  }
  return false;
}

}  // namespace

std::string base_web() {
  std::string base(config::kBaseWebIntegrada);
  if (const char* variable = std::getenv("TALVEX_TRACKER_WEB")) {
    const std::string_view valor(variable);
    if (es_utf8(valor) && (valor.starts_with("https://") || http_local(valor))) base = valor;
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

std::string codificar_url(std::string_view texto) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string codificado;
  codificado.reserve(texto.size());
  for (const char c : texto) {
    // True for the characters that are copied as they are.
    const bool reservado = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
    if (reservado) {
      codificado += c;
    } else {
      // Unsigned, so that bytes above 0x7F give table indexes from 0 to 15: 0xC3 becomes "C" and
      // "3".
      const auto byte = static_cast<unsigned char>(c);
      codificado += '%';
      codificado += kHex[byte >> 4];
      codificado += kHex[byte & 0x0F];
    }
  }
  return codificado;
}

std::string url_api(std::string_view ruta) {
  return base_web() + "/backend/public/api.php?route=" + codificar_url("/api" + std::string(ruta));
}

}  // namespace talvex::app::web
