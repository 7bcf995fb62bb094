#pragma once

// The filter compiler: an engine filter becomes "FROM ... WHERE ..." with its bound values, to which a
// command prefixes its own SELECT and may append " AND ..." conditions, GROUP BY, ORDER BY or LIMIT.
// Failures are the engine's filter errors ("filtro: ...").

#include <string>

#include "core/resultado.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/filtros/filtro_sql.h"

namespace talvex {

// The subject (group, alias or player) and every section. `p` is the subject's hand_players row and `h`
// its hand; with a rivals' response switch they are the rows of the rivals who responded.
Resultado<FiltroSql> compilar_filtro(const FiltroManos& filtro);
// The words of the filter's position codes, as its condition on p.posicion compares them.
ParametrosSql nombres_posicion(const std::vector<std::uint8_t>& codigos);
// The filter's table sizes as its condition on h.jugadores compares them.
ParametrosSql numeros_mesa(const std::vector<std::uint8_t>& jugadores);
// The conditions of the sections, without a subject, joined with " AND "; empty when none applies.
Resultado<CondicionSql> compilar_condiciones(const FiltroManos& filtro);
Resultado<ListaCondiciones> condiciones_filtro(const FiltroManos& filtro);

}  // namespace talvex
