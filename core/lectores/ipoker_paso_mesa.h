#pragma once

// The owner's way through a table session of a tournament without a number, game by game, as the session
// writes it: a game whose hand is refused still tells when he sat, with what, and what he left with.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "core/lectores/xml.h"
#include "core/mano.h"
#include "core/texto.h"
#include "core/torneo.h"

namespace talvex {

// What one game tells of its owner.
struct JuegoDelDueno {
  std::int64_t inicio = 0;
  std::int64_t al_empezar = 0;  // his chips
  bool todos_iguales = false;   // every player with the same chips
  std::optional<std::int64_t> al_acabar;
  std::optional<std::int64_t> ciega;  // big blind
  // Its markup is broken: without his chips after it, the games before it tell his departure.
  bool roto = false;
};

// The game as its owner `dueno` played it; none when he has no seat in it or its start or his chips do
// not read. `leido` is the game read as a hand: where it read, his chips after it and the big blind are
// the hand's; where it was refused, the amounts as written tell them when they add up.
std::optional<JuegoDelDueno> juego_del_dueno(xml::Nodo juego, std::string_view dueno,
                                             const std::variant<Mano, ErrorLectura>& leido);

// Adds a game to the table session: the earliest game is his arrival, the latest his departure (of games
// of the same start, the first written and the last written), a broken one only when it tells his chips
// after it.
void anadir_juego(PasoPorMesa& paso, const JuegoDelDueno& juego);

}  // namespace talvex
