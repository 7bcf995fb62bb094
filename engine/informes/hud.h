#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/informes/contadores.h"

namespace talvex {

// Which hands feed the HUD counters; every part may be absent.
struct FiltroHud {
  std::vector<std::uint8_t> jugadores_mesa{};  // players in the hand, 2..10 each
  std::optional<std::int64_t> desde_utc{};
  std::optional<std::uint32_t> ultimas{};  // each player's newest hands; present only when above 0
  std::optional<double> stack_min{};       // stack_bb, bound included
  std::optional<double> stack_max{};       // stack_bb, bound excluded
};

// One player's HUD figures over his counted hands; pairs in request order.
struct FilaHud {
  std::string jugador;
  std::int64_t manos = 0;
  double neto_bb = 0;
  std::int64_t agresivas_post = 0;
  std::int64_t calls_post = 0;
  double neto_sd = 0;  // hundredths, summed as reals
  double neto_nosd = 0;
  std::vector<ParContadores> contadores;
  std::vector<ParContadores> contra_heroe;
};

// One row per requested player with a counted hand, in the database's order, from one statement. `modo`
// is 0 cash, 1 tournament, 2 any. At most 10 players and 40 codes. The caller holds the connection's lock.
Resultado<std::vector<FilaHud>> calcular_hud(Conexion& con, const std::vector<std::string>& jugadores,
                                             const std::vector<std::string>& codigos, std::uint8_t modo,
                                             const FiltroHud& filtro);

// The rows of the HUD statement for `n` codes; the first row that cannot be read ends the reading.
Resultado<std::vector<FilaHud>> leer_filas_hud(ResultadoBd& resultado, std::size_t n);

// The compact JSON array of the rows.
std::string serializar_filas_hud(const std::vector<FilaHud>& filas);

}  // namespace talvex
