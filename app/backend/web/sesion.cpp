/*
 * Reads, checks, stores and clears the session token, and makes the authenticated GET requests
 * that carry it. consultar_api reads the token and hands over to consultar_api_con, which sends
 * the request and sorts the reply with clasificar. A caller that must tell a store out of reach
 * from an empty one calls leer_token_almacen and consultar_api_con itself.
 */
#include "app/backend/web/sesion.h"

#include <system_error>
#include <utility>

#include "app/backend/web/base_web.h"

namespace talvex::app::web {

bool token_valido(std::string_view token) {
  if (token.size() != 43) return false;
  for (const char c : token) {
    // Bytes above 127 fail whether char is signed or not: they fall below '!' or above '~'.
    if (c < '!' || c > '~') return false;
  }
  return true;
}

TokenLeido leer_token_almacen(Credenciales& credenciales) {
  auto leido = credenciales.leer();
  if (!leido.ok()) return {std::nullopt, leido.error()};
  if (!*leido || !token_valido(**leido)) return {};
  return {std::move(*leido), std::nullopt};
}

std::optional<std::string> leer_token(Credenciales& credenciales) {
  return leer_token_almacen(credenciales).token;
}

Resultado<void> guardar_token(Credenciales& credenciales, std::string_view token) {
  if (auto r = credenciales.guardar(token); !r.ok())
    return Fallo{"no se pudo guardar la sesion: " + r.error()};
  return {};
}

void borrar_sesion(Credenciales& credenciales, const std::filesystem::path& carpeta) {
  (void)credenciales.borrar();
  // With an error_code, remove does not throw, so one failure does not stop the next step.
  std::error_code error;
  std::filesystem::remove(carpeta / "cuenta.json", error);
  std::filesystem::remove(carpeta / "cuenta-foto.json", error);
}

PeticionHttp peticion_autenticada(std::string metodo, std::string_view ruta, std::string_view token) {
  PeticionHttp peticion;
  peticion.metodo = std::move(metodo);
  peticion.url = url_api(ruta);
  peticion.cabeceras = {{"Accept", "application/json"}, {"Authorization", "Bearer " + std::string(token)}};
  return peticion;
}

ResultadoWeb<Json> consultar_api_con(const ServiciosWeb& servicios, const std::filesystem::path& carpeta,
                                     std::string_view ruta, const std::optional<std::string>& token) {
  // Also a 401, but it returns before borrar_sesion: the stored files stay.
  if (!token) return ErrorWeb::sin_sesion();
  auto datos = clasificar(servicios.http->enviar(peticion_autenticada("GET", ruta, *token)), datos_tal_cual);
  if (!datos.ok()) {
    if (datos.error().es_servicio(401)) borrar_sesion(*servicios.credenciales, carpeta);
    return datos.error();
  }
  // The inner optional is filled, as clasificar requires data by default.
  return std::move(**datos);
}

ResultadoWeb<Json> consultar_api(const ServiciosWeb& servicios, const std::filesystem::path& carpeta,
                                 std::string_view ruta) {
  return consultar_api_con(servicios, carpeta, ruta, leer_token(*servicios.credenciales));
}

}  // namespace talvex::app::web
