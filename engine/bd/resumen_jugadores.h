#pragma once

// The per-player summary the import keeps beside hand_players: per player, room and game mode the sums of
// what the players list and the classification read of every seat, the same per position for the few
// figures the list shows by position, and the tournaments each player sat in. Those read tens of thousands
// of rows instead of aggregating millions of seats. hand_players is only ever appended to, in the
// transaction that adds the same seats here.

#include <string>
#include <string_view>

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

inline constexpr std::string_view kTablaResumen = "resumen_jugadores";
inline constexpr std::string_view kTablaPosicionesJugadores = "resumen_posiciones";
inline constexpr std::string_view kTablaTorneosJugadores = "resumen_torneos";
inline constexpr std::string_view kTablasResumen[] = {kTablaResumen, kTablaPosicionesJugadores,
                                                      kTablaTorneosJugadores};

// The temporary table of hand keys whose seats `sumar_al_resumen` adds.
inline constexpr char kTablaClavesResumen[] = "claves_resumen";

// The three tables' "CREATE TABLE IF NOT EXISTS". Each statistic has its hand_players names in
// resumen_jugadores: the column `vpip` counts the seats that did it and `op_vpip` those that could.
// resumen_posiciones has only seats with a position; resumen_torneos holds each player's (room, game
// mode, tournament) once.
std::string texto_crear_resumen();

// Adds to the summary the seats of the hands whose keys the temporary table `claves_resumen` holds, or of
// every stored hand when `todas`. The caller runs it inside the transaction that stored them.
Resultado<void> sumar_al_resumen(Conexion& con, bool todas);

// Empties the summary and sums every stored seat into it again.
Resultado<void> rehacer_resumen(Conexion& con);

}  // namespace talvex
