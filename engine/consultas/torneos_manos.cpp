/*
 * Computes hand figures for each tournament from the player rows a filter keeps. The filter is
 * compiled to SQL, a select list is put before it, and the result is read one row at a time until
 * the reader ends or fails. The select list and the row reader depend on the same column order, so
 * they have to change together.
 */
#include "engine/consultas/torneos_manos.h"

#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/filtros/compilador.h"

namespace talvex {
namespace {

// Columns 0 to 10 come before the pairs. Pair 3 is therefore at 11 + 2 * 3 = 17 and 18.
constexpr std::uint64_t kColumnasFijas = 11;

std::string sql_manos_por_torneo(const FiltroSql& filtro) {
  std::string sql =
      "SELECT h.sala || ':' || h.id_torneo, count(*), coalesce(sum(p.neto_bb), 0), "
      "coalesce(sum(p.neto_ev_bb), 0), count_if(p.ganado > 0), count_if(p.showdown), "
      "count_if(p.showdown AND p.ganado > 0), coalesce(sum(p.agresivas_post), 0)::BIGINT, "
      "coalesce(sum(p.calls_post), 0)::BIGINT, coalesce(sum(p.neto), 0), coalesce(sum(p.neto_ev), 0)";
  for (const Estadistica& e : ESTADISTICAS) {
    sql += ", count_if(p.";
    sql += e.columna;
    sql += "), count_if(p.";
    sql += e.clave_op;
    sql += ")";
  }
  sql += " ";
  // The compiled text must supply the tables h and p and end inside a WHERE, because the next
  // piece starts with AND.
  sql += filtro.texto;
  sql += " AND h.id_torneo IS NOT NULL GROUP BY 1 ORDER BY 1";
  return sql;
}

}  // namespace

Resultado<std::optional<FilaManosTorneo>> consultar_manos_por_torneo(LectorFilas& l, std::size_t pares) {
  if (!l.siguiente()) {
    // No next row can mean the end or a failure, and only fin() tells which.
    if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
    return std::optional<FilaManosTorneo>();
  }
  FilaManosTorneo f;
  f.torneo_key = l.texto(0);
  f.manos = l.entero(1);
  f.neto_bb = l.real(2);
  f.neto_ev_bb = l.real(3);
  f.ganadas = l.entero(4);
  f.showdowns = l.entero(5);
  f.ganadas_showdown = l.entero(6);
  f.agresivas_post = l.entero(7);
  f.calls_post = l.entero(8);
  f.neto = l.entero(9);
  f.neto_ev = l.entero(10);
  f.contadores.reserve(pares);
  for (std::uint64_t i = 0; i < pares; ++i) {
    // Read on its own line because C++ does not fix the order in which call arguments are
    // evaluated.
    const std::int64_t hechos = l.entero(kColumnasFijas + 2 * i);
    f.contadores.emplace_back(hechos, l.entero(kColumnasFijas + 2 * i + 1));
  }
  // Checked after the last column, so a row with an unreadable value is dropped whole.
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return std::optional<FilaManosTorneo>(std::move(f));
}

Resultado<std::vector<FilaManosTorneo>> manos_por_torneo(Conexion& con, const FiltroManos& filtro) {
  auto sql = compilar_filtro(filtro);
  if (!sql.ok()) return std::move(sql).fallo();
  auto resultado = ejecutar_consulta(con, sql_manos_por_torneo(*sql), sql->parametros);
  if (!resultado.ok()) return std::move(resultado).fallo();
  LectorFilas cursor(*resultado);
  std::vector<FilaManosTorneo> filas;
  for (;;) {
    auto fila = consultar_manos_por_torneo(cursor, kNumEstadisticas);
    if (!fila.ok()) return std::move(fila).fallo();
    if (!*fila) return filas;
    filas.push_back(std::move(**fila));
  }
}

}  // namespace talvex
