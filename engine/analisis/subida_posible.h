#pragma once

#include <cstdint>
#include <vector>

#include "core/mano.h"

namespace talvex {

// For every action of the hand, in the order of `mano.acciones`: whether its player could have bet or
// raised there. He could when he had chips beyond what calling took, and some other player still in
// the hand (not folded) would have chips left after matching the bet, so that a raise could be called.
// Otherwise the client offers only call or fold (facing an all-in he cannot top, or that nobody left
// could answer), and a bet or raise statistic has no opportunity there.
std::vector<std::uint8_t> subidas_posibles(const Mano& mano);

}  // namespace talvex
