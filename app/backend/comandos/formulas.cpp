// The formula analysis command: each formula's postfix program, the variables it reads and the custom
// statistics it names, in the JSON shape that the pages' evaluator reads. Written straight to text: a full
// batch is 1,000 formulas of hundreds of instructions.
#include "app/backend/comandos/formulas.h"

#include "core/escritor_json.h"
#include "engine/informes/formula.h"

namespace talvex::app {
namespace {

constexpr std::size_t kMaximoFormulas = 1000;

void escribir_nodo(EscritorJson& json, const NodoFormula& nodo) {
  json.abrir_objeto();
  if (const auto* numero = std::get_if<NumeroFormula>(&nodo)) {
    json.clave("t").texto("num").clave("n").real(numero->valor);  // not finite: null
  } else if (const auto* variable = std::get_if<VariableFormula>(&nodo)) {
    json.clave("t").texto("var").clave("v").texto(variable->nombre);
  } else if (const auto* operador = std::get_if<Operador>(&nodo)) {
    json.clave("t").texto("op").clave("o").texto(texto_operador(*operador));
  } else {
    const auto& llamada = std::get<LlamadaFormula>(nodo);
    json.clave("t").texto("fn").clave("f").texto(nombre_funcion(llamada.funcion));
    json.clave("n").entero(static_cast<std::int64_t>(llamada.argumentos));
  }
  json.cerrar_objeto();
}

void escribir_textos(EscritorJson& json, const std::vector<std::string>& textos) {
  json.abrir_lista();
  for (const std::string& texto : textos) json.texto(texto);
  json.cerrar_lista();
}

void escribir_error(EscritorJson& json, const ErrorFormula& error) {
  json.abrir_objeto().clave("codigo").texto(texto_codigo(error.codigo)).clave("posicion");
  if (error.posicion) {
    json.entero(static_cast<std::int64_t>(*error.posicion));
  } else {
    json.nulo();
  }
  json.clave("detalle").texto_o_nulo(error.detalle).clave("sugerencia").texto_o_nulo(error.sugerencia);
  json.cerrar_objeto();
}

// One FormulaAnalizada: a failed formula has three empty lists and its error.
void escribir_formula_analizada(EscritorJson& json,
                                const std::variant<FormulaCompilada, ErrorFormula>& resultado) {
  json.abrir_objeto();
  if (const auto* error = std::get_if<ErrorFormula>(&resultado)) {
    json.clave("programa").abrir_lista().cerrar_lista();
    json.clave("variables").abrir_lista().cerrar_lista();
    json.clave("propias").abrir_lista().cerrar_lista();
    escribir_error(json.clave("error"), *error);
  } else {
    const auto& formula = std::get<FormulaCompilada>(resultado);
    json.clave("programa").abrir_lista();
    for (const NodoFormula& nodo : formula.programa) escribir_nodo(json, nodo);
    json.cerrar_lista();
    escribir_textos(json.clave("variables"), formula.variables);
    escribir_textos(json.clave("propias"), formula.propias);
    json.clave("error").nulo();
  }
  json.cerrar_objeto();
}

}  // namespace

Respuesta analizar_formulas(Aplicacion&, const MensajeComando&, const ArgumentosAnalizarFormulas& args) {
  if (args.formulas.size() > kMaximoFormulas) return Fallo{"demasiadas formulas", TipoFallo::EntradaNoValida};
  EscritorJson json;
  json.abrir_lista();
  for (const std::string& formula : args.formulas)
    escribir_formula_analizada(json, compilar_formula(formula));
  json.cerrar_lista();
  return ValorRespuesta::escrito(std::move(json).json());
}

}  // namespace talvex::app
