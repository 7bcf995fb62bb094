/*
 * Decides whether the desktop session still stands and keeps a copy of the account for when the
 * service cannot tell. estado_cuenta reads the token, asks the service for the user, and then
 * rewrites "cuenta.json", drops the session or falls back on the saved copy. leer_usuario checks
 * the user from both the service and the file, so the two are held to the same rules. salir_cuenta
 * uses the token for its farewell request, so the session is erased last.
 */
#include "app/backend/web/cuenta.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/backend/web/archivo_atomico.h"
#include "app/backend/web/sesion.h"

namespace talvex::app::web {
namespace {

// A fraction such as 1.5 gives none instead of being cut to 1, and 2^63 gives none instead of
// wrapping to a negative id.
std::optional<std::int64_t> entero_con_signo(const Json& valor) {
  if (valor.is_number_unsigned()) {
    const auto sin_signo = valor.get<std::uint64_t>();
    if (sin_signo > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(sin_signo);
  }
  // is_number_integer is true for unsigned values too, so the range check above has to come first.
  if (valor.is_number_integer()) return valor.get<std::int64_t>();
  return std::nullopt;
}

}  // namespace

Json json_usuario(const Usuario& usuario) {
  Json json;
  json["id"] = usuario.id;
  json["username"] = usuario.username;
  json["avatar"] = usuario.avatar ? Json(*usuario.avatar) : Json(nullptr);
  return json;
}

Resultado<Usuario> leer_usuario(const Json& valor) {
  if (!valor.is_object()) return Fallo{"invalid type for the user, expected an object"};
  const auto id = valor.find("id");
  if (id == valor.end()) return Fallo{"missing field `id`"};
  const auto numero = entero_con_signo(*id);
  if (!numero) return Fallo{"invalid type for `id`, expected i64"};
  const auto nombre = valor.find("username");
  if (nombre == valor.end()) return Fallo{"missing field `username`"};
  if (!nombre->is_string()) return Fallo{"invalid type for `username`, expected a string"};
  Usuario usuario{*numero, nombre->get<std::string>(), std::nullopt};
  if (const auto avatar = valor.find("avatar"); avatar != valor.end() && !avatar->is_null()) {
    if (!avatar->is_string()) return Fallo{"invalid type for `avatar`, expected a string"};
    usuario.avatar = avatar->get<std::string>();
  }
  return usuario;
}

std::optional<Guardado> leer_cuenta_guardada(const std::filesystem::path& carpeta) {
  std::ifstream archivo(carpeta / "cuenta.json", std::ios::binary);
  if (!archivo) return std::nullopt;
  std::ostringstream texto;
  texto << archivo.rdbuf();
  // With exceptions off, bad text parses to a discarded value, which the is_object test below
  // turns away.
  const auto json = Json::parse(texto.str(), nullptr, false);
  // Both members must be known to exist here, because operator[] on a const Json requires the key.
  if (!json.is_object() || !json.contains("usuario") || !json.contains("comprobado")) return std::nullopt;
  auto usuario = leer_usuario(json["usuario"]);
  const Json& comprobado = json["comprobado"];
  // The sign is read only from values not held as unsigned; a huge unsigned one would look
  // negative as int64.
  if (!usuario.ok() || !comprobado.is_number_integer() ||
      (!comprobado.is_number_unsigned() && comprobado.get<std::int64_t>() < 0)) {
    return std::nullopt;
  }
  return Guardado{std::move(*usuario), comprobado.get<std::uint64_t>()};
}

void guardar_cuenta(const std::filesystem::path& carpeta, const Usuario& usuario) {
  const auto ahora =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  Json guardado;
  guardado["usuario"] = json_usuario(usuario);
  guardado["comprobado"] = static_cast<std::uint64_t>(ahora.count());
  (void)escribir_atomico(carpeta / "cuenta.json", guardado.dump());
}

Json EstadoCuentaDto::como_json() const {
  Json json;
  json["estado"] = estado;
  json["usuario"] = usuario ? json_usuario(*usuario) : Json(nullptr);
  return json;
}

EstadoCuentaDto estado_cuenta(const ServiciosWeb& servicios, const std::filesystem::path& carpeta) {
  const auto token = leer_token(*servicios.credenciales);
  if (!token) return {"fuera", std::nullopt};
  auto usuario =
      clasificar(servicios.http->enviar(peticion_autenticada("GET", "/desktop/me", *token)), leer_usuario);
  if (usuario.ok()) {
    // Saved before the return below moves the user away.
    guardar_cuenta(carpeta, **usuario);
    return {"dentro", std::move(**usuario)};
  }
  if (usuario.error().es_servicio(401)) {
    // Only a 401 erases the token; after a 500 or an unreadable reply it stays for a later
    // attempt.
    borrar_sesion(*servicios.credenciales, carpeta);
    return {"fuera", std::nullopt};
  }
  if (auto guardado = leer_cuenta_guardada(carpeta)) return {"sin_conexion", std::move(guardado->usuario)};
  return {"caducada", std::nullopt};
}

void salir_cuenta(const ServiciosWeb& servicios, const std::filesystem::path& carpeta) {
  if (const auto token = leer_token(*servicios.credenciales)) {
    auto peticion = peticion_autenticada("POST", "/desktop/logout", *token);
    peticion.cuerpo = "{}";
    (void)servicios.http->enviar(peticion);
  }
  borrar_sesion(*servicios.credenciales, carpeta);
}

}  // namespace talvex::app::web
