/*
 * Sends lists of goal requests to the command and checks the values, their order and the errors.
 * The request under test mostly sits between two valid ones, so a success must keep its place in
 * the list and a failure must replace the whole answer.
 */
#include "app/backend/comandos/objetivos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/informes/prueba_informes.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

using ::testing::StartsWith;

// Builds texts of an exact length in characters; zero or a negative count gives an empty text.
std::string veces(const std::string& s, int n) {
  std::string t;
  for (int i = 0; i < n; ++i) t += s;
  return t;
}

TEST(ProgresoObjetivos, ValidaTodoAntesDeCalcularYRespondeEnOrden) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  prueba::importar_informes(prueba.estado(), "../../../engine/informes/testdata/informe");
  const std::string manos = R"({"metrica":"manos","desdeUtc":0,"hastaUtc":2000000000,"huecoSesion":60})";
  // The array spelling of a request, with values in schema order: metric, start, end, game type,
  // gap, conditions, statistic. The null leaves the statistic out.
  const std::string lista = R"(["manos",0,2000000000,"cash",60,{"jugador":"","posiciones":["BTN"]},null])";
  // With the array request in the middle the reply is [12.0,2.0,12.0]; swapped or missing values
  // would show.
  const auto con = [&](const std::string& segunda) {
    return R"({"peticiones":[)" + manos + "," + segunda + "," + manos + "]}";
  };
  const auto con_clave = [](const std::string& resto) {
    return R"({"metrica":"manos","desdeUtc":0,"hastaUtc":10,"huecoSesion":60,)" + resto + "}";
  };
  // Several cases hold two faults to fix the order of the checks. "Manos" with an empty period
  // answers for the metric, and position "xx" with a statistic of 41 characters answers for the
  // position.
  const std::pair<std::string, std::string> casos[] = {
      {R"({"peticiones":[]})", "[]"},
      {con(lista), "[12.0,2.0,12.0]"},
      {con(R"({"metrica":"estadistica","desdeUtc":0,"hastaUtc":2000000000,"huecoSesion":60,"estadistica":"vpip"})"),
       "[12.0,"},
      {con(con_clave(R"("otra":1)")), "error: invalid args `peticiones`"},
      {con(R"({"metrica":"manos","desdeUtc":0.5,"hastaUtc":10,"huecoSesion":60})"),
       "error: invalid args `peticiones`"},
      {con(R"({"metrica":"Manos","desdeUtc":10,"hastaUtc":10,"huecoSesion":60})"),
       "error: medida desconocida"},
      {con(R"({"metrica":"bb100Ev","desdeUtc":0,"hastaUtc":10,"huecoSesion":60})"),
       "error: medida desconocida"},
      {con(R"({"metrica":"manos","desdeUtc":10,"hastaUtc":10,"huecoSesion":60,"tipoJuego":"x"})"),
       "error: periodo no valido"},
      {con(R"({"metrica":"manos","desdeUtc":0,"hastaUtc":10,"huecoSesion":59})"), "error: periodo no valido"},
      {con(R"({"metrica":"manos","desdeUtc":0,"hastaUtc":10,"huecoSesion":86401})"),
       "error: periodo no valido"},
      {con(R"({"metrica":"manos","desdeUtc":0,"hastaUtc":10,"huecoSesion":86400,"tipoJuego":"Cash"})"),
       "error: modo no valido"},
      {con(con_clave(R"("tipoJuego":"","condiciones":{"jugador":"","posiciones":["xx"]})")),
       "error: modo no valido"},
      {con(con_clave(R"("condiciones":{"jugador":"","posiciones":["xx"]},"estadistica":")" + veces("x", 41) +
                     "\"")),
       "error: posicion desconocida: xx"},
      {con(con_clave(R"("estadistica":")" + veces("é", 41) + "\"")), "error: estadistica no valida"},
      {con(con_clave(R"("estadistica":")" + veces("é", 40) + "\"")), "[12.0,0.0,12.0]"},
      {con(R"({"metrica":"estadistica","desdeUtc":0,"hastaUtc":10,"huecoSesion":60,"estadistica":"VPIP"})"),
       "error: filtro: estadistica desconocida: VPIP"},
  };
  for (const auto& [args, respuesta] : casos) {
    SCOPED_TRACE(args);
    // Compared by prefix, since some replies go on with text or values that the case does not fix.
    EXPECT_THAT(prueba.llamar("progreso_objetivos", args), StartsWith(respuesta));
  }
  std::string cuatrocientas = R"({"peticiones":[)" + manos;
  // Starts at 1 because the text already holds one request, which makes 400 in all. The list stays
  // open so that the same text can be closed as it is or given one more.
  for (int i = 1; i < 400; ++i) cuatrocientas += "," + manos;
  EXPECT_THAT(prueba.llamar("progreso_objetivos", cuatrocientas + "]}"), StartsWith("[12.0,12.0,"));
  EXPECT_EQ(prueba.llamar("progreso_objetivos", cuatrocientas + "," + manos + "]}"),
            "error: demasiadas peticiones");
}

}  // namespace
}  // namespace talvex::app
