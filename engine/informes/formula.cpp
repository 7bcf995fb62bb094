/*
 * Compiles the text of a formula into a postfix program plus the list of variables it needs.
 * compilar_formula decodes the text to code points, leer_lexemas splits it into tokens, and a
 * recursive descent runs from leer_comparacion through leer_suma and leer_producto to leer_factor,
 * each emitting an operator after its operands. The parsing functions share one EstadoFormula,
 * which holds the tokens, the current index, the nesting depth and the program. The first error
 * stops the work and is passed up unchanged; error positions count code points, not bytes.
 */
#include "engine/informes/formula.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "core/texto.h"
#include "engine/analisis/catalogo.h"

namespace talvex {
namespace {

// Offered as suggestions in this order.
constexpr std::array<std::string_view, 11> kVariables{
    "hands", "chips", "chipsev", "bb", "bbev", "tournaments", "buyin", "prizes", "won", "sd", "won_sd",
};
// "cases", "opps" and "pct" take the name of a statistic, not an expression, so aridad() has no
// entry for them and leer_llamada handles them apart.
constexpr std::array<std::string_view, 7> kFunciones{"cases", "opps", "pct", "if", "min", "max", "abs"};

bool es_variable(std::string_view nombre) {
  return std::find(kVariables.begin(), kVariables.end(), nombre) != kVariables.end();
}
bool es_funcion(std::string_view nombre) {
  return std::find(kFunciones.begin(), kFunciones.end(), nombre) != kFunciones.end();
}

struct Aridad {
  Funcion funcion;
  std::size_t minimo;
  std::size_t maximo;
};
std::optional<Aridad> aridad(std::string_view nombre) {
  if (nombre == "if") return Aridad{Funcion::Si, 3, 3};
  if (nombre == "min") return Aridad{Funcion::Minimo, 2, 10};
  if (nombre == "max") return Aridad{Funcion::Maximo, 2, 10};
  if (nombre == "abs") return Aridad{Funcion::Absoluto, 1, 1};
  return std::nullopt;
}

bool es_digito(char32_t c) { return c >= U'0' && c <= U'9'; }
bool es_letra(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool es_de_nombre(char32_t c) { return es_letra(c) || es_digito(c) || c == U'_'; }
// Callers pass characters that es_de_nombre accepted, all ASCII, so the cast loses nothing. Names
// are therefore case-insensitive: "ABS" and "abs" give the same token.
char bajar(char32_t c) { return static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c); }

ErrorFormula fallo(CodigoErrorFormula codigo, std::optional<std::size_t> posicion = std::nullopt,
                   std::optional<std::string> detalle = std::nullopt,
                   std::optional<std::string> sugerencia = std::nullopt) {
  return {codigo, posicion, std::move(detalle), std::move(sugerencia)};
}

// The first candidate at the smallest distance, within 1 for names under 4 characters and 2 for others.
class Sugerencia {
 public:
  // The starting value is one past the allowed distance, since probar() wants a strictly smaller
  // one: a 3-letter name starts at 2 and accepts a distance of 1 at most.
  explicit Sugerencia(std::string_view nombre)
      : nombre_(nombre), mejor_(puntos_codigo(nombre).size() < 4 ? 2 : 3) {}

  template <class Candidatos>
  Sugerencia& probar(const Candidatos& candidatos) {
    for (std::string_view candidato : candidatos) {
      const std::size_t distancia = distancia_edicion(nombre_, candidato);
      // Strict comparison keeps the earlier candidate on a tie, also across chained probar()
      // calls, so the order of those calls sets the priority.
      if (distancia < mejor_) {
        mejor_ = distancia;
        elegido_ = candidato;
      }
    }
    return *this;
  }

  std::optional<std::string> elegido() const {
    if (!elegido_) return std::nullopt;
    return std::string(*elegido_);
  }

 private:
  std::string_view nombre_;
  std::size_t mejor_;  // a candidate must be strictly closer than this
  std::optional<std::string_view> elegido_;
};

std::array<std::string_view, kNumEstadisticas> claves_catalogo() {
  std::array<std::string_view, kNumEstadisticas> claves;
  std::transform(ESTADISTICAS.begin(), ESTADISTICAS.end(), claves.begin(),
                 [](const Estadistica& e) { return e.clave; });
  return claves;
}

std::optional<std::string> sugerir_funcion(std::string_view nombre) {
  return Sugerencia(nombre).probar(kFunciones).elegido();
}

// The token at the current index, or none past the last.
const Lexema* actual(const EstadoFormula& estado) {
  return estado.actual < estado.lexemas.size() ? &estado.lexemas[estado.actual] : nullptr;
}
// Past the last token this is the length of the text, so a missing ")" is reported just after the
// formula's end.
std::size_t posicion_actual(const EstadoFormula& estado) {
  const Lexema* lexema = actual(estado);
  return lexema ? lexema->posicion : estado.fin;
}

// Relies on the order of the enum: Mayor and whatever follows it count as comparisons, so an
// arithmetic operator must be declared before it.
bool es_comparacion(Operador o) { return o >= Operador::Mayor; }

// The operator of an operator token; nothing for any other token or past the last.
std::optional<Operador> operador_de(const Lexema* lexema) {
  if (!lexema || lexema->tipo != TipoLexema::Operador) return std::nullopt;
  return std::get<Operador>(lexema->carga);
}

// The name of a name token, the id of a custom reference.
const std::string& texto_de(const Lexema& lexema) { return std::get<std::string>(lexema.carga); }

// A number at `inicio`, or a name when letters follow its digits before any separator.
std::variant<Lexema, ErrorFormula> leer_numero(std::u32string_view f, std::size_t& i) {
  const std::size_t inicio = i;
  std::string digitos;
  bool separador = false;
  while (i < f.size()) {
    const char32_t c = f[i];
    if (es_digito(c)) {
      digitos += static_cast<char>(c);
      ++i;
      continue;
    }
    const bool sigue_cifra = i + 1 < f.size() && es_digito(f[i + 1]);
    if (c == U'.') {
      if (separador || !sigue_cifra) return fallo(CodigoErrorFormula::Numero, inicio);
    } else if (c != U',' || separador || !sigue_cifra) {
      // A "," that cannot be a decimal separator is left to be an argument separator.
      break;
    }
    digitos += '.';
    separador = true;
    ++i;
  }
  // Statistic codes may begin with a digit, so "3bet" is read again from `inicio` as one name.
  // Once a decimal separator has been seen that is ruled out, and "1.5x" is an error.
  if (i < f.size() && (es_letra(f[i]) || f[i] == U'_')) {
    if (separador) return fallo(CodigoErrorFormula::Numero, inicio);
    std::string nombre;
    for (i = inicio; i < f.size() && es_de_nombre(f[i]); ++i) nombre += bajar(f[i]);
    return Lexema{inicio, TipoLexema::Nombre, std::move(nombre)};
  }
  double valor = 0;
  const auto [fin, error] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), valor);
  // A nonzero digit before the decimal point, or anywhere when there is no point (find gives npos,
  // the largest value), means the number was too large; otherwise it was too small.
  if (error == std::errc::result_out_of_range) {
    // Past the largest double reads as infinity; below the smallest one as 0.
    const bool entero = digitos.find_first_not_of("0.") < digitos.find('.');
    valor = entero ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc() || fin != digitos.data() + digitos.size()) {
    return fallo(CodigoErrorFormula::Numero, inicio);
  }
  return Lexema{inicio, TipoLexema::Numero, valor};
}

// "[" optional white space "#" id optional white space "]".
std::variant<Lexema, ErrorFormula> leer_referencia(std::u32string_view f, std::size_t& i) {
  const std::size_t inicio = i;
  const std::size_t cierre = f.find(U']', inicio + 1);
  if (cierre == std::u32string_view::npos) return fallo(CodigoErrorFormula::Propia, inicio);
  std::u32string_view interior = f.substr(inicio + 1, cierre - inicio - 1);
  while (!interior.empty() && es_espacio_unicode(interior.front())) interior.remove_prefix(1);
  while (!interior.empty() && es_espacio_unicode(interior.back())) interior.remove_suffix(1);
  if (interior.empty() || interior.front() != U'#') return fallo(CodigoErrorFormula::Propia, inicio);
  interior.remove_prefix(1);
  const bool valido = !interior.empty() && interior.size() <= kLargoMaximoIdPropia &&
                      std::all_of(interior.begin(), interior.end(),
                                  [](char32_t c) { return (c >= U'a' && c <= U'z') || es_digito(c); });
  if (!valido) return fallo(CodigoErrorFormula::Propia, inicio);
  i = cierre + 1;
  std::string id;
  for (char32_t c : interior) id += static_cast<char>(c);
  return Lexema{inicio, TipoLexema::Propia, std::move(id)};
}

// "==" is the same operator as "=", and "!=" the same as "<>". A "!" on its own is no operator and
// ends as a character error.
std::optional<Operador> operador_doble(char32_t a, char32_t b) {
  if (a == U'<' && b == U'=') return Operador::MenorIgual;
  if (a == U'<' && b == U'>') return Operador::Distinto;
  if (a == U'>' && b == U'=') return Operador::MayorIgual;
  if (a == U'=' && b == U'=') return Operador::Igual;
  if (a == U'!' && b == U'=') return Operador::Distinto;
  return std::nullopt;
}

// The typographic minus, multiplication and division signs are taken as their ASCII equivalents,
// so pasted formulas compile to the same program.
std::optional<Operador> operador_simple(char32_t c) {
  switch (c) {
    case U'+':
      return Operador::Suma;
    case U'-':
    case U'\u2212':
      return Operador::Resta;
    case U'*':
    case U'\u00d7':
      return Operador::Producto;
    case U'/':
    case U'\u00f7':
      return Operador::Division;
    case U'<':
      return Operador::Menor;
    case U'>':
      return Operador::Mayor;
    case U'=':
      return Operador::Igual;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The enum value is the index into the table, so the texts must stay in the order of Operador's
// declaration.
std::string_view texto_operador(Operador operador) {
  static constexpr std::array<std::string_view, 11> kTextos{"+", "-",  "*",  "/", "neg", ">",
                                                            "<", ">=", "<=", "=", "<>"};
  return kTextos[static_cast<std::size_t>(operador)];
}

std::string_view nombre_funcion(Funcion funcion) {
  static constexpr std::array<std::string_view, 4> kNombres{"if", "min", "max", "abs"};
  return kNombres[static_cast<std::size_t>(funcion)];
}

// Indexed by enum value too: a new error code needs its text at the matching place and a larger
// array size.
std::string_view texto_codigo(CodigoErrorFormula codigo) {
  static constexpr std::array<std::string_view, 16> kCodigos{
      "vacia",
      "larga",
      "profunda",
      "caracter",
      "numero",
      "desconocida",
      "estadistica",
      "propia",
      "sobra",
      "faltaValor",
      "faltaAbrir",
      "faltaCerrar",
      "argumentos",
      "argumentoEstadistica",
      "demasiadasPropias",
      "compleja",
  };
  return kCodigos[static_cast<std::size_t>(codigo)];
}

// The order of the tests matters. Numbers come before names so that leer_numero can decide what
// "3bet" is, and two-character operators come before single ones so that "<=" does not split into
// "<" and "=". Each branch advances the index or returns, so the loop ends. Empty or blank text
// gives an empty list, not an error.
std::variant<std::vector<Lexema>, ErrorFormula> leer_lexemas(std::u32string_view f) {
  std::vector<Lexema> lexemas;
  std::size_t i = 0;
  while (i < f.size()) {
    const char32_t c = f[i];
    if (es_espacio_unicode(c)) {
      ++i;
      continue;
    }
    if (es_digito(c) || (c == U'.' && i + 1 < f.size() && es_digito(f[i + 1]))) {
      auto numero = leer_numero(f, i);
      if (auto* error = std::get_if<ErrorFormula>(&numero)) return std::move(*error);
      lexemas.push_back(std::get<Lexema>(std::move(numero)));
      continue;
    }
    if (es_letra(c) || c == U'_') {
      const std::size_t inicio = i;
      std::string nombre;
      for (; i < f.size() && es_de_nombre(f[i]); ++i) nombre += bajar(f[i]);
      lexemas.push_back({inicio, TipoLexema::Nombre, std::move(nombre)});
      continue;
    }
    if (c == U'[') {
      auto referencia = leer_referencia(f, i);
      if (auto* error = std::get_if<ErrorFormula>(&referencia)) return std::move(*error);
      lexemas.push_back(std::get<Lexema>(std::move(referencia)));
      continue;
    }
    if (i + 1 < f.size()) {
      if (const auto doble = operador_doble(c, f[i + 1])) {
        lexemas.push_back({i, TipoLexema::Operador, *doble});
        i += 2;
        continue;
      }
    }
    if (c == U'(' || c == U')' || c == U',' || c == U';') {
      const TipoLexema tipo = c == U'('   ? TipoLexema::Abre
                              : c == U')' ? TipoLexema::Cierra
                                          : TipoLexema::Separador;
      lexemas.push_back({i++, tipo, {}});
      continue;
    }
    if (const auto simple = operador_simple(c)) {
      lexemas.push_back({i++, TipoLexema::Operador, *simple});
      continue;
    }
    return fallo(CodigoErrorFormula::Caracter, i, utf8(f.substr(i, 1)));
  }
  return lexemas;
}

// The limit is tested before the push, so the program never holds more than kInstruccionesMaximas
// nodes. The error carries no position, because it concerns the whole formula.
FalloFormula emitir(EstadoFormula& estado, NodoFormula nodo) {
  if (estado.programa.size() >= kInstruccionesMaximas) return fallo(CodigoErrorFormula::Compleja);
  estado.programa.push_back(std::move(nodo));
  return std::nullopt;
}

// Postfix for cases * 100 / opps: 3 cases in 12 opportunities give 300 / 12 = 25. A percentage
// takes five of the allowed instructions, whether written as a bare statistic, a custom reference
// or pct().
FalloFormula emitir_porcentaje(EstadoFormula& estado, std::string_view clave) {
  const NodoFormula secuencia[] = {
      VariableFormula{"cases:" + std::string(clave)}, NumeroFormula{100}, Operador::Producto,
      VariableFormula{"opps:" + std::string(clave)},  Operador::Division,
  };
  for (const NodoFormula& nodo : secuencia) {
    if (auto error = emitir(estado, nodo)) return error;
  }
  return std::nullopt;
}

// Consumes the ")" that closes a group or a call; anything else is reported at the position of the
// token found there.
FalloFormula esperar(EstadoFormula& estado) {
  const Lexema* lexema = actual(estado);
  if (!lexema || lexema->tipo != TipoLexema::Cierra) {
    return fallo(CodigoErrorFormula::FaltaCerrar, posicion_actual(estado));
  }
  ++estado.actual;
  return std::nullopt;
}

// Lowest precedence, and at most one comparison per level: in "1<2<3" the second "<" is left over
// and rejected by the caller, while "(1<2)<3" is accepted. The depth is given back only on
// success, which is enough because an error abandons the state.
FalloFormula leer_comparacion(EstadoFormula& estado) {
  if (++estado.profundidad > kProfundidadMaxima) {
    return fallo(CodigoErrorFormula::Profunda, posicion_actual(estado));
  }
  if (auto error = leer_suma(estado)) return error;
  if (const auto comparacion = operador_de(actual(estado)); comparacion && es_comparacion(*comparacion)) {
    ++estado.actual;
    if (auto error = leer_suma(estado)) return error;
    if (auto error = emitir(estado, *comparacion)) return error;
  }
  --estado.profundidad;
  return std::nullopt;
}

// Emitting inside the loop makes the operators left-associative: "8-3-2" becomes 8 3 - 2 -, which
// is 3. An empty optional equals no operator, so the end of the tokens also ends the loop.
FalloFormula leer_suma(EstadoFormula& estado) {
  if (auto error = leer_producto(estado)) return error;
  for (auto operador = operador_de(actual(estado)); operador == Operador::Suma || operador == Operador::Resta;
       operador = operador_de(actual(estado))) {
    ++estado.actual;
    if (auto error = leer_producto(estado)) return error;
    if (auto error = emitir(estado, *operador)) return error;
  }
  return std::nullopt;
}

// Binds tighter than leer_suma and is left-associative as well: "8/4*2" becomes 8 4 / 2 *, which
// is 4.
FalloFormula leer_producto(EstadoFormula& estado) {
  if (auto error = leer_factor(estado)) return error;
  for (auto operador = operador_de(actual(estado));
       operador == Operador::Producto || operador == Operador::Division;
       operador = operador_de(actual(estado))) {
    ++estado.actual;
    if (auto error = leer_factor(estado)) return error;
    if (auto error = emitir(estado, *operador)) return error;
  }
  return std::nullopt;
}

// Reads one operand with its signs. Leading pluses are skipped in a loop and emit nothing. A minus
// recurses and emits the negation after its operand, so "-2*3" becomes 2 neg 3 *.
FalloFormula leer_factor(EstadoFormula& estado) {
  while (operador_de(actual(estado)) == Operador::Suma) ++estado.actual;
  const Lexema* lexema = actual(estado);
  if (!lexema) return fallo(CodigoErrorFormula::FaltaValor, estado.fin);
  switch (lexema->tipo) {
    case TipoLexema::Operador: {
      if (operador_de(lexema) != Operador::Resta) {
        return fallo(CodigoErrorFormula::FaltaValor, lexema->posicion);
      }
      ++estado.actual;
      // Each minus adds a level of recursion, so a long run of them has to count against the same
      // limit as nested parentheses.
      if (++estado.profundidad > kProfundidadMaxima) {
        return fallo(CodigoErrorFormula::Profunda, posicion_actual(estado));
      }
      if (auto error = leer_factor(estado)) return error;
      --estado.profundidad;
      return emitir(estado, Operador::Negacion);
    }
    case TipoLexema::Cierra:
    case TipoLexema::Separador:
      return fallo(CodigoErrorFormula::FaltaValor, lexema->posicion);
    case TipoLexema::Numero:
      ++estado.actual;
      return emitir(estado, NumeroFormula{std::get<double>(lexema->carga)});
    case TipoLexema::Abre:
      ++estado.actual;
      // The parentheses emit nothing themselves; the order of the emitted nodes already expresses
      // the grouping.
      if (auto error = leer_comparacion(estado)) return error;
      return esperar(estado);
    case TipoLexema::Propia:
      ++estado.actual;
      return emitir_porcentaje(estado, "#" + texto_de(*lexema));
    case TipoLexema::Nombre:
      break;
  }
  // The reference stays valid while the index moves on, because the token list does not change
  // during parsing.
  const Lexema& nombre = *lexema;
  const std::string& texto = texto_de(nombre);
  ++estado.actual;
  const Lexema* siguiente = actual(estado);
  if (siguiente && siguiente->tipo == TipoLexema::Abre) {
    ++estado.actual;
    return leer_llamada(estado, nombre);
  }
  // The order settles what a bare name means: a variable first, then a statistic, which stands for
  // its percentage. A function name without "(" gets an error of its own at the place where the
  // "(" was expected.
  if (es_variable(texto)) return emitir(estado, VariableFormula{texto});
  if (buscar_estadistica(texto)) return emitir_porcentaje(estado, texto);
  if (es_funcion(texto)) return fallo(CodigoErrorFormula::FaltaAbrir, posicion_actual(estado));
  return fallo(CodigoErrorFormula::Desconocida, nombre.posicion, texto, sugerir_nombre(texto));
}

// Entered with the index just past the "(". Functions with an arity take full expressions as
// arguments; the three statistic functions take exactly one name or custom reference.
FalloFormula leer_llamada(EstadoFormula& estado, const Lexema& nombre) {
  const std::string& funcion_pedida = texto_de(nombre);
  if (const auto aridad_funcion = aridad(funcion_pedida)) {
    const auto [funcion, minimo, maximo] = *aridad_funcion;
    std::size_t leidos = 0;
    // A separator is consumed only while another argument is allowed. "abs(1;2)" stops at the
    // separator after 1 argument, and "if(1;2)" ends with 2 of the 3 required; both are reported
    // at the function's name.
    while (true) {
      if (auto error = leer_comparacion(estado)) return error;
      ++leidos;
      const Lexema* lexema = actual(estado);
      const bool separador = lexema && lexema->tipo == TipoLexema::Separador;
      if (separador && leidos < maximo) {
        ++estado.actual;
        continue;
      }
      if (separador || leidos < minimo) {
        return fallo(CodigoErrorFormula::Argumentos, nombre.posicion, funcion_pedida);
      }
      break;
    }
    if (auto error = esperar(estado)) return error;
    // The node keeps the number of arguments read, since min and max accept from 2 to 10 and the
    // postfix form does not otherwise show how many operands belong to the call.
    return emitir(estado, LlamadaFormula{funcion, leidos});
  }
  if (funcion_pedida == "cases" || funcion_pedida == "opps" || funcion_pedida == "pct") {
    const Lexema* argumento = actual(estado);
    // A missing token is treated as a ")", so "pct(" and "pct()" take the same error path.
    const TipoLexema tipo = argumento ? argumento->tipo : TipoLexema::Cierra;
    const std::string* texto =
        tipo == TipoLexema::Nombre || tipo == TipoLexema::Propia ? &texto_de(*argumento) : nullptr;
    // A variable or function name here is the wrong kind of argument, as in "pct(bb)". A name that
    // is neither, nor a statistic, gets the next error, with a suggestion drawn from the catalogue
    // alone.
    if (!texto || (tipo == TipoLexema::Nombre && (es_variable(*texto) || es_funcion(*texto)))) {
      return fallo(CodigoErrorFormula::ArgumentoEstadistica, posicion_actual(estado), funcion_pedida);
    }
    if (tipo == TipoLexema::Nombre && !buscar_estadistica(*texto)) {
      return fallo(CodigoErrorFormula::Estadistica, argumento->posicion, *texto, sugerir_estadistica(*texto));
    }
    // The "#" keeps a custom id apart from a catalogue key with the same letters, and
    // compilar_formula later finds the custom ids by it.
    const std::string clave = tipo == TipoLexema::Propia ? "#" + *texto : *texto;
    ++estado.actual;
    if (auto error = esperar(estado)) return error;
    if (funcion_pedida == "pct") return emitir_porcentaje(estado, clave);
    return emitir(estado, VariableFormula{funcion_pedida + ":" + clave});
  }
  // Any other name before "(" ends here, even a variable. Suggestions come from the functions
  // alone: "abz(1)" suggests "abs".
  return fallo(CodigoErrorFormula::Desconocida, nombre.posicion, funcion_pedida,
               sugerir_funcion(funcion_pedida));
}

// The length limit counts code points, so an accented letter weighs the same as a plain one, and
// it is applied before any token is read.
std::variant<FormulaCompilada, ErrorFormula> compilar_formula(std::string_view texto) {
  const std::u32string puntos = puntos_codigo(texto);
  if (puntos.size() > kLargoMaximoFormula) return fallo(CodigoErrorFormula::Larga);
  auto lexemas = leer_lexemas(puntos);
  if (auto* error = std::get_if<ErrorFormula>(&lexemas)) return std::move(*error);

  EstadoFormula estado;
  estado.lexemas = std::get<std::vector<Lexema>>(std::move(lexemas));
  estado.fin = puntos.size();
  if (estado.lexemas.empty()) return fallo(CodigoErrorFormula::Vacia);
  if (auto error = leer_comparacion(estado)) return std::move(*error);
  // A complete expression was read but tokens remain. In "1)" the ")" has no opening partner; in
  // "1 2" the second number, at position 2, is surplus.
  if (const Lexema* sobrante = actual(estado)) {
    return fallo(
        sobrante->tipo == TipoLexema::Cierra ? CodigoErrorFormula::FaltaAbrir : CodigoErrorFormula::Sobra,
        sobrante->posicion);
  }

  FormulaCompilada formula;
  // Collects each variable once, in order of first use. "cases:#ab" and "opps:#ab" are two
  // variables but one custom id, "ab", so the limit below counts distinct statistics, not
  // mentions.
  for (const NodoFormula& nodo : estado.programa) {
    const auto* variable = std::get_if<VariableFormula>(&nodo);
    if (!variable) continue;
    auto& variables = formula.variables;
    if (std::find(variables.begin(), variables.end(), variable->nombre) != variables.end()) continue;
    variables.push_back(variable->nombre);
    if (const auto marca = variable->nombre.find(":#"); marca != std::string::npos) {
      std::string id = variable->nombre.substr(marca + 2);
      if (std::find(formula.propias.begin(), formula.propias.end(), id) == formula.propias.end()) {
        formula.propias.push_back(std::move(id));
      }
    }
  }
  if (formula.propias.size() > kPropiasPorFormula) return fallo(CodigoErrorFormula::DemasiadasPropias);
  // Moved only now, because the loop above still reads the nodes.
  formula.programa = std::move(estado.programa);
  return formula;
}

// On equal distances a variable wins over a function, and a function over a statistic.
std::optional<std::string> sugerir_nombre(std::string_view nombre) {
  return Sugerencia(nombre).probar(kVariables).probar(kFunciones).probar(claves_catalogo()).elegido();
}

std::optional<std::string> sugerir_estadistica(std::string_view nombre) {
  return Sugerencia(nombre).probar(claves_catalogo()).elegido();
}

// Levenshtein distance over code points: insertions, deletions and replacements cost 1 each. From
// "bb" to "bbev" it is 2. Swapped letters also cost 2, so "mni" is too far from "min" to be
// offered it. With one text empty the result is the other's length.
std::size_t distancia_edicion(std::string_view a, std::string_view b) {
  const std::u32string x = puntos_codigo(a);
  const std::u32string y = puntos_codigo(b);
  // One row of the table at a time.
  std::vector<std::size_t> fila(y.size() + 1);
  for (std::size_t j = 0; j <= y.size(); ++j) fila[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    // `diagonal` holds the previous row's value at j - 1, which the single row has already
    // overwritten by the time it is needed.
    std::size_t diagonal = fila[0];
    fila[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t arriba = fila[j];
      fila[j] = std::min({arriba + 1, fila[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = arriba;
    }
  }
  return fila[y.size()];
}

}  // namespace talvex
