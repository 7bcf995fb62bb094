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

// The total and the examples in one pass over the filter: its rows are grouped by `clave` once, the total
// sums every group and the examples are the largest groups that `condicion` keeps, ties by key. The total
// comes on every row, and alone (with a NULL key) when no example is asked for or none is kept.
Resultado<PruebaFiltro> prueba(Conexion& con, const FiltroSql& filtro, std::string_view clave,
                               std::string_view condicion, const ParametrosSql& antes, std::uint64_t limite) {
  std::string sql = "WITH g AS MATERIALIZED (SELECT ";
  sql += clave;
  sql += " AS k, count(*) AS n ";
  sql += filtro.texto;
  sql +=
      " GROUP BY k) SELECT e.k, e.n, t.total FROM (SELECT coalesce(sum(n), 0)::BIGINT AS total FROM g) t "
      "LEFT JOIN (SELECT k, n FROM g";
  sql += condicion;
  sql += " ORDER BY n DESC, k LIMIT ?) e ON TRUE ORDER BY e.n DESC, e.k";
  const ParametrosSql despues{static_cast<std::int64_t>(std::min(limite, kMaxEjemplos))};
  auto r = ejecutar(con, sql, antes, filtro, despues);
  if (!r) return std::move(r).fallo();
  if (r->filas() == 0) return fallo_duckdb("la consulta no devolvio filas");
  PruebaFiltro p{r->entero(2, 0), {}};
  for (std::uint64_t fila = 0; fila < r->filas(); ++fila) {
    if (r->es_nulo(0, fila)) continue;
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
  return prueba(con, filtro, "p.mano169", " WHERE k <> ''", {}, limite);
}

Resultado<PruebaFiltro> probar_boards_filtro(Conexion& con, const FiltroSql& filtro, std::uint8_t calle,
                                             std::uint64_t limite) {
  return prueba(con, filtro, "substr(h.board, 1, ?)", "", {static_cast<std::int64_t>(2 * calle + 4)}, limite);
}

}  // namespace talvex
