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

// The temporary tables, each with the columns of the summary table at the same place in kTablasResumen,
// into which an import appends its new seats' sums before `anadir_al_resumen` adds them in.
inline constexpr const char* kTablasNuevas[] = {"nuevo_resumen_jugadores", "nuevo_resumen_posiciones",
                                                "nuevo_resumen_torneos"};

// The three tables' "CREATE TABLE IF NOT EXISTS". resumen_jugadores: jugador, sala, tipo_juego, heroe
// (hero seats), manos, neto_bb, neto_ev_bb, then per catalogued statistic its hand_players names (`op_vpip`
// counts the seats that could, `vpip` those that did), then manos_contigo and ganado_heroe (a non-hero
// seat's hands with the hero and, in big blinds, what it won from him). resumen_posiciones: jugador, sala,
// tipo_juego, posicion, manos, neto_bb, neto_ev_bb, seats with a position only. resumen_torneos: each
// player's jugador, sala, tipo_juego, id_torneo once.
std::string texto_crear_resumen();

// Makes the tables of kTablasNuevas, empty.
Resultado<void> crear_tablas_nuevas(Conexion& con);

// Adds the rows of kTablasNuevas to the summary, key by key, and drops them. The caller runs it inside the
// transaction that stored the seats they sum.
Resultado<void> anadir_al_resumen(Conexion& con);

// Empties the summary and sums every stored seat into it again.
Resultado<void> rehacer_resumen(Conexion& con);

}  // namespace talvex
