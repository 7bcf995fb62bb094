#pragma once

#include <cstddef>
#include <optional>

#include "core/mano.h"

namespace talvex {

// The player on the button, by one rule for every room, among the players of the hand (the seats that
// took no part already left out): the player on the seat the history marks, unless he posted a blind with
// three players or more, or heads-up posted the big blind alone. Otherwise the blinds place it
// (`ciegas_puestas`): the player before the small blind (heads-up the small blind himself), with no small
// blind the player before the big blind, and with no blind posted the marked player, else the last player
// seated before the marked seat. None when the history marks no seat and nobody posts a blind.
std::optional<std::size_t> situar_boton(const ManoEnCurso& mano);

}  // namespace talvex
