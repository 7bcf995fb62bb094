#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/resultado.h"
#include "core/torneo.h"
#include "engine/bd/bd.h"

namespace talvex {

// The text that identifies a stored tournament: the room text in lower case (full Unicode lower-casing),
// a colon and the tournament number as read.
std::string clave_torneo(const ResumenTorneo& resumen);

// Stores the tournaments of one import in one transaction: one summary per key, the one with the longest
// finisher list (the first on a tie); a stored tournament is rewritten only by a summary with more
// finishers than it has stored. The table sessions of tournaments without a number (`pasos`) and their
// results go through guardar_mesas_de_torneo, which keeps a result only on the last table of its chain.
// The number of tournaments stored for the first time.
Resultado<std::uint64_t> guardar_torneos(Conexion& con, std::span<const ResumenTorneo> resumenes,
                                         std::span<const PasoPorMesa> pasos = {});

}  // namespace talvex
