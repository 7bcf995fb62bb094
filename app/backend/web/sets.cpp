/*
 * Fetches the account's sets and keeps copies of single sets on disk, to answer with when the
 * service is out of reach. set_cuenta checks the id, finds the copy's path from the saved user,
 * reads the token and sends the request; the outcome then decides whether the copy is written,
 * deleted or served.
 */
#include "app/backend/web/sets.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "app/backend/web/archivo_atomico.h"
#include "app/backend/web/cuenta.h"
#include "app/backend/web/sesion.h"

namespace talvex::app::web {
namespace {

constexpr std::int64_t kMaximoSet = 2'147'483'647;

std::optional<Json> leer_copia(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  if (!archivo) return std::nullopt;
  std::ostringstream texto;
  texto << archivo.rdbuf();
  auto copia = Json::parse(texto.str(), nullptr, false);
  if (copia.is_discarded()) return std::nullopt;
  return copia;
}

Json respuesta_set(Json datos, bool copia) {
  Json respuesta;
  respuesta["datos"] = std::move(datos);
  respuesta["copia"] = copia;
  return respuesta;
}

}  // namespace

std::filesystem::path ruta_set(const std::filesystem::path& carpeta, std::int64_t usuario, std::int64_t set) {
  return carpeta / "sets" / std::to_string(usuario) / (std::to_string(set) + ".json");
}

ResultadoWeb<Json> sets_cuenta(const ServiciosWeb& servicios, const std::filesystem::path& carpeta) {
  return consultar_api(servicios, carpeta, "/desktop/sets");
}

Resultado<Json> set_cuenta(const ServiciosWeb& servicios, const std::filesystem::path& carpeta,
                           std::int64_t id) {
  if (id < 1 || id > kMaximoSet) return Fallo{"set no valido"};
  // Read before the request: a 401 deletes "cuenta.json", and the path of the copy to remove could
  // no longer be built.
  const auto guardado = leer_cuenta_guardada(carpeta);
  const std::optional<std::filesystem::path> copia =
      guardado ? std::optional(ruta_set(carpeta, guardado->usuario.id, id)) : std::nullopt;

  // A keyring that cannot be reached says nothing about the set: it counts as no connection.
  const TokenLeido token = leer_token_almacen(*servicios.credenciales);
  auto set = token.almacen_caido
                 ? ResultadoWeb<Json>(ErrorWeb::sin_conexion(*token.almacen_caido))
                 : consultar_api_con(servicios, carpeta, "/desktop/sets/" + std::to_string(id), token.token);
  if (set.ok()) {
    // A failed write is ignored, since the fresh data can be answered without it.
    if (copia) (void)escribir_atomico(*copia, (*set).dump());
    return respuesta_set(std::move(*set), false);
  }
  const ErrorWeb& error = set.error();
  // A missing session lands here too, because sin_sesion carries status 401.
  const bool ajeno = error.tipo == ErrorWeb::Tipo::Servicio &&
                     (error.estado == 401 || error.estado == 403 || error.estado == 404);
  const bool caido =
      error.tipo == ErrorWeb::Tipo::SinConexion || (error.estado >= 500 && error.estado <= 599);
  if (ajeno && copia) {
    std::error_code ignorado;
    std::filesystem::remove(*copia, ignorado);
  }
  // A missing or damaged copy falls through to the error's text, as does a refusal such as 400,
  // which leaves the copy in place.
  if (caido && copia) {
    if (auto guardada = leer_copia(*copia)) return respuesta_set(std::move(*guardada), true);
  }
  return Fallo{texto_error_web(error)};
}

}  // namespace talvex::app::web
