/*
 * Compiles two hand filters into conditions over the columns of p. One compares the words stored
 * for a street; the other picks starting hands by whether a statistic's action was done or was
 * declined. Column names come from fixed tables or the catalogue, while the requested words and
 * hands are checked first and travel as bound values in placeholder order. Invalid input gives
 * nullopt in the first and FueraSetNoValido in the second.
 */
#include <algorithm>
#include <array>
#include <span>

#include "engine/analisis/catalogo.h"
#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

// The empty entry at 0 lets street numbers 1 to 3 index directly.
constexpr std::array<std::string_view, 4> kCalles = {"", "flop", "turn", "river"};
constexpr std::array<std::string_view, 3> kColumnasGrupo = {"fuerza", "proyecto", "valor"};

constexpr std::string_view kFuerzas[] = {
    "escalera_color", "poker",    "full", "color", "escalera", "set", "trio",
    "dobles",         "overpair", "top",  "media", "baja",     "nada"};
constexpr std::string_view kProyectos[] = {"combo", "color", "oesd", "gutshot", "ninguno"};
constexpr std::string_view kValores[] = {"trash", "kq_kj_qj",  "ace_high",    "overcards", "gutshot",
                                         "draw",  "draw_pair", "low_pockets", "low_pair",  "middle_pair",
                                         "tpwk",  "tpgk",      "overpair",    "set",       "two_pair_plus"};
// A condition's tipo indexes both this array and kColumnasGrupo, so the two must keep the same
// order.
constexpr std::array<std::span<const std::string_view>, 3> kAceptados = {kFuerzas, kProyectos, kValores};

}  // namespace

std::optional<CondicionSql> condicion_grupos_mano(const GrupoMano& grupo) {
  if (grupo.calle < 1 || grupo.calle > 3) return std::nullopt;
  const std::string_view calle = kCalles[grupo.calle];
  if (grupo.bloques.empty() || grupo.bloques.size() > 10) return std::nullopt;
  // Room for the values once, however long the value lists that are refused below.
  std::size_t n = 0;
  for (const auto& bloque : grupo.bloques) {
    if (bloque.empty() || bloque.size() > 10) return std::nullopt;
    // Each condition counts for at most 15 words, the longest list, so 10 blocks of 10 conditions
    // reserve 1500 at most.
    for (const auto& c : bloque) n += std::min(c.valores.size(), std::size(kValores));
  }
  ParametrosSql valores;
  valores.reserve(n);
  std::vector<std::string> bloques;
  for (const auto& bloque : grupo.bloques) {
    std::vector<std::string> condiciones;
    for (const auto& c : bloque) {
      // There is no draw on the river.
      if (c.tipo >= kColumnasGrupo.size() || (c.tipo == kManoProyecto && grupo.calle == 3))
        return std::nullopt;
      const auto aceptados = kAceptados[c.tipo];
      // A list longer than the accepted words must repeat one. Shorter lists may still hold
      // repeats, which do not change what IN matches.
      if (c.valores.empty() || c.valores.size() > aceptados.size()) return std::nullopt;
      for (const auto& v : c.valores) {
        if (std::find(aceptados.begin(), aceptados.end(), v) == aceptados.end()) return std::nullopt;
        // The import stores no draw as the empty text.
        valores.emplace_back(v == "ninguno" ? std::string() : v);
      }
      const std::string expresion = "p." + std::string(kColumnasGrupo[c.tipo]) + "_" + std::string(calle) +
                                    " IN (" + lista_interrogantes(c.valores.size()) + ")";
      condiciones.push_back((c.no ? "NOT (" : "(") + expresion + ")");
    }
    // Conditions within a block must all hold, while the blocks are alternatives.
    bloques.push_back("(" + unir(condiciones, " AND ") + ")");
  }
  // Only rows whose made hand of the street is known, whatever the blocks say.
  return CondicionSql{"(p.fuerza_" + std::string(calle) + " <> '' AND (" + unir(bloques, " OR ") + "))",
                      std::move(valores)};
}

// The caller passes the same `vistos` for both lists, so a hand that appears twice or on both
// sides is refused. The check uses the normalised code: "aks" and "AKs" count as one hand.
Resultado<ParametrosSql> valores_fuera_set(const std::vector<std::string>& manos,
                                           std::set<std::string>& vistos) {
  ParametrosSql valores;
  for (const auto& mano : manos) {
    auto codigo = normalizar_mano(mano);
    if (!codigo || !vistos.insert(*codigo).second) return fallo_filtro(TipoErrorFiltro::FueraSetNoValido);
    valores.emplace_back(std::move(*codigo));
  }
  return valores;
}

Resultado<CondicionSql> condicion_fuera_set(const FueraSetDto& fuera_set) {
  const Estadistica* e = buscar_estadistica(fuera_set.codigo);
  // There are 13 pairs, 78 suited and 78 offsuit hands, 169 in all, so a longer total must contain
  // a repeat.
  if (!e || fuera_set.hecho.size() + fuera_set.no_hecho.size() > 169) {
    return fallo_filtro(TipoErrorFiltro::FueraSetNoValido);
  }
  std::set<std::string> vistos;
  auto hecho = valores_fuera_set(fuera_set.hecho, vistos);
  if (!hecho) return std::move(hecho).fallo();
  auto no_hecho = valores_fuera_set(fuera_set.no_hecho, vistos);
  if (!no_hecho) return std::move(no_hecho).fallo();

  std::vector<std::string> piezas;
  if (!hecho->empty()) {
    piezas.push_back("(p.mano169 IN (" + lista_interrogantes(hecho->size()) + ") AND p." +
                     std::string(e->columna) + ")");
  }
  // Requires the opportunity as well, so a row that never had it falls on neither side.
  if (!no_hecho->empty()) {
    piezas.push_back("(p.mano169 IN (" + lista_interrogantes(no_hecho->size()) + ") AND p." +
                     std::string(e->clave_op) + " AND NOT p." + std::string(e->columna) + ")");
  }
  // Both lists empty: the filter selects nothing.
  if (piezas.empty()) return CondicionSql{"FALSE", {}};
  // The values of `hecho` go first because its piece comes first in the text.
  ParametrosSql valores = std::move(*hecho);
  for (auto& v : *no_hecho) valores.push_back(std::move(v));
  return CondicionSql{"(" + unir(piezas, " OR ") + ")", std::move(valores)};
}

}  // namespace talvex
