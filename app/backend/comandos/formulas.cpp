// The formula analysis command: each formula's postfix program, the variables it reads and the custom
// statistics it names, in the JSON shape that the pages' evaluator reads.
#include "app/backend/comandos/formulas.h"

#include "engine/informes/formula.h"

namespace talvex::app {
namespace {

constexpr std::size_t kMaximoFormulas = 1000;

Json json_nodo(const NodoFormula& nodo) {
  Json json = Json::object();
  if (const auto* numero = std::get_if<NumeroFormula>(&nodo)) {
    json["t"] = "num";
    json["n"] = numero->valor;  // not finite: null
  } else if (const auto* variable = std::get_if<VariableFormula>(&nodo)) {
    json["t"] = "var";
    json["v"] = variable->nombre;
  } else if (const auto* operador = std::get_if<Operador>(&nodo)) {
    json["t"] = "op";
    json["o"] = texto_operador(*operador);
  } else {
    const auto& llamada = std::get<LlamadaFormula>(nodo);
    json["t"] = "fn";
    json["f"] = nombre_funcion(llamada.funcion);
    json["n"] = llamada.argumentos;
  }
  return json;
}

Json texto_o_nulo(const std::optional<std::string>& texto) { return texto ? Json(*texto) : Json(nullptr); }

Json json_error(const ErrorFormula& error) {
  Json json = Json::object();
  json["codigo"] = texto_codigo(error.codigo);
  json["posicion"] = error.posicion ? Json(*error.posicion) : Json(nullptr);
  json["detalle"] = texto_o_nulo(error.detalle);
  json["sugerencia"] = texto_o_nulo(error.sugerencia);
  return json;
}

// One FormulaAnalizada: a failed formula has three empty lists and its error.
Json json_formula_analizada(const std::variant<FormulaCompilada, ErrorFormula>& resultado) {
  Json json = Json::object();
  json["programa"] = Json::array();
  json["variables"] = Json::array();
  json["propias"] = Json::array();
  json["error"] = nullptr;
  if (const auto* error = std::get_if<ErrorFormula>(&resultado)) {
    json["error"] = json_error(*error);
    return json;
  }
  const auto& formula = std::get<FormulaCompilada>(resultado);
  for (const NodoFormula& nodo : formula.programa) json["programa"].push_back(json_nodo(nodo));
  json["variables"] = formula.variables;
  json["propias"] = formula.propias;
  return json;
}

}  // namespace

Respuesta analizar_formulas(Aplicacion&, const MensajeComando&, const ArgumentosAnalizarFormulas& args) {
  if (args.formulas.size() > kMaximoFormulas) return Fallo{"demasiadas formulas", TipoFallo::EntradaNoValida};
  Json respuesta = Json::array();
  for (const std::string& formula : args.formulas) {
    respuesta.push_back(json_formula_analizada(compilar_formula(formula)));
  }
  return respuesta;
}

}  // namespace talvex::app
