#pragma once

#include <array>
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
  std::optional<std::vector<std::uint8_t>> jugadores_mesa;
  std::optional<std::int64_t> desde_utc;
  std::optional<std::uint32_t> ultimas;
  std::optional<double> stack_min;
  std::optional<double> stack_max;
};

}  // namespace talvex::app

namespace talvex {
template <>
struct Esquema<app::FiltroHudDto> {
  using F = app::FiltroHudDto;
  static constexpr std::string_view nombre = "FiltroHudDto";
  static constexpr std::array campos{
      campo<&F::jugadores_mesa>("jugadoresMesa"),
      campo<&F::desde_utc>("desdeUtc"),
      campo<&F::ultimas>("ultimas"),
      campo<&F::stack_min>("stackMin"),
      campo<&F::stack_max>("stackMax"),
  };
};
}  // namespace talvex

namespace talvex::app {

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
