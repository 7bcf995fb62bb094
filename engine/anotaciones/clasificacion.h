#pragma once

// The type of every player ("reg", "fish", "heroe", "nuevo"), computed on demand from his marker, his
// hero seats and the regular-player criterion kept in `meta`. Nothing is stored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/nombre_jugador.h"
#include "engine/bd/bd.h"

namespace talvex {

// The type of `a.jugador` and what it reads: the rest of the statements below after their columns.
#define TALVEX_TIPO_JUGADOR_SQL(cifras)                                                                 \
  "CASE WHEN tm.regular THEN 'reg' "                                                                    \
  "WHEN NOT tm.regular THEN 'fish' "                                                                    \
  "WHEN a.heroe THEN 'heroe' "                                                                          \
  "WHEN a.manos < cr.manos THEN 'nuevo' "                                                               \
  "WHEN coalesce(a.vpip, 100) <= cr.vpip AND coalesce(a.vpip - a.pfr, 100) <= cr.dif THEN 'reg' "       \
  "ELSE 'fish' END AS tipo, "                                                                           \
  "tm.codigo AS marcador "                                                                              \
  "FROM (" cifras                                                                                       \
  ") a "                                                                                                \
  "LEFT JOIN marcadores m ON m.jugador = a.jugador "                                                    \
  "LEFT JOIN tipos_marcador tm ON tm.codigo = m.marcador "                                              \
  "CROSS JOIN (SELECT "                                                                                 \
  "coalesce(max(CASE WHEN clave = 'reg_manos_min' THEN TRY_CAST(valor AS DOUBLE) END), 100) AS manos, " \
  "coalesce(max(CASE WHEN clave = 'reg_vpip_max' THEN TRY_CAST(valor AS DOUBLE) END), 45) AS vpip, "    \
  "coalesce(max(CASE WHEN clave = 'reg_dif_max' THEN TRY_CAST(valor AS DOUBLE) END), 12) AS dif "       \
  "FROM meta) cr"

// Each name's hero seats, hands, VPIP and PFR, from the seats or from the per-player summary.
#define TALVEX_CIFRAS_ASIENTOS                                      \
  "SELECT jugador, bool_or(es_heroe) AS heroe, count(*) AS manos, " \
  "100.0 * count_if(vpip) / nullif(count_if(op_vpip), 0) AS vpip, " \
  "100.0 * count_if(pfr) / nullif(count_if(op_pfr), 0) AS pfr "     \
  "FROM hand_players GROUP BY jugador"
#define TALVEX_CIFRAS_RESUMEN                                              \
  "SELECT jugador, sum(heroe) > 0 AS heroe, sum(manos)::BIGINT AS manos, " \
  "100.0 * sum(vpip)::BIGINT / nullif(sum(op_vpip)::BIGINT, 0) AS vpip, "  \
  "100.0 * sum(pfr)::BIGINT / nullif(sum(op_pfr)::BIGINT, 0) AS pfr "      \
  "FROM resumen_jugadores GROUP BY jugador"

// One row per distinct `jugador` of `hand_players` with the columns `jugador`, `tipo` and `marcador`. A
// marker decides first (its type's regular flag), then the hero seat, then too few hands, then VPIP and
// the VPIP-PFR gap against the criterion; a missing percentage counts as 100. The filter compiler embeds
// it as a derived table.
inline constexpr std::string_view SQL_CLASIFICACION =
    "SELECT a.jugador, " TALVEX_TIPO_JUGADOR_SQL(TALVEX_CIFRAS_ASIENTOS);
// The same with the figures it rests on before the type: `manos`, `vpip` and `pfr` of every name.
inline constexpr std::string_view SQL_CLASIFICACION_CON_CIFRAS =
    "SELECT a.jugador, a.manos, a.vpip, a.pfr, " TALVEX_TIPO_JUGADOR_SQL(TALVEX_CIFRAS_ASIENTOS);
// The same types read off the per-player summary, which holds the same seats summed.
inline constexpr std::string_view SQL_CLASIFICACION_RESUMEN =
    "SELECT a.jugador, " TALVEX_TIPO_JUGADOR_SQL(TALVEX_CIFRAS_RESUMEN);
#undef TALVEX_CIFRAS_RESUMEN
#undef TALVEX_CIFRAS_ASIENTOS
#undef TALVEX_TIPO_JUGADOR_SQL

// At most this many names, each of at most kMaxCaracteresJugador characters, per classification request.
inline constexpr std::size_t kMaxNombresClasificados = 500;

struct TipoJugador {
  std::string jugador;
  std::string tipo;  // "reg", "fish", "heroe" or "nuevo"
  std::optional<std::string> marcador;

  friend bool operator==(const TipoJugador&, const TipoJugador&) = default;
};

// The types of those names that have hands, once each, ordered by name. More than 500 names or a name
// over 100 characters is a search error. The caller holds the connection lock.
Resultado<std::vector<TipoJugador>> clasificar_jugadores(Conexion& con,
                                                         const std::vector<std::string>& jugadores);

// What makes a player with enough hands a regular, as the pages send it.
struct CriterioRegularDto {
  std::uint64_t manos_min = 0;
  double vpip_max = 0;
  double dif_max = 0;
};

// The criterion in force. A stored value edited by hand may lie outside what a save accepts.
struct CriterioRegular {
  std::int64_t manos_min = 100;
  double vpip_max = 45;
  double dif_max = 12;

  friend bool operator==(const CriterioRegular&, const CriterioRegular&) = default;
};

// The stored criterion; each key that is missing or not a number takes its default. It never fails.
CriterioRegular leer_criterio_regular(Conexion& con);
// Checks the whole criterion first (a refusal writes nothing), then writes the three keys, each on its own.
Resultado<void> guardar_criterio_regular(Conexion& con, const CriterioRegularDto& criterio);

// The shortest decimal that reads back as the same double, without exponent: 45 is "45", 30.5 "30.5".
std::string decimal_exacto(double valor);

}  // namespace talvex
