#pragma once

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
  static constexpr std::string_view kNombre = "PeticionObjetivoDto";
  static constexpr bool kSoloCamposConocidos = true;
  std::string metrica;
  std::int64_t desde_utc = 0;
  std::int64_t hasta_utc = 0;
  std::optional<std::string> tipo_juego;
  std::int64_t hueco_sesion = 0;
  std::optional<FiltroDto> condiciones;
  std::optional<std::string> estadistica;
  static constexpr auto campos() {
    return std::tuple{campo("metrica", &PeticionObjetivoDto::metrica),
                      campo("desdeUtc", &PeticionObjetivoDto::desde_utc),
                      campo("hastaUtc", &PeticionObjetivoDto::hasta_utc),
                      campo("tipoJuego", &PeticionObjetivoDto::tipo_juego),
                      campo("huecoSesion", &PeticionObjetivoDto::hueco_sesion),
                      campo("condiciones", &PeticionObjetivoDto::condiciones),
                      campo("estadistica", &PeticionObjetivoDto::estadistica)};
  }
};

struct ArgumentosObjetivos {
  std::vector<PeticionObjetivoDto> peticiones;
  static constexpr auto campos() { return std::tuple{campo("peticiones", &ArgumentosObjetivos::peticiones)}; }
};
// One value per request, in request order; every request is validated before any is computed.
Respuesta progreso_objetivos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosObjetivos& args);

}  // namespace talvex::app
