/*
 * Turns a hand filter into an aggregate statement, runs it and reads the rows into report figures,
 * one per group with the total last. Two pairs have to stay in step, because columns are read by
 * position: sentencia_informe with leer_fila for the whole catalogue, and sentencia_seleccion with
 * leer_fila_seleccion for chosen statistics. calcular_informe compiles the filter and, for a
 * selection without views, tries the summary source first; otherwise calcular_informe_sql reads
 * from the filter's own clause. Views group the hands by a CASE expression whose parameters are
 * bound ahead of the filter's.
 */
#include "engine/informes/informe.h"

#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"
#include "engine/informes/informe_resumen.h"

namespace talvex {
namespace {

const std::string kSalto = "\n" + std::string(20, ' ');

// Column lists for the whole catalogue, kept apart because other columns stand between them in the
// statement. Each piece begins with a comma, so it can follow a column directly.
struct TextosEstadisticas {
  std::string a, s, n, v;
};

TextosEstadisticas textos_estadisticas() {
  TextosEstadisticas t;
  // Gathered apart and added to `a` after the loop, so that the count pairs come first and the
  // averages after them, as leer_fila expects.
  std::string medias;
  for (const Estadistica& e : ESTADISTICAS) {
    const std::string c(e.columna), o(e.clave_op), b = "bp_" + c, v = "vh_" + c;
    t.a += ", coalesce(count_if(p." + c + "), 0), coalesce(count_if(p." + o + "), 0)";
    // The second average covers hands where `o` holds and `c` does not. Neither is wrapped in
    // coalesce, so a statistic with no such hands stays NULL and is read as absent, not 0.
    medias += ", avg(CASE WHEN p." + c + " THEN p." + b + " END), avg(CASE WHEN p." + o + " AND NOT p." + c +
              " THEN p." + b + " END)";
    t.s += ", stddev_samp(CASE WHEN p." + c + " THEN p." + b + " END)";
    t.n += ", coalesce(sum(CASE WHEN p." + c + " THEN p.neto_bb END), 0), coalesce(sum(CASE WHEN p." + c +
           " THEN p.neto_ev_bb END), 0)";
    t.v += ", coalesce(count_if(p." + v + " AND p." + c + "), 0), coalesce(count_if(p." + v + "), 0)";
  }
  t.a += medias;
  return t;
}

// Street outside, action inside: agr_flop, call_flop, fold_flop, agr_turn and so on, nine columns
// in the order both readers fill them.
std::string texto_calles() {
  std::string c;
  for (const char* calle : {"flop", "turn", "river"}) {
    for (const char* accion : {"agr", "call", "fold"}) {
      c += std::string(", coalesce(sum(p.") + accion + "_" + calle + "), 0)::BIGINT";
    }
  }
  return c;
}

// `desde` must supply the alias p, and `agrupar` may be empty. The order of the pieces fixes the
// column numbers in leer_fila: 0 total flag, 1 group, 2 hands, 3 and 4 nets, 5 the first count.
std::string sentencia_informe(const std::string& total, const std::string& grupo, const std::string& desde,
                              const std::string& agrupar) {
  const auto t = textos_estadisticas();
  return "SELECT " + total + " AS es_total, " + grupo +
         " AS grupo, count(*), coalesce(sum(p.neto), 0)::DOUBLE," + kSalto + "coalesce(sum(p.neto_bb), 0)" +
         t.a + "," + kSalto +
         "coalesce(sum(p.agresivas_post), 0)::BIGINT, coalesce(sum(p.calls_post), 0)::BIGINT," + kSalto +
         "coalesce(sum(p.neto_ev), 0)::DOUBLE, coalesce(sum(p.neto_ev_bb), 0)" + t.s + "," + kSalto +
         "coalesce(count_if(p.ganado > 0), 0), coalesce(count_if(p.showdown), 0)," + kSalto +
         "coalesce(count_if(p.showdown AND p.ganado > 0), 0)" + t.n + texto_calles() + t.v + "\n" +
         std::string(13, ' ') + desde + " " + agrupar;
}

// The row's own figures, then the counts and action profits the selection names, in its order.
std::string sentencia_seleccion(const SeleccionInforme& seleccion, const std::string& total,
                                const std::string& grupo, const std::string& desde,
                                const std::string& agrupar) {
  std::string estadisticas;
  for (const std::size_t i : seleccion.contadores) {
    const Estadistica& e = ESTADISTICAS[i];
    estadisticas += ", coalesce(count_if(p." + std::string(e.columna) + "), 0), coalesce(count_if(p." +
                    std::string(e.clave_op) + "), 0)";
  }
  for (const std::size_t i : seleccion.beneficios) {
    const Estadistica& e = ESTADISTICAS[i];
    const std::string c(e.columna), o(e.clave_op), b = "bp_" + c;
    estadisticas += ", avg(CASE WHEN p." + c + " THEN p." + b + " END), avg(CASE WHEN p." + o +
                    " AND NOT p." + c + " THEN p." + b + " END)";
  }
  return "SELECT " + total + " AS es_total, " + grupo +
         " AS grupo, count(*), coalesce(sum(p.neto), 0)::DOUBLE, coalesce(sum(p.neto_bb), 0)," + kSalto +
         "coalesce(sum(p.agresivas_post), 0)::BIGINT, coalesce(sum(p.calls_post), 0)::BIGINT," + kSalto +
         "coalesce(sum(p.neto_ev), 0)::DOUBLE, coalesce(sum(p.neto_ev_bb), 0)," + kSalto +
         "coalesce(count_if(p.ganado > 0), 0), coalesce(count_if(p.showdown), 0)," + kSalto +
         "coalesce(count_if(p.showdown AND p.ganado > 0), 0)" + texto_calles() + estadisticas + "\n" +
         std::string(13, ' ') + desde + " " + agrupar;
}

// A row of sentencia_seleccion, its columns taken in order from the third on.
FilaInforme leer_fila_seleccion(LectorFilas& l, const SeleccionInforme& seleccion) {
  FilaInforme f;
  // Columns 0 and 1 are read by leer_informe. The fixed figures take 2 to 11 and the streets 12 to
  // 20, so with two counts selected those take 21 to 24 and the profits start at 25.
  std::uint64_t col = 2;
  f.manos = l.entero(col++);
  f.neto = l.real(col++);
  f.neto_bb = l.real(col++);
  f.agresivas_post = l.entero(col++);
  f.calls_post = l.entero(col++);
  f.neto_ev = l.real(col++);
  f.neto_ev_bb = l.real(col++);
  f.ganadas = l.entero(col++);
  f.showdowns = l.entero(col++);
  f.ganadas_showdown = l.entero(col++);
  for (std::int64_t* calle : {&f.agr_flop, &f.call_flop, &f.fold_flop, &f.agr_turn, &f.call_turn,
                              &f.fold_turn, &f.agr_river, &f.call_river, &f.fold_river}) {
    *calle = l.entero(col++);
  }
  for (const std::size_t i : seleccion.contadores) {
    f.contadores[i] = {l.entero(col), l.entero(col + 1)};
    col += 2;
  }
  for (const std::size_t i : seleccion.beneficios) {
    f.beneficios[i] = {l.real_opcional(col), l.real_opcional(col + 1)};
    col += 2;
  }
  return f;
}

FilaInforme leer_fila(LectorFilas& l) {
  // Later offsets are built from n and from each other, so a longer catalogue moves them together;
  // the numbers in the comments hold for n = 63.
  constexpr std::uint64_t n = kNumEstadisticas;
  FilaInforme f;
  f.manos = l.entero(2);
  f.neto = l.real(3);
  f.neto_bb = l.real(4);
  for (std::uint64_t i = 0; i < n; ++i) {
    f.contadores[i] = {l.entero(5 + 2 * i), l.entero(6 + 2 * i)};
    f.beneficios[i] = {l.real_opcional(5 + 2 * n + 2 * i), l.real_opcional(6 + 2 * n + 2 * i)};
  }
  constexpr std::uint64_t tras_medias = 5 + 4 * n;  // 257
  f.agresivas_post = l.entero(tras_medias);
  f.calls_post = l.entero(tras_medias + 1);
  f.neto_ev = l.real(tras_medias + 2);
  f.neto_ev_bb = l.real(tras_medias + 3);
  constexpr std::uint64_t dispersiones = tras_medias + 4;  // 261
  for (std::uint64_t i = 0; i < n; ++i) f.dispersiones[i] = l.real_opcional(dispersiones + i);
  constexpr std::uint64_t ganadas = dispersiones + n;  // 324
  f.ganadas = l.entero(ganadas);
  f.showdowns = l.entero(ganadas + 1);
  f.ganadas_showdown = l.entero(ganadas + 2);
  constexpr std::uint64_t netos = ganadas + 3;  // 327
  for (std::uint64_t i = 0; i < n; ++i) f.netos[i] = {l.real(netos + 2 * i), l.real(netos + 2 * i + 1)};
  constexpr std::uint64_t calles = netos + 2 * n;  // 453
  std::int64_t* por_calle[] = {&f.agr_flop,  &f.call_flop, &f.fold_flop,  &f.agr_turn,  &f.call_turn,
                               &f.fold_turn, &f.agr_river, &f.call_river, &f.fold_river};
  for (std::uint64_t k = 0; k < 9; ++k) *por_calle[k] = l.entero(calles + k);
  constexpr std::uint64_t heroe = calles + 9;  // 462
  for (std::uint64_t i = 0; i < n; ++i)
    f.contra_heroe[i] = {l.entero(heroe + 2 * i), l.entero(heroe + 2 * i + 1)};
  return f;
}

// `sentencia` over `desde` grouped by the expression `e` with a total row, or only the total without one.
template <typename Sentencia>
std::string agrupada(const Sentencia& sentencia, const std::optional<std::string>& e,
                     const std::string& desde) {
  if (!e) return sentencia("1", "NULL::VARCHAR", desde, "");
  // grouping() is 1 in the row of the empty set and 0 in the others, which tells the total apart
  // from a group whose own value is NULL.
  return sentencia("grouping(" + *e + ")", *e, desde, "GROUP BY GROUPING SETS ((" + *e + "), ())");
}

// Runs a report statement (its first two columns: whether the row is the total, the group) and reads its
// rows as `calcular_informe_sql` gives them.
Resultado<std::vector<FilaInforme>> leer_informe(Conexion& con, const std::string& sql,
                                                 std::span<const ValorSql> valores, Agrupacion agrupacion,
                                                 const SeleccionInforme* seleccion) {
  auto resultado = ejecutar_guardada(con, sql, valores);
  if (!resultado) return std::move(resultado).fallo();
  LectorFilas l(*resultado);
  std::vector<FilaInforme> grupos;
  std::optional<FilaInforme> total;
  while (l.siguiente()) {
    const bool es_total = l.entero(0) != 0;
    std::optional<std::string> grupo = l.texto_opcional(1);
    // The reader must fit the statement, so `seleccion` has to be the same one that shaped `sql`.
    FilaInforme fila = seleccion ? leer_fila_seleccion(l, *seleccion) : leer_fila(l);
    if (es_total) {
      total = std::move(fila);
    } else {
      fila.grupo = grupo ? std::move(grupo) : std::string(kGrupoNulo);
      grupos.push_back(std::move(fila));
    }
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  // Sorted before the total joins them, so the total stays last. A total of no hands is dropped,
  // and a filter that matches nothing gives an empty list.
  ordenar_grupos(agrupacion, grupos);
  if (total && total->manos > 0) grupos.push_back(std::move(*total));
  return grupos;
}

}  // namespace

Resultado<std::vector<FilaInforme>> calcular_informe_sql(Conexion& con, std::string_view desde,
                                                         std::span<const ValorSql> parametros,
                                                         Agrupacion agrupacion,
                                                         const AgrupacionVistas* vistas,
                                                         const SeleccionInforme* seleccion) {
  const auto sentencia = [&](const std::string& total, const std::string& grupo, const std::string& de,
                             const std::string& agrupar) {
    return seleccion ? sentencia_seleccion(*seleccion, total, grupo, de, agrupar)
                     : sentencia_informe(total, grupo, de, agrupar);
  };
  std::string sql;
  std::vector<ValorSql> valores;
  const std::string filtro(desde);
  if (vistas) {
    // The expression can carry placeholders, and agrupada would write it three times, which would
    // need its values three times too. Here a subquery computes it once as grupo_, and reusing the
    // alias p keeps the figures' columns valid.
    sql = sentencia("grouping(grupo_)", "grupo_",
                    "FROM (SELECT p.*, " + vistas->expresion + " AS grupo_ " + filtro + ") p",
                    "GROUP BY GROUPING SETS ((grupo_), ())");
    // The CASE stands in the select list, before the filter's clause, so its values are bound
    // first.
    valores = vistas->parametros;
  } else {
    sql = agrupada(sentencia, expresion_agrupacion(agrupacion), filtro);
  }
  valores.insert(valores.end(), parametros.begin(), parametros.end());

  return leer_informe(con, sql, valores, agrupacion, seleccion);
}

Resultado<std::vector<FilaInforme>> calcular_informe(Conexion& con, const FiltroManos& filtro,
                                                     Agrupacion agrupacion, const AgrupacionVistas* vistas,
                                                     const SeleccionInforme* seleccion) {
  auto sql = compilar_filtro(filtro);
  if (!sql) return std::move(sql).fallo();
  // The summary is used for a selection without views, when desde_resumen gives a source and
  // resumen_cubre confirms it for this filter. A failed check is returned as an error, while a
  // plain no falls through to the general statement below.
  if (!vistas && seleccion) {
    auto desde = desde_resumen(filtro, *sql, agrupacion, *seleccion);
    auto cubre = desde ? resumen_cubre(con, filtro) : Resultado<bool>(false);
    if (!cubre) return std::move(cubre).fallo();
    if (*cubre) {
      // leer_informe reads this with leer_fila_seleccion, so sentencia_resumen has to give the
      // same columns in the same order as sentencia_seleccion.
      const auto sentencia = [&](const std::string& total, const std::string& grupo, const std::string& de,
                                 const std::string& agrupar) {
        return sentencia_resumen(*seleccion, total, grupo, de, agrupar);
      };
      return leer_informe(con, agrupada(sentencia, agrupacion_resumen(agrupacion), desde->texto),
                          desde->parametros, agrupacion, seleccion);
    }
  }
  return calcular_informe_sql(con, sql->texto, sql->parametros, agrupacion, vistas, seleccion);
}

// CASE takes the first branch that holds, so a hand matching views 0 and 2 counts in view 0 alone;
// one that matches none gets NULL and ends up in the kGrupoNulo group.
Resultado<AgrupacionVistas> agrupacion_vistas(std::span<const FiltroManos> vistas) {
  if (vistas.empty() || vistas.size() > kMaxVistas) {
    return fallo_motor(ErrorFiltro{TipoErrorFiltro::BusquedaNoValida, {}});
  }
  AgrupacionVistas g{"CASE", {}};
  for (std::size_t i = 0; i < vistas.size(); ++i) {
    if (vistas[i].respuesta) return fallo_motor(ErrorFiltro{TipoErrorFiltro::RespuestaNoValida, {}});
    auto condicion = compilar_condiciones(vistas[i]);
    if (!condicion) return std::move(condicion).fallo();
    // A view without conditions becomes TRUE and takes the hands left by those before it. The
    // conditional yields a temporary, which the const reference keeps alive.
    const std::string& texto = condicion->texto.empty() ? std::string("TRUE") : condicion->texto;
    g.expresion += " WHEN (" + texto + ") THEN '" + std::to_string(i) + "'";
    for (auto& v : condicion->parametros) g.parametros.push_back(std::move(v));
  }
  g.expresion += " END";
  return g;
}

Resultado<std::vector<FilaInforme>> calcular_informe_vistas(Conexion& con, const FiltroManos& filtro,
                                                            std::span<const FiltroManos> vistas) {
  auto g = agrupacion_vistas(vistas);
  if (!g) return std::move(g).fallo();
  // The views decide the groups; kTotal is still passed on and reaches ordenar_grupos.
  return calcular_informe(con, filtro, Agrupacion{Agrupacion::kTotal}, &*g);
}

}  // namespace talvex
