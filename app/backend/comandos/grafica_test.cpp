/*
 * Checks the grafica and informe_cruzado commands against sample hands imported into a fresh test
 * application. Both tests are tables of argument text and expected start of the answer, and
 * several rows carry more than one mistake to fix which check answers first. For the graph,
 * answers are reduced to hand numbers so that the thinning is easy to read, and one full answer
 * then fixes the fields and their order.
 */
#include "app/backend/comandos/grafica.h"
#include "app/backend/comandos/cruzado.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/informes/prueba_informes.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

using ::testing::StartsWith;

// The points' n of the answer, or its error.
std::string enes(const std::string& respuesta) {
  // An error answer is plain text that would not parse as JSON, so it is passed through unchanged.
  // Searching backwards from 0 matches only at the start.
  if (respuesta.rfind("error", 0) == 0) return respuesta;
  std::string n;
  for (const auto& p : Json::parse(respuesta)) n += std::to_string(p["mano"].get<int>()) + " ";
  return n;
}

TEST(Grafica, PuntosYErroresEnSuOrden) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  prueba::importar_informes(prueba.estado(), "../../../engine/informes/testdata/informe");
  // The date range leaves ten hands, as the row asking for 10 points shows by listing 1 to 10.
  const std::string diez = R"({"jugador":"Heroe","desdeUtc":1709996520,"hastaUtc":1710075899})";
  // The unknown code "zz" gets past the filter conversion and is refused only by the query, so
  // this filter can show that the axis is checked in between.
  const std::string malo = R"({"jugador":"Heroe","estadisticas":[{"codigo":"zz","estado":"hecho"}]})";
  const auto args = [](const std::string& filtro, const std::string& resto) {
    return R"({"filtro":)" + filtro + "," + resto + "}";
  };
  // Three points from ten hands give 4, 8 and 10: a step of 10/3 rounded up, with the last hand
  // kept. Limits 0 and 1 are raised to 2, which gives 5 and 10, but -1 and 2.5 fail earlier
  // because the field is an unsigned integer. With several mistakes, the player is reported before
  // the axis, and the axis before the statistic.
  const std::pair<std::string, std::string> casos[] = {
      {args(diez, R"("maxPuntos":3,"eje":"manos")"), "4 8 10 "},
      {args(diez, R"("maxPuntos":0,"eje":"manos")"), "5 10 "},
      {args(diez, R"("maxPuntos":1,"eje":"manos")"), "5 10 "},
      {args(diez, R"("maxPuntos":10,"eje":"manos")"), "1 2 3 4 5 6 7 8 9 10 "},
      {args(diez, R"("maxPuntos":100000,"eje":"torneos")"), ""},
      {args(R"({"jugador":"Heroe"})", R"("maxPuntos":100000,"eje":"torneos")"), "1 "},
      {args(diez, R"("maxPuntos":-1,"eje":"manos")"), "error: invalid args `maxPuntos`"},
      {args(diez, R"("maxPuntos":2.5,"eje":"manos")"), "error: invalid args `maxPuntos`"},
      {args(R"({"jugador":""})", R"("maxPuntos":3,"eje":"Manos")"), "error: jugador no valido"},
      {args(diez, R"("maxPuntos":3,"eje":"Manos")"), "error: eje de la grafica no valido"},
      {args(diez, R"("maxPuntos":3,"eje":"")"), "error: eje de la grafica no valido"},
      {args(malo, R"("maxPuntos":3,"eje":"mano")"), "error: eje de la grafica no valido"},
      {args(malo, R"("maxPuntos":3,"eje":"manos")"), "error: filtro: estadistica desconocida: zz"},
  };
  for (const auto& [a, respuesta] : casos) {
    SCOPED_TRACE(a);
    EXPECT_THAT(enes(prueba.llamar("grafica", a)), StartsWith(respuesta));
  }
  // Each point is a running total up to its hand, split by showdown: at hand 10, 125 + 20 = 145,
  // and in big blinds 12.5 + 2.0 = 14.5.
  EXPECT_EQ(
      prueba.llamar("grafica", args(diez, R"("maxPuntos":2,"eje":"manos")")),
      R"([{"mano":5,"neto":-5,"conShowdown":0,"sinShowdown":-5,"netoBb":-0.5,"netoEv":-5,"netoEvBb":-0.5,)"
      R"("conShowdownBb":0.0,"sinShowdownBb":-0.5},{"mano":10,"neto":145,"conShowdown":125,)"
      R"("sinShowdown":20,"netoBb":14.5,"netoEv":145,"netoEvBb":14.5,"conShowdownBb":12.5,)"
      R"("sinShowdownBb":2.0}])");
}

TEST(InformeCruzado, RespuestasYErroresEnSuOrden) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  prueba::importar_informes(prueba.estado(), "../../../engine/informes/testdata/informe");
  // A missing argument fails first, then the player, then the grouping, then the statistic: the
  // row with all three values wrong answers only about the player. Names are case-sensitive, so
  // "Stack" and "VPIP" are unknown.
  const std::pair<std::string, std::string> casos[] = {
      {R"({"filtro":{"jugador":"Heroe"},"a":"total","b":"stack","codigo":"vpip"})", "[]"},
      {R"({"filtro":{"jugador":"Heroe"},"a":"total","b":"stack","codigo":"VPIP"})",
       "error: filtro: estadistica desconocida: VPIP"},
      {R"({"filtro":{"jugador":"Heroe"},"a":"posicion","b":"Stack","codigo":"VPIP"})",
       "error: agrupacion desconocida"},
      {R"({"filtro":{"jugador":""},"a":"posicion","b":"Stack","codigo":"VPIP"})", "error: jugador no valido"},
      {R"({"filtro":{"jugador":"Heroe"},"a":"posicion","b":"stack"})", "error: invalid args `codigo`"},
      {R"({"filtro":{"jugador":"Heroe","posiciones":["CO"]},"a":"posicion","b":"jugadores","codigo":"3bet"})",
       R"([{"a":"CO","b":"9","manos":1,"beneficio":null}])"},
  };
  for (const auto& [a, respuesta] : casos) {
    SCOPED_TRACE(a);
    EXPECT_THAT(prueba.llamar("informe_cruzado", a), StartsWith(respuesta));
  }
}

}  // namespace
}  // namespace talvex::app
