/*
 * Decides whether a report can be answered from rows already summed up in a table, and writes the
 * SQL that does so. desde_resumen judges the request alone and gives the FROM and WHERE with their
 * bound values, or nothing. resumen_cubre asks the database whether the subject's seats are all
 * hero seats, without which the clause would miss hands. sentencia_resumen then wraps such a
 * clause in the SELECT. The pieces fit together through the row alias `p` and the shared subject
 * condition.
 */
#include "engine/informes/informe_resumen.h"

#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/bd/resumen_jugadores.h"
#include "engine/filtros/compilador.h"
#include "engine/filtros/palabras_filtro.h"

namespace talvex {

namespace {

// The subject and the mode over a summary's rows `p`, whose key holds the player, the room and the mode.
std::pair<std::vector<std::string>, ParametrosSql> condiciones_sujeto(const FiltroManos& filtro) {
  // Placeholders bind by position, so each value must be appended in the same order as its
  // condition.
  ParametrosSql valores;
  std::vector<std::string> condiciones;
  if (filtro.alias) {
    // The room is matched too, so a namesake in another room is not taken for a member. EXISTS
    // never repeats a row of `p`, which a join could do and so inflate the sums.
    condiciones.push_back(
        "EXISTS (SELECT 1 FROM alias_miembros m WHERE m.alias_id = ? AND m.sala = p.sala AND m.jugador = "
        "p.jugador)");
    valores.emplace_back(*filtro.alias);
  } else {
    condiciones.push_back("p.jugador = ?");
    valores.emplace_back(filtro.jugador);
  }
  // Any other mode adds no condition, so cash and tournament rows are summed together.
  if (filtro.modo == kModoCash || filtro.modo == kModoTorneo)
    condicion_lista(valores, "p.tipo_juego", {std::string(filtro.modo == kModoCash ? "cash" : "torneo")},
                    condiciones);
  return {std::move(condiciones), std::move(valores)};
}

}  // namespace

std::optional<FiltroSql> desde_resumen(const FiltroManos& filtro, const FiltroSql& compilado,
                                       Agrupacion agrupacion, const SeleccionInforme& seleccion) {
  if (!seleccion.beneficios.empty()) return std::nullopt;
  // agrupacion_resumen gives none both for the total and for a grouping the summary lacks, so the
  // total is told apart first.
  if (agrupacion.codigo != Agrupacion::kTotal && !agrupacion_resumen(agrupacion)) return std::nullopt;
  // Any condition besides the subject, the mode, the positions and the table sizes shows in the compiled text
  // or its values.
  FiltroManos sujeto;
  // Only fields the summary can answer are copied. A filter with `showdown` set compiles to
  // something else than `sujeto` and is refused; a field copied here must also get its condition
  // below.
  sujeto.jugador = filtro.jugador;
  sujeto.alias = filtro.alias;
  sujeto.modo = filtro.modo;
  sujeto.posiciones = filtro.posiciones;
  sujeto.jugadores_mesa = filtro.jugadores_mesa;
  const auto solo = compilar_filtro(sujeto);
  if (!solo || solo->texto != compilado.texto || solo->parametros != compilado.parametros)
    return std::nullopt;

  auto [condiciones, valores] = condiciones_sujeto(filtro);
  condicion_lista(valores, "p.posicion", nombres_posicion(filtro.posiciones), condiciones);
  condicion_lista(valores, "p.jugadores", numeros_mesa(filtro.jugadores_mesa), condiciones);
  return FiltroSql{"FROM " + std::string(kTablaResumenHeroe) + " p WHERE " + unir(condiciones, " AND "),
                   std::move(valores)};
}

Resultado<bool> resumen_cubre(Conexion& con, const FiltroManos& filtro) {
  const auto [condiciones, valores] = condiciones_sujeto(filtro);
  // With 500 hands, 500 of them as hero, the sums match; with 480 as hero they don't. A subject
  // without rows gives NULL, which coalesce turns into true: there is no seat to miss.
  const std::string sql = "SELECT coalesce(sum(p.manos) = sum(p.heroe), true) FROM " +
                          std::string(kTablaResumen) + " p WHERE " + unir(condiciones, " AND ");
  auto resultado = ejecutar_guardada(con, sql, valores);
  if (!resultado) return std::move(resultado).fallo();
  LectorFilas l(*resultado);
  // A false here may also come from a failed read, so `fin` is checked before the answer is
  // returned.
  const bool cubre = l.siguiente() && l.booleano(0);
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return cubre;
}

std::optional<std::string> agrupacion_resumen(Agrupacion agrupacion) {
  // An empty position becomes a NULL group instead of a group named by an empty text.
  if (agrupacion.codigo == Agrupacion::kPosicion) return "nullif(p.posicion, '')";
  if (agrupacion.codigo == Agrupacion::kJugadores) return "p.jugadores::VARCHAR";
  return std::nullopt;
}

std::string sentencia_resumen(const SeleccionInforme& seleccion, const std::string& total,
                              const std::string& grupo, const std::string& desde,
                              const std::string& agrupar) {
  // A sum over no rows is NULL, hence the zero. The leading comma lets pieces be chained: "manos"
  // gives ", coalesce(sum(p.manos), 0)::BIGINT".
  const auto suma = [](std::string_view columna) {
    return ", coalesce(sum(p." + std::string(columna) + "), 0)::BIGINT";
  };
  // The four net sums skip the BIGINT cast, which would round the big blind amounts to whole
  // numbers.
  std::string sql = "SELECT " + total + " AS es_total, " + grupo + " AS grupo" + suma("manos") +
                    ", coalesce(sum(p.neto), 0), coalesce(sum(p.neto_bb), 0)" + suma("agresivas_post") +
                    suma("calls_post") + ", coalesce(sum(p.neto_ev), 0), coalesce(sum(p.neto_ev_bb), 0)" +
                    suma("ganadas") + suma("showdowns") + suma("ganadas_showdown");
  for (std::string_view calle : {"flop", "turn", "river"}) {
    for (std::string_view accion : {"agr_", "call_", "fold_"})
      sql += suma(std::string(accion) + std::string(calle));
  }
  // Each statistic adds two columns, its count and then its opportunities, in the order of the
  // selection.
  for (const std::size_t i : seleccion.contadores) {
    const Estadistica& e = ESTADISTICAS[i];
    sql += suma(e.columna) + suma(e.clave_op);
  }
  return sql + " " + desde + " " + agrupar;
}

}  // namespace talvex
