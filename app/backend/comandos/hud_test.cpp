/*
 * Checks the estadisticas_hud command on sample hands imported before each test. One test covers
 * the two ways to send the filter and the optional arguments; the other is a table of refusals and
 * edge values, ordered roughly as the command meets them: argument parsing, its own checks, then
 * the query. Rows with two mistakes show which one is answered.
 */
#include "app/backend/comandos/hud.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/informes/prueba_informes.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class EstadisticasHud : public ::testing::Test {
 protected:
  EstadisticasHud() {
    // The application already exists here although it is declared further down, since members are
    // initialised before the constructor's body runs.
    prueba::importar_informes(prueba_.estado(), "../../../engine/informes/testdata/informe");
  }

  std::string hud(const std::string& args) { return prueba_.llamar("estadisticas_hud", args); }

  AppPrueba prueba_{AppPrueba::base_con_esquema()};
};

// Repeats a whole string because "é" takes two bytes in UTF-8 and cannot be repeated as a single
// char.
std::string repetir(const std::string& s, int n) {
  std::string t;
  for (int i = 0; i < n; ++i) t += s;
  return t;
}

TEST_F(EstadisticasHud, FiltroComoObjetoOComoListaYLasClavesEnSuOrden) {
  // With only the last hand counted, [0,1] reads as no vpip in one opportunity.
  const std::string objeto =
      hud(R"({"jugadores":["Heroe"],"codigos":["vpip"],"modo":"cash","filtro":{"ultimas":1}})");
  EXPECT_EQ(objeto,
            R"([{"jugador":"Heroe","manos":1,"netoBb":0.0,"agresivasPost":0,"callsPost":0,"netoSd":0.0,)"
            R"("netoNosd":0.0,"contadores":[[0,1]],"contraHeroe":[[0,0]]}])");
  // In the list form position gives the meaning: two nulls skip jugadoresMesa and desdeUtc, so the
  // 1 lands on ultimas.
  EXPECT_EQ(hud(R"({"jugadores":["Heroe"],"codigos":["vpip"],"modo":"cash","filtro":[null,null,1]})"),
            objeto);
  EXPECT_EQ(hud(R"({"jugadores":["Heroe"],"codigos":["vpip"],"modo":"cash","filtro":{"ultimas":0}})"),
            hud(R"({"jugadores":["Heroe"],"codigos":["vpip"],"modo":"cash"})"));
  EXPECT_EQ(hud(R"({"jugadores":[],"codigos":[]})"), "[]");
}

TEST_F(EstadisticasHud, RespuestasDeError) {
  const std::string nombre100 = repetir("é", 100);
  const std::string codigo41 = repetir("x", 41);
  // Parsing refuses values one past their type, 4294967296 for 32 bits and 256 for 8 bits, and a
  // sixth value in the filter list. A name of 100 "é" is accepted though it takes 200 bytes, and
  // one of 101 is not. The limit of 40 applies to a code's length, not to how many are sent: 41
  // codes pass, and with no players even unknown ones go unreported.
  const std::pair<std::string, std::string> casos[] = {
      {R"({"codigos":[]})", "error: invalid args `jugadores`"},
      {R"({"jugadores":[],"codigos":[],"filtro":{"otra":1}})", "error: invalid args `filtro`"},
      {R"({"jugadores":[],"codigos":[],"filtro":{"desdeUtc":1.5}})", "error: invalid args `filtro`"},
      {R"({"jugadores":[],"codigos":[],"filtro":{"ultimas":4294967296}})", "error: invalid args `filtro`"},
      {R"({"jugadores":[],"codigos":[],"filtro":{"jugadoresMesa":[256]}})", "error: invalid args `filtro`"},
      {R"({"jugadores":[],"codigos":[],"filtro":[null,null,null,null,null,null]})",
       "error: invalid args `filtro`"},
      {R"({"jugadores":[],"codigos":[],"modo":"Cash","filtro":{"jugadoresMesa":[2,2,2,2,2,2,2,2,2,2,2]}})",
       "error: modo no valido"},
      {R"({"jugadores":[")" + repetir("é", 101) +
           R"("],"codigos":[],"filtro":{"jugadoresMesa":[2,2,2,2,2,2,2,2,2,2,2]}})",
       "error: filtro del hud no valido"},
      {R"({"jugadores":[")" + repetir("é", 101) + R"("],"codigos":[]})", "error: peticion no valida"},
      {R"({"jugadores":[],"codigos":[")" + codigo41 + R"("]})", "error: peticion no valida"},
      {R"({"jugadores":[")" + nombre100 + R"("],"codigos":[]})", "[]"},
      {R"({"jugadores":[],"codigos":[)" + repetir(R"("nada",)", 40) + R"("nada"]})", "[]"},
      {R"({"jugadores":["Heroe"],"codigos":[],"filtro":{"jugadoresMesa":[1]}})",
       "error: filtro: busqueda de jugadores no valida"},
      {R"({"jugadores":["Heroe"],"codigos":[],"filtro":{"stackMin":-1}})",
       "error: filtro: busqueda de jugadores no valida"},
      {R"({"jugadores":["Heroe"],"codigos":["vpip","3BET"]})",
       "error: filtro: estadistica desconocida: 3BET"},
  };
  for (const auto& [args, respuesta] : casos) {
    SCOPED_TRACE(args);
    EXPECT_THAT(hud(args), StartsWith(respuesta));
  }
  // Negative zero is not below zero, so it is accepted as a minimum stack where -1 is refused, and
  // 13 hands are counted.
  EXPECT_THAT(hud(R"({"jugadores":["Heroe"],"codigos":[],"filtro":{"stackMin":-0.0}})"),
              HasSubstr(R"("manos":13,)"));
  // Kept as the last step, because from here on the application answers that the database is not
  // available.
  prueba_.envenenar_conexion();
  EXPECT_EQ(hud(R"({"jugadores":["Heroe"],"codigos":[]})"), "error: la base de datos no esta disponible");
}

}  // namespace
}  // namespace talvex::app
