#pragma once

// The per-player summary the import keeps beside hand_players: one row per player, room, game mode and
// position (empty when the seat has none) with the sums of what the players list and the classification
// read of every hand. Those read a few hundred thousand rows instead of aggregating millions of seats.
// hand_players is only ever appended to, in the transaction that adds the same rows here.

#include <string>
#include <string_view>

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

inline constexpr std::string_view kTablaResumen = "resumen_jugadores";

// The temporary table of hand keys whose seats `sumar_al_resumen` adds.
inline constexpr char kTablaClavesResumen[] = "claves_resumen";

// "CREATE TABLE IF NOT EXISTS resumen_jugadores (...);". Each statistic has its hand_players names: the
// column `vpip` counts the seats that did it and `op_vpip` those that could.
std::string texto_crear_resumen();

// Adds to the summary the seats of the hands whose keys the temporary table `claves_resumen` holds, or of
// every stored hand when `todas`. The caller runs it inside the transaction that stored them.
Resultado<void> sumar_al_resumen(Conexion& con, bool todas);

}  // namespace talvex
