/*
 * Calls the three mix commands by name with JSON text and compares the start of each reply, first
 * over the imported report data and then with a poisoned connection. Many cases carry more than
 * one fault, so the expected error also fixes the order in which the commands check their
 * arguments.
 */
#include "app/backend/comandos/mezclas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/informes/prueba_informes.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

using ::testing::StartsWith;

TEST(Mezclas, RespuestasYErroresEnSuOrden) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  prueba::importar_informes(prueba.estado(), "../../../engine/informes/testdata/informe");
  const std::string heroe = R"({"jugador":"Heroe"})";
  // Well formed as JSON, but its statistic code "zz" is unknown, so it fails on conversion and not
  // on reading.
  const std::string malo = R"({"jugador":"Heroe","estadisticas":[{"codigo":"zz","estado":"hecho"}]})";
  const std::string sin_jugador = R"({"jugador":""})";
  // The last parameter is spliced in as raw JSON members, so it must hold at least one or the
  // object ends in a stray comma.
  const auto filtros = [](const std::string& o, const std::string& h, const std::string& resto) {
    return R"({"oportunidad":)" + o + R"(,"hecho":)" + h + "," + resto + "}";
  };
  // The limits are tried from both sides: street 3 with decision 20 passes, while street 4 or
  // decision 21 is refused. Decision 256 does not fit the 8-bit field and street -1 does not fit
  // an unsigned one, so those two fail earlier, as invalid arguments.
  const std::tuple<const char*, std::string, std::string> casos[] = {
      {"mezcla_acciones", R"({"filtro":{"jugador":"Heroe"},"codigo":"cbet_f"})",
       R"([{"mano":"AKo","accion":"B","veces":1}])"},
      {"mezcla_tamanos", R"({"filtro":{"jugador":"Heroe"},"codigo":"cbet_f"})",
       R"([{"mano":"AKo","accion":"B","tamano":60.0,"veces":1}])"},
      {"mezcla_tamanos", R"({"filtro":{"jugador":"Nadie"},"codigo":"3bet"})", "[]"},
      {"mezcla_tamanos", R"({"filtro":{"jugador":"Heroe"},"codigo":"vpip"})",
       "error: filtro: estadistica desconocida: vpip"},
      {"mezcla_acciones", R"({"filtro":)" + malo + R"(,"codigo":"yy"})",
       "error: filtro: estadistica desconocida: zz"},
      {"mezcla_acciones", R"({"filtro":{"jugador":""},"codigo":"yy"})", "error: jugador no valido"},
      {"mezcla_acciones", R"({"filtro":{"jugador":"Heroe"}})", "error: invalid args `codigo`"},
      {"mezcla_tamanos_filtros", filtros(malo, malo, R"("calle":4)"), "error: calle o decision no valida"},
      {"mezcla_tamanos_filtros", filtros(sin_jugador, heroe, R"("calle":0,"decision":21)"),
       "error: calle o decision no valida"},
      {"mezcla_tamanos_filtros", filtros(heroe, heroe, R"("calle":0,"decision":256)"),
       "error: invalid args `decision`"},
      {"mezcla_tamanos_filtros", filtros(heroe, heroe, R"("calle":-1)"), "error: invalid args `calle`"},
      {"mezcla_tamanos_filtros", filtros(heroe, sin_jugador, R"("calle":3,"decision":20)"),
       "error: jugador no valido"},
      {"mezcla_tamanos_filtros", filtros(heroe, malo, R"("calle":3,"decision":20)"),
       "error: filtro: estadistica desconocida: zz"},
      {"mezcla_tamanos_filtros", filtros(R"({"jugador":"Nadie"})", heroe, R"("calle":3,"decision":20)"),
       "[]"},
      {"mezcla_tamanos_filtros", filtros(R"({"jugador":"Heroe","manos169":["AKo"]})", heroe, R"("calle":1)"),
       R"([{"mano":"AKo","accion":"B","tamano":60.0,"veces":1},{"mano":"AKo","accion":"N","tamano":null,"veces":1}])"},
      {"mezcla_tamanos_filtros",
       filtros(R"({"jugador":"Heroe","manos169":["AKo"]})", heroe, R"("calle":1,"decision":null)"),
       R"([{"mano":"AKo","accion":"B","tamano":60.0,"veces":1},{"mano":"AKo","accion":"N","tamano":null,"veces":1}])"},
  };
  for (const auto& [comando, args, respuesta] : casos) {
    SCOPED_TRACE(std::string(comando) + " " + args);
    // A prefix is enough because the invalid argument errors go on after the name of the field.
    EXPECT_THAT(prueba.llamar(comando, args), StartsWith(respuesta));
  }
  // The same unknown code that gave a statistic error above now gives the database error, which
  // shows that the connection is obtained before the code is looked up.
  prueba.envenenar_conexion();
  EXPECT_EQ(prueba.llamar("mezcla_tamanos", R"({"filtro":{"jugador":"Heroe"},"codigo":"vpip"})"),
            "error: la base de datos no esta disponible");
}

}  // namespace
}  // namespace talvex::app
