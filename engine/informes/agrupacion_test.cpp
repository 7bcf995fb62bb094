/*
 * Pins how report groupings are read from text, turned into SQL and put in order. Two of the
 * expression tests run the generated SQL on an in-memory database over literal rows aliased `p` or
 * `h`, since the expressions reach their columns through those names. The ordering tests go
 * through ordenar_grupos, so the comparison and the stable sort are checked together.
 */
#include "engine/informes/agrupacion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bd/bd.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(LeerAgrupacion, NombresExactos) {
  const std::pair<std::string_view, int> buenos[] = {
      {"total", 33},          {"posicion", 34},     {"mano", 35},         {"dia", 36},
      {"jugadores", 37},      {"stack", 38},        {"linea_preflop", 0}, {"frente_preflop_ult", 12},
      {"board_conexion", 25}, {"bote_preflop", 32},
  };
  for (const auto& [texto, codigo] : buenos) {
    SCOPED_TRACE(texto);
    auto a = leer_agrupacion(texto);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a->codigo, codigo);
  }
  // Near misses: changed case, outer spaces, no text, a plural, the SQL expression in place of the
  // name, and "dia" with a trailing NUL, which the explicit length of 4 keeps in the view.
  const std::string_view malos[] = {"Total",
                                    "Mano",
                                    " total",
                                    "total ",
                                    "",
                                    "posiciones",
                                    "p.posicion",
                                    std::string_view("dia\0", 4),
                                    "LINEA_PREFLOP"};
  for (std::string_view malo : malos) {
    SCOPED_TRACE(malo);
    auto a = leer_agrupacion(malo);
    ASSERT_FALSE(a.ok());
    EXPECT_EQ(a.error(), "agrupacion desconocida");
  }
}

TEST(ExpresionAgrupacion, TotalNoTieneExpresionYLasDemasSonTexto) {
  EXPECT_EQ(expresion_agrupacion(Agrupacion{Agrupacion::kTotal}), std::nullopt);
  EXPECT_EQ(expresion_agrupacion(Agrupacion{Agrupacion::kPosicion}), "p.posicion");
  EXPECT_EQ(expresion_agrupacion(Agrupacion{12}), "p.frente_preflop_ult");
}

// A cut belongs to the upper bucket: 7.99 gives "0-8" while 8.0 gives "8-12", and 25.0 opens
// "25+". The end buckets are unbounded, so -1.0 still falls in "0-8" and 1e9 in "25+".
TEST(ExpresionAgrupacion, TramosDeStackConElCorteEnElTramoDeArriba) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok());
  auto r = con->consultar("SELECT " + *expresion_agrupacion(Agrupacion{Agrupacion::kStack}) +
                          " FROM (VALUES (1, 7.99::DOUBLE), (2, 8.0), (3, 11.999), (4, 12.0), (5, 16.0),"
                          " (6, 19.5), (7, 25.0), (8, 1e9), (9, -1.0)) p(orden, stack_ef_bb) ORDER BY orden");
  ASSERT_TRUE(r.ok()) << r.error();
  std::vector<std::string> tramos;
  for (std::uint64_t f = 0; f < r->filas(); ++f) tramos.push_back(*r->texto(0, f));
  EXPECT_THAT(tramos, ElementsAre("0-8", "8-12", "8-12", "12-16", "16-20", "16-20", "25+", "25+", "0-8"));
  EXPECT_THAT(tramos_stack(), ElementsAre("0-8", "8-12", "12-16", "16-20", "20-25", "25+"));
}

// The SQL text is built once and run under both zones, so the session setting alone can change the
// date. typeof shows that the player count, an integer in the source row, comes out as text.
TEST(ExpresionAgrupacion, ElDiaSigueLaZonaHorariaDeLaConexion) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok());
  // 2024-03-09 23:30:00 UTC is already 10 March in Madrid and still 9 March in New York.
  const std::string sql = "SELECT " + *expresion_agrupacion(Agrupacion{Agrupacion::kDia}) + ", typeof(" +
                          *expresion_agrupacion(Agrupacion{Agrupacion::kJugadores}) +
                          ") FROM (SELECT 1710027000::BIGINT AS inicio_utc, 9 AS jugadores) h";
  for (const auto& [zona, dia] :
       {std::pair{"Europe/Madrid", "2024-03-10"}, {"America/New_York", "2024-03-09"}}) {
    SCOPED_TRACE(zona);
    ASSERT_TRUE(con->ejecutar(std::string("SET TimeZone = '") + zona + "'").ok());
    auto r = con->consultar(sql);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(*r->texto(0, 0), dia);
    EXPECT_EQ(*r->texto(1, 0), "VARCHAR");
  }
}

// Matching is exact, so "utg" gets 9 just as "?" and a missing label do.
TEST(OrdenPosicion, NueveClavesYLasDemasAlFinal) {
  const std::string_view palabras[] = {"UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN", "SB", "BB"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(orden_posicion(palabras[i]), i) << palabras[i];
  EXPECT_EQ(orden_posicion("?"), 9);
  EXPECT_EQ(orden_posicion("utg"), 9);
  EXPECT_EQ(orden_posicion(std::nullopt), 9);
}

// A minimal row for the ordenar_grupos template, which reads just these two members.
struct FilaGrupo {
  std::optional<std::string> grupo;
  std::int64_t manos;
};

TEST(OrdenarGrupos, OrdenDeCadaAgrupacion) {
  struct Caso {
    std::string_view agrupacion;
    std::vector<FilaGrupo> filas;
    std::vector<std::string> orden;
  };
  // Player counts sort by value, with "+3" between "2" and "9" and "?" first. Hands and lines put
  // the larger count first and break ties by label, so "AA" precedes "AKs" at 3 each. "total"
  // sorts as text, "10" before "2", whatever the counts. For valor_flop the known words keep an
  // order of their own, then comes "", then the unknown "zzz" despite its 9 hands.
  const std::vector<Caso> casos = {
      {"jugadores", {{"10", 1}, {"2", 1}, {"?", 1}, {"9", 5}, {"+3", 1}}, {"?", "2", "+3", "9", "10"}},
      {"posicion", {{"?", 1}, {"BB", 1}, {"x", 1}, {"UTG", 1}, {"BTN", 9}}, {"UTG", "BTN", "BB", "?", "x"}},
      {"mano", {{"AKs", 3}, {"?", 1}, {"AA", 3}, {"72o", 7}}, {"72o", "AA", "AKs", "?"}},
      {"dia", {{"2024-03-10", 9}, {"2024-01-31", 1}, {"?", 2}}, {"2024-01-31", "2024-03-10", "?"}},
      {"total", {{"2", 1}, {"?", 9}, {"10", 1}, {"0", 1}}, {"0", "10", "2", "?"}},
      {"stack", {{"?", 1}, {"25+", 1}, {"0-8", 1}, {"8-12", 1}}, {"0-8", "8-12", "25+", "?"}},
      {"valor_flop",
       {{"zzz", 9}, {"", 1}, {"tpgk", 1}, {"tpwk", 1}, {"trash", 1}},
       {"trash", "tpwk", "tpgk", "", "zzz"}},
      {"bote_preflop", {{"", 9}, {"4bet", 1}, {"limp", 1}}, {"limp", "4bet", ""}},
      {"frente_flop", {{"", 1}, {"call_raise", 1}, {"fold", 1}}, {"fold", "call_raise", ""}},
      {"linea_flop", {{"b", 2}, {"x", 5}, {"a", 2}}, {"x", "a", "b"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.agrupacion);
    auto filas = c.filas;
    ordenar_grupos(*leer_agrupacion(c.agrupacion), filas);
    std::vector<std::string> orden;
    for (const auto& f : filas) orden.push_back(*f.grupo);
    EXPECT_THAT(orden, ElementsAreArray(c.orden));
  }
}

// "?", "x" and "y" share the key 9, so they stay in arrival order even though their counts rise
// from 1 to 3.
TEST(OrdenarGrupos, LosIgualesConservanElOrdenDeLlegada) {
  std::vector<FilaGrupo> filas = {{"?", 1}, {"BB", 1}, {"x", 2}, {"UTG", 1}, {"y", 3}};
  ordenar_grupos(Agrupacion{Agrupacion::kPosicion}, filas);
  std::vector<std::string> orden;
  for (const auto& f : filas) orden.push_back(*f.grupo);
  EXPECT_THAT(orden, ElementsAre("UTG", "BB", "?", "x", "y"));
}

}  // namespace
}  // namespace talvex
