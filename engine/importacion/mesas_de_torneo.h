#pragma once

#include <cstdint>
#include <span>

#include "core/resultado.h"
#include "core/torneo.h"
#include "engine/bd/bd.h"

namespace talvex {

// Whether a summary is the owner's result of one table session of a tournament without a number (the
// iPoker reader names such a tournament after the session's start, table and tournament name).
bool es_resultado_de_mesa(const ResumenTorneo& resumen);

// Stores the table sessions of tournaments without a number that an import read (`pasos`, and the results
// of those among `resultados` that state one) in mesas_torneo, a session read again keeping the copy with
// more games, and works out again, over every stored table of each owner and tournament name they touch,
// which results `tournaments` shows: those of the tables no later table of the chain takes over
// (resultados_superados). So the stored results are the same whatever the order and grouping in which the
// sessions come. Runs inside the caller's transaction. The tournaments it adds less those it removes.
Resultado<std::int64_t> guardar_mesas_de_torneo(Conexion& con,
                                                std::span<const ResumenTorneo* const> resultados,
                                                std::span<const PasoPorMesa> pasos);

}  // namespace talvex
