/*
 * Writes the tournament summaries of one import to the database and builds the key that names each
 * stored tournament. The stored finisher counts are read first, then one summary per key is chosen
 * in memory and compared with them, which leaves new tournaments and fuller versions of stored
 * ones. The changes run inside one transaction: old rows out, table results through
 * guardar_mesas_de_torneo, then the appended rows. The work lists hold indices and string views
 * into the key list, which must stay unchanged until the end.
 */
#include "engine/importacion/torneos.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/importacion/mesas_de_torneo.h"

namespace talvex {
namespace {

// The root locale keeps the result independent of the machine's settings; a Turkish locale would
// turn "I" into a dotless letter and give one room two keys.
std::string minusculas(const std::string& texto) {
  std::string salida;
  icu::UnicodeString::fromUTF8(texto).toLower(icu::Locale::getRoot()).toUTF8String(salida);
  return salida;
}

Resultado<std::unordered_map<std::string, std::int64_t>> jugadores_guardados(Conexion& con) {
  // The LEFT JOIN keeps tournaments without finishers, with a count of 0, so that they are found
  // as stored and not appended a second time.
  auto s = con.sentencia(
      "SELECT t.torneo_key, count(p.jugador) FROM tournaments t LEFT JOIN tournament_players p USING "
      "(torneo_key) "
      "GROUP BY 1");
  if (!s) return std::move(s).fallo();
  auto r = (*s)->ejecutar();
  if (!r) return std::move(r).fallo();
  std::unordered_map<std::string, std::int64_t> cuentas;
  // A block without rows marks the end of the result.
  for (auto b = r->siguiente_bloque(); b.filas() > 0; b = r->siguiente_bloque()) {
    for (std::uint64_t f = 0; f < b.filas(); ++f) cuentas.emplace(b.texto(0, f), b.entero(1, f));
  }
  return cuentas;
}

}  // namespace

std::string clave_torneo(const ResumenTorneo& resumen) {
  return minusculas(resumen.sala) + ":" + resumen.id_torneo;
}

Resultado<std::uint64_t> guardar_torneos(Conexion& con, std::span<const ResumenTorneo> resumenes,
                                         std::span<const PasoPorMesa> pasos) {
  auto guardados = jugadores_guardados(con);
  if (!guardados) return std::move(guardados).fallo();

  // The results of table sessions of tournaments without a number go with those sessions.
  std::vector<std::string> claves;
  claves.reserve(resumenes.size());
  std::vector<const ResumenTorneo*> de_mesas;
  std::unordered_map<std::string_view, std::size_t> elegido;
  for (std::size_t i = 0; i < resumenes.size(); ++i) {
    claves.push_back(clave_torneo(resumenes[i]));
    if (es_resultado_de_mesa(resumenes[i])) de_mesas.push_back(&resumenes[i]);
  }
  for (std::size_t i = 0; i < resumenes.size(); ++i) {
    if (es_resultado_de_mesa(resumenes[i])) continue;
    // emplace leaves an existing entry alone and hands it back. Lists of 8, 9 and 9 finishers
    // under one key end at the second: 9 > 8 moves the choice, 9 > 9 does not.
    auto [it, nuevo] = elegido.emplace(claves[i], i);
    if (!nuevo && resumenes[i].jugadores.size() > resumenes[it->second].jugadores.size()) it->second = i;
  }

  std::uint64_t nuevos = 0;
  std::vector<std::size_t> a_escribir;
  std::vector<std::string_view> a_borrar;
  for (std::size_t i = 0; i < resumenes.size(); ++i) {
    auto e = elegido.find(claves[i]);
    // Drops the summaries that lost their key and the table results, which were not entered in
    // elegido, even where one shares its key with a chosen summary.
    if (e == elegido.end() || e->second != i) continue;
    auto g = guardados->find(claves[i]);
    if (g == guardados->end()) {
      ++nuevos;
      a_escribir.push_back(i);
    } else if (static_cast<std::uint64_t>(g->second) < resumenes[i].jugadores.size()) {
      a_borrar.push_back(claves[i]);
      a_escribir.push_back(i);
    }
  }

  auto tx = Transaccion::iniciar(con);
  if (!tx) return std::move(tx).fallo();
  // The appenders below only add rows, so a tournament to be rewritten must first lose its old
  // rows in both tables.
  for (std::string_view clave : a_borrar) {
    for (const char* sql : {"DELETE FROM tournament_players WHERE torneo_key = ?",
                            "DELETE FROM tournaments WHERE torneo_key = ?"}) {
      auto s = con.sentencia(sql);
      if (!s) return std::move(s).fallo();
      if (auto r = (*s)->vincular(1, clave).ejecutar_sin_filas(); !r) return std::move(r).fallo();
    }
  }
  auto de_mesas_anadidos = guardar_mesas_de_torneo(con, de_mesas, pasos);
  if (!de_mesas_anadidos) return std::move(de_mesas_anadidos).fallo();
  auto torneos = tx->anexador("tournaments");
  if (!torneos) return std::move(torneos).fallo();
  auto jugadores = tx->anexador("tournament_players");
  if (!jugadores) return std::move(jugadores).fallo();
  for (std::size_t i : a_escribir) {
    const ResumenTorneo& t = resumenes[i];
    // Values go in by position and must follow the column order of the table; a missing time is
    // stored as 0.
    auto fila = (*torneos)
                    ->valor(claves[i])
                    .valor(t.sala)
                    .valor(t.id_torneo)
                    .valor(t.inicio_utc.value_or(0))
                    .valor(t.fin_utc.value_or(0))
                    .valor(t.buyin)
                    .valor(t.fee)
                    .valor(t.bote)
                    .valor(static_cast<std::int64_t>(t.num_jugadores))
                    .valor(t.tipo_mesa)
                    .valor(t.tipo_torneo)
                    .fin_fila();
    if (!fila) return std::move(fila).fallo();
    for (const JugadorTorneo& j : t.jugadores) {
      auto r = (*jugadores)
                   ->valor(claves[i])
                   .valor(j.jugador)
                   .valor(static_cast<std::int64_t>(j.puesto))
                   .valor(j.premio)
                   .fin_fila();
      if (!r) return std::move(r).fallo();
    }
  }
  if (auto r = tx->confirmar(); !r) return std::move(r).fallo();
  // Results now kept on another table of their tournament take back what their first table added.
  const std::int64_t total = static_cast<std::int64_t>(nuevos) + *de_mesas_anadidos;
  // The table count can be negative: 1 new tournament and -2 from the tables give -1, which the
  // cast would turn into a huge number without the lower limit of 0.
  return static_cast<std::uint64_t>(std::max<std::int64_t>(0, total));
}

}  // namespace talvex
