// The formula analysis command: each formula's postfix program, the variables it reads and the custom
// statistics it names, in the JSON shape that the pages' evaluator reads. Written straight to text: a full
// batch is 1,000 formulas of hundreds of instructions.
#include "app/backend/comandos/formulas.h"

#include <variant>
#include <vector>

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

// Room enough for the text of one FormulaAnalizada in the common case (a name of control characters
// escapes longer); the writer grows past it when needed.
std::size_t cota_bytes(const std::variant<FormulaCompilada, ErrorFormula>& resultado) {
  constexpr std::size_t kNodo = 48;   // {"t":"num","n":-1.2345678901234567e-300}, or a name's node without it
  constexpr std::size_t kFijo = 160;  // the keys, the empty lists and an error's code and position
  if (const auto* error = std::get_if<ErrorFormula>(&resultado)) {
    return kFijo + error->detalle.value_or("").size() + error->sugerencia.value_or("").size();
  }
  const auto& formula = std::get<FormulaCompilada>(resultado);
  std::size_t bytes = kFijo + kNodo * formula.programa.size();
  for (const NodoFormula& nodo : formula.programa) {
    if (const auto* variable = std::get_if<VariableFormula>(&nodo)) bytes += variable->nombre.size();
  }
  for (const std::string& variable : formula.variables) bytes += variable.size() + 3;
  for (const std::string& propia : formula.propias) bytes += propia.size() + 3;
  return bytes;
}

}  // namespace

Respuesta analizar_formulas(Aplicacion&, const MensajeComando&, const ArgumentosAnalizarFormulas& args) {
  if (args.formulas.size() > kMaximoFormulas) return Fallo{"demasiadas formulas", TipoFallo::EntradaNoValida};
  std::vector<std::variant<FormulaCompilada, ErrorFormula>> resultados;
  resultados.reserve(args.formulas.size());
  std::size_t bytes = 2;
  for (const std::string& formula : args.formulas) {
    resultados.push_back(compilar_formula(formula));
    bytes += cota_bytes(resultados.back());
  }
  // A full batch is megabytes: written into fresh memory once rather than grown by copies, each of
  // which touches new pages.
  EscritorJson json;
  json.reservar(bytes);
  json.abrir_lista();
  for (const auto& resultado : resultados) escribir_formula_analizada(json, resultado);
  json.cerrar_lista();
  return ValorRespuesta::escrito(std::move(json).json());
}

}  // namespace talvex::app
