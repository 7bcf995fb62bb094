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
#include "engine/bd/tablas_manos.h"

namespace talvex {

#define TALVEX_TEXTO_COLUMNA(nombre, tipo, restriccion) #nombre,
// The per-street counters of hand_players, summed by position in their table order.
inline constexpr std::string_view kContadoresResumen[] = {
    TALVEX_CONTADORES_HAND_PLAYERS(TALVEX_TEXTO_COLUMNA)};
#undef TALVEX_TEXTO_COLUMNA

inline constexpr std::string_view kTablaResumen = "resumen_jugadores";
inline constexpr std::string_view kTablaPosicionesJugadores = "resumen_posiciones";
inline constexpr std::string_view kTablaTorneosJugadores = "resumen_torneos";
inline constexpr std::string_view kTablaResumenHeroe = "resumen_heroe";
inline constexpr std::string_view kTablasResumen[] = {kTablaResumen, kTablaPosicionesJugadores,
                                                      kTablaTorneosJugadores, kTablaResumenHeroe};
// The rows of resumen_heroe beyond which it is compacted to one row per key.
inline constexpr std::int64_t kFilasCompactarHeroe = 10'000;

// The temporary tables, each with the columns of the summary table at the same place in kTablasResumen (the
// hero seats' summary is appended to instead),
// into which an import appends its new seats' sums before `anadir_al_resumen` adds them in.
inline constexpr const char* kTablasNuevas[] = {"nuevo_resumen_jugadores", "nuevo_resumen_posiciones",
                                                "nuevo_resumen_torneos"};

// The four tables' "CREATE TABLE IF NOT EXISTS". resumen_jugadores: jugador, sala, tipo_juego, heroe
// (hero seats), manos, neto_bb, neto_ev_bb, then per catalogued statistic its hand_players names (`op_vpip`
// counts the seats that could, `vpip` those that did), then manos_contigo and ganado_heroe (a non-hero
// seat's hands with the hero and, in big blinds, what it won from him). resumen_posiciones: jugador, sala,
// tipo_juego, posicion, manos, neto_bb, neto_ev_bb, seats with a position only. resumen_torneos: each
// player's jugador, sala, tipo_juego, id_torneo once. resumen_heroe, of the hero seats only (a few keys per
// import, however wide), a key possibly on several rows: jugador, sala, tipo_juego, posicion ('' for a seat
// without one), jugadores (the hand's seats, as hands has it), manos, neto_bb, neto_ev_bb, neto, neto_ev,
// ganadas (seats that won chips), showdowns, ganadas_showdown, the counters of kContadoresResumen, then per
// statistic its two names as in resumen_jugadores.
std::string texto_crear_resumen();

// Makes the tables of kTablasNuevas, empty.
Resultado<void> crear_tablas_nuevas(Conexion& con);

// Adds the rows of kTablasNuevas to the summary, key by key, and drops them. The caller runs it inside the
// transaction that stored the seats they sum.
Resultado<void> anadir_al_resumen(Conexion& con);

// Sums every stored hero seat into the (empty) hero seats' summary.
Resultado<void> sumar_resumen_heroe(Conexion& con);

// Rewrites resumen_heroe with one row per key once it holds more than kFilasCompactarHeroe rows (imports
// append to it).
Resultado<void> compactar_resumen_heroe(Conexion& con);

// Empties the summary and sums every stored seat into it again.
Resultado<void> rehacer_resumen(Conexion& con);

}  // namespace talvex
