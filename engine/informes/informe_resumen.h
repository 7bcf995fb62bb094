#pragma once

// A report that needs no seat: a subject (player or alias) in a game mode and at some positions, in total or
// by position, with the statistics' counts but no action profits. The per-position summary holds those sums
// for every player, room and mode, so such a report reads a few rows per room instead of every seat of the
// subject; the start's report is one.

#include <optional>
#include <string>

#include "engine/filtros/filtro_manos.h"
#include "engine/filtros/filtro_sql.h"
#include "engine/informes/agrupacion.h"
#include "engine/informes/informe.h"

namespace talvex {

// The summary's "FROM resumen_posiciones p WHERE ..." for a filter whose compiled form `compilado` is that of
// its subject, mode and positions alone; none for any other filter, grouping or selection.
std::optional<FiltroSql> desde_resumen(const FiltroManos& filtro, const FiltroSql& compilado,
                                       Agrupacion agrupacion, const SeleccionInforme& seleccion);

// The grouping expression over the summary's rows, none for the total.
std::optional<std::string> agrupacion_resumen(Agrupacion agrupacion);

// The selection statement's columns, in its order, summed over the summary's rows `p` of `desde`.
std::string sentencia_resumen(const SeleccionInforme& seleccion, const std::string& total,
                              const std::string& grupo, const std::string& desde, const std::string& agrupar);

}  // namespace talvex
