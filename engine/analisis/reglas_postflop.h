#pragma once

#include <cstdint>
#include <span>

#include "core/mano.h"
#include "engine/analisis/fila.h"
#include "engine/analisis/reglas_preflop.h"

namespace talvex {

// The postflop pass over the flop, turn and river actions, after the preflop pass whose state it
// continues: opportunity, decision and action index of the continuation-bet, donk, first-bet,
// missed-continuation-bet and check-raise statistics, and the aggression counts of every row.
// `subida_posible` has one entry per action (`subidas_posibles`).
void aplicar_reglas_postflop(const Mano& mano, std::span<const std::uint8_t> subida_posible, EstadoMano& estado,
                             std::span<Fila> filas);

// The showdown statistics of a row whose `vio_flop` and `showdown` are set; they have no action.
void registrar_showdown(Fila& fila, bool gano);

}  // namespace talvex
