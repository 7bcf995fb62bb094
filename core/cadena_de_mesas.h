#pragma once

// The chain of the table sessions of one multi-table tournament without a number. iPoker writes one
// session per table, each named after its own start and table (so a tournament played at three tables is
// three tournaments to the reader), and clients may write the final place into every one of them: of a
// chain of tables only the last one that states a result keeps it, so that the buy-in counts once, and the
// hands of every table of the chain are that tournament's.

#include <cstddef>
#include <span>
#include <vector>

#include "core/torneo.h"

namespace talvex {

// Whether the owner went on at `b` after leaving `a`: b is a later table of the same tournament where,
// within half an hour, he sits with exactly the chips he left `a` with (some left). A table where every
// player sits with the same chips is the start of a tournament, and blinds never go down within one, so
// neither continues anything. The night summer time ends, the wall clock the games are written in may go
// back an hour between the two tables.
bool sigue_en(const PasoPorMesa& a, const PasoPorMesa& b);

// How the tables of one owner and tournament name chain, whatever the order of the tables.
struct CadenasDeMesas {
  // Per table that states a result, whether another one takes it over: the owner went on from it,
  // directly or through tables that state none, to a table that states one.
  std::vector<bool> superados;
  // Per table, the table whose id its hands carry: the one whose result its chain keeps; itself when its
  // chain keeps none, or more than one.
  std::vector<std::size_t> torneo;
};

// `con_resultado` per table: whether it states the owner's result. Two tables that each look like the
// other's continuation (the night the clock goes back, with chips that match both ways) chain one way
// only, the one whose first game is written first going on at the other; a chain of tables that state a
// result always keeps one of them.
CadenasDeMesas encadenar_mesas(std::span<const PasoPorMesa> mesas, const std::vector<bool>& con_resultado);

}  // namespace talvex
