#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/backend/web/credenciales.h"
#include "app/backend/web/respuesta_web.h"
#include "app/backend/web/servicios.h"

namespace talvex::app::web {

// What the credential entry gave: a session token, or none; `almacen_caido` when the store itself could
// not be reached (which reads as signed out, but is no reason to drop stored data).
struct TokenLeido {
  std::optional<std::string> token;
  std::optional<std::string> almacen_caido;  // the store's description
};

// A token is 43 bytes of visible ASCII; anything else in the entry counts as no session.
bool token_valido(std::string_view token);

TokenLeido leer_token_almacen(Credenciales& credenciales);
std::optional<std::string> leer_token(Credenciales& credenciales);
// "no se pudo guardar la sesion: {}" when the store refuses.
Resultado<void> guardar_token(Credenciales& credenciales, std::string_view token);
// The local sign-out: the credential entry, "cuenta.json", "cuenta-foto.json"; each step's failure is
// ignored.
void borrar_sesion(Credenciales& credenciales, const std::filesystem::path& carpeta);

// A request to an API route carrying the session token ("Accept" and "Authorization").
PeticionHttp peticion_autenticada(std::string metodo, std::string_view ruta, std::string_view token);

// The authenticated GET of a route: its data, or the ErrorWeb (the session cleared on a 401 refusal).
ResultadoWeb<Json> consultar_api(const ServiciosWeb& servicios, const std::filesystem::path& carpeta,
                                 std::string_view ruta);
// The same with the token already read.
ResultadoWeb<Json> consultar_api_con(const ServiciosWeb& servicios, const std::filesystem::path& carpeta,
                                     std::string_view ruta, const std::optional<std::string>& token);

}  // namespace talvex::app::web
