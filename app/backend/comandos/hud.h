#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"

namespace talvex::app {

// The HUD's data filter as the pages send it: an object of these keys only, or an array of up to five
// values in this order.
struct FiltroHudDto {
  static constexpr std::string_view kNombre = "FiltroHudDto";
  static constexpr bool kSoloCamposConocidos = true;
  std::optional<std::vector<std::uint8_t>> jugadores_mesa;
  std::optional<std::int64_t> desde_utc;
  std::optional<std::uint32_t> ultimas;
  std::optional<double> stack_min;
  std::optional<double> stack_max;
  static constexpr auto campos() {
    return std::tuple{campo("jugadoresMesa", &FiltroHudDto::jugadores_mesa),
                      campo("desdeUtc", &FiltroHudDto::desde_utc), campo("ultimas", &FiltroHudDto::ultimas),
                      campo("stackMin", &FiltroHudDto::stack_min),
                      campo("stackMax", &FiltroHudDto::stack_max)};
  }
};

struct ArgumentosHud {
  std::vector<std::string> jugadores;
  std::vector<std::string> codigos;
  std::optional<std::string> modo;
  std::optional<FiltroHudDto> filtro;
  static constexpr auto campos() {
    return std::tuple{campo("jugadores", &ArgumentosHud::jugadores),
                      campo("codigos", &ArgumentosHud::codigos), campo("modo", &ArgumentosHud::modo),
                      campo("filtro", &ArgumentosHud::filtro)};
  }
};
// One row per player with counted hands: totals and [done, opportunities] pairs per code.
Respuesta estadisticas_hud(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosHud& args);

}  // namespace talvex::app
