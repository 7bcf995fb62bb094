#pragma once

// Compiled filter text and its bound values, and the small builders every section shares.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/bd/consulta.h"

namespace talvex {

// "FROM ... WHERE ..." to which the caller prefixes its SELECT, with one value per "?" in textual order.
struct FiltroSql {
  std::string texto;
  ParametrosSql parametros;
};

// One boolean expression and the values of its placeholders.
struct CondicionSql {
  std::string texto;
  ParametrosSql parametros;
};

// Conditions in order; their placeholders occur in the order of `parametros`.
struct ListaCondiciones {
  std::vector<std::string> condiciones;
  ParametrosSql parametros;
};

void condicion_parametro(std::vector<std::string>& condiciones, ParametrosSql& parametros,
                         std::string_view texto, ValorSql valor);

// "{columna} IN (?, ...)" with the values in order; an empty list adds nothing.
void condicion_lista(ParametrosSql& parametros, std::string_view columna, ParametrosSql valores,
                     std::vector<std::string>& condiciones);

// The texts joined with `separador`.
std::string unir(const std::vector<std::string>& textos, std::string_view separador);

// "kind" of a value as the developers' tool prints it: "bool", "i32", "i64", "double", "text".
std::string_view clase_valor(const ValorSql& valor);

}  // namespace talvex
