#pragma once

#include <cstddef>
#include <optional>

#include "core/mano.h"

namespace talvex {

// The player on the button, by one rule for every room, among the players of the hand (the seats that
// took no part already left out). The player on the seat the history marks, unless the blinds posted say
// otherwise: with three players or more the mark holds when he posted no blind and the player after him
// posted the small blind, or the big blind when nobody posted a small one (`ciegas_puestas`); heads-up
// it holds unless he posted the big blind and the other player did not. Otherwise the blinds place it:
// the player before the small blind (heads-up the small blind himself), with no small blind the player
// before the first big blind posted (heads-up the other player), and with no blind posted the marked
// player, else the last player seated before the marked seat. None when the history marks no seat and
// nobody posts a blind.
std::optional<std::size_t> situar_boton(const ManoEnCurso& mano);

}  // namespace talvex
