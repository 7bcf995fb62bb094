/*
 * Drives the tournament commands from request to answer: a command name and its arguments as JSON
 * text go in, and the answer comes back as text that is compared whole or parsed again. Failures
 * arrive in that same string behind "error: ", so one call serves both outcomes. The fixture loads
 * the same tournaments before each test, and a test may then change rows, drop a table or make the
 * connection unavailable. That last step comes at the end of a test, because only errors are
 * expected after it.
 */
#include "app/backend/comandos/torneos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/consultas/prueba_torneos.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

using ::testing::StartsWith;

// GoogleTest builds a new fixture object for each TEST_F, so `prueba_` is constructed with its
// schema first and SetUp then imports the tournaments into it. A test can therefore change its
// data without undoing it.
class ComandosTorneos : public ::testing::Test {
 protected:
  void SetUp() override { prueba::importar_torneos(prueba_.estado()); }

  AppPrueba prueba_{AppPrueba::base_con_esquema()};
};

// Pins the opposite orders of the two lists: ipoker:1005 is the first row of lista_torneos and the
// last of torneos_para_informes. The first request also shows that limite 0 answers one row, not
// none.
TEST_F(ComandosTorneos, ListaYTorneosParaInformes) {
  EXPECT_EQ(prueba_.llamar("lista_torneos", R"({"jugador":"Heroe","limite":0,"desplazamiento":0})"),
            R"([{"torneoKey":"ipoker:1005","sala":"iPoker","inicioUtc":1704362400,"finUtc":1704362400,)"
            R"("buyin":100,"fee":10,"bote":300,"jugadores":0,"tipoMesa":"9-max","puesto":5,"premio":0,)"
            R"("manos":1}])");
  // "" with an alias lists the alias; null is no alias.
  const auto alias = Json::parse(
      prueba_.llamar("lista_torneos", R"({"jugador":"","alias":7,"limite":1000,"desplazamiento":0})"));
  // The limit of 1000 is far above the five rows, so this counts everything the alias covers.
  EXPECT_EQ(alias.size(), 5u);
  const auto informes = Json::parse(prueba_.llamar("torneos_para_informes", R"({"jugador":"Heroe"})"));
  ASSERT_EQ(informes.size(), 5u);
  EXPECT_EQ(informes[0]["torneoKey"], "pokerstars:1001");
  EXPECT_EQ(informes[4]["torneoKey"], "ipoker:1005");
  // An alias without tournaments is an empty answer, not an error.
  EXPECT_EQ(prueba_.llamar("torneos_para_informes", R"({"jugador":"","alias":99})"), "[]");
  EXPECT_EQ(prueba_.llamar("buyins_torneos"), "[0,110,550,1100]");
}

TEST_F(ComandosTorneos, GraficaEInforme) {
  // Puts the expected net of these hands 250 chips above the real one, with a stack of 500. The
  // chart below shows it as 50 more in the third number from the first point on: -60 against -110,
  // and still 1680 against 1630 at the end.
  prueba_.sql(
      "UPDATE hand_players SET stack = 500, neto_ev = neto + 250 WHERE jugador = 'Heroe' AND hand_key IN "
      "(SELECT hand_key FROM hands WHERE id_mano = '1')");
  EXPECT_EQ(prueba_.llamar("grafica_torneos", R"({"jugador":"Heroe"})"),
            "[[1,-110,-60],[2,2340,2390],[3,1240,1290],[4,1740,1790],[5,1630,1680]]");
  EXPECT_EQ(prueba_.llamar("grafica_torneos", R"({"jugador":"Nadie","alias":null})"), "[]");

  const auto buyin =
      Json::parse(prueba_.llamar("informe_torneos", R"({"jugador":"Heroe","agrupacion":"buyin"})"));
  ASSERT_EQ(buyin.size(), 5u);
  // The tournament that cost nothing covers the nulls: no cost leaves roi without a base, and no
  // hands leave the chip ratios without one. Its one prize in one tournament gives itm 100.0; real
  // values keep their decimal in the text while integers have none.
  EXPECT_EQ(buyin[0].dump(),
            R"({"grupo":"0","torneos":1,"coste":0,"premios":500,"beneficio":500,"roi":null,"itm":100.0,)"
            R"("enPremios":1,"puestoMedio":2.0,"torneosConManos":0,"fichas":0,"fichasEv":0,)"
            R"("fichasPorTorneo":null,"chipev":null,"chipevStack":null,"rakeStack":null})");
  EXPECT_EQ(buyin[1]["grupo"], "110");
  EXPECT_EQ(buyin[1]["itm"], 0.0);
  // Groups are texts but come in numeric order; sorted as text, "1100" would stand before "550".
  EXPECT_EQ(buyin[2]["grupo"], "550");
  EXPECT_EQ(buyin[3]["grupo"], "1100");
  EXPECT_TRUE(buyin[4]["grupo"].is_null());
  const auto multiplicador =
      Json::parse(prueba_.llamar("informe_torneos", R"({"jugador":"Heroe","agrupacion":"multiplicador"})"));
  ASSERT_EQ(multiplicador.size(), 5u);
  EXPECT_EQ(multiplicador[3]["grupo"], "?");
  // Even the total grouping gives no row of zeros when nothing is selected.
  EXPECT_EQ(prueba_.llamar("informe_torneos", R"({"jugador":"","alias":99,"agrupacion":"total"})"), "[]");
}

TEST_F(ComandosTorneos, ManosPorTorneo) {
  const auto filas = Json::parse(prueba_.llamar("manos_por_torneo", R"({"filtro":{"jugador":"Heroe"}})"));
  // Four rows against the five tournaments of the player: one without hands gets no row here.
  // Number 1001 exists in two rooms, so the room prefix is what tells those keys apart.
  ASSERT_EQ(filas.size(), 4u);
  EXPECT_EQ(filas[1]["torneoKey"], "pokerstars:1001");
  EXPECT_EQ(filas[3]["torneoKey"], "winamax:1001");
  for (const auto& f : filas) {
    // ASSERT rather than EXPECT, as the next line reads element 0.
    ASSERT_EQ(f["contadores"].size(), 63u);
    EXPECT_EQ(f["contadores"][0].size(), 2u);
  }
  EXPECT_EQ(filas[1]["contadores"][0].dump(), "[0,2]");
  EXPECT_EQ(prueba_.llamar("manos_por_torneo", R"({"filtro":{"jugador":"Heroe","modo":"cash"}})"), "[]");
  EXPECT_EQ(prueba_.llamar("manos_por_torneo", R"({"filtro":{"jugador":""}})"), "error: jugador no valido");
  // From here a bad filter must still give its own error while a good one gets the database error,
  // which proves that the filter is converted before the lock.
  prueba_.envenenar_conexion();
  EXPECT_EQ(prueba_.llamar("manos_por_torneo", R"({"filtro":{"jugador":""}})"), "error: jugador no valido");
  EXPECT_EQ(prueba_.llamar("manos_por_torneo", R"({"filtro":{"jugador":"Heroe"}})"),
            "error: la base de datos no esta disponible");
}

TEST_F(ComandosTorneos, ArgumentosYErrores) {
  struct Caso {
    const char* comando;
    const char* argumentos;
    const char* error;
  };
  // The "invalid args" texts name an argument that is missing or has the wrong type or range; the
  // others come from the commands' own checks. A null alias counts as no alias, so an empty player
  // is refused with it. The case with both an empty player and "dias" pins which check goes first.
  const Caso casos[] = {
      {"lista_torneos", R"({"jugador":"","alias":null,"limite":1,"desplazamiento":0})", "jugador no valido"},
      {"torneos_para_informes", R"({"jugador":""})", "jugador no valido"},
      {"torneos_para_informes", R"({"jugador":"","alias":null})", "jugador no valido"},
      {"lista_torneos", R"({"jugador":"Heroe","limite":-1,"desplazamiento":0})", "invalid args `limite`"},
      {"lista_torneos", R"({"jugador":"Heroe","limite":1.5,"desplazamiento":0})", "invalid args `limite`"},
      {"lista_torneos", R"({"jugador":"Heroe","limite":1})", "invalid args `desplazamiento`"},
      {"lista_torneos", R"({"jugador":"Heroe","alias":"7","limite":1,"desplazamiento":0})",
       "invalid args `alias`"},
      {"torneos_para_informes", R"({"alias":7})", "invalid args `jugador`"},
      {"informe_torneos", R"({"jugador":"Heroe","agrupacion":"Total"})", "agrupacion desconocida"},
      {"informe_torneos", R"({"jugador":"Heroe","agrupacion":"dias"})", "agrupacion desconocida"},
      {"informe_torneos", R"({"jugador":"","agrupacion":"dias"})", "jugador no valido"},
      {"informe_torneos", R"({"jugador":"Heroe","agrupacion":1})", "invalid args `agrupacion`"},
      {"grafica_torneos", R"({"jugador":"Heroe","alias":1.5})", "invalid args `alias`"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.comando) + " " + c.argumentos);
    // Compared by prefix, so a case does not fix any text after the argument's name.
    EXPECT_THAT(prueba_.llamar(c.comando, c.argumentos), StartsWith(std::string("error: ") + c.error));
  }
  // 18446744073709551615 is 2^64 - 1, the largest value the two unsigned fields hold. Limit and
  // offset together must give an empty page, not a wrapped sum or an error.
  EXPECT_EQ(prueba_.llamar("lista_torneos", R"({"jugador":"Heroe","limite":18446744073709551615,)"
                                            R"("desplazamiento":18446744073709551615})"),
            "[]");

  // The name is checked before the lock: a bad one is answered while the database is unavailable.
  prueba_.envenenar_conexion();
  EXPECT_EQ(prueba_.llamar("torneos_para_informes", R"({"jugador":""})"), "error: jugador no valido");
  EXPECT_EQ(prueba_.llamar("lista_torneos", R"({"jugador":"Heroe","limite":1,"desplazamiento":0})"),
            "error: la base de datos no esta disponible");
  EXPECT_EQ(prueba_.llamar("buyins_torneos"), "error: la base de datos no esta disponible");
  // The grouping too is refused before the lock, so the unavailable database does not hide its
  // error.
  EXPECT_EQ(prueba_.llamar("informe_torneos", R"({"jugador":"Heroe","agrupacion":"x"})"),
            "error: agrupacion desconocida");
  EXPECT_EQ(prueba_.llamar("grafica_torneos", R"({"jugador":"Heroe"})"),
            "error: la base de datos no esta disponible");
}

// Here the connection works but the query fails, which has its own prefix, "base de datos: ",
// unlike the unavailable database above. What follows the prefix is left open.
TEST_F(ComandosTorneos, UnFalloDeLaBaseSeRespondeConSuTexto) {
  prueba_.sql("DROP TABLE tournament_players");
  for (const auto& [comando, argumentos] : {
           std::pair{"lista_torneos", R"({"jugador":"Heroe","limite":1,"desplazamiento":0})"},
           std::pair{"torneos_para_informes", R"({"jugador":"Heroe"})"},
           std::pair{"grafica_torneos", R"({"jugador":"Heroe"})"},
           std::pair{"informe_torneos", R"({"jugador":"Heroe","agrupacion":"dia"})"},
       }) {
    SCOPED_TRACE(comando);
    EXPECT_THAT(prueba_.llamar(comando, argumentos), StartsWith("error: base de datos: "));
  }
}

}  // namespace
}  // namespace talvex::app
