#pragma once

// A report that needs no seat: a subject (player or alias) in a game mode, at some positions and table sizes,
// in total, by position or by table size, with the statistics' counts but no action profits, whose seats in
// that mode are all hero seats. The hero seats' summary holds those sums by player, room, mode, position and
// table size, so such a report reads a few rows per room instead of every seat of the subject; the start's
// report is one. It is kept for the
// hero seats only because an import adds a few keys of them, however wide their rows.

#include <optional>
#include <string>

#include "engine/filtros/filtro_manos.h"
#include "engine/filtros/filtro_sql.h"
#include "engine/informes/agrupacion.h"
#include "engine/informes/informe.h"

namespace talvex {

// The summary's "FROM resumen_heroe p WHERE ..." for a filter whose compiled form `compilado` is that of its
// subject, mode, positions and table sizes alone; none for any other filter, grouping or selection.
std::optional<FiltroSql> desde_resumen(const FiltroManos& filtro, const FiltroSql& compilado,
                                       Agrupacion agrupacion, const SeleccionInforme& seleccion);

// Whether every seat of the filter's subject in its mode is a hero seat (resumen_jugadores counts both), so
// that the hero seats' summary answers for it.
Resultado<bool> resumen_cubre(Conexion& con, const FiltroManos& filtro);

// The grouping expression over the summary's rows, none for the total.
std::optional<std::string> agrupacion_resumen(Agrupacion agrupacion);

// The selection statement's columns, in its order, summed over the summary's rows `p` of `desde`.
std::string sentencia_resumen(const SeleccionInforme& seleccion, const std::string& total,
                              const std::string& grupo, const std::string& desde, const std::string& agrupar);

}  // namespace talvex
