/*
 * Builds the cumulative results curve, per hand or per tournament, as one SQL statement and turns
 * its rows into points and JSON. Both series functions compile the filter, put a select list of
 * running sums in front of its text and pass the result to muestrear_serie, which thins it inside
 * the database. They rely on the compiled text starting at its FROM clause, with the aliases p and
 * h. The nine columns keep one order from the final SELECT through leer_puntos to the members of
 * PuntoGrafica, so a change to one must be made in the others.
 */
#include "engine/informes/grafica.h"

#include "core/escritor_json.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"

namespace talvex {
namespace {

// The running sums over the window w of the eight values, each named as the series' columns.
std::string sumas_acumuladas(const char* neto, const char* con_sd, const char* sin_sd, const char* neto_bb,
                             const char* neto_ev, const char* neto_ev_bb, const char* con_sd_bb,
                             const char* sin_sd_bb) {
  // The window w is only named here; whoever appends the rest of the statement must end it with
  // the WINDOW clause that defines w. The column names are those that muestrear_serie selects.
  return std::string("SELECT row_number() OVER w AS n,\n") + "sum(" + neto + ") OVER w AS neto,\n" + "sum(" +
         con_sd + ") OVER w AS con_sd,\n" + "sum(" + sin_sd + ") OVER w AS sin_sd,\n" + "sum(" + neto_bb +
         ") OVER w AS neto_bb,\n" + "sum(" + neto_ev + ") OVER w AS neto_ev,\n" + "sum(" + neto_ev_bb +
         ") OVER w AS neto_ev_bb,\n" + "sum(" + con_sd_bb + ") OVER w AS con_sd_bb,\n" + "sum(" + sin_sd_bb +
         ") OVER w AS sin_sd_bb\n";
}

}  // namespace

Resultado<std::vector<PuntoGrafica>> serie_por_mano(Conexion& con, const FiltroManos& filtro,
                                                    std::uint64_t maximo) {
  auto sql = compilar_filtro(filtro);
  if (!sql) return std::move(sql).fallo();
  // The two CASE expressions are complementary, so con_sd and sin_sd add up to neto at each point;
  // a null showdown falls to ELSE in both and counts as without showdown. hand_key settles the
  // order of hands that begin in the same second.
  const std::string serie =
      sumas_acumuladas("p.neto", "CASE WHEN p.showdown THEN p.neto ELSE 0 END",
                       "CASE WHEN p.showdown THEN 0 ELSE p.neto END", "p.neto_bb", "p.neto_ev",
                       "p.neto_ev_bb", "CASE WHEN p.showdown THEN p.neto_bb ELSE 0 END",
                       "CASE WHEN p.showdown THEN 0 ELSE p.neto_bb END") +
      sql->texto + "\nWINDOW w AS (ORDER BY h.inicio_utc, p.hand_key ROWS UNBOUNDED PRECEDING)";
  return muestrear_serie(con, serie, sql->parametros, maximo);
}

Resultado<std::vector<PuntoGrafica>> serie_por_torneo(Conexion& con, const FiltroManos& filtro,
                                                      std::uint64_t maximo) {
  auto sql = compilar_filtro(filtro);
  if (!sql) return std::move(sql).fallo();
  // The AND continues the filter's own condition, so the compiled text must end inside its WHERE
  // clause. Hands without a tournament drop out, and grouping by room as well keeps equal numbers
  // from two rooms apart.
  const std::string torneos = sql->texto + " AND h.id_torneo IS NOT NULL\nGROUP BY h.sala, h.id_torneo";
  // The inner query first adds up each tournament, and the running sums then go over those totals,
  // hence the plain column names. Since inicio is the earliest hand that passed the filter, a
  // narrower filter can change the order of the tournaments.
  const std::string serie = sumas_acumuladas("neto", "con_sd", "sin_sd", "neto_bb", "neto_ev", "neto_ev_bb",
                                             "con_sd_bb", "sin_sd_bb") +
                            "FROM (SELECT h.sala, h.id_torneo, min(h.inicio_utc) AS inicio,\n"
                            "sum(p.neto) AS neto,\n"
                            "sum(CASE WHEN p.showdown THEN p.neto ELSE 0 END) AS con_sd,\n"
                            "sum(CASE WHEN p.showdown THEN 0 ELSE p.neto END) AS sin_sd,\n"
                            "sum(p.neto_bb) AS neto_bb,\n"
                            "sum(p.neto_ev) AS neto_ev,\n"
                            "sum(p.neto_ev_bb) AS neto_ev_bb,\n"
                            "sum(CASE WHEN p.showdown THEN p.neto_bb ELSE 0 END) AS con_sd_bb,\n"
                            "sum(CASE WHEN p.showdown THEN 0 ELSE p.neto_bb END) AS sin_sd_bb\n" +
                            torneos +
                            ")\nWINDOW w AS (ORDER BY inicio, sala, id_torneo ROWS UNBOUNDED PRECEDING)";
  return muestrear_serie(con, serie, sql->parametros, maximo);
}

Resultado<std::vector<PuntoGrafica>> muestrear_serie(Conexion& con, const std::string& serie,
                                                     const ParametrosSql& parametros, std::uint64_t maximo) {
  // The series is built once and counted where it is kept: its length N gives the step
  // k = ceil(N / maximo), and the points are every k-th and the last.
  const auto m = static_cast<std::int64_t>(maximo);
  // One value for each ? of the step expression. Both stand after the filter's placeholders in the
  // text, which is why they travel in a list of their own. With N = 10 and a maximum of 3 the step
  // is 10 // 3 + 1 = 4, which keeps points 4, 8 and 10. An empty series gives no rows to test,
  // hence no points.
  const ParametrosSql propios = {m, m};
  auto resultado = ejecutar_consulta(
      con,
      "WITH serie AS MATERIALIZED (" + serie +
          "),\nlargo AS (SELECT count(*) AS total FROM serie)\n"
          "SELECT n, neto, con_sd, sin_sd, neto_bb, neto_ev, neto_ev_bb, con_sd_bb, sin_sd_bb FROM serie, "
          "largo\n"
          "WHERE n % (total // ? + CASE WHEN total % ? <> 0 THEN 1 ELSE 0 END) = 0 OR n = total ORDER BY n",
      parametros, propios);
  if (!resultado) return std::move(resultado).fallo();
  LectorFilas l(*resultado);
  std::vector<PuntoGrafica> puntos;
  while (l.siguiente()) puntos.push_back(leer_puntos(l));
  // The loop stops at the end of the rows and on a read failure alike; without this check a broken
  // read would pass for a shorter curve.
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return puntos;
}

// Reads by column index, so the order here must follow both the SELECT list and the member order
// of PuntoGrafica. Columns 4, 6, 7 and 8 are the big blind figures and are read as reals.
PuntoGrafica leer_puntos(LectorFilas& l) {
  return {l.entero(0), l.entero(1), l.entero(2), l.entero(3), l.real(4),
          l.entero(5), l.real(6),   l.real(7),   l.real(8)};
}

// An empty series gives an empty list, not null. The keys are the names the output is read by, and
// the tournament test compares them character by character.
std::string serializar_puntos(const std::vector<PuntoGrafica>& puntos) {
  EscritorJson json;
  json.abrir_lista();
  for (const auto& p : puntos) {
    json.abrir_objeto().clave("mano").entero(p.mano).clave("neto").entero(p.neto);
    json.clave("conShowdown").entero(p.con_showdown).clave("sinShowdown").entero(p.sin_showdown);
    json.clave("netoBb")
        .real(p.neto_bb)
        .clave("netoEv")
        .entero(p.neto_ev)
        .clave("netoEvBb")
        .real(p.neto_ev_bb);
    json.clave("conShowdownBb").real(p.con_showdown_bb).clave("sinShowdownBb").real(p.sin_showdown_bb);
    json.cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

}  // namespace talvex
