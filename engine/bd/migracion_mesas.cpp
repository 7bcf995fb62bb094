/*
 * Builds two SQL scripts and runs them in order on the connection: the first renames stored
 * tournaments and everything that refers to them, the second derives the table sessions from the
 * renamed rows. All the work happens inside the database; the C++ only puts the text together. The
 * tournament id links hands, results and sessions, so it has to agree across the tables before the
 * second script joins them.
 */
#include "engine/bd/migracion_mesas.h"

#include <string>

#include "core/torneo_sin_codigo.h"
#include "engine/bd/mesas_torneo.h"
#include "engine/bd/resumen_jugadores.h"

namespace talvex {
namespace {

// A tournament without a number: its id starts with the session's start.
std::string sin_numero(std::string_view columna) {
  // `columna` goes into the SQL as it is, so it may carry a table alias, as in "h.id_torneo".
  return "regexp_matches(" + std::string(columna) + ", '" + patron_id_torneo_sin_codigo() + "')";
}

// The earlier names and today's of the stored results: an id is today's when the tournament's name ends it
// after something between it and the start.
std::string renombrar() {
  // Old keys whose new name is already stored. The script must delete these before its INSERT:
  // afterwards every new name exists and all the old ones would match.
  const std::string viejas =
      "SELECT 'ipoker:' || viejo FROM nombres_de_torneo WHERE 'ipoker:' || nuevo IN (SELECT torneo_key FROM "
      "tournaments)";
  // The start and its dash take 15 characters. With tournament name 'Gold', 'YYYYMMDDHHMMSS-Gold'
  // has 19, not more than 15 + 4, so that 'Gold' is the table and the id becomes
  // 'YYYYMMDDHHMMSS-Gold-Gold'; at 24 characters that one is left alone, so a second run changes
  // nothing. The new tournament row is copied from the old one before that is deleted. The
  // per-player rows are rebuilt from `hands`, so they come after its UPDATE, and NOT EXISTS avoids
  // repeating those already there under the new name.
  return "CREATE OR REPLACE TEMP TABLE nombres_de_torneo AS SELECT id_torneo AS viejo, id_torneo || '-' || "
         "tipo_mesa AS nuevo FROM tournaments WHERE starts_with(torneo_key, 'ipoker:') AND " +
         sin_numero("id_torneo") +
         " AND tipo_mesa <> '' AND NOT (ends_with(id_torneo, '-' || tipo_mesa) AND length(id_torneo) > 15 + "
         "length(tipo_mesa));\n"
         "DELETE FROM tournament_players WHERE torneo_key IN (" +
         viejas + ");\nDELETE FROM tournaments WHERE torneo_key IN (" + viejas +
         ");\n"
         "INSERT INTO tournaments (torneo_key, sala, id_torneo, inicio_utc, fin_utc, buyin, fee, bote, "
         "jugadores, "
         "tipo_mesa, tipo_torneo) SELECT 'ipoker:' || n.nuevo, t.sala, n.nuevo, t.inicio_utc, t.fin_utc, "
         "t.buyin, "
         "t.fee, t.bote, t.jugadores, t.tipo_mesa, t.tipo_torneo FROM tournaments t JOIN nombres_de_torneo n "
         "ON "
         "t.torneo_key = 'ipoker:' || n.viejo;\n"
         "DELETE FROM tournaments WHERE torneo_key IN (SELECT 'ipoker:' || viejo FROM nombres_de_torneo);\n"
         "UPDATE tournament_players SET torneo_key = 'ipoker:' || n.nuevo FROM nombres_de_torneo n WHERE "
         "tournament_players.torneo_key = 'ipoker:' || n.viejo;\n"
         "UPDATE hands SET id_torneo = n.nuevo FROM nombres_de_torneo n WHERE hands.sala = 'ipoker' AND "
         "hands.id_torneo = n.viejo;\n"
         "DELETE FROM " +
         std::string(kTablaTorneosJugadores) +
         " WHERE sala = 'ipoker' AND id_torneo IN (SELECT viejo FROM nombres_de_torneo);\n"
         "INSERT INTO " +
         std::string(kTablaTorneosJugadores) +
         " SELECT DISTINCT p.jugador, h.sala, h.tipo_juego, h.id_torneo FROM hands h JOIN hand_players p "
         "USING "
         "(hand_key) WHERE h.sala = 'ipoker' AND h.id_torneo IN (SELECT nuevo FROM nombres_de_torneo) AND "
         "NOT "
         "EXISTS (SELECT 1 FROM " +
         std::string(kTablaTorneosJugadores) +
         " r WHERE r.jugador = p.jugador AND r.sala = h.sala AND r.tipo_juego = h.tipo_juego AND r.id_torneo "
         "= "
         "h.id_torneo);\n"
         "DROP TABLE nombres_de_torneo;\n";
}

// One row per table session and owner, from the stored hands (in the order of their start, then of their
// number) and results. A session without a result names its tournament after its table: what follows
// '<start>-<table>-' in its id, the table being the hands' one or the table's number.
std::string anotar() {
  // Used for both the INSERT and the final SELECT, so values and columns match by name whatever
  // order `filas` gives them.
  const std::string columnas = columnas_mesas_torneo();
  // Hand numbers are text: comparing the length first puts '99' before '100' among hands with the
  // same start.
  const std::string orden = "(h.inicio_utc, length(h.id_mano), h.id_mano)";
  // For table 77 this is 'YYYYMMDDHHMMSS-77-'. Without hands `mesa` is NULL, the test on the
  // prefix is not true and the name comes from the regular expression instead.
  const std::string prefijo = "left(d.id_torneo, 15) || p.mesa || '-'";
  // `duenos` fixes which rows exist, and the LEFT JOINs keep an owner with no hands (`juegos` 0)
  // or no result (`puesto` NULL). `pasos` takes the arrival from his first hand and the departure
  // from his last, as stack plus net: 1500 and -200 leave 1300. `empieza` is true when the first
  // hand has at least two players with equal stacks: 1500, 1500, 1500 is a start, 1500, 1500, 1480
  // is not. The last WHERE drops sessions for which no tournament name was found.
  return "INSERT INTO mesas_torneo (" + columnas +
         ")\n"
         "WITH duenos AS (SELECT DISTINCT h.id_torneo, p.jugador FROM hands h JOIN hand_players p USING "
         "(hand_key) WHERE h.sala = 'ipoker' AND " +
         sin_numero("h.id_torneo") +
         " AND p.es_heroe UNION SELECT t.id_torneo, f.jugador FROM tournaments t JOIN tournament_players f "
         "USING "
         "(torneo_key) WHERE starts_with(t.torneo_key, 'ipoker:') AND " +
         sin_numero("t.id_torneo") +
         "),\n"
         "pasos AS (SELECT h.id_torneo, p.jugador, count(*) AS juegos, min(h.inicio_utc) AS primera, "
         "arg_min(p.stack, " +
         orden + ") AS al_llegar, arg_min(h.hand_key, " + orden + ") AS primera_mano, arg_min(h.bb, " +
         orden + ") AS ciega_al_llegar, max(h.inicio_utc) AS ultima, arg_max(p.stack + p.neto, " + orden +
         ") AS al_irse, arg_max(h.bb, " + orden +
         ") AS ciega_al_irse, any_value(h.mesa) AS mesa FROM hands h JOIN hand_players p USING (hand_key) "
         "JOIN "
         "duenos d ON d.id_torneo = h.id_torneo AND d.jugador = p.jugador WHERE h.sala = 'ipoker' GROUP BY "
         "1, 2),\n"
         "iguales AS (SELECT hand_key, count(*) >= 2 AND count(DISTINCT stack) = 1 AS empieza FROM "
         "hand_players "
         "WHERE hand_key IN (SELECT primera_mano FROM pasos) GROUP BY 1),\n"
         "filas AS (SELECT d.id_torneo, d.jugador, coalesce(t.tipo_mesa, CASE WHEN "
         "starts_with(d.id_torneo, " +
         prefijo + ") THEN substr(d.id_torneo, length(" + prefijo +
         ") + 1) ELSE regexp_extract(d.id_torneo, '" + patron_id_torneo_sin_codigo() + "[0-9]+-(.+)$', 1) END) AS nombre, "
         "coalesce(p.juegos, 0) AS juegos, coalesce(p.primera, 0) AS primera, coalesce(p.al_llegar, 0) AS "
         "al_llegar, coalesce(i.empieza, false) AS empieza, p.ciega_al_llegar, coalesce(p.ultima, 0) AS "
         "ultima, "
         "p.al_irse, p.ciega_al_irse, f.puesto, f.premio, t.buyin, t.fee, t.bote, t.inicio_utc, t.fin_utc, "
         "NULL::VARCHAR AS cadena "
         "FROM "
         "duenos d LEFT JOIN pasos p ON p.id_torneo = d.id_torneo AND p.jugador = d.jugador LEFT JOIN "
         "iguales i "
         "ON i.hand_key = p.primera_mano LEFT JOIN tournaments t ON t.torneo_key = 'ipoker:' || d.id_torneo "
         "LEFT "
         "JOIN tournament_players f ON f.torneo_key = t.torneo_key AND f.jugador = d.jugador)\n"
         "SELECT " +
         columnas + " FROM filas WHERE coalesce(nombre, '') <> ''";
}

}  // namespace

Resultado<void> anotar_mesas_de_torneo(Conexion& con) {
  // The renaming goes first because the sessions copy the ids and take names from them; if it
  // fails, no session is written.
  if (auto r = con.ejecutar(renombrar()); !r) return r;
  return con.ejecutar(anotar());
}

}  // namespace talvex
