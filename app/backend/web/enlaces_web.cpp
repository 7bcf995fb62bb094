/*
 * Builds the addresses of the web tools that the app opens, refusing bad arguments before any text
 * is joined. The interchange code goes in the fragment, after "#", which browsers do not send to
 * the server. Its alphabet needs no escaping there, so codigo_valido must pass before it is
 * appended.
 */
#include "app/backend/web/enlaces_web.h"

#include "app/backend/web/base_web.h"

namespace talvex::app::web {
namespace {

constexpr std::size_t kCodigoMaximo = 6000;
constexpr std::size_t kTablaMaxima = 300;
constexpr std::int64_t kSetMaximo = 2'147'483'647;

// An interchange code: base64url without padding, 1 to 6,000 characters.
bool codigo_valido(std::string_view codigo) {
  if (codigo.empty() || codigo.size() > kCodigoMaximo) return false;
  for (const char c : codigo) {
    const bool valido =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!valido) return false;
  }
  return true;
}

// How many pieces "||" cuts the text into, taken from the left without overlaps.
std::size_t partes(std::string_view texto) {
  // Text without a separator is one piece, and empty pieces count: "||||" gives 3.
  std::size_t cuantas = 1;
  // Resuming two characters on makes "a|||b" two pieces, not three.
  for (std::size_t pos = texto.find("||"); pos != std::string_view::npos; pos = texto.find("||", pos + 2))
    ++cuantas;
  return cuantas;
}

}  // namespace

Resultado<std::string> url_practica(std::int64_t id, std::string_view tabla,
                                    const std::optional<std::string>& codigo) {
  if (id < 1 || id > kSetMaximo || tabla.empty() || tabla.size() > kTablaMaxima || partes(tabla) != 3) {
    return Fallo{"tabla no valida"};
  }
  std::string direccion =
      base_web() + "/practica-rangos.php?set=" + std::to_string(id) + "&tabla=" + codificar_url(tabla);
  // No code gives the plain page, but a code that is present and empty is refused.
  if (!codigo) return direccion;
  if (!codigo_valido(*codigo)) return Fallo{"codigo no valido"};
  return direccion + "#talvex=" + *codigo;
}

Resultado<std::string> url_herramienta(std::string_view destino, std::string_view codigo) {
  std::string_view pagina;
  if (destino == "editor") {
    pagina = "editor-rangos.php";
  } else if (destino == "calc") {
    pagina = "calculadora.php";
  } else {
    return Fallo{"destino no valido"};
  }
  if (!codigo_valido(codigo)) return Fallo{"codigo no valido"};
  return base_web() + "/" + std::string(pagina) + "#talvex=" + std::string(codigo);
}

}  // namespace talvex::app::web
