#pragma once

// The chain of the table sessions of one multi-table tournament without a number. iPoker writes one
// session per table, each named after its own start and table (so a tournament played at three tables is
// three tournaments to the reader), and clients may write the final place into every one of them: of a
// chain of tables only the last one that states a result keeps it, so that the buy-in counts once.

#include <cstdint>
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

// Of the tables of one owner and tournament name (`con_resultado` per table: whether it states his
// result), those whose result another one takes over: the owner went on from it, directly or through
// tables that state none, to a table that states one. Whatever the order of `mesas`.
std::vector<bool> resultados_superados(std::span<const PasoPorMesa> mesas,
                                       const std::vector<bool>& con_resultado);

}  // namespace talvex
