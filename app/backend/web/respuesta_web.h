#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/backend/web/http.h"
#include "core/resultado.h"

namespace talvex::app::web {

using Json = nlohmann::ordered_json;

// A request to the web service that failed: no readable reply, or the service's refusal.
struct ErrorWeb {
  enum class Tipo { SinConexion, Servicio };
  Tipo tipo = Tipo::SinConexion;
  std::string codigo;   // Servicio: the envelope's code, empty when it had none
  std::string mensaje;  // Servicio: the envelope's error or "HTTP {}"; SinConexion: the fault
  std::uint16_t estado = 0;

  static ErrorWeb sin_conexion(std::string mensaje) { return {Tipo::SinConexion, {}, std::move(mensaje), 0}; }
  static ErrorWeb servicio(std::string codigo, std::string mensaje, std::uint16_t estado) {
    return {Tipo::Servicio, std::move(codigo), std::move(mensaje), estado};
  }
  static ErrorWeb sin_sesion() { return servicio("TOKEN_INVALID", "sin sesion", 401); }
  bool es_servicio(std::uint16_t con_estado) const { return tipo == Tipo::Servicio && estado == con_estado; }
};

// The value of a request to the web service, or its ErrorWeb.
template <class T>
class ResultadoWeb {
 public:
  ResultadoWeb(T valor) : contenido_(std::in_place_index<0>, std::move(valor)) {}
  ResultadoWeb(ErrorWeb error) : contenido_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return contenido_.index() == 0; }
  T& operator*() { return std::get<0>(contenido_); }
  const ErrorWeb& error() const { return std::get<1>(contenido_); }

 private:
  std::variant<T, ErrorWeb> contenido_;
};

// The text a command answers for a failed request: "SIN_CONEXION: {}", "{code}: {message}", or the
// message alone when the code is empty.
std::string texto_error_web(const ErrorWeb& error);

// The envelope every API route answers with; `data` null counts as absent.
template <class T>
struct Respuesta {
  bool ok = false;
  std::optional<T> data;
  std::optional<std::string> error;
  std::optional<std::string> code;
};

// Reads the `data` of an envelope as a T; a failure says what is wrong with it.
template <class T>
using LectorDatos = Resultado<T> (*)(const Json&);

Resultado<Json> datos_tal_cual(const Json& data);

// The body as an envelope with its data still JSON, or "Failed to read JSON: {}". The description
// never quotes the body (it may hold a token).
Resultado<Respuesta<Json>> leer_sobre(std::string_view cuerpo);

template <class T>
Resultado<Respuesta<T>> leer_respuesta(std::string_view cuerpo, LectorDatos<T> lector) {
  auto sobre = leer_sobre(cuerpo);
  if (!sobre.ok()) return std::move(sobre).fallo();
  Respuesta<T> respuesta{sobre->ok, std::nullopt, std::move(sobre->error), std::move(sobre->code)};
  if (sobre->data) {
    auto data = lector(*sobre->data);
    if (!data.ok()) return Fallo{"Failed to read JSON: " + data.error()};
    respuesta.data = std::move(*data);
  }
  return respuesta;
}

// The refusal of a reply that was read but not accepted.
ErrorWeb rechazo(std::uint16_t estado, std::optional<std::string> code, std::optional<std::string> error);

// Sorts a reply: no reply or an unreadable envelope is SinConexion (whatever the status); `ok` true
// with a status of at most 299 (and `data`, when `exige_datos`) is the data; anything else is the
// service's refusal. Clearing the session on a 401 is the caller's.
template <class T>
ResultadoWeb<std::optional<T>> clasificar(const Resultado<RespuestaHttp>& recibida, LectorDatos<T> lector,
                                          bool exige_datos = true) {
  if (!recibida.ok()) return ErrorWeb::sin_conexion(recibida.error());
  auto respuesta = leer_respuesta(recibida->cuerpo, lector);
  if (!respuesta.ok()) return ErrorWeb::sin_conexion(respuesta.error());
  if (respuesta->ok && recibida->estado <= 299 && (respuesta->data || !exige_datos)) {
    return std::move(respuesta->data);
  }
  return rechazo(recibida->estado, std::move(respuesta->code), std::move(respuesta->error));
}

}  // namespace talvex::app::web
