/*
 * Checks the report commands at two levels: the conversion of engine rows into JSON text, and
 * whole commands called with JSON arguments and compared by their answers. Both levels load the
 * same small set of hands, where the hero has 13, so expected figures can be worked out by hand.
 * Exact strings pin key order, nulls and number format, while parsed answers serve to compare
 * values. Each test builds its own fixture, so those that rename tables, change data or poison the
 * connection do not disturb the others.
 */
#include "app/backend/comandos/informes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/analisis/catalogo.h"
#include "engine/informes/prueba_informes.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(Estadisticas, SesentaYTresConLaCalleDeSuTamano) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  prueba.envenenar_conexion();  // it never touches the database
  const std::string texto = prueba.llamar("estadisticas");
  EXPECT_THAT(texto, StartsWith(R"([{"codigo":"vpip","nombre":"VPIP","calleTamano":null},{"codigo":"pfr")"));
  // The closing bracket in the expected text also proves that this is the last entry of the list.
  EXPECT_THAT(texto,
              HasSubstr(R"({"codigo":"bmcb_t","nombre":"Bet vs Missed C-Bet turn","calleTamano":2}])"));
  const auto lista = Json::parse(texto);
  ASSERT_EQ(lista.size(), 63u);
  int con_calle = 0;
  // Each comparison adds 1 or 0. With 56 entries that have a street, the other 7 of the 63 carry
  // null.
  for (const auto& e : lista) con_calle += !e["calleTamano"].is_null();
  EXPECT_EQ(con_calle, 56);
}

class FilasInforme : public ::testing::Test {
 protected:
  // Computes rows straight from the engine, with no command or kept answer between. Each call
  // loads a new state, and the guard `g` holds the connection until the rows have been moved out.
  static std::vector<FilaInforme> filas(std::string_view agrupacion) {
    auto estado = prueba::estado_informes("../../../engine/informes/testdata/informe");
    auto g = estado->conexion_bd.bloquear();
    const std::vector<ValorSql> heroe = {std::string(prueba::kHeroe)};
    auto r = calcular_informe_sql((*g)->conexion, prueba::kDesdeHeroe, heroe, *leer_agrupacion(agrupacion));
    // A failed query is only recorded here and the function goes on to take the value, so the
    // printed error is the first thing to look at when these tests break.
    EXPECT_TRUE(r.ok()) << r.error();
    return std::move(r).valor();
  }
};

// The button's row: 1.5 bb in 3 hands, an open raise done once in three chances, nothing after the flop.
TEST_F(FilasInforme, TasasDerivadasDelBoton) {
  const auto dtos = filas_informe_dto(filas("posicion"));
  // Rows come in table order (UTG, UTG+1, UTG+2, MP, HJ, CO, BTN), which puts the button at 6.
  // `at` throws if the row is missing instead of reading past the end.
  const std::string texto = serializar_filas_informe({dtos.at(6)});
  EXPECT_THAT(
      texto,
      StartsWith(R"([{"grupo":"BTN","manos":3,"neto":15.0,"netoBb":1.5,"bb100":50.0,"netoEv":15.0,)"
                 R"("bb100Ev":50.0,"af":null,"afCalles":[null,null,null],"afqCalles":[null,null,null],)"
                 R"("ganadas":1,"showdowns":0,"ganadasShowdown":0,"estadisticas":[)"));
  const auto fila = Json::parse(texto)[0];
  ASSERT_EQ(fila["estadisticas"].size(), 63u);
  // Looking the statistic up by its catalogue place also checks that the row keeps catalogue
  // order.
  const auto rfi = fila["estadisticas"][buscar_estadistica("rfi")->indice];
  // 1 of 3 is 33.333333333333336 only when multiplied by 100 before dividing. The profit of not
  // doing it is 0.0, a real figure, unlike the null of the dispersion.
  EXPECT_EQ(rfi.dump(),
            R"({"hechos":1,"oportunidades":3,"porcentaje":33.333333333333336,"beneficioHecho":1.5,)"
            R"("beneficioNo":0.0,"dispersion":null,"netoBbHecho":1.5,"netoEvBbHecho":1.5,)"
            R"("hechosHeroe":0,"oportunidadesHeroe":0})");
  EXPECT_THAT(texto, HasSubstr(R"({"hechos":1,"oportunidades":3,"porcentaje":33.333333333333336,)"));
  // A statistic never offered has null for its rate, profits and dispersion, but 0.0 for its net
  // sums: sums over no hands are zero, averages over none do not exist.
  EXPECT_THAT(texto,
              HasSubstr(R"({"hechos":0,"oportunidades":0,"porcentaje":null,"beneficioHecho":null,)"
                        R"("beneficioNo":null,"dispersion":null,"netoBbHecho":0.0,"netoEvBbHecho":0.0,)"));
}

// The cut-off: a flop bet and a river call; the turn checked behind has no aggression, call or fold.
TEST_F(FilasInforme, AgresionPorCalleDelCorte) {
  const auto dtos = filas_informe_dto(filas("posicion"));
  // The cut-off is the row before the button. Its 12.5 in one hand gives 1250.0 per hundred; one
  // bet against one call gives a factor of 1.0. The flop factor is null, having no call to divide
  // by, though the flop frequency is 1 of 1 = 100.0.
  EXPECT_THAT(
      serializar_filas_informe({dtos.at(5)}),
      StartsWith(R"([{"grupo":"CO","manos":1,"neto":125.0,"netoBb":12.5,"bb100":1250.0,"netoEv":125.0,)"
                 R"("bb100Ev":1250.0,"af":1.0,"afCalles":[null,null,0.0],"afqCalles":[100.0,null,0.0],)"
                 R"("ganadas":1,"showdowns":1,"ganadasShowdown":1,)"));
}

TEST(SerializarFilasInforme, SinFilasYTotalSinGrupo) {
  // No rows is an empty array, not null or an error, so a page can loop over it unconditionally.
  EXPECT_EQ(serializar_filas_informe({}), "[]");
  FilaInformeDto total;
  total.manos = 3;
  // A value with no short decimal form shows that reals are written with enough digits to read
  // back the same double.
  total.neto_bb = 100.0 / 3;
  EXPECT_THAT(serializar_filas_informe({total}),
              StartsWith(R"([{"grupo":null,"manos":3,"neto":0.0,"netoBb":33.333333333333336,)"));
}

// The fixture behind the commands, in the UTC time zone.
class ComandoInforme : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the import and the reports, so that grouping by day does not depend on the time
    // zone of the machine running the tests.
    prueba_.sql("SET TimeZone = 'UTC'");
    prueba::importar_informes(prueba_.estado(), "../../../engine/informes/testdata/informe");
  }

  std::string informe(const Json& filtro, const Json& agrupacion) {
    return prueba_.llamar("informe", Json{{"filtro", filtro}, {"agrupacion", agrupacion}}.dump());
  }
  std::string vistas(const Json& filtro, const Json& vistas) {
    return prueba_.llamar("informe_vistas", Json{{"filtro", filtro}, {"vistas", vistas}}.dump());
  }

  // "label:hands" of each row of an answer, the total as "null".
  static std::vector<std::string> grupos(const std::string& texto) {
    // Reduces an answer to what grouping decides, the labels, their order and the hands in each,
    // so a test can state it in one line.
    std::vector<std::string> salida;
    for (const auto& fila : Json::parse(texto)) {
      salida.push_back((fila["grupo"].is_null() ? "null" : fila["grupo"].get<std::string>()) + ":" +
                       std::to_string(fila["manos"].get<std::int64_t>()));
    }
    return salida;
  }

  static Json vista(const Json& campos) {
    // A view starts with an empty player, which is accepted here although the main filter refuses
    // it. The fields given are laid over this base and may replace it.
    Json v = Json::object({{"jugador", ""}});
    v.update(campos);
    return v;
  }

  const Json heroe_ = {{"jugador", prueba::kHeroe}};
  AppPrueba prueba_{AppPrueba::base_con_esquema()};
};

TEST_F(ComandoInforme, PorPosicionConSusCifras) {
  const std::string texto = informe(heroe_, "posicion");
  // The hands of the groups add up to the total: 1+1+1+2+1+1+3+1+2 = 13. A hand lost or counted
  // twice by the grouping would break that sum.
  EXPECT_THAT(grupos(texto), ::testing::ElementsAre("UTG:1", "UTG+1:1", "UTG+2:1", "MP:2", "HJ:1", "CO:1",
                                                    "BTN:3", "SB:1", "BB:2", "null:13"));
  // The button opened once in three chances: 1 in 3, done once, and a statistic it was never offered.
  const auto boton = Json::parse(texto)[6];
  const auto rfi = boton["estadisticas"][buscar_estadistica("rfi")->indice].dump();
  EXPECT_THAT(rfi, HasSubstr(R"("porcentaje":33.333333333333336)"));
  EXPECT_THAT(rfi, HasSubstr(R"("dispersion":null)"));
  EXPECT_THAT(texto, HasSubstr(R"("porcentaje":null,"beneficioHecho":null,"beneficioNo":null,)"
                               R"("dispersion":null,"netoBbHecho":0.0,)"));
}

// Rows asked for a few statistics carry their counts (one flat list) and action profits, in the order asked,
// with the same figures as the whole rows and without the 63 statistics, computed by a query of their own.
TEST_F(ComandoInforme, LasEstadisticasPedidasSonLasDeLaFilaEntera) {
  // The whole rows are the reference: each short row below is compared with the row at the same
  // position here.
  const auto enteras = Json::parse(informe(heroe_, "posicion"));
  // "rfi" comes twice and before "vpip", which is the first of the catalogue, so an answer that
  // sorted the statistics or removed repeats would fail.
  const Json codigos = {"rfi", "vpip", "rfi"};
  const Json beneficios = {"rfi"};
  struct Caso {
    const char* nombre;
    Json pedido;
    Json contadores;
    Json beneficios;
  };
  // Covers the ways a list can be missing: null counts as absent, and one empty list is enough to
  // get short rows, with nothing in either list.
  const Caso casos[] = {
      {"contadores y beneficios", {{"codigos", codigos}, {"beneficios", beneficios}}, codigos, beneficios},
      {"solo contadores", {{"codigos", codigos}, {"beneficios", nullptr}}, codigos, Json::array()},
      {"solo beneficios", {{"beneficios", beneficios}}, Json::array(), beneficios},
      {"listas vacias", {{"codigos", Json::array()}}, Json::array(), Json::array()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Json args = {{"filtro", heroe_}, {"agrupacion", "posicion"}};
    args.update(c.pedido);
    const auto filas = Json::parse(prueba_.llamar("informe", args.dump()));
    // Stops the test on a mismatch, since the loop below reads `enteras` with the same index.
    ASSERT_EQ(filas.size(), enteras.size());
    for (std::size_t i = 0; i < filas.size(); ++i) {
      const auto& fila = filas[i];
      const auto& entera = enteras[i];
      EXPECT_FALSE(fila.contains("estadisticas"));
      for (const char* campo : {"grupo", "manos", "neto", "netoBb", "bb100", "netoEv", "bb100Ev", "af",
                                "afCalles", "afqCalles", "ganadas", "showdowns", "ganadasShowdown"}) {
        EXPECT_EQ(fila[campo], entera[campo]) << campo;
      }
      // Two numbers for each statistic asked for, repeats included: three keys must give six
      // numbers.
      ASSERT_EQ(fila["contadores"].size(), 2 * c.contadores.size());
      for (std::size_t j = 0; j < c.contadores.size(); ++j) {
        const auto& e = entera["estadisticas"][buscar_estadistica(c.contadores[j].get<std::string>())->indice];
        // Statistic j has its times done at 2j and its chances at 2j + 1, so the second "rfi" is
        // read from 4 and 5.
        EXPECT_EQ(fila["contadores"][2 * j], e["hechos"]);
        EXPECT_EQ(fila["contadores"][2 * j + 1], e["oportunidades"]);
      }
      ASSERT_EQ(fila["beneficios"].size(), c.beneficios.size());
      for (std::size_t j = 0; j < c.beneficios.size(); ++j) {
        const auto& e = entera["estadisticas"][buscar_estadistica(c.beneficios[j].get<std::string>())->indice];
        // The pair is compared as a whole, so swapping the two profits would fail even when both
        // are present.
        EXPECT_EQ(fila["beneficios"][j], Json::array({e["beneficioHecho"], e["beneficioNo"]}));
      }
    }
  }
  // The button opened once in three chances and won 1.5 bb that time.
  Json args = {{"filtro", heroe_}, {"agrupacion", "posicion"}, {"codigos", {"rfi"}}, {"beneficios", {"rfi"}}};
  const auto boton = Json::parse(prueba_.llamar("informe", args.dump()))[6];
  EXPECT_EQ(boton["grupo"], "BTN");
  // Compared as text, which also pins the shape: the counts are one flat list, while the profits
  // below are a list of pairs.
  EXPECT_EQ(boton["contadores"].dump(), "[1,3]");
  EXPECT_EQ(boton["beneficios"].dump(), "[[1.5,0.0]]");
  // The whole rows are still answered after the same request asked for fewer figures.
  EXPECT_EQ(Json::parse(informe(heroe_, "posicion")), enteras);
}

TEST_F(ComandoInforme, StackYJugadores) {
  // Groups follow the size of the ranges, not their text. The same holds for the players below,
  // where 10 comes after 2 and 9 though it would sort first as text.
  EXPECT_THAT(grupos(informe(heroe_, "stack")), ::testing::ElementsAre("8-12:1", "25+:12", "null:13"));
  EXPECT_THAT(grupos(informe(heroe_, "jugadores")), ::testing::ElementsAre("2:1", "9:11", "10:1", "null:13"));
}

TEST_F(ComandoInforme, SinManosNingunaAgrupacionDaFilas) {
  // A valid name without hands, so the filter passes its checks and the query runs but finds
  // nothing.
  const Json nadie = {{"jugador", "nadie"}};
  for (const char* nombre : {"total", "posicion", "mano", "dia", "jugadores", "stack", "bote_preflop"}) {
    SCOPED_TRACE(nombre);
    // Not even the total row appears: without hands there is no group, "total" included, rather
    // than a row of zeros.
    EXPECT_EQ(informe(nadie, nombre), "[]");
  }
  EXPECT_EQ(vistas(nadie, Json::array({vista(Json::object())})), "[]");
}

// Each bad request answers the first failing check, in the order the commands make them.
TEST_F(ComandoInforme, LasRespuestasDeError) {
  const Json sin_jugador = {{"jugador", ""}};
  const Json respuesta = vista({{"respuesta", {{"columna", "frente_flop"}, {"valor", "fold"}}}});
  const Json mala = vista({{"manos169", {"AKx"}}});
  const Json mal_modo = vista({{"modo", "x"}});
  Json treinta_y_tres = Json::array();
  // The bad view sits among the 33 on purpose. If views were converted before being counted, the
  // answer would be its error about the mode instead of the limit.
  for (int i = 0; i < 33; ++i) treinta_y_tres.push_back(i == 5 ? mal_modo : vista(Json::object()));
  struct Caso {
    const char* nombre;
    std::string respuesta;
    std::string esperada;
  };
  // The answers are obtained while this table is built, before the connection is poisoned further
  // down. Several cases carry two mistakes, and the expected text shows which check comes first.
  const Caso casos[] = {
      {"falta la agrupacion", prueba_.llamar("informe", Json{{"filtro", heroe_}}.dump()),
       "error: invalid args `agrupacion` for command `informe`: command informe missing required key "
       "agrupacion"},
      {"filtro y agrupacion malos", informe(sin_jugador, "Total"), "error: jugador no valido"},
      {"Total", informe(heroe_, "Total"), "error: agrupacion desconocida"},
      {"con blanco", informe(heroe_, " total"), "error: agrupacion desconocida"},
      {"vacia", informe(heroe_, ""), "error: agrupacion desconocida"},
      {"mano que no compila", informe(Json{{"jugador", "Heroe"}, {"manos169", {"AKx"}}}, "posicion"),
       "error: filtro: mano no valida: AKx"},
      {"codigo desconocido",
       prueba_.llamar("informe", Json{{"filtro", heroe_}, {"agrupacion", "total"}, {"codigos", {"vpip", "VPIP"}}}.dump()),
       "error: filtro: estadistica desconocida: VPIP"},
      {"beneficio desconocido",
       prueba_.llamar("informe", Json{{"filtro", heroe_}, {"agrupacion", "total"}, {"beneficios", {"zz"}}}.dump()),
       "error: filtro: estadistica desconocida: zz"},
      {"codigos que no son lista",
       prueba_.llamar("informe", Json{{"filtro", heroe_}, {"agrupacion", "total"}, {"codigos", "vpip"}}.dump()),
       "error: invalid args `codigos` for command `informe`: invalid type: string \"vpip\", expected a sequence"},
      {"33 vistas y una mala", vistas(heroe_, treinta_y_tres), "error: demasiadas pestañas"},
      {"filtro malo y 33 vistas", vistas(sin_jugador, treinta_y_tres), "error: jugador no valido"},
      {"la primera vista mala", vistas(heroe_, Json::array({vista(Json::object()), mal_modo, mala})),
       "error: modo no valido"},
      {"ninguna vista", vistas(heroe_, Json::array()), "error: filtro: busqueda de jugadores no valida"},
      {"vista con respuesta", vistas(heroe_, Json::array({vista(Json::object()), respuesta})),
       "error: filtro: respuesta de los rivales no valida"},
      {"vista que no compila", vistas(heroe_, Json::array({mala, respuesta})),
       "error: filtro: mano no valida: AKx"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(c.respuesta, c.esperada);
  }
  // Kept for the end because the connection is of no use afterwards. These requests are valid, so
  // they pass all the argument checks and fail only on reaching the database.
  prueba_.envenenar_conexion();
  EXPECT_EQ(informe(heroe_, "posicion"), "error: la base de datos no esta disponible");
  EXPECT_EQ(vistas(heroe_, Json::array({vista(Json::object())})),
            "error: la base de datos no esta disponible");
}

// The nine positions of the nine-player cash hands, then the ten-player, tournament and heads-up hands; every
// hand is in one view.
TEST_F(ComandoInforme, DoceVistasPorEtiquetaYElTotal) {
  Json lista = Json::array();
  for (const char* posicion : {"utg", "utg+1", "utg+2", "mp", "hj", "co", "btn", "sb", "bb"}) {
    // Table size and mode are part of each view because position alone would overlap with the
    // later views: a ten-player or heads-up hand has a position too.
    lista.push_back(vista({{"posiciones", {posicion}}, {"jugadoresMesa", {9}}, {"modo", "cash"}}));
  }
  lista.push_back(vista({{"jugadoresMesa", {10}}}));
  lista.push_back(vista({{"modo", "torneo"}}));
  lista.push_back(vista({{"jugadoresMesa", {2}}}));
  // Each label is the place of the view in the list, ordered as text, so "10" and "11" come before
  // "2". Eleven views with one hand and one with two make the 13 of the total, and no "?" row
  // appears because no hand is left over.
  EXPECT_THAT(grupos(vistas(heroe_, lista)),
              ::testing::ElementsAre("0:1", "1:1", "10:1", "11:1", "2:1", "3:2", "4:1", "5:1", "6:1", "7:1",
                                     "8:1", "9:1", "null:13"));
}

// A failure of the database under the lock leaves the connection usable for the next report.
TEST_F(ComandoInforme, TrasUnFalloDeLaBaseResponde) {
  const std::string antes = informe(heroe_, "posicion");
  // Hiding the table makes the query itself fail, after the arguments have passed. The request
  // that follows uses another grouping, so the answer obtained above cannot stand in for it.
  prueba_.sql("ALTER TABLE hands RENAME TO hands_apartadas");
  EXPECT_THAT(informe(heroe_, "dia"), StartsWith("error: base de datos: Catalog Error"));
  prueba_.sql("ALTER TABLE hands_apartadas RENAME TO hands");
  // With the table back, the same text as before shows that the failed query left nothing behind
  // that affects later reports.
  EXPECT_EQ(informe(heroe_, "posicion"), antes);
}

// The kept answer is the plain one; a write or a new time zone is seen at once.
TEST_F(ComandoInforme, LaCacheRespondeLoMismoHastaQueCambianLosDatos) {
  prueba_.sql("SET threads = 1");  // sums of reals in one order, so plain answers repeat byte for byte
  const std::string dia = informe(heroe_, "dia");
  // The same request with its two arguments named in the other order must get the same bytes.
  const Json al_reves = {{"agrupacion", "dia"}, {"filtro", heroe_}};
  EXPECT_EQ(prueba_.llamar("informe", al_reves.dump()), dia);
  EXPECT_EQ(informe(heroe_, "dia"), dia);
  prueba_.estado().respuestas.vaciar();  // the plain answer again
  EXPECT_EQ(informe(heroe_, "dia"), dia);

  // Zones of this family have their sign reversed, so this one is twelve hours behind UTC and
  // moves hands to the previous day. An answer kept from before the change would still show the
  // old days.
  EXPECT_EQ(prueba_.llamar("fijar_zona_horaria", R"({"zona":"Etc/GMT+12"})"), "true");
  EXPECT_NE(informe(heroe_, "dia"), dia);
  EXPECT_EQ(prueba_.llamar("fijar_zona_horaria", R"({"zona":"UTC"})"), "true");
  // Back in UTC the text must match the first answer exactly, so changing the zone only alters how
  // days are cut, not the stored hands.
  EXPECT_EQ(informe(heroe_, "dia"), dia);

  // Written straight to the table, not through a command, so the kept answer must notice changes
  // that no command announced. Adding 1 to each of the hero's results is bound to move the totals.
  prueba_.sql("UPDATE hand_players SET neto = neto + 1 WHERE jugador = 'Heroe'");
  EXPECT_NE(informe(heroe_, "dia"), dia);
}

}  // namespace
}  // namespace talvex::app
