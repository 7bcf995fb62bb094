#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talvex {

// The formula language of formula-type custom statistics: a short arithmetic expression over statistic
// counters, custom-statistic counters and a few totals, compiled into a postfix program that the pages
// run on a value stack. Positions and lengths count code points, as the pages do.

inline constexpr std::size_t kLargoMaximoFormula = 500;
inline constexpr int kProfundidadMaxima = 20;
inline constexpr std::size_t kInstruccionesMaximas = 400;
inline constexpr std::size_t kPropiasPorFormula = 30;
inline constexpr std::size_t kLargoMaximoIdPropia = 20;

// The code is what the program carries; its position in this list is its number.
enum class Operador : std::uint8_t {
  Suma,
  Resta,
  Producto,
  Division,
  Negacion,  // one operand
  Mayor,
  Menor,
  MayorIgual,
  MenorIgual,
  Igual,
  Distinto,
};
// "+", "-", "*", "/", "neg", ">", "<", ">=", "<=", "=", "<>".
std::string_view texto_operador(Operador operador);

enum class Funcion : std::uint8_t { Si, Minimo, Maximo, Absoluto };
// "if", "min", "max", "abs".
std::string_view nombre_funcion(Funcion funcion);

// One instruction of the program.
struct NumeroFormula {
  double valor;  // may be infinite: a literal too large for a double
  bool operator==(const NumeroFormula&) const = default;
};
struct VariableFormula {
  std::string nombre;  // "hands", "cases:3bet", "opps:#agresion"
  bool operator==(const VariableFormula&) const = default;
};
struct LlamadaFormula {
  Funcion funcion;
  std::size_t argumentos;  // values it pops
  bool operator==(const LlamadaFormula&) const = default;
};
using NodoFormula = std::variant<NumeroFormula, VariableFormula, Operador, LlamadaFormula>;

enum class CodigoErrorFormula {
  Vacia,
  Larga,
  Profunda,
  Caracter,
  Numero,
  Desconocida,
  Estadistica,
  Propia,
  Sobra,
  FaltaValor,
  FaltaAbrir,
  FaltaCerrar,
  Argumentos,
  ArgumentoEstadistica,
  DemasiadasPropias,
  Compleja,
};
// The code word the pages receive: "vacia", "faltaValor", "demasiadasPropias"...
std::string_view texto_codigo(CodigoErrorFormula codigo);

// The first fault of a formula.
struct ErrorFormula {
  CodigoErrorFormula codigo;
  std::optional<std::size_t> posicion;  // code point index; the formula's length for its end
  std::optional<std::string> detalle;
  std::optional<std::string> sugerencia;
  bool operator==(const ErrorFormula&) const = default;
};

struct FormulaCompilada {
  std::vector<NodoFormula> programa;
  std::vector<std::string> variables;  // distinct, in order of first appearance
  std::vector<std::string> propias;    // custom statistic ids without "#", same order
};

std::variant<FormulaCompilada, ErrorFormula> compilar_formula(std::string_view texto);

enum class TipoLexema { Numero, Nombre, Propia, Operador, Abre, Cierra, Separador };

struct Lexema {
  std::size_t posicion;
  TipoLexema tipo;
  // Numero: its value; Nombre: the name in lower case; Propia: the id; Operador: its code.
  std::variant<std::monostate, double, std::string, Operador> carga;
};

std::variant<std::vector<Lexema>, ErrorFormula> leer_lexemas(std::u32string_view formula);

struct EstadoFormula {
  std::vector<Lexema> lexemas;
  std::size_t actual = 0;
  std::vector<NodoFormula> programa;
  int profundidad = 0;
  std::size_t fin = 0;  // the position of faults past the last token
};

// The grammar levels: each consumes what it can and appends its instructions; nothing on success.
using FalloFormula = std::optional<ErrorFormula>;
FalloFormula leer_comparacion(EstadoFormula& estado);
FalloFormula leer_suma(EstadoFormula& estado);
FalloFormula leer_producto(EstadoFormula& estado);
FalloFormula leer_factor(EstadoFormula& estado);
// After the function's name and its "(".
FalloFormula leer_llamada(EstadoFormula& estado, const Lexema& nombre);
FalloFormula emitir(EstadoFormula& estado, NodoFormula nodo);
// cases:k, 100, *, opps:k, /.
FalloFormula emitir_porcentaje(EstadoFormula& estado, std::string_view clave);
FalloFormula esperar(EstadoFormula& estado);

// The closest variable, function or catalogue key to an unknown name, if close enough.
std::optional<std::string> sugerir_nombre(std::string_view nombre);
// The closest catalogue key.
std::optional<std::string> sugerir_estadistica(std::string_view nombre);
// Levenshtein distance over code points.
std::size_t distancia_edicion(std::string_view a, std::string_view b);

}  // namespace talvex
