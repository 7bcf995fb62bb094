#pragma once

#include <span>
#include <string>
#include <unordered_set>

#include "core/resultado.h"
#include "core/torneo.h"
#include "engine/bd/bd.h"

namespace talvex {

// The keys of the tournaments without a number, among those of `resumenes` and those stored, whose owner's
// tournament went on at another table that states his result too. Such a tournament is one table session
// of a multi-table tournament (the iPoker reader names it after the session's start, table and tournament
// name, and clients may write the final place into every table session of it): a table continues at the
// one of the same tournament name where, within half an hour of his last hand, its owner next sits with
// exactly the chips he left with. Of a chain of tables, only the last one that states a result keeps it,
// so the buy-in is counted once. Reads the stored hands, which must include those of `resumenes`.
Resultado<std::unordered_set<std::string>> torneos_seguidos_en_otra_mesa(
    Conexion& con, std::span<const ResumenTorneo> resumenes, std::span<const std::string> claves);

}  // namespace talvex
