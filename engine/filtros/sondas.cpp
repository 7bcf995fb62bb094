/*
 * Runs counting and grouping queries over the rows a compiled filter selects. The filter's text is
 * pasted after a SELECT list and its values are bound by position, so values must be passed in the
 * order their question marks appear: those of the SELECT list, the filter's, then the limit. The
 * text has to end inside a WHERE clause, because a probe may append a further AND.
 */
#include "engine/filtros/sondas.h"

#include <algorithm>

#include "engine/bd/consulta.h"

namespace talvex {
namespace {

// The statement's own values before the filter's (`antes`) and after them (`despues`). The filter's values
// are copied only to follow values of the statement's own.
Resultado<ResultadoBd> ejecutar(Conexion& con, const std::string& sql, const ParametrosSql& antes,
                                const FiltroSql& filtro, const ParametrosSql& despues) {
  if (antes.empty()) return ejecutar_consulta(con, sql, filtro.parametros, despues);
  ParametrosSql valores = antes;
  valores.insert(valores.end(), filtro.parametros.begin(), filtro.parametros.end());
  return ejecutar_consulta(con, sql, valores, despues);
}

Resultado<std::int64_t> total(Conexion& con, const FiltroSql& filtro) {
  auto r = ejecutar(con, "SELECT count(*) " + filtro.texto, {}, filtro, {});
  if (!r) return std::move(r).fallo();
  // An ungrouped count gives one row even when nothing matches, so an empty result is an error and
  // not a zero.
  if (r->filas() == 0) return fallo_duckdb("la consulta no devolvio filas");
  return r->entero(0, 0);
}

Resultado<PruebaFiltro> prueba(Conexion& con, const FiltroSql& filtro, const std::string& sql,
                               const ParametrosSql& antes, std::uint64_t limite) {
  // Counted by a query of its own, without the conditions or limit of the examples, so manos may
  // exceed the sum of their counts.
  auto manos = total(con, filtro);
  if (!manos) return std::move(manos).fallo();
  // A limit of 250 is bound as 100, and 0 gives no examples while the total is still counted.
  const ParametrosSql despues{static_cast<std::int64_t>(std::min(limite, kMaxEjemplos))};
  auto r = ejecutar(con, sql, antes, filtro, despues);
  if (!r) return std::move(r).fallo();
  PruebaFiltro p{*manos, {}};
  for (std::uint64_t fila = 0; fila < r->filas(); ++fila) {
    auto texto = texto_no_nulo(*r, 0, fila);
    if (!texto) return std::move(texto).fallo();
    p.ejemplos.push_back({std::move(*texto), r->entero(1, fila)});
  }
  return p;
}

}  // namespace

Resultado<JugadoresFiltro> contar_jugadores_filtro(Conexion& con, const FiltroSql& filtro) {
  auto r = ejecutar(con, "SELECT count(DISTINCT p.jugador), count(*) " + filtro.texto, {}, filtro, {});
  if (!r) return std::move(r).fallo();
  if (r->filas() == 0) return fallo_duckdb("la consulta no devolvio filas");
  return JugadoresFiltro{r->entero(0, 0), r->entero(1, 0)};
}

Resultado<PruebaFiltro> probar_manos_filtro(Conexion& con, const FiltroSql& filtro, std::uint64_t limite) {
  return prueba(con, filtro,
                "SELECT p.mano169 AS m, count(*) " + filtro.texto +
                    " AND p.mano169 <> '' GROUP BY m ORDER BY count(*) DESC, m LIMIT ?",
                {}, limite);
}

Resultado<PruebaFiltro> probar_boards_filtro(Conexion& con, const FiltroSql& filtro, std::uint8_t calle,
                                             std::uint64_t limite) {
  // The prefix length stands in the SELECT list, so it is bound before the filter's values. Two
  // characters a card give 2 * 1 + 4 = 6 for the flop, 8 for the turn and 10 for the river.
  return prueba(con, filtro,
                "SELECT substr(h.board, 1, ?) AS b, count(*) " + filtro.texto +
                    " GROUP BY b ORDER BY count(*) DESC, b LIMIT ?",
                {static_cast<std::int64_t>(2 * calle + 4)}, limite);
}

}  // namespace talvex
