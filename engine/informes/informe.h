#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/resultado.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/bd.h"
#include "engine/bd/consulta.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/informes/agrupacion.h"
#include "engine/informes/contadores.h"

namespace talvex {

// One row of the grouped statistics report: a group's figures, or the total's (no `grupo`). The
// per-statistic lists follow `ESTADISTICAS`.
struct FilaInforme {
  template <class T>
  using PorEstadistica = std::array<T, kNumEstadisticas>;
  using ParOpcional = std::pair<std::optional<double>, std::optional<double>>;

  PorEstadistica<ParContadores> contadores{};  // [done, opportunity]
  // Average bp_ profit (bb) where done, and where offered but not done; absent without such a value.
  PorEstadistica<ParOpcional> beneficios{};
  PorEstadistica<std::optional<double>> dispersiones{};  // sample deviation of bp_ where done
  PorEstadistica<std::pair<double, double>> netos{};     // sums of neto_bb, neto_ev_bb where done
  PorEstadistica<ParContadores> contra_heroe{};          // [done, opportunity] against the hero
  std::optional<std::string> grupo;
  std::int64_t manos = 0;  // player-hands
  // Sums of hundredths, as reals: any number of hands sums within their range.
  double neto = 0;
  double neto_bb = 0;
  std::int64_t ganadas = 0;
  std::int64_t showdowns = 0;
  std::int64_t ganadas_showdown = 0;
  std::int64_t agresivas_post = 0;
  std::int64_t calls_post = 0;
  std::int64_t agr_flop = 0, call_flop = 0, fold_flop = 0;
  std::int64_t agr_turn = 0, call_turn = 0, fold_turn = 0;
  std::int64_t agr_river = 0, call_river = 0, fold_river = 0;
  double neto_ev = 0;
  double neto_ev_bb = 0;
};

// What a report computes of the statistics when not all of it: the done and opportunity counts of the
// statistics at the catalogue places `contadores`, and the action profits (`beneficios` of FilaInforme)
// of those at `beneficios`. Every other figure of a statistic stays zero or absent; the row's own figures
// are all there. A page that shows a few figures of a long or repeated report asks this, at a fraction of
// the whole report's work.
struct SeleccionInforme {
  std::vector<std::size_t> contadores;
  std::vector<std::size_t> beneficios;
};

// The most views (tabs) a report by views takes.
inline constexpr std::size_t kMaxVistas = 32;

// A grouping by views: a CASE that gives each player-hand the number, as text, of the first view it
// matches (NULL for none), and the values of its "?" marks.
struct AgrupacionVistas {
  std::string expresion;
  std::vector<ValorSql> parametros;
};

// The report over a compiled filter: `desde` is the filter's "FROM hand_players p JOIN hands h USING
// (hand_key) WHERE ..." text and `parametros` its values. The group rows come in the grouping's order,
// then the total row when it counts any hand. With views, `agrupacion` only orders the groups; with a
// selection, only the statistics' figures it names are computed. The caller holds the connection's lock.
Resultado<std::vector<FilaInforme>> calcular_informe_sql(Conexion& con, std::string_view desde,
                                                         std::span<const ValorSql> parametros,
                                                         Agrupacion agrupacion,
                                                         const AgrupacionVistas* vistas = nullptr,
                                                         const SeleccionInforme* seleccion = nullptr);

// The report of the hands the filter selects, grouped by `agrupacion` or, given `vistas`, by the first
// view each hand matches (then `agrupacion` is `total`). A filter that does not compile runs no query.
Resultado<std::vector<FilaInforme>> calcular_informe(Conexion& con, const FiltroManos& filtro,
                                                     Agrupacion agrupacion,
                                                     const AgrupacionVistas* vistas = nullptr,
                                                     const SeleccionInforme* seleccion = nullptr);

// The grouping by 1 to 32 views: only their conditions count, never a player, and none may ask for the
// rivals' response.
Resultado<AgrupacionVistas> agrupacion_vistas(std::span<const FiltroManos> vistas);

// The report with one group per view, "?" for the hands no view matches.
Resultado<std::vector<FilaInforme>> calcular_informe_vistas(Conexion& con, const FiltroManos& filtro,
                                                            std::span<const FiltroManos> vistas);

}  // namespace talvex
