#pragma once

// Rows of a statement kept in a temporary table of this connection under a key: a request that finds its
// key there reads the kept rows instead of running the statement again. Callers put the connection's
// change count (`Cambios`) in the key, so any change of the data makes the rows be read afresh.

#include <span>
#include <string>
#include <string_view>

#include "engine/bd/bd.h"
#include "engine/bd/consulta.h"

namespace talvex {

// Makes the temporary table `tabla` hold the rows of `sql` (its values bound in order) under `clave`,
// unless it holds them already. The connection notes the key, not the table: a key in every row would be
// copied as many times as there are rows; so call it outside transactions, whose rollback would bring back
// the table's former rows under the key noted for the new ones. The table's statements do not move the change
// count: no kept statement or answer reads them, so the kept answers of other requests stay valid.
Resultado<void> guardar_tabla(Conexion& con, std::string_view tabla, const std::string& clave,
                              const std::string& sql, std::span<const ValorSql> valores = {});

}  // namespace talvex
