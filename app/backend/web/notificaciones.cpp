/*
 * Fetches the account's notifications, marks them as read, and reduces a notification's page to
 * one of an accepted form. The two requests use the session's stored token and report failures as
 * web errors; the page check is pure text work and touches neither network nor session.
 */
#include "app/backend/web/notificaciones.h"

#include "app/backend/web/sesion.h"

namespace talvex::app::web {
namespace {

bool todo_de(std::string_view texto, bool (*admitido)(char)) {
  for (const char c : texto) {
    if (!admitido(c)) return false;
  }
  return true;
}

bool letra_de_nombre(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }
bool letra_de_fragmento(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

ResultadoWeb<Json> notificaciones_web(const ServiciosWeb& servicios, const std::filesystem::path& carpeta) {
  return consultar_api(servicios, carpeta, "/desktop/notifications");
}

ResultadoWeb<Json> notificaciones_leidas(const ServiciosWeb& servicios,
                                         const std::filesystem::path& carpeta) {
  const auto token = leer_token(*servicios.credenciales);
  // Without a token no request is sent.
  if (!token) return ErrorWeb::sin_sesion();
  auto peticion = peticion_autenticada("POST", "/desktop/notifications/read", *token);
  peticion.cabeceras.emplace_back("Content-Type", "application/json");
  peticion.cuerpo = "{}";
  auto leidas = clasificar(servicios.http->enviar(peticion), datos_tal_cual, false);
  if (!leidas.ok()) {
    // A 401 means the service no longer accepts the token, so the stored session is removed; other
    // errors leave it in place.
    if (leidas.error().es_servicio(401)) borrar_sesion(*servicios.credenciales, carpeta);
    return leidas.error();
  }
  return Json(nullptr);
}

// Accepts a name of 1 to 40 admitted characters plus ".php", optionally with a fragment of 1 to
// 60; anything else becomes "index.php". "sets.php#set-12" is returned unchanged, while
// "../sets.php", "sets.php?x=1" and "sets.php#" fall back.
std::string pagina_notificacion(std::string_view pagina) {
  const std::size_t almohadilla = pagina.find('#');
  const std::string_view nombre = pagina.substr(0, almohadilla);
  constexpr std::string_view kExtension = ".php";
  const bool pagina_valida = nombre.ends_with(kExtension) && nombre.size() > kExtension.size() &&
                             nombre.size() <= 40 + kExtension.size() &&
                             todo_de(nombre.substr(0, nombre.size() - kExtension.size()), letra_de_nombre);
  bool fragmento_valido = true;
  if (almohadilla != std::string_view::npos) {
    const std::string_view fragmento = pagina.substr(almohadilla + 1);
    fragmento_valido = !fragmento.empty() && fragmento.size() <= 60 && todo_de(fragmento, letra_de_fragmento);
  }
  return pagina_valida && fragmento_valido ? std::string(pagina) : "index.php";
}

}  // namespace talvex::app::web
