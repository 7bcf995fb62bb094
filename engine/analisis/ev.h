#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/carta.h"
#include "core/evaluador.h"
#include "core/mano.h"

namespace talvex {

// One pot layer: the main pot or a side pot, with the players who can win it (player order).
struct CapaBote {
  std::int64_t importe = 0;
  std::vector<std::size_t> con_derecho;
};

// A player still in the hand at the all-in, with his two known hole cards as the evaluator takes them.
struct ContendienteEv {
  std::size_t jugador = 0;
  MascaraCartas cartas = 0;
};

// What the all-in changes in each player's result.
struct EvAllin {
  std::vector<std::optional<double>> equity;  // absent for players who folded
  std::vector<std::int64_t> neto_ev;          // hundredths
};

// Above this many possible run-outs the board is sampled instead of enumerated.
inline constexpr std::uint64_t kMaxRepartosExactos = 60000;
inline constexpr std::uint64_t kRepartosMuestreados = 10000;

// Layers of the pot from each player's contribution (put in minus returned); `contendiente` marks the
// players who did not fold. Empty when the amounts do not fit in 64 bits.
std::optional<std::vector<CapaBote>> capas_bote(std::span<const std::int64_t> aportes,
                                                std::span<const std::uint8_t> contendiente);

// Number of ways to choose `d` cards out of `m`, saturating at the largest 64-bit value.
std::uint64_t combinaciones(std::uint64_t m, std::uint64_t d);

// One run-out: scores every contender on the completed `board` and adds each layer's shares to
// `acumulador` (one per player). `valores` is per-player scratch space.
void repartir_botes(MascaraCartas board, std::span<const ContendienteEv> contendientes,
                    std::span<const CapaBote> capas, std::span<ValorMano> valores,
                    std::span<double> acumulador);

// The all-in expected value of the hand, or nothing when it does not apply: the board is not complete,
// the last voluntary action came on the river, fewer than two players are left, a contender's cards are
// unknown, or no run-out is possible. The same hand always gives the same result.
std::optional<EvAllin> calcular_ev_allin(const Mano& mano);

}  // namespace talvex
