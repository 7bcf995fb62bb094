#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"

namespace talvex::app {

// One goal request as the pages send it: an object of these keys only, or an array in this order.
struct PeticionObjetivoDto {
  std::string metrica;
  std::int64_t desde_utc = 0;
  std::int64_t hasta_utc = 0;
  std::optional<std::string> tipo_juego;
  std::int64_t hueco_sesion = 0;
  std::optional<FiltroDto> condiciones;
  std::optional<std::string> estadistica;
};

}  // namespace talvex::app

namespace talvex {
template <>
struct Esquema<app::PeticionObjetivoDto> {
  using P = app::PeticionObjetivoDto;
  static constexpr std::string_view nombre = "PeticionObjetivoDto";
  static constexpr std::array campos{
      campo<&P::metrica>("metrica", Presencia::requerido),
      campo<&P::desde_utc>("desdeUtc", Presencia::requerido),
      campo<&P::hasta_utc>("hastaUtc", Presencia::requerido),
      campo<&P::tipo_juego>("tipoJuego"),
      campo<&P::hueco_sesion>("huecoSesion", Presencia::requerido),
      campo<&P::condiciones>("condiciones"),
      campo<&P::estadistica>("estadistica"),
  };
};
}  // namespace talvex

namespace talvex::app {

struct ArgumentosObjetivos {
  std::vector<PeticionObjetivoDto> peticiones;
  static constexpr auto campos() { return std::tuple{campo("peticiones", &ArgumentosObjetivos::peticiones)}; }
};
// One value per request, in request order; every request is validated before any is computed.
Respuesta progreso_objetivos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosObjetivos& args);

}  // namespace talvex::app
