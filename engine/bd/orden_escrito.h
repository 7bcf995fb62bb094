#pragma once

// DuckDB orders joins by estimated row counts. On hand_players joined to itself it can misjudge by
// millions of rows and build its hash tables on the joined rows instead of on the small sides the
// statement names. A statement written in a good order can be run in that order instead.

#include <functional>

#include "engine/bd/bd.h"

namespace talvex {

// Runs `pasos` with DuckDB's join ordering and build-side choice off on this connection: joins run left
// to right as written, each building its hash table on its right side. Both are back on afterwards,
// whatever `pasos` answered. Changing them moves no change count: they change no data.
Resultado<void> en_orden_escrito(Conexion& con, const std::function<Resultado<void>()>& pasos);

}  // namespace talvex
