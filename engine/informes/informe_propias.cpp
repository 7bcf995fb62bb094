/*
 * Counts custom statistics per group with one SQL statement and reads its rows back.
 * `sentencia_propias` gathers the conditions of the request in one registry, turns each into a
 * boolean column c0, c1 and so on, and writes counts over those columns; `ejecutar_propias` binds
 * the values and reads the result by column position. The select list and the reader therefore
 * have to keep one order: grouping mark, group name, a done and opportunity pair per statistic,
 * tournaments, then 15 counts per bar. The two `calcular_` functions check the limits and compile
 * the filter first, and differ in the grouping they pass on.
 */
#include "engine/informes/informe_propias.h"

#include <algorithm>
#include <string_view>

#include "engine/bd/errores.h"
#include "engine/filtros/compilador.h"
#include "engine/informes/informe.h"

namespace talvex {
namespace {

// The two forms of a condition on the player's or a rival's actions; what follows is tested per action.
constexpr std::string_view kPrefijoAcciones =
    "EXISTS (SELECT 1 FROM actions a WHERE a.hand_key = p.hand_key AND ";
constexpr std::string_view kPrefijoAccionesConJugador =
    "EXISTS (SELECT 1 FROM actions a JOIN hand_players ap ON ap.hand_key = a.hand_key AND ap.jugador = "
    "a.jugador WHERE a.hand_key = p.hand_key AND ";

bool es_alfanumerico(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// Whether the alias at `pos` is part of a longer name ("ap." rather than "p.").
bool dentro_de_nombre(std::string_view texto, std::size_t pos) {
  return pos > 0 && es_alfanumerico(texto[pos - 1]);
}

struct CondicionMovida {
  std::size_t posicion;
  std::string interior;  // tested on each action of the hand, with the row's player as b.jg_
  bool negada;
  // Points into the registry of `sentencia_propias`, so the registry must outlive it and take no
  // new conditions meanwhile.
  const ParametrosSql* parametros;
};

// The per-action test of an action condition that reads nothing of the outer row but its hand and its
// player; nothing for any other condition, which stays a column of base0.
std::optional<std::pair<std::string, bool>> interior_movible(std::string_view texto) {
  // The negation is taken off and handed back as a flag, because it has to apply to the whole hand
  // after bool_or, not to each action.
  const bool negada = texto.starts_with("NOT ");
  if (negada) texto.remove_prefix(4);
  if (texto.starts_with(kPrefijoAcciones)) {
    texto.remove_prefix(kPrefijoAcciones.size());
  } else if (texto.starts_with(kPrefijoAccionesConJugador)) {
    texto.remove_prefix(kPrefijoAccionesConJugador.size());
  } else {
    return std::nullopt;
  }
  if (texto.empty() || texto.back() != ')') return std::nullopt;
  texto.remove_suffix(1);

  // Only the outer row's own p.jugador becomes the acc_ row's player: ap.jugador is the acting player.
  constexpr std::string_view kJugador = "p.jugador";
  std::string interior;
  // `a.jugador = p.jugador` becomes `a.jugador = b.jg_`, while in `ap.jugador` the match at the
  // `p` is refused because an `a` stands before it.
  for (std::size_t i = 0; i < texto.size();) {
    if (texto.substr(i).starts_with(kJugador) && !dentro_de_nombre(texto, i)) {
      interior += "b.jg_";
      i += kJugador.size();
    } else {
      interior += texto[i++];
    }
  }
  if (std::count(interior.begin(), interior.end(), '(') !=
      std::count(interior.begin(), interior.end(), ')')) {
    return std::nullopt;
  }
  // acc_ has b, a and ap in scope but no p, so a test that still reads, say, p.posicion would not
  // resolve there and the condition stays in base0.
  for (auto pos = interior.find("p."); pos != std::string::npos; pos = interior.find("p.", pos + 1)) {
    if (!dentro_de_nombre(interior, pos)) return std::nullopt;
  }
  if (interior.find(" FROM ") != std::string::npos || interior.find("EXISTS") != std::string::npos) {
    return std::nullopt;
  }
  return std::pair{std::move(interior), negada};
}

// Values bind by position, so calls must follow the order in which the texts land in the
// statement.
void anadir(ParametrosSql& destino, const ParametrosSql& origen) {
  destino.insert(destino.end(), origen.begin(), origen.end());
}

bool es_columna_barra(ColumnaClasificacion columna) {
  return columna == ColumnaClasificacion::valor_flop || columna == ColumnaClasificacion::valor_turn ||
         columna == ColumnaClasificacion::valor_river;
}

// The limits that the commands check before the lock and the engine checks again; the bars in order.
bool dentro_de_limites(const std::vector<PropiaConvertida>& propias, const std::vector<BarraPropia>& barras) {
  if (propias.size() > kMaximoPropias || barras.size() > kMaximoBarras) return false;
  return std::all_of(barras.begin(), barras.end(), [&](const BarraPropia& barra) {
    return barra.propia < propias.size() && es_columna_barra(barra.columna);
  });
}

Fallo busqueda_no_valida() { return fallo_motor(ErrorFiltro{TipoErrorFiltro::BusquedaNoValida, {}}); }

}  // namespace

Resultado<SentenciaPropias> sentencia_propias(const FiltroSql& filtro,
                                              const std::optional<ExpresionGrupo>& grupo,
                                              const std::vector<PropiaConvertida>& propias,
                                              const std::vector<BarraPropia>& barras, bool mover) {
  RegistroCondiciones registro;
  std::string contadores;
  std::vector<std::string> hechos;
  hechos.reserve(propias.size());
  for (const auto& propia : propias) {
    auto oportunidad = compilar_propia(registro, propia.oportunidad);
    if (!oportunidad.ok()) return std::move(oportunidad).fallo();
    auto hecho = compilar_propia(registro, propia.hecho);
    if (!hecho.ok()) return std::move(hecho).fallo();
    // Done implies opportunity: with opportunity {0} and done {0, 1} the union is {0, 1}, joined
    // as `c0 AND c1`, and the shared condition is not repeated.
    std::vector<std::size_t> hecho_completo = *oportunidad;
    for (const std::size_t k : *hecho) {
      if (std::find(hecho_completo.begin(), hecho_completo.end(), k) == hecho_completo.end()) {
        hecho_completo.push_back(k);
      }
    }
    hechos.push_back(unir_condiciones(hecho_completo));
    // The coalesce gives 0 where count_if has no rows to count; `ejecutar_propias` rejects a null
    // in any column but the group name.
    contadores += ", coalesce(count_if(" + hechos.back() + "), 0), coalesce(count_if(" +
                  unir_condiciones(*oportunidad) + "), 0)";
  }
  contadores += ", count(DISTINCT tor_)";

  // hk_ and jg_ are the keys that join acc_ back to base0. The '|' keeps `sala` and `id_torneo`
  // apart, so 'a1' with '2' and 'a' with '12' stay two tournaments.
  std::string base0 = (grupo ? grupo->texto : std::string("NULL::VARCHAR")) +
                      " AS grupo_, p.hand_key AS hk_, p.jugador AS jg_, h.sala || '|' || h.id_torneo AS tor_";
  std::vector<ColumnaClasificacion> columnas_barra;
  for (const BarraPropia& barra : barras) {
    // Checked here as well because `ejecutar_propias` can be called without the limits check, and
    // `hechos` is indexed with `propia` just below.
    if (barra.propia >= hechos.size() || !es_columna_barra(barra.columna)) return busqueda_no_valida();
    const std::string nombre(nombre_columna(barra.columna));
    if (std::find(columnas_barra.begin(), columnas_barra.end(), barra.columna) == columnas_barra.end()) {
      columnas_barra.push_back(barra.columna);
      base0 += ", p." + nombre + " AS " + nombre + "_";
    }
    for (const Valor valor : VALORES_BARRA) {
      contadores += ", coalesce(count_if(" + hechos[barra.propia] + " AND " + nombre + "_ = '" +
                    std::string(palabra(valor)) + "'), 0)";
    }
  }

  SentenciaPropias sentencia;
  // The values follow the text: group expression, conditions kept in base0, filter, and last the
  // moved conditions, since acc_ comes after base0.
  if (grupo) anadir(sentencia.parametros, grupo->parametros);
  std::vector<CondicionMovida> movidas;
  for (std::size_t k = 0; k < registro.condiciones.size(); ++k) {
    const CondicionSql& condicion = registro.condiciones[k];
    auto movible = mover ? interior_movible(condicion.texto) : std::nullopt;
    if (movible) {
      movidas.push_back({k, std::move(movible->first), movible->second, &condicion.parametros});
      continue;
    }
    // The number is the registry position, so the counts written above find ck whether it comes
    // from base0 or from acc_.
    base0 += ", (" + condicion.texto + ") AS c" + std::to_string(k);
    anadir(sentencia.parametros, condicion.parametros);
  }
  anadir(sentencia.parametros, filtro.parametros);

  // grouping(grupo_) is 1 on the row of the empty set and 0 on the others, which tells the total
  // from a group whose name is null. Ungrouped, the one row is the total.
  const std::string total = grupo ? "grouping(grupo_)" : "1";
  const std::string valor_grupo = grupo ? "grupo_" : "NULL::VARCHAR";
  const std::string agrupar = grupo ? "GROUP BY GROUPING SETS ((grupo_), ())" : "";
  const std::string seleccion = "SELECT " + total + ", " + valor_grupo + contadores + " FROM base " + agrupar;
  if (movidas.empty()) {
    sentencia.texto = "WITH base AS (SELECT " + base0 + " " + filtro.texto + ") " + seleccion;
    return sentencia;
  }

  std::string acc;
  std::string base;
  for (const CondicionMovida& movida : movidas) {
    const std::string k = std::to_string(movida.posicion);
    acc += "\n, bool_or((" + movida.interior + ")) AS e" + k;
    // A pair without actions has no acc_ row and an all-null test gives a null bool_or; both
    // become FALSE, as EXISTS would give. NOT stays outside the coalesce, so a negated condition
    // is then TRUE.
    base += std::string(", ") + (movida.negada ? "NOT " : "") + "coalesce(x.e" + k + ", FALSE) AS c" + k;
    anadir(sentencia.parametros, *movida.parametros);
  }
  // Grouping by hand and player leaves at most one acc_ row per pair, so the last join cannot
  // multiply rows of base0 and inflate the counts; being a LEFT JOIN, it cannot drop any either.
  sentencia.texto =
      "WITH base0 AS (SELECT " + base0 + " " + filtro.texto + "),\nacc_ AS (SELECT b.hk_, b.jg_" + acc +
      " FROM (SELECT DISTINCT hk_, jg_ FROM base0) b\nJOIN actions a ON a.hand_key = b.hk_\n"
      "LEFT JOIN hand_players ap ON ap.hand_key = a.hand_key AND ap.jugador = a.jugador\n"
      "GROUP BY b.hk_, b.jg_),\nbase AS (SELECT base0.*" +
      base + " FROM base0 LEFT JOIN acc_ x ON x.hk_ = base0.hk_ AND x.jg_ = base0.jg_)\n" + seleccion;
  return sentencia;
}

Resultado<std::vector<FilaPropias>> ejecutar_propias(Conexion& con, const FiltroSql& filtro,
                                                     const std::optional<ExpresionGrupo>& grupo,
                                                     const std::vector<PropiaConvertida>& propias,
                                                     const std::vector<BarraPropia>& barras) {
  auto sentencia = sentencia_propias(filtro, grupo, propias, barras);
  if (!sentencia.ok()) return std::move(sentencia).fallo();
  auto preparada = con.preparar(sentencia->texto);
  if (!preparada.ok()) return std::move(preparada).fallo();
  vincular_parametros(*preparada, sentencia->parametros);
  auto resultado = preparada->ejecutar();
  if (!resultado.ok()) return std::move(resultado).fallo();

  std::vector<FilaPropias> filas;
  std::optional<FilaPropias> total;
  // Grouping mark, group name and tournaments make the 3; two statistics and one bar give 3 + 4 +
  // 15 = 22 columns.
  const std::uint64_t columnas = 3 + 2 * propias.size() + 15 * barras.size();
  if (resultado->columnas() != columnas)
    return fallo_duckdb("la consulta de estadisticas propias no da sus columnas");
  for (std::uint64_t fila = 0; fila < resultado->filas(); ++fila) {
    for (std::uint64_t col = 0; col < columnas; ++col) {
      // Only the group name may be null: it is on the total row and in a group without a value.
      if (col != 1 && resultado->es_nulo(col, fila)) {
        return fallo_duckdb("valor nulo en la columna " + std::string(resultado->nombre_columna(col)));
      }
    }
    FilaPropias leida;
    const bool es_total = resultado->entero(0, fila) != 0;
    if (!es_total) leida.grupo = resultado->texto(1, fila).value_or("?");
    std::uint64_t col = 2;
    for (std::size_t i = 0; i < propias.size(); ++i, col += 2) {
      leida.contadores.push_back({resultado->entero(col, fila), resultado->entero(col + 1, fila)});
    }
    leida.torneos = resultado->entero(col++, fila);
    for (std::size_t j = 0; j < barras.size(); ++j) {
      auto& cuentas = leida.barras.emplace_back();
      for (auto& cuenta : cuentas) cuenta = resultado->entero(col++, fila);
    }
    // The statement has no ORDER BY, so the total can arrive at any place; it is set aside and
    // appended last.
    if (es_total) {
      total = std::move(leida);
    } else {
      filas.push_back(std::move(leida));
    }
  }
  if (total) filas.push_back(std::move(*total));
  return filas;
}

Resultado<std::vector<FilaPropias>> calcular_informe_propias(Conexion& con, const FiltroManos& filtro,
                                                             Agrupacion agrupacion,
                                                             const std::vector<PropiaConvertida>& propias,
                                                             const std::vector<BarraPropia>& barras) {
  if (!dentro_de_limites(propias, barras)) return busqueda_no_valida();
  auto sql = compilar_filtro(filtro);
  if (!sql.ok()) return std::move(sql).fallo();
  std::optional<ExpresionGrupo> grupo;
  // A grouping without an expression leaves `grupo` empty, and the result is the total row alone.
  if (auto expresion = expresion_agrupacion(agrupacion)) grupo = ExpresionGrupo{std::move(*expresion), {}};
  return ejecutar_propias(con, *sql, grupo, propias, barras);
}

Resultado<std::vector<FilaPropias>> calcular_propias_vistas(Estado& estado, const FiltroManos& filtro,
                                                            const std::vector<FiltroManos>& vistas,
                                                            const std::vector<PropiaConvertida>& propias,
                                                            const std::vector<BarraPropia>& barras) {
  // Taken before the arguments are checked, so without a database the answer is
  // `base_no_disponible` even for invalid views.
  auto bd = estado.conexion_bd.bloquear();
  if (!bd) return base_no_disponible();
  if (vistas.empty() || vistas.size() > kMaxVistas || !dentro_de_limites(propias, barras))
    return busqueda_no_valida();
  auto sql = compilar_filtro(filtro);
  if (!sql.ok()) return std::move(sql).fallo();
  auto grupo = agrupacion_vistas(vistas);
  if (!grupo.ok()) return std::move(grupo).fallo();
  return ejecutar_propias((*bd)->conexion, *sql,
                          ExpresionGrupo{std::move(grupo->expresion), std::move(grupo->parametros)}, propias,
                          barras);
}

}  // namespace talvex
