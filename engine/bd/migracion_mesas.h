#pragma once

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

// Brings the iPoker tournaments without a number of a file of an earlier version up to today's. Those
// stored under the earlier name, 'YYYYMMDDHHMMSS-<table>', take today's, which adds '-<tournament name>',
// with their hands, so that importing their files again finds them (a tournament already stored again under
// today's name keeps that copy and loses the other). Then mesas_torneo gets one row per table session
// and owner (the hero of its hands, or its finisher) from the stored hands and results: those files give
// no session of their own, and a session whose hands carry the earlier name and that states no result has
// no tournament name to be found under, so it gets its row when its file is imported again. Runs inside the
// schema step's transaction.
Resultado<void> anotar_mesas_de_torneo(Conexion& con);

}  // namespace talvex
