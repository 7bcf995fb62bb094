#include "engine/informes/informe_resumen.h"

#include "engine/analisis/catalogo.h"
#include "engine/bd/resumen_jugadores.h"
#include "engine/filtros/compilador.h"
#include "engine/filtros/palabras_filtro.h"

namespace talvex {

std::optional<FiltroSql> desde_resumen(const FiltroManos& filtro, const FiltroSql& compilado,
                                       Agrupacion agrupacion, const SeleccionInforme& seleccion) {
  if (!seleccion.beneficios.empty()) return std::nullopt;
  if (agrupacion.codigo != Agrupacion::kTotal && agrupacion.codigo != Agrupacion::kPosicion)
    return std::nullopt;
  // Any condition besides the subject, the mode and the positions shows in the compiled text or its values.
  FiltroManos sujeto;
  sujeto.jugador = filtro.jugador;
  sujeto.alias = filtro.alias;
  sujeto.modo = filtro.modo;
  sujeto.posiciones = filtro.posiciones;
  const auto solo = compilar_filtro(sujeto);
  if (!solo || solo->texto != compilado.texto || solo->parametros != compilado.parametros)
    return std::nullopt;

  ParametrosSql valores;
  std::vector<std::string> condiciones;
  if (filtro.alias) {
    condiciones.push_back(
        "EXISTS (SELECT 1 FROM alias_miembros m WHERE m.alias_id = ? AND m.sala = p.sala AND m.jugador = "
        "p.jugador)");
    valores.emplace_back(*filtro.alias);
  } else {
    condiciones.push_back("p.jugador = ?");
    valores.emplace_back(filtro.jugador);
  }
  condicion_lista(valores, "p.posicion", nombres_posicion(filtro.posiciones), condiciones);
  if (filtro.modo == kModoCash || filtro.modo == kModoTorneo)
    condicion_lista(valores, "p.tipo_juego", {std::string(filtro.modo == kModoCash ? "cash" : "torneo")},
                    condiciones);
  return FiltroSql{
      "FROM " + std::string(kTablaPosicionesJugadores) + " p WHERE " + unir(condiciones, " AND "),
      std::move(valores)};
}

std::optional<std::string> agrupacion_resumen(Agrupacion agrupacion) {
  if (agrupacion.codigo == Agrupacion::kPosicion) return "nullif(p.posicion, '')";
  return std::nullopt;
}

std::string sentencia_resumen(const SeleccionInforme& seleccion, const std::string& total,
                              const std::string& grupo, const std::string& desde,
                              const std::string& agrupar) {
  const auto suma = [](std::string_view columna) {
    return ", coalesce(sum(p." + std::string(columna) + "), 0)::BIGINT";
  };
  std::string sql = "SELECT " + total + " AS es_total, " + grupo + " AS grupo" + suma("manos") +
                    suma("neto") + ", coalesce(sum(p.neto_bb), 0)" + suma("agresivas_post") +
                    suma("calls_post") + suma("neto_ev") + ", coalesce(sum(p.neto_ev_bb), 0)" +
                    suma("ganadas") + suma("showdowns") + suma("ganadas_showdown");
  for (std::string_view calle : {"flop", "turn", "river"}) {
    for (std::string_view accion : {"agr_", "call_", "fold_"})
      sql += suma(std::string(accion) + std::string(calle));
  }
  for (const std::size_t i : seleccion.contadores) {
    const Estadistica& e = ESTADISTICAS[i];
    sql += suma(e.columna) + suma(e.clave_op);
  }
  return sql + " " + desde + " " + agrupar;
}

}  // namespace talvex
