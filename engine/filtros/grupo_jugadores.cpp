/*
 * Compiles a group of players into a SELECT of the single column jugador. Rows are grouped by
 * player, the bounds become HAVING conditions joined with AND, and their values are bound in the
 * same order.
 */
#include "engine/analisis/catalogo.h"
#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

constexpr std::string_view kHeroes = "SELECT DISTINCT jugador FROM hand_players WHERE es_heroe";

// An absent bound passes. NaN fails both comparisons and is refused.
bool porcentaje(const std::optional<double>& cota) { return !cota || (*cota >= 0 && *cota <= 100); }

}  // namespace

Resultado<CondicionSql> compilar_grupo(const GrupoDto& grupo) {
  if (grupo.rangos.size() > 10) return fallo_filtro(TipoErrorFiltro::GrupoNoValido);
  // Such a group ignores the minimum of hands and never looks up its ranges.
  if (grupo.solo_heroes) return CondicionSql{std::string(kHeroes), {}};

  std::vector<std::string> condiciones{"count(*) >= ?"};
  ParametrosSql parametros{static_cast<std::int64_t>(grupo.min_manos)};
  for (const auto& rango : grupo.rangos) {
    const Estadistica* e = buscar_estadistica(rango.codigo);
    if (!e) return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, rango.codigo);
    // The share of his opportunities in which he did it; NULL without opportunities fails every bound.
    const std::string expresion = "100.0 * count_if(" + std::string(e->columna) + ") / nullif(count_if(" +
                                  std::string(e->clave_op) + "), 0)";
    if (!porcentaje(rango.minimo) || !porcentaje(rango.maximo))
      return fallo_filtro(TipoErrorFiltro::GrupoNoValido);
    // With bounds 20 and 30 the values become minimum of hands, 20, 30, as in the text.
    if (rango.minimo) condicion_parametro(condiciones, parametros, expresion + " >= ?", *rango.minimo);
    if (rango.maximo) condicion_parametro(condiciones, parametros, expresion + " <= ?", *rango.maximo);
  }
  std::string texto =
      "SELECT jugador FROM hand_players GROUP BY jugador HAVING " + unir(condiciones, " AND ");
  // Adds no placeholder, so the bound values stay aligned.
  if (grupo.excluir_heroes) texto += " EXCEPT " + std::string(kHeroes);
  return CondicionSql{std::move(texto), std::move(parametros)};
}

}  // namespace talvex
