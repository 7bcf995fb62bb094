/*
 * Turns the raw body of a web reply into an envelope, or into a description of what is wrong with
 * it, and errors into the text a command answers. The header's templates build on it: clasificar
 * calls leer_respuesta, which calls leer_sobre and then a reader for `data`, and ends in rechazo
 * when the envelope was read but not accepted.
 */
#include "app/backend/web/respuesta_web.h"

namespace talvex::app::web {
namespace {

// An optional text member: absent or null is none; another type fails with its description.
Resultado<std::optional<std::string>> texto_opcional(const Json& objeto, const char* clave) {
  const auto it = objeto.find(clave);
  if (it == objeto.end() || it->is_null()) return std::optional<std::string>();
  if (!it->is_string()) return Fallo{std::string("invalid type for `") + clave + "`, expected a string"};
  return std::optional<std::string>(it->get<std::string>());
}

}  // namespace

std::string texto_error_web(const ErrorWeb& error) {
  if (error.tipo == ErrorWeb::Tipo::SinConexion) return "SIN_CONEXION: " + error.mensaje;
  if (error.codigo.empty()) return error.mensaje;
  return error.codigo + ": " + error.mensaje;
}

Resultado<Json> datos_tal_cual(const Json& data) { return data; }

Resultado<Respuesta<Json>> leer_sobre(std::string_view cuerpo) {
  Json sobre;
  try {
    sobre = Json::parse(cuerpo);
  } catch (const Json::parse_error& e) {
    // Only the position is given, since e.what() would quote the input last read.
    return Fallo{"Failed to read JSON: invalid JSON at byte " + std::to_string(e.byte)};
  }
  if (!sobre.is_object()) return Fallo{"Failed to read JSON: expected an object"};
  const auto ok = sobre.find("ok");
  if (ok == sobre.end()) return Fallo{"Failed to read JSON: missing field `ok`"};
  if (!ok->is_boolean()) return Fallo{"Failed to read JSON: invalid type for `ok`, expected a boolean"};
  auto error = texto_opcional(sobre, "error");
  if (!error.ok()) return Fallo{"Failed to read JSON: " + error.error()};
  auto code = texto_opcional(sobre, "code");
  if (!code.ok()) return Fallo{"Failed to read JSON: " + code.error()};

  Respuesta<Json> respuesta{ok->get<bool>(), std::nullopt, std::move(*error), std::move(*code)};
  // A null `data` stays nullopt, so clasificar treats it as missing where data is required.
  if (const auto data = sobre.find("data"); data != sobre.end() && !data->is_null()) {
    respuesta.data = std::move(*data);
  }
  return respuesta;
}

ErrorWeb rechazo(std::uint16_t estado, std::optional<std::string> code, std::optional<std::string> error) {
  // With status 200, `ok` false and neither text, the code is empty and the message "HTTP 200".
  return ErrorWeb::servicio(std::move(code).value_or(""),
                            error ? std::move(*error) : "HTTP " + std::to_string(estado), estado);
}

}  // namespace talvex::app::web
