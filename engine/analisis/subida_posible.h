#pragma once

#include <cstdint>
#include <vector>

#include "core/mano.h"

namespace talvex {

// For every action of the hand, in the order of `mano.acciones`: whether its player could have bet or
// raised there. He could when he had chips beyond what calling took, some other player still in the hand
// (not folded) would have chips left after matching the bet, so that a raise could be called, and the
// betting was open to him (`apuesta_abierta`). Otherwise the client offers only call or fold (facing an
// all-in he cannot top, that nobody left could answer, or that reopens nothing), and a bet or raise
// statistic has no opportunity there.
std::vector<std::uint8_t> subidas_posibles(const Mano& mano);

// Whether the betting is open to a player who already acted on the street, at the bet he matched then
// (`nivel_visto`) with the smallest full raise of that moment (`subida_completa_vista`), now facing
// `nivel`: only a rise of at least that full raise reopens it. The all-ins short of a full raise since his
// action, one or several, add up to less and leave him call or fold. A player yet to act is always open.
bool apuesta_abierta(std::int64_t nivel, std::int64_t nivel_visto, std::int64_t subida_completa_vista);

}  // namespace talvex
