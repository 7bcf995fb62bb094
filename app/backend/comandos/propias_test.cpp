/*
 * Covers the JSON writer of the custom statistics rows and the two commands that use it. The
 * writer is tested alone on rows built by hand, while the commands go through a fixture that
 * imports the report data and sends each request by name as JSON text, so reading the arguments is
 * tested too. Counts are checked against fixed values or against SQL run on the same tables. Tests
 * that poison the connection do so last, because later calls on that fixture can only get the
 * database error.
 */
#include "app/backend/comandos/propias.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/informes/prueba_informes.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

TEST(SerializarFilasPropias, ClavesEnSuOrden) {
  EXPECT_EQ(serializar_filas_propias({}), "[]");
  // The second row sets nothing but its group, to show what the defaults become: empty lists and
  // zero tournaments.
  std::vector<FilaPropiasDto> filas(2);
  filas[0].grupo = "BTN";
  filas[0].contadores = {{12, 40}};
  filas[0].torneos = 3;
  filas[0].barras = {{1, 0, 2, 0, 0, 3, 0, 0, 1, 2, 1, 0, 1, 1, 0}};
  // A quote in the group name must come out escaped, or the reply would not be valid JSON.
  filas[1].grupo = "a\"b";
  EXPECT_EQ(
      serializar_filas_propias(std::move(filas)),
      R"([{"grupo":"BTN","contadores":[[12,40]],"torneos":3,"barras":[[1,0,2,0,0,3,0,0,1,2,1,0,1,1,0]]},)"
      R"({"grupo":"a\"b","contadores":[],"torneos":0,"barras":[]}])");
}

// The report fixture behind the commands.
class ComandoPropias : public ::testing::Test {
 protected:
  // Runs before each test, when the members below are already built, so the database has its
  // schema by the time the data is imported.
  void SetUp() override {
    prueba::importar_informes(prueba_.estado(), "../../../engine/informes/testdata/informe");
  }

  std::string propias(const Json& filtro, const Json& agrupacion, const Json& propias, const Json& barras) {
    return prueba_.llamar(
        "informe_propias",
        Json{{"filtro", filtro}, {"agrupacion", agrupacion}, {"propias", propias}, {"barras", barras}}
            .dump());
  }

  // A custom statistic from the conditions of its two filters.
  static Json propia(const Json& oportunidad, const Json& hecho) {
    // Both filters start with an empty player, and the given conditions are laid over it; a
    // "jugador" among them would replace the empty one.
    Json o = {{"jugador", ""}}, h = {{"jugador", ""}};
    o.update(oportunidad);
    h.update(hecho);
    return {{"oportunidad", o}, {"hecho", h}};
  }

  const Json heroe_ = {{"jugador", prueba::kHeroe}};
  // The framework builds a new fixture object for each test, so a connection poisoned in one is
  // not the one used by the next.
  AppPrueba prueba_{AppPrueba::base_con_esquema()};
};

// The kept answer is the plain one, for another spelling of the request too; a write is seen at once.
TEST_F(ComandoPropias, LaCacheRespondeLoMismoHastaQueCambianLosDatos) {
  prueba_.sql("SET threads = 1");  // groups come in the database's order: one order for plain answers
  const Json vpip = propia({{"estadisticas", {{{"codigo", "vpip"}, {"estado", "oportunidad"}}}}},
                           {{"estadisticas", {{{"codigo", "vpip"}, {"estado", "hecho"}}}}});
  const Json lista = Json::array({vpip});
  const Json barras = Json::parse(R"([[0,"valor_flop"]])");
  const std::string plano = propias(heroe_, "posicion", lista, barras);
  // Makes sure the reference is a list of rows. Without this, two identical error texts would
  // satisfy the equalities below.
  ASSERT_EQ(plano.rfind("[{", 0), 0u) << plano;
  // The same request with its keys in the opposite order.
  const Json al_reves = {
      {"barras", barras}, {"propias", lista}, {"agrupacion", "posicion"}, {"filtro", heroe_}};
  EXPECT_EQ(prueba_.llamar("informe_propias", al_reves.dump()), plano);
  EXPECT_EQ(propias(heroe_, "posicion", lista, barras), plano);
  // With the kept answers emptied, the next call has to compute its rows, so the equality compares
  // a fresh answer with the earlier ones.
  prueba_.estado().respuestas.vaciar();  // the plain answer again
  EXPECT_EQ(propias(heroe_, "posicion", lista, barras), plano);
  // Another grouping must not receive the answer kept for the positions.
  EXPECT_NE(propias(heroe_, "total", lista, barras), plano);

  // Inverts the flag that the statistic counts, so an answer kept from before the write would
  // still equal the first one and fail the check.
  prueba_.sql("UPDATE hand_players SET vpip = NOT vpip WHERE jugador = 'Heroe'");
  EXPECT_NE(propias(heroe_, "posicion", lista, barras), plano);
}

TEST_F(ComandoPropias, TotalSinNadaPideUnaFila) {
  // Asking for no statistics and no bars is valid and still gives the total row, with a null group
  // and its tournaments.
  EXPECT_EQ(propias(heroe_, "total", Json::array(), Json::array()),
            R"([{"grupo":null,"contadores":[],"torneos":1,"barras":[]}])");
}

// The opportunity and done conditions of vpip give its pair in every group, a bar of the done rows, and
// the total row last.
TEST_F(ComandoPropias, ParDelVpipYBarraPorPosicion) {
  // The opportunity filter selects the hands where the statistic could happen, and the done filter
  // those where it did.
  const Json vpip = propia({{"estadisticas", {{{"codigo", "vpip"}, {"estado", "oportunidad"}}}}},
                           {{"estadisticas", {{{"codigo", "vpip"}, {"estado", "hecho"}}}}});
  const auto filas =
      Json::parse(propias(heroe_, "posicion", {vpip, vpip}, Json::parse(R"([[1,"valor_flop"]])")));
  // Nine position groups and the total.
  ASSERT_EQ(filas.size(), 10u);
  EXPECT_TRUE(filas.back()["grupo"].is_null());
  std::map<std::string, std::string> pares;
  for (const auto& fila : filas) {
    ASSERT_EQ(fila["contadores"].size(), 2u);
    EXPECT_EQ(fila["contadores"][0], fila["contadores"][1]);
    ASSERT_EQ(fila["barras"].size(), 1u);
    ASSERT_EQ(fila["barras"][0].size(), 15u);
    // The total's null group is stored under the text "null", the same key that the expected map
    // uses.
    pares[fila["grupo"].is_null() ? "null" : fila["grupo"].get<std::string>()] = fila["contadores"][0].dump();
  }
  std::map<std::string, std::string> esperados;
  // Locked only now, after the command has answered, because the command needs this same
  // connection.
  auto bd = prueba_.estado().conexion_bd.bloquear();
  // ROLLUP adds the total as a row with a null group. Hands without a position are turned into "?"
  // first, so they cannot be confused with that total.
  for (const auto& f : prueba::filas((*bd)->conexion,
                                     "SELECT coalesce(posicion, '?'), '[' || count_if(vpip) || ',' || "
                                     "count_if(op_vpip) || ']' FROM hand_players WHERE jugador = 'Heroe' "
                                     "GROUP BY ROLLUP (1)")) {
    // Each row is text with a bar between the columns: "BTN|[12,40]" splits into the group "BTN"
    // and the pair "[12,40]", done first and opportunities second.
    const auto corte = f.find('|');
    esperados[f.substr(0, corte) == "NULL" ? "null" : f.substr(0, corte)] = f.substr(corte + 1);
  }
  // Comparing maps ignores the order of the groups, which the query does not fix.
  EXPECT_EQ(pares, esperados);
}

// Each failure in the order the command tests them: the first that applies answers.
TEST_F(ComandoPropias, ErroresEnSuOrden) {
  // No conditions beyond the empty player: the smallest statistic that converts, so the cases that
  // use it fail for another reason.
  const Json una = Json::array({propia(Json::object(), Json::object())});
  const Json barra = Json::parse(R"([{"propia":0,"columna":"valor_flop"}])");
  const Json muchas = Json(std::vector<Json>(251, una[0]));
  struct Caso {
    std::string nombre;
    Json filtro, agrupacion, propias, barras;
    std::string esperado;
  };
  const std::string argumentos = "error: invalid args `";
  // The cases follow the path of a request: reading the arguments, converting them, then the
  // engine's own checks. Some carry a later fault as well: an empty player with 251 statistics
  // answers for the player, and a wrong mode with an unknown column answers for the mode.
  const Caso casos[] = {
      {"clave ajena", heroe_, "total",
       Json::parse(R"([{"oportunidad":{"jugador":""},"hecho":{"jugador":""},"x":1}])"), barra,
       argumentos + "propias` for command `informe_propias`: "},
      {"tres filtros", heroe_, "total", Json::parse(R"([[{"jugador":""},{"jugador":""},{"jugador":""}]])"),
       barra, argumentos + "propias`"},
      {"propia real", heroe_, "total", una, Json::parse(R"([{"propia":1.0,"columna":"valor_flop"}])"),
       argumentos + "barras`"},
      {"propia negativa", heroe_, "total", una, Json::parse(R"([[-1,"valor_flop"]])"),
       argumentos + "barras`"},
      {"sin jugador y demasiadas", {{"jugador", ""}}, "total", muchas, barra, "error: jugador no valido"},
      {"agrupacion", heroe_, "Posicion", muchas, barra, "error: agrupacion desconocida"},
      {"251 propias", heroe_, "total", muchas, barra, "error: demasiadas estadisticas propias"},
      {"filtro de propia",
       heroe_,
       "total",
       {propia({{"modo", "otro"}}, Json::object())},
       Json::parse(R"([[0,"valorflop"]])"),
       "error: modo no valido"},
      {"columna", heroe_, "total", una, Json::parse(R"([[0,"valorflop"]])"), "error: columna desconocida"},
      {"251 barras", heroe_, "total", una, Json(std::vector<Json>(251, barra[0])),
       "error: filtro: busqueda de jugadores no valida"},
      {"tam_flop", heroe_, "total", una, Json::parse(R"([[0,"tam_flop"]])"),
       "error: filtro: busqueda de jugadores no valida"},
      {"propia fuera", heroe_, "total", una, Json::parse(R"([[1,"valor_turn"]])"),
       "error: filtro: busqueda de jugadores no valida"},
      {"respuesta",
       heroe_,
       "total",
       {propia(Json::object(), {{"respuesta", {{"columna", "frente_flop"}, {"valor", "bet"}}}})},
       Json::array(),
       "error: filtro: respuesta de los rivales no valida"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The reply is cut to the length of the expected text, because the errors about arguments
    // continue with details.
    EXPECT_EQ(
        propias(caso.filtro, caso.agrupacion, caso.propias, caso.barras).substr(0, caso.esperado.size()),
        caso.esperado);
  }
  prueba_.envenenar_conexion();
  // The 251 bars that the engine refused above now give the database error, so that check comes
  // after the connection is obtained.
  EXPECT_EQ(propias(heroe_, "total", una, Json(std::vector<Json>(251, barra[0]))),
            "error: la base de datos no esta disponible");
}

TEST_F(ComandoPropias, PorVistasYSusErrores) {
  const Json una = Json::array({propia(Json::object(), {{"showdown", true}})});
  // A view that takes only the hands on the button; the rest must fall into the "?" row.
  const Json boton = {{"jugador", ""}, {"posiciones", {"BTN"}}};
  const auto vistas = [&](const Json& filtro, const Json& v, const Json& propias, const Json& barras) {
    return prueba_.llamar(
        "informe_propias_vistas",
        Json{{"filtro", filtro}, {"vistas", v}, {"propias", propias}, {"barras", barras}}.dump());
  };
  const std::string texto = vistas(heroe_, Json::array({boton}), una, Json::parse(R"([[0,"valor_river"]])"));
  // An error reply is not JSON, so stopping here shows its text instead of an exception from the
  // parser.
  ASSERT_EQ(texto.substr(0, 1), "[") << texto;
  const auto filas = Json::parse(texto);
  ASSERT_EQ(filas.size(), 3u);
  // The view's row is named by its index, "0". It may come before or after the "?" row, so both
  // orders are accepted; only the total has a fixed place, the last.
  EXPECT_EQ(filas[0]["grupo"].get<std::string>() + filas[1]["grupo"].get<std::string>() == "0?" ||
                filas[0]["grupo"].get<std::string>() + filas[1]["grupo"].get<std::string>() == "?0",
            true);
  EXPECT_TRUE(filas[2]["grupo"].is_null());
  // One hand done out of 13 opportunities, over the view and the rest together.
  EXPECT_EQ(filas[2]["contadores"], Json::parse("[[1,13]]"));

  const Json muchas = Json(std::vector<Json>(251, una[0]));
  const Json treinta_y_tres = Json(std::vector<Json>(33, boton));
  struct Caso {
    std::string nombre;
    Json filtro, vistas, propias, barras;
    std::string esperado;
  };
  // The case without a player also breaks both limits and must still answer for the player. An
  // empty list of views passes the conversions and is refused by the engine.
  const Caso casos[] = {
      {"vista mal escrita", heroe_, Json::parse(R"([{"jugador":"","x":1}])"), una, Json::array(),
       "error: invalid args `vistas` for command `informe_propias_vistas`: "},
      {"sin jugador", {{"jugador", ""}}, treinta_y_tres, muchas, Json::array(), "error: jugador no valido"},
      {"33 vistas", heroe_, treinta_y_tres, una, Json::array(),
       "error: demasiadas estadisticas propias o pestañas"},
      {"251 propias", heroe_, Json::array({boton}), muchas, Json::array(),
       "error: demasiadas estadisticas propias o pestañas"},
      {"vista rechazada", heroe_, Json::parse(R"([{"jugador":"","modo":"otro"}])"), una, Json::array(),
       "error: modo no valido"},
      {"columna", heroe_, Json::array({boton}), una, Json::parse(R"([[0,"valorflop"]])"),
       "error: columna desconocida"},
      {"sin vistas", heroe_, Json::array(), una, Json::array(),
       "error: filtro: busqueda de jugadores no valida"},
      {"tam_flop", heroe_, Json::array({boton}), una, Json::parse(R"([[0,"tam_flop"]])"),
       "error: filtro: busqueda de jugadores no valida"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(vistas(caso.filtro, caso.vistas, caso.propias, caso.barras).substr(0, caso.esperado.size()),
              caso.esperado);
  }
  prueba_.envenenar_conexion();
  // The empty list of views gave a filter error above; with the connection poisoned the database
  // error comes first.
  EXPECT_EQ(vistas(heroe_, Json::array(), una, Json::array()), "error: la base de datos no esta disponible");
}

}  // namespace
}  // namespace talvex::app
