#pragma once

// The columns of the player search: the column a page's key names, and the select lists of the search's
// three layers (the per-player aggregation `b`, the derived columns of `d` and the final list read back).

#include <optional>
#include <string>
#include <string_view>

#include "engine/analisis/catalogo.h"

namespace talvex {

// The column of a key ("manos", "st:3bet", "pos:BTN:bb100", "spot:ev"...), compared exactly; "spot:" keys
// only when a spot statistic is asked. None for any other key, "heroe" and "marcador" among them.
std::optional<std::string> columna_busqueda(std::string_view clave, bool con_spot);

// `spot` is the spot statistic's entry, or null without one. The tournaments are counted apart (`tor`, a
// count per player over tournament hands only) and joined back in `d`: a distinct count in the wide
// aggregation would make it keep every (player, tournament) pair and join every hand for its number.
std::string lista_busqueda_b(const Estadistica* spot);
// The same columns of `b` without a spot from the per-player summary: the player's own sums (rows `r` of
// resumen_jugadores), those by position (rows `r` of resumen_posiciones) and the columns of `b` that join
// the two (`w` and `bp`).
std::string lista_resumen_b();
std::string lista_resumen_posiciones();
std::string columnas_resumen_b();
std::string columnas_busqueda_d(const Estadistica* spot);
std::string lista_busqueda_final(const Estadistica* spot);

}  // namespace talvex
