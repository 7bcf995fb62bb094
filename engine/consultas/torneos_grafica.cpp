/*
 * Builds one SQL statement whose window sums carry the running profit, runs it and turns each row
 * into a point. The hand aggregates are left joined, so a tournament without hands still gives a
 * point.
 */
#include "engine/consultas/torneos_grafica.h"

#include <string>

namespace talvex {

PuntoGraficaTorneos leer_punto_grafica_torneos(LectorFilas& l) {
  PuntoGraficaTorneos p;
  p.n = l.entero(0);
  p.beneficio = l.entero128_bajo(1);
  p.beneficio_ev = l.entero128_bajo(2);
  return p;
}

Resultado<std::vector<PuntoGraficaTorneos>> grafica_torneos(Conexion& con,
                                                            const FiltroJugadorTorneos& filtro) {
  // The adjustment is rounded to a whole number per tournament before the window adds it up, so
  // each step of the curve is exact.
  std::string sql =
      "SELECT row_number() OVER w, sum(p.premio - t.buyin - t.fee) OVER w, "
      "sum(p.premio - t.buyin - t.fee + coalesce(CAST(round("
      "(fx.neto_ev - fx.neto)::DOUBLE "
      "* (CASE WHEN t.bote > 0 AND t.jugadores > 0 THEN t.bote::DOUBLE / t.jugadores ELSE t.buyin END) "
      "/ nullif(fx.stack_inicial, 0)) AS BIGINT), 0)) OVER w "
      "FROM tournament_players p JOIN tournaments t USING (torneo_key) LEFT JOIN ";
  sql += manos_torneo(filtro);
  sql += " fx ON fx.sala = lower(t.sala) AND fx.id_torneo = t.id_torneo AND fx.jugador = p.jugador WHERE ";
  sql += filtro.condicion();
  // The key settles equal starts, which keeps the numbering and both sums in one order.
  sql += " WINDOW w AS (ORDER BY t.inicio_utc, p.torneo_key ROWS UNBOUNDED PRECEDING) ORDER BY 1";
  // The choice stands twice in the text, in the aggregates and in the WHERE.
  const ValorSql valores[] = {filtro.parametro(), filtro.parametro()};
  auto resultado = ejecutar_consulta(con, sql, valores);
  if (!resultado.ok()) return std::move(resultado).fallo();
  std::vector<PuntoGraficaTorneos> puntos;
  LectorFilas l(*resultado);
  while (l.siguiente()) puntos.push_back(leer_punto_grafica_torneos(l));
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return puntos;
}

}  // namespace talvex
