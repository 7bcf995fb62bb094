/*
 * Drives the analizar_formulas command through a test application, from argument text to answer
 * text, so argument parsing, the formula compiler and the JSON writer are exercised together.
 * Where the exact shape matters the answer is compared as text, which fixes key order and number
 * format too; where only a formula's place or the list's length matters, it is parsed first. The
 * fixture builds a new application for each test, so no state passes between them.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/backend/comandos/argumentos.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

// Lets the library do the quoting for formulas built at run time; tests of escapes or malformed
// arguments write the raw text themselves.
std::string lista_json(const std::vector<std::string>& formulas) {
  return Json{{"formulas", formulas}}.dump();
}

class AnalizarFormulas : public ::testing::Test {
 protected:
  std::string analizar(const std::string& argumentos) {
    return prueba_.llamar("analizar_formulas", argumentos);
  }
  AppPrueba prueba_{AppPrueba::base_con_esquema()};
};

TEST_F(AnalizarFormulas, ProgramaYErrorEnLaFormaDeLasPaginas) {
  // The percentage is expanded into postfix: cases, 100, *, opps, /, and then the comparison with
  // 20. The misspelt second formula fails at position 0 without disturbing the first.
  EXPECT_EQ(
      analizar(R"({"formulas":["pct(vpip) > 20","hnads"]})"),
      R"([{"programa":[{"t":"var","v":"cases:vpip"},{"t":"num","n":100.0},{"t":"op","o":"*"},{"t":"var","v":"opps:vpip"},{"t":"op","o":"/"},{"t":"num","n":20.0},{"t":"op","o":">"}],"variables":["cases:vpip","opps:vpip"],"propias":[],"error":null},{"programa":[],"variables":[],"propias":[],"error":{"codigo":"desconocida","posicion":0,"detalle":"hnads","sugerencia":"hands"}}])");
  EXPECT_EQ(
      analizar(R"j({"formulas":["max(-hands, [#a1]) \u00f7 1.5", "pct(vpip", "hands \" 2", "1)"]})j"),
      R"([{"programa":[{"t":"var","v":"hands"},{"t":"op","o":"neg"},{"t":"var","v":"cases:#a1"},{"t":"num","n":100.0},{"t":"op","o":"*"},{"t":"var","v":"opps:#a1"},{"t":"op","o":"/"},{"t":"fn","f":"max","n":2},{"t":"num","n":1.5},{"t":"op","o":"/"}],"variables":["hands","cases:#a1","opps:#a1"],"propias":["a1"],"error":null},)"
      R"({"programa":[],"variables":[],"propias":[],"error":{"codigo":"faltaCerrar","posicion":8,"detalle":null,"sugerencia":null}},)"
      R"({"programa":[],"variables":[],"propias":[],"error":{"codigo":"caracter","posicion":6,"detalle":"\"","sugerencia":null}},)"
      R"({"programa":[],"variables":[],"propias":[],"error":{"codigo":"faltaAbrir","posicion":1,"detalle":null,"sugerencia":null}}])");
}

TEST_F(AnalizarFormulas, NumerosEnormesYDemasiadasPropias) {
  // 1 followed by 309 zeros is 1e309, past the largest double (about 1.8e308). The formula still
  // compiles, and the non-finite constant is written as null.
  EXPECT_EQ(analizar(lista_json({"1" + std::string(309, '0')})),
            R"([{"programa":[{"t":"num","n":null}],"variables":[],"propias":[],"error":null}])");
  std::string referencias;
  // Joins [#p0] to [#p30] with "+", so all 31 references are different. The resulting error has no
  // position.
  for (int i = 0; i < 31; ++i) referencias += (i ? "+[#p" : "[#p") + std::to_string(i) + "]";
  EXPECT_EQ(
      analizar(lista_json({referencias})),
      R"([{"programa":[],"variables":[],"propias":[],"error":{"codigo":"demasiadasPropias","posicion":null,"detalle":null,"sugerencia":null}}])");
}

TEST_F(AnalizarFormulas, CadaFormulaEnSuSitio) {
  EXPECT_EQ(analizar(R"({"formulas":[]})"), "[]");
  // Each formula's answer when sent alone is the reference for the mixed batch: the broken one in
  // the middle must neither shift nor alter its neighbours, and the repeated "hands" keeps its own
  // entry.
  const auto una = nlohmann::ordered_json::parse(analizar(lista_json({"hands"})))[0];
  const auto rota = nlohmann::ordered_json::parse(analizar(lista_json({"("})))[0];
  const auto tres = nlohmann::ordered_json::parse(analizar(lista_json({"hands", "(", "hands"})));
  // Stops the test on a wrong size, because the checks below index all three places.
  ASSERT_EQ(tres.size(), 3u);
  EXPECT_EQ(tres[0], una);
  EXPECT_EQ(tres[1], rota);
  EXPECT_EQ(tres[2], una);
}

TEST_F(AnalizarFormulas, MilFormulasComoMucho) {
  const auto mil =
      nlohmann::ordered_json::parse(analizar(lista_json(std::vector<std::string>(1000, "bb / hands"))));
  // Both sides of the limit: 1,000 formulas get 1,000 answers, while one more fails the whole call
  // instead of being cut off.
  EXPECT_EQ(mil.size(), 1000u);
  EXPECT_EQ(analizar(lista_json(std::vector<std::string>(1001, "hands"))), "error: demasiadas formulas");
}

TEST_F(AnalizarFormulas, ArgumentoMalFormado) {
  const std::string malos[] = {R"({})", R"({"formulas":"hands"})", R"({"formulas":["hands",1]})",
                               R"({"formulas":null})", R"({"formulas":[null]})"};
  // Missing field, wrong type, wrong element and null all fail while the arguments are read. Only
  // the prefix is compared, as the detail after it varies with the input.
  for (const auto& argumentos : malos) {
    SCOPED_TRACE(argumentos);
    EXPECT_TRUE(
        analizar(argumentos).starts_with("error: invalid args `formulas` for command `analizar_formulas`: "));
  }
}

}  // namespace
}  // namespace talvex::app
