/*
 * Builds SQL fragments together with the values they bind. Each condition builder appends its text
 * and its values in one call, so the nth placeholder keeps matching the nth value.
 */
#include "engine/filtros/filtro_sql.h"

namespace talvex {

void condicion_parametro(std::vector<std::string>& condiciones, ParametrosSql& parametros,
                         std::string_view texto, ValorSql valor) {
  condiciones.emplace_back(texto);
  parametros.push_back(std::move(valor));
}

void condicion_lista(ParametrosSql& parametros, std::string_view columna, ParametrosSql valores,
                     std::vector<std::string>& condiciones) {
  if (valores.empty()) return;
  condiciones.push_back(std::string(columna) + " IN (" + lista_interrogantes(valores.size()) + ")");
  for (auto& v : valores) parametros.push_back(std::move(v));
}

std::string unir(const std::vector<std::string>& textos, std::string_view separador) {
  std::size_t largo = 0;
  // Counts one separator too many, which only over-reserves: "a" and "b" with " AND " reserve 12
  // characters and use 7.
  for (const auto& t : textos) largo += t.size() + separador.size();
  std::string r;
  r.reserve(largo);
  for (std::size_t i = 0; i < textos.size(); ++i) {
    if (i) r += separador;
    r += textos[i];
  }
  return r;
}

std::string_view clase_valor(const ValorSql& valor) {
  constexpr std::string_view kClases[] = {"bool", "i32", "i64", "double", "text"};
  // The names must follow the order of the alternatives in ValorSql.
  return kClases[valor.index()];
}

}  // namespace talvex
