/*
 * Checks the formula compiler from formula text to postfix program, then its token reader and its
 * name suggestions on their own. Most compiler cases go through two helpers: compilada expects a
 * program and error_de expects a fault, and each records a test failure when it gets the other.
 * en_linea flattens a program to one line, so the tables can hold expected programs as plain
 * strings. Faults are compared as whole ErrorFormula values, with position, detail and suggestion
 * included. The limit tests sit on both sides of each bound, so a change to a constant in the
 * header shows up here.
 */
#include "engine/informes/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace talvex {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in talvex itself,
// beside ErrorFormula, and not in the unnamed namespace below. Absent fields print as "-": a
// missing value at position 7 reads "faltaValor @7 - -".
void PrintTo(const ErrorFormula& e, std::ostream* os) {
  *os << texto_codigo(e.codigo) << " @" << (e.posicion ? std::to_string(*e.posicion) : "-") << " "
      << e.detalle.value_or("-") << " " << e.sugerencia.value_or("-");
}

namespace {

using Codigo = CodigoErrorFormula;

// An omitted argument is an expectation too: the comparison covers the four fields, so
// error(Codigo::Compleja) matches only a fault that carries no position, detail or suggestion.
ErrorFormula error(Codigo codigo, std::optional<std::size_t> posicion = std::nullopt,
                   std::optional<std::string> detalle = std::nullopt,
                   std::optional<std::string> sugerencia = std::nullopt) {
  return {codigo, posicion, std::move(detalle), std::move(sugerencia)};
}

// The program as one line: numbers, variable names, operator texts and calls as "max/2".
std::string en_linea(const std::vector<NodoFormula>& programa) {
  // The stream's default format drops needless decimals, so the literal 3 prints as "3" and 1,5 as
  // "1.5", which is how the tables spell them.
  std::ostringstream linea;
  for (const NodoFormula& nodo : programa) {
    if (!linea.str().empty()) linea << ' ';
    if (const auto* numero = std::get_if<NumeroFormula>(&nodo)) {
      linea << numero->valor;
    } else if (const auto* variable = std::get_if<VariableFormula>(&nodo)) {
      linea << variable->nombre;
    } else if (const auto* operador = std::get_if<Operador>(&nodo)) {
      linea << texto_operador(*operador);
    } else {
      // A call is the one alternative left after the three tests above; a fifth kind of node would
      // make this std::get throw until it had a branch of its own.
      const auto& llamada = std::get<LlamadaFormula>(nodo);
      linea << nombre_funcion(llamada.funcion) << '/' << llamada.argumentos;
    }
  }
  return linea.str();
}

// A formula that does not compile is recorded as a non-fatal failure and gives an empty program,
// so a table goes on with its next case. A caller that indexes the program must check its size
// first.
FormulaCompilada compilada(std::string_view formula) {
  auto resultado = compilar_formula(formula);
  if (const auto* error = std::get_if<ErrorFormula>(&resultado)) {
    ADD_FAILURE() << formula << " fails with " << texto_codigo(error->codigo);
    return {};
  }
  return std::get<FormulaCompilada>(std::move(resultado));
}

ErrorFormula error_de(std::string_view formula) {
  auto resultado = compilar_formula(formula);
  if (!std::holds_alternative<ErrorFormula>(resultado)) {
    ADD_FAILURE() << formula << " compiles to " << en_linea(std::get<FormulaCompilada>(resultado).programa);
    return error(Codigo::Vacia, SIZE_MAX);
  }
  return std::get<ErrorFormula>(resultado);
}

// The joiner goes before each piece except the first: repetir("1", 3, "+") gives "1+1+1".
std::string repetir(std::string_view pieza, int veces, std::string_view union_ = "") {
  std::string texto;
  for (int i = 0; i < veces; ++i) texto += std::string(i ? union_ : "") + std::string(pieza);
  return texto;
}

const std::string kPctVpip = "cases:vpip 100 * opps:vpip /";

// Operands come before their operator, so "1 + 2 * 3 - 4 / 2" must give "1 2 3 * + 4 2 / -". The
// comma rows matter most: directly between digits it is a decimal mark, so "abs(1,2)" has the
// single argument 1.2, while in "max(1, 2)" the space makes it a separator. A unary minus adds a
// neg instruction and a unary plus adds nothing.
TEST(CompilarFormula, Programas) {
  const struct {
    std::string formula;
    std::string programa;
  } casos[] = {
      {"pct(vpip)", kPctVpip},
      {"vpip", kPctVpip},
      {"VPIP", kPctVpip},
      {"Pct( vpip )", kPctVpip},
      {"\u00a0vpip\u3000\u2028", kPctVpip},
      {"cases(3bet)/opps(3bet)", "cases:3bet opps:3bet /"},
      {"4bet3_ip", "cases:4bet3_ip 100 * opps:4bet3_ip /"},
      {"[#agresion] > 20", "cases:#agresion 100 * opps:#agresion / 20 >"},
      {"[ #agresion\t] > 20", "cases:#agresion 100 * opps:#agresion / 20 >"},
      {"pct([#a1])", "cases:#a1 100 * opps:#a1 /"},
      {"hands - -3", "hands 3 neg -"},
      {"-hands*2", "hands neg 2 *"},
      {"--hands", "hands neg neg"},
      {"+ +hands", "hands"},
      {"1,5 * 2", "1.5 2 *"},
      {"max(1, 2)", "1 2 max/2"},
      {"MIN(1;2 ,3)", "1 2 3 min/3"},
      {".5", "0.5"},
      {"abs(1,2)", "1.2 abs/1"},
      {"abs(-won)", "won neg abs/1"},
      {"if(hands > 100, bb / hands, 0)", "hands 100 > bb hands / 0 if/3"},
      {"1 + 2 * 3 - 4 / 2", "1 2 3 * + 4 2 / -"},
      {"1 - 2 - 3", "1 2 - 3 -"},
      {"1 + 2 <= 3", "1 2 + 3 <="},
      {"2 \u00d7 3", "2 3 *"},
      {"6 \u00f7 3", "6 3 /"},
      {"5 \u2212 1", "5 1 -"},
      {"won != sd", "won sd <>"},
      {"won <> sd", "won sd <>"},
      {"won == sd", "won sd ="},
      {"won = sd", "won sd ="},
      {"won >= sd", "won sd >="},
      {"won<sd", "won sd <"},
      {"(won_sd)", "won_sd"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.formula);
    EXPECT_EQ(en_linea(compilada(caso.formula).programa), caso.programa);
  }
}

TEST(CompilarFormula, VariablesYPropiasEnOrdenDeAparicion) {
  const FormulaCompilada vpip = compilada("pct(vpip)");
  EXPECT_EQ(vpip.variables, (std::vector<std::string>{"cases:vpip", "opps:vpip"}));
  EXPECT_TRUE(vpip.propias.empty());

  // [#b] stands for a percentage and so brings both cases:#b and opps:#b, while cases([#a]) brings
  // just its own counter. The second [#b] and the second hands add nothing, and 3bet is a
  // catalogue key, so it is missing from propias.
  const FormulaCompilada mezcla = compilada("hands + [#b] - cases([#a]) * [#b] / hands + opps(3bet)");
  EXPECT_EQ(mezcla.variables,
            (std::vector<std::string>{"hands", "cases:#b", "opps:#b", "cases:#a", "opps:3bet"}));
  EXPECT_EQ(mezcla.propias, (std::vector<std::string>{"b", "a"}));
}

// Positions point at the token at fault, or at the formula's length when something is missing at
// its end: "hands +" fails at 7. Wrong argument counts point at the function's name instead, so "2
// + min(1 2)" fails at 4. "max(1,2)" is among them because it holds one argument, 1.2. Comparisons
// do not chain: the second "<" is left over at top level, but inside parentheses it stands where
// the ")" was due.
TEST(CompilarFormula, Errores) {
  const struct {
    std::string formula;
    ErrorFormula esperado;
  } casos[] = {
      {"", error(Codigo::Vacia)},
      {" \t\u3000 ", error(Codigo::Vacia)},
      {"max(1,2)", error(Codigo::Argumentos, 0, "max")},
      {"max(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)", error(Codigo::Argumentos, 0, "max")},
      {"if(1,2)", error(Codigo::Argumentos, 0, "if")},
      {"if(1, 2)", error(Codigo::Argumentos, 0, "if")},
      {"abs(1, 2)", error(Codigo::Argumentos, 0, "abs")},
      {"2 + min(1 2)", error(Codigo::Argumentos, 4, "min")},
      {"min()", error(Codigo::FaltaValor, 4)},
      {"5.", error(Codigo::Numero, 0)},
      {"1.5.2", error(Codigo::Numero, 0)},
      {"1.5e3", error(Codigo::Numero, 0)},
      {"2 + 1,5_", error(Codigo::Numero, 4)},
      {"1e3", error(Codigo::Desconocida, 0, "1e3")},
      {"1.5,2", error(Codigo::Sobra, 3)},  // a "," after a decimal point separates
      {"(hands", error(Codigo::FaltaCerrar, 6)},
      {"hands)", error(Codigo::FaltaAbrir, 5)},
      {"hands +", error(Codigo::FaltaValor, 7)},
      {"hands + * 2", error(Codigo::FaltaValor, 8)},
      {"hands + )", error(Codigo::FaltaValor, 8)},
      {"hands 2", error(Codigo::Sobra, 6)},
      {"hands < 1 < 2", error(Codigo::Sobra, 10)},
      {"(hands < 1 < 2)", error(Codigo::FaltaCerrar, 11)},
      {"if", error(Codigo::FaltaAbrir, 2)},
      {"pct + 1", error(Codigo::FaltaAbrir, 4)},
      {"pct(hands)", error(Codigo::ArgumentoEstadistica, 4, "pct")},
      {"opps(max)", error(Codigo::ArgumentoEstadistica, 5, "opps")},
      {"pct()", error(Codigo::ArgumentoEstadistica, 4, "pct")},
      {"pct(1)", error(Codigo::ArgumentoEstadistica, 4, "pct")},
      {"cases(", error(Codigo::ArgumentoEstadistica, 6, "cases")},
      {"pct(vpipp)", error(Codigo::Estadistica, 4, "vpipp", "vpip")},
      {"pct(vpip", error(Codigo::FaltaCerrar, 8)},
      {"pct(vpip pfr)", error(Codigo::FaltaCerrar, 9)},
      {"hnads", error(Codigo::Desconocida, 0, "hnads", "hands")},
      {"vpi", error(Codigo::Desconocida, 0, "vpi", "vpip")},
      {"HNADS", error(Codigo::Desconocida, 0, "hnads", "hands")},
      {"mn(1,2)", error(Codigo::Desconocida, 0, "mn", "min")},
      {"hands(1)", error(Codigo::Desconocida, 0, "hands")},
      {"zzzz", error(Codigo::Desconocida, 0, "zzzz")},
      {"#", error(Codigo::Caracter, 0, "#")},
      {"hands ! 2", error(Codigo::Caracter, 6, "!")},
      {"hands.", error(Codigo::Caracter, 5, ".")},
      {"a\u00f1o", error(Codigo::Caracter, 1, "\u00f1")},
      {"\u0661", error(Codigo::Caracter, 0, "\u0661")},  // an Arabic-Indic digit
      {"\u00d7 \u00d7 hands", error(Codigo::FaltaValor, 0)},
      {"2 \u00d7 \u00d7 3", error(Codigo::FaltaValor, 4)},  // code points, not bytes
      {"\u00a0\u00a0(hands", error(Codigo::FaltaCerrar, 8)},
      {"[#Agresion]", error(Codigo::Propia, 0)},
      {"1 + [#agresion", error(Codigo::Propia, 4)},
      {"[#]", error(Codigo::Propia, 0)},
      {"[agresion]", error(Codigo::Propia, 0)},
      {"[# a]", error(Codigo::Propia, 0)},
      {"[#abcdefghijklmnopqrstu]", error(Codigo::Propia, 0)},
      {"[#a_b]", error(Codigo::Propia, 0)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.formula);
    EXPECT_EQ(error_de(caso.formula), caso.esperado);
  }
  // Twenty characters are the longest id allowed; the 21-letter one in the table above is refused.
  EXPECT_EQ(compilada("[#abcdefghijklmnopqrst]").propias, std::vector<std::string>{"abcdefghijklmnopqrst"});
}

TEST(CompilarFormula, Limites) {
  // Length is judged before content: 501 blanks are too long, not empty.
  EXPECT_EQ(error_de(std::string(501, ' ')), error(Codigo::Larga));
  EXPECT_EQ(error_de(repetir("\u00d7", 501)), error(Codigo::Larga));
  EXPECT_EQ(en_linea(compilada("hands" + std::string(495, ' ')).programa), "hands");
  // 495 no-break spaces take two bytes each in UTF-8, so this text has 995 bytes but exactly 500
  // code points and must pass.
  EXPECT_EQ(en_linea(compilada(repetir("\u00a0", 495) + "hands").programa), "hands");

  // A sum of n ones takes n numbers and n - 1 additions: 200 give 399 instructions, 201 give 401
  // and pass the limit of 400.
  EXPECT_EQ(compilada(repetir("1", 200, "+")).programa.size(), 399u);
  EXPECT_EQ(error_de(repetir("1", 201, "+")), error(Codigo::Compleja));
  // Each of the five instructions of a percentage sequence counts.
  EXPECT_EQ(compilada(repetir("1+", 197) + "vpip").programa.size(), 399u);
  // 198 ones, the five instructions of vpip and 198 additions make 401.
  EXPECT_EQ(error_de(repetir("1+", 198) + "vpip"), error(Codigo::Compleja));

  EXPECT_EQ(en_linea(compilada(repetir("(", 19) + "1" + repetir(")", 19)).programa), "1");
  // The fault points at the token that would sit on the level too many: the "1" at index 20, after
  // twenty parentheses.
  EXPECT_EQ(error_de(repetir("(", 20) + "1" + repetir(")", 20)), error(Codigo::Profunda, 20));
  EXPECT_EQ(compilada(repetir("-", 19) + "1").programa.size(), 20u);
  EXPECT_EQ(error_de(repetir("-", 20) + "1"), error(Codigo::Profunda, 20));
  // Nothing follows the signs here, yet the depth fault is reported rather than the missing value.
  EXPECT_EQ(error_de(repetir("-", 20)), error(Codigo::Profunda, 20));
  // Each argument of a function opens a level as well.
  EXPECT_EQ(compilada(repetir("abs(", 19) + "1" + repetir(")", 19)).programa.size(), 20u);
  // Twenty times the four characters of "abs(" put the "1" at position 80.
  EXPECT_EQ(error_de(repetir("abs(", 20) + "1" + repetir(")", 20)), error(Codigo::Profunda, 80));

  std::vector<std::string> referencias;
  for (int i = 0; i < 31; ++i) referencias.push_back("[#p" + std::to_string(i) + "]");
  std::string treinta;
  for (int i = 0; i < 30; ++i) treinta += (i ? "+" : "") + referencias[i];
  // The limit counts distinct ids, so a 31st reference that repeats the first one still compiles.
  EXPECT_EQ(compilada(treinta + "+" + referencias[0]).propias.size(), 30u);
  // 31 percentages and 30 additions make 185 instructions, well under 400, so it is the limit on
  // ids that stops this formula.
  EXPECT_EQ(error_de(treinta + "+" + referencias[30]), error(Codigo::DemasiadasPropias));
}

TEST(CompilarFormula, NumerosFueraDeRango) {
  // One followed by 309 zeros is 1e309, beyond the largest double (about 1.8e308). It must compile
  // to infinity and not be reported as a bad number.
  const auto programa = compilada("1" + std::string(309, '0')).programa;
  ASSERT_EQ(programa.size(), 1u);
  EXPECT_EQ(std::get<NumeroFormula>(programa[0]).valor, std::numeric_limits<double>::infinity());
  // 1e-401 is below the smallest positive double, so it becomes zero, again without a fault.
  const auto diminuto = compilada("0." + std::string(400, '0') + "1").programa;
  ASSERT_EQ(diminuto.size(), 1u);
  EXPECT_EQ(std::get<NumeroFormula>(diminuto[0]).valor, 0.0);
}

// The text mixes the uses of the comma: "1,5" is one number, while the comma of "1, 5" is a token
// at position 6. The first sign takes two bytes in UTF-8 but one position, and "[#x]" is a single
// token placed at its bracket.
TEST(LeerLexemas, PosicionesEnPuntosDeCodigoYComasDecimales) {
  auto lexemas = leer_lexemas(U"\u00d71,5;1, 5 [#x]>=");
  ASSERT_TRUE(std::holds_alternative<std::vector<Lexema>>(lexemas));
  const auto& lista = std::get<std::vector<Lexema>>(lexemas);
  const struct {
    std::size_t posicion;
    TipoLexema tipo;
  } esperados[] = {
      {0, TipoLexema::Operador}, {1, TipoLexema::Numero},    {4, TipoLexema::Separador},
      {5, TipoLexema::Numero},   {6, TipoLexema::Separador}, {8, TipoLexema::Numero},
      {10, TipoLexema::Propia},  {14, TipoLexema::Operador},
  };
  // A fatal check, because the loop and the lines after it index the list.
  ASSERT_EQ(lista.size(), std::size(esperados));
  for (std::size_t i = 0; i < lista.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lista[i].posicion, esperados[i].posicion);
    EXPECT_EQ(lista[i].tipo, esperados[i].tipo);
  }
  EXPECT_EQ(std::get<double>(lista[1].carga), 1.5);
  EXPECT_EQ(std::get<double>(lista[5].carga), 5);
  EXPECT_EQ(std::get<std::string>(lista[6].carga), "x");
  EXPECT_EQ(std::get<Operador>(lista[7].carga), Operador::MayorIgual);
}

TEST(Sugerencias, DistanciaYOrdenDeCandidatos) {
  EXPECT_EQ(distancia_edicion("", ""), 0u);
  EXPECT_EQ(distancia_edicion("abc", ""), 3u);
  EXPECT_EQ(distancia_edicion("kitten", "sitting"), 3u);
  EXPECT_EQ(distancia_edicion("flaw", "lawn"), 2u);
  // Over bytes this distance would be 2, one substitution and one deletion.
  EXPECT_EQ(distancia_edicion("\u00f1u", "nu"), 1u);  // one code point, two bytes

  // Within 1 below four characters, 2 from four on; on equal distance the first candidate wins.
  EXPECT_EQ(sugerir_nombre("bbe"), "bb");
  EXPECT_EQ(sugerir_nombre("bx"), "bb");
  EXPECT_EQ(sugerir_nombre("xyz"), std::nullopt);
  EXPECT_EQ(sugerir_nombre("cahses"), "cases");
  EXPECT_EQ(sugerir_nombre("pfrr"), "pfr");
  // "hands" is a variable and not a catalogue key, so this search must not offer it, although
  // sugerir_nombre would.
  EXPECT_EQ(sugerir_estadistica("hnads"), std::nullopt);
  EXPECT_EQ(sugerir_estadistica("3bt"), "3bet");
  EXPECT_EQ(sugerir_estadistica("cbet_x"), "cbet_f");
}

}  // namespace
}  // namespace talvex
