/*
 * Writes the SQL text of the player search: it turns a page's key into a column name and builds
 * the select list of each layer. The pieces are tied together only by aliases, `st_` plus a
 * statistic's catalogue index and `pm_`, `pn_`, `pne_`, `pb_`, `pev_` plus a position number, so
 * an alias changed in one function must change in the others. Layer `b` yields counts and sums,
 * `d` divides them into rates, and the final list picks what is read back. The same `spot` has to
 * reach all three lists, because the later ones name columns that the earlier ones create only for
 * a spot.
 */
#include "engine/consultas/columnas_busqueda.h"

#include <array>
#include <cstdint>
#include <span>

#include "core/texto.h"
#include "engine/analisis/posiciones.h"

namespace talvex {
namespace {

constexpr std::array<std::string_view, 12> kClavesSimples{
    "jugador", "torneos",    "manos",  "tipo",     "bb100",         "bb100_ev",
    "neto_bb", "neto_ev_bb", "dif_ev", "vpip_pfr", "manos_contigo", "ganado_heroe",
};

struct ColumnaPrefijo {
  std::string_view clave;
  std::string_view columna;
};
// `pm` is already a column of `b`, while `pb` and `pev` first exist in `d`. The raw sums `pn_` and
// `pne_` have no key.
constexpr std::array<ColumnaPrefijo, 3> kMetricasPosicion{{{"manos", "pm"}, {"bb100", "pb"}, {"ev", "pev"}}};
constexpr std::array<ColumnaPrefijo, 6> kColumnasSpot{{
    {"op", "so"},
    {"veces", "sh"},
    {"pct", "spct"},
    {"ev", "se"},
    {"ev_mano", "sem"},
    {"beneficio", "sben"},
}};


std::string palabra_posicion(std::uint8_t i) { return std::string(palabra(static_cast<Posicion>(i))); }

// The number returned is the suffix of the position's columns, the same one the loops over
// kPosiciones write.
std::optional<std::uint8_t> indice_posicion(std::string_view texto) {
  for (std::uint8_t i = 0; i < kPosiciones; ++i) {
    if (palabra(static_cast<Posicion>(i)) == texto) return i;
  }
  return std::nullopt;
}

std::optional<std::string> columna_de(std::string_view clave, std::span<const ColumnaPrefijo> tabla) {
  for (const ColumnaPrefijo& c : tabla) {
    if (c.clave == clave) return std::string(c.columna);
  }
  return std::nullopt;
}

}  // namespace

// The result is built from the tables and catalogue numbers, never from the key's own text. For
// example, "pos:BTN:bb100" splits into "BTN" and "bb100" and gives "pb_" followed by the number of
// BTN.
std::optional<std::string> columna_busqueda(std::string_view clave, bool con_spot) {
  for (std::string_view simple : kClavesSimples) {
    if (simple == clave) return std::string(simple);
  }
  if (clave.starts_with("st:")) {
    const Estadistica* e = buscar_estadistica(clave.substr(3));
    if (!e) return std::nullopt;
    return "st_" + std::to_string(e->indice);
  }
  if (clave.starts_with("pos:")) {
    const auto partes = partir_en_primero(clave.substr(4), ":");
    if (!partes) return std::nullopt;
    const auto posicion = indice_posicion(partes->first);
    const auto prefijo = columna_de(partes->second, kMetricasPosicion);
    if (!posicion || !prefijo) return std::nullopt;
    return *prefijo + "_" + std::to_string(*posicion);
  }
  // Without a spot the lists have no such columns, so the key falls through to none.
  if (clave.starts_with("spot:") && con_spot) return columna_de(clave.substr(5), kColumnasSpot);
  return std::nullopt;
}

std::string lista_busqueda_b(const Estadistica* spot) {
  std::string sql =
      "p.jugador, bool_or(p.es_heroe) AS heroe, count(*) AS manos, sum(p.neto_bb) AS neto_bb, "
      "sum(p.neto_ev_bb) AS neto_ev_bb";
  for (const Estadistica& e : ESTADISTICAS) {
    // A player with no opportunities gets NULL instead of a division by zero; 30 actions in 120
    // opportunities give 25.0.
    sql += ", 100.0 * count_if(p." + std::string(e.columna) + ") / nullif(count_if(p." +
           std::string(e.clave_op) + "), 0) AS st_" + std::to_string(e.indice);
  }
  for (std::uint8_t i = 0; i < kPosiciones; ++i) {
    const std::string en_posicion = "p.posicion = '" + palabra_posicion(i) + "'";
    const std::string n = std::to_string(i);
    // The CASE has no ELSE, so hands from other positions are NULL and the sum skips them. A
    // position never played gives a count of 0 but NULL sums.
    sql += ", count_if(" + en_posicion + ") AS pm_" + n + ", sum(CASE WHEN " + en_posicion +
           " THEN p.neto_bb END) AS pn_" + n + ", sum(CASE WHEN " + en_posicion +
           " THEN p.neto_ev_bb END) AS pne_" + n;
  }
  if (spot) {
    const std::string hecho = "p." + std::string(spot->columna);
    sql += ", count_if(p." + std::string(spot->clave_op) + ") AS so, count_if(" + hecho +
           ") AS sh, sum(CASE WHEN " + hecho + " THEN p.neto_ev_bb END) AS se, avg(CASE WHEN " + hecho +
           " THEN p.bp_" + std::string(spot->columna) + " END) AS sben";
  }
  return sql;
}

// The summary rows already hold counts, so they are summed where lista_busqueda_b counts hands,
// and `heroe` is a number tested against 0 instead of a bool_or.
std::string lista_resumen_b() {
  // The percentages are the same divisions as over the seats: both counts are exact in double.
  std::string sql =
      "r.jugador, sum(r.heroe) > 0 AS heroe, sum(r.manos)::BIGINT AS manos, sum(r.neto_bb) AS neto_bb, "
      "sum(r.neto_ev_bb) AS neto_ev_bb";
  for (const Estadistica& e : ESTADISTICAS) {
    sql += ", 100.0 * sum(r." + std::string(e.columna) + "::DOUBLE) / nullif(sum(r." +
           std::string(e.clave_op) + "::DOUBLE), 0) AS st_" + std::to_string(e.indice);
  }
  return sql;
}

std::string lista_resumen_posiciones() {
  std::string sql = "r.jugador";
  for (std::uint8_t i = 0; i < kPosiciones; ++i) {
    const std::string en_posicion = " FILTER (WHERE r.posicion = '" + palabra_posicion(i) + "')";
    const std::string n = std::to_string(i);
    sql += ", sum(r.manos)" + en_posicion + " AS pm_" + n + ", sum(r.neto_bb)" + en_posicion + " AS pn_" + n +
           ", sum(r.neto_ev_bb)" + en_posicion + " AS pne_" + n;
  }
  return sql;
}

std::string columnas_resumen_b() {
  std::string sql = "w.*";
  for (std::uint8_t i = 0; i < kPosiciones; ++i) {
    const std::string n = std::to_string(i);
    // Only the count is filled with 0, which matches what count_if gives in lista_busqueda_b; the
    // sums stay NULL there too.
    sql += ", coalesce(bp.pm_" + n + ", 0)::BIGINT AS pm_" + n + ", bp.pn_" + n + ", bp.pne_" + n;
  }
  return sql;
}

// `manos` needs no nullif, as a player's group holds at least one hand: 45 bb over 300 hands is a
// bb100 of 15. `st_0` is written as a fixed number, so `vpip_pfr` depends on which statistic has
// index 0, and the catalogue must contain "pfr".
std::string columnas_busqueda_d(const Estadistica* spot) {
  std::string sql =
      "coalesce(tor.torneos, 0) AS torneos, 100.0 * neto_bb / manos AS bb100, 100.0 * neto_ev_bb / manos AS "
      "bb100_ev, neto_ev_bb - neto_bb AS "
      "dif_ev, "
      "st_0 - st_" +
      std::to_string(buscar_estadistica("pfr")->indice) +
      " AS vpip_pfr, coalesce(gh.manos_contigo, 0) AS manos_contigo, coalesce(gh.ganado_heroe, 0.0) AS "
      "ganado_heroe, "
      "tp.tipo, tp.marcador";
  for (std::uint8_t i = 0; i < kPosiciones; ++i) {
    const std::string n = std::to_string(i);
    sql += ", 100.0 * pn_" + n + " / nullif(pm_" + n + ", 0) AS pb_" + n + ", 100.0 * pne_" + n +
           " / nullif(pm_" + n + ", 0) AS pev_" + n;
  }
  if (spot) sql += ", 100.0 * sh / nullif(so, 0) AS spct, se / nullif(sh, 0) AS sem";
  return sql;
}

// `dif_ev` and `vpip_pfr` are left out although columna_busqueda accepts them, so those two can be
// named only where the columns of `d` are visible.
std::string lista_busqueda_final(const Estadistica* spot) {
  std::string sql =
      "jugador, heroe, manos, torneos, neto_bb, neto_ev_bb, bb100, bb100_ev, manos_contigo, ganado_heroe, "
      "tipo, "
      "marcador";
  for (const Estadistica& e : ESTADISTICAS) sql += ", st_" + std::to_string(e.indice);
  for (std::uint8_t i = 0; i < kPosiciones; ++i) {
    const std::string n = std::to_string(i);
    sql += ", pm_" + n + ", pb_" + n + ", pev_" + n;
  }
  if (spot) sql += ", so, sh, spct, se, sem, sben";
  return sql;
}

}  // namespace talvex
