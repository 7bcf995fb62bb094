#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/mano.h"

namespace talvex {

// The players of a hand in seat order, starting with the one after `boton` and ending with `boton`
// (after the highest seat the order goes on with the lowest); players on equal seats keep their order.
std::vector<std::size_t> orden_tras_boton(std::span<const JugadorMano> jugadores, std::size_t boton);

// Who posted the small and the big blind, the one answer the button and the positions both take.
struct Ciegas {
  std::optional<std::size_t> pequena;
  std::optional<std::size_t> grande;
};

// With `boton` on the button: the small blind is the first small-blind post; with none, an all-in post on
// the seat after the button that is short of the big-blind post on the seat after it is that seat's small
// blind, whatever its type. The big blind is the first big-blind poster after the small blind in seat
// order (after the button when there is no small blind): of several big-blind posts, that seat's acts last
// preflop, the others being posted to come in. A player who posted no blind is neither. Without a button
// the seat of the first blind posted stands for the seat after it.
Ciegas ciegas_puestas(std::span<const JugadorMano> jugadores, std::span<const Accion> acciones,
                      std::optional<std::size_t> boton);

}  // namespace talvex
