/*
 * Checks the decision and size mixes on a fixture database in which a few of the hero's hands are
 * copied and altered to give known sizes. Expected rows are partly fixed strings and partly the
 * result of separate queries, among them a plainer version of the size statement that must return
 * the same rows for the statistics and players tried. Tests reach the connection through a helper
 * that holds the lock while a function runs. The altered state is built once and shared, so tests
 * must only read it.
 */
#include "engine/informes/mezclas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/escritor_json.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/filtros/compilador.h"
#include "engine/informes/prueba_informes.h"
#include "engine/informes/tamanos.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The quotes are part of the value, as these constants are joined straight into SQL text.
constexpr const char* kBoton = "'pokerstars:300000008'";  // the hero opens the button with AKo
constexpr const char* kCorte = "'pokerstars:300000009'";  // opens the cut-off with AKo, bets the flop

// The fixture with the hero's two AKo opens reshaped: the button open to 2.5 bb, the cut-off open all-in
// and its flop bet 33 % of the pot; copy "b" of the cut-off hand opens to 3 bb and bets 32 %, copy "c"
// opens to 0.15 bb (a big blind of 2.00) and bets 40 into 65.
class Mezclas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    estado_ = prueba::estado_informes().release();
    // Held to the end of the setup, so copies and updates run under a single lock.
    auto g = estado_->conexion_bd.bloquear();
    Conexion& con = (*g)->conexion;
    // Copies are made before the updates below, so "b" and "c" start from the untouched cut-off
    // hand and do not inherit its all-in. The three tables are copied together because the queries
    // join them by hand_key.
    for (const char* copia : {"'k:9b'", "'k:9c'"}) {
      for (const char* tabla : {"hands", "hand_players", "actions"}) {
        ASSERT_TRUE(con.ejecutar(std::string("INSERT INTO ") + tabla + " SELECT * REPLACE (" + copia +
                                 " AS hand_key) FROM " + tabla + " WHERE hand_key = " + kCorte)
                        .ok());
      }
    }
    // With a big blind of 10, the button's 25 is 2.5 bb. For copy "c" the big blind of 200 turns
    // the same open of 30 into 0.15 bb. The flop bets of 33 and 32 per 100 lie on either side of a
    // rounding limit at 32.5.
    const std::string cambios[] = {
        "UPDATE actions SET total_calle = 25, importe = 25 WHERE hand_key = " + std::string(kBoton) +
            " AND jugador = 'Heroe'",
        "UPDATE actions SET all_in = true WHERE hand_key = " + std::string(kCorte) +
            " AND jugador = 'Heroe' AND tipo = 'raise'",
        "UPDATE actions SET importe = 33, bote_previo = 100 WHERE hand_key = " + std::string(kCorte) +
            " AND tipo = 'bet'",
        "UPDATE actions SET importe = 32, bote_previo = 100 WHERE hand_key = 'k:9b' AND tipo = 'bet'",
        "UPDATE hands SET bb = 200 WHERE hand_key = 'k:9c'",
    };
    for (const auto& c : cambios) ASSERT_TRUE(con.ejecutar(c).ok()) << c;
  }
  static void TearDownTestSuite() { delete estado_; }

  static FiltroManos de(const char* jugador) {
    FiltroManos f;
    f.jugador = jugador;
    return f;
  }

  // Runs f with the connection while the lock is held. The result is returned by value, so it can
  // be used after the lock is released.
  template <class F>
  static auto bajo_cerrojo(F f) {
    auto g = estado_->conexion_bd.bloquear();
    return f((*g)->conexion);
  }

  // One "class letter size count" string per row in the order received, with "-" when there is no
  // size.
  static std::vector<std::string> textos(const std::vector<FilaMezcla>& filas) {
    std::vector<std::string> t;
    for (const auto& f : filas) {
      t.push_back(f.mano + " " + f.accion + " " + (f.tamano ? texto_real(*f.tamano) : "-") + " " +
                  std::to_string(f.veces));
    }
    return t;
  }

  static Estado* estado_;
};

Estado* Mezclas::estado_ = nullptr;

TEST_F(Mezclas, TamanosPreflopEnCincoCentesimasYPostflopEnCincoPorCiento) {
  auto rfi = bajo_cerrojo([](Conexion& c) { return calcular_mezcla_tamanos(c, de("Heroe"), "rfi"); });
  ASSERT_TRUE(rfi.ok()) << rfi.error();
  // A superset, because the hero's other hands add rows too. The long decimal is what 3 * 0.05
  // gives in a double, since a bucket is a rounded quotient times the width.
  EXPECT_THAT(textos(*rfi),
              IsSupersetOf({"AKo A - 1", "AKo R 0.15000000000000002 1", "AKo R 2.5 1", "AKo R 3.0 1"}));
  // Sizes belong to "R" rows here; all-ins and the other letters must come without one.
  for (const auto& f : *rfi) {
    if (f.accion != "R") {
      EXPECT_EQ(f.tamano, std::nullopt) << f.mano << f.accion;
    }
  }
  auto cbet = bajo_cerrojo([](Conexion& c) { return calcular_mezcla_tamanos(c, de("Heroe"), "cbet_f"); });
  ASSERT_TRUE(cbet.ok()) << cbet.error();
  // Ordered by size: 32 % rounds to 30, 33 % to 35, and 40 into 65 is 61.5 %, which rounds to 60.
  EXPECT_THAT(textos(*cbet), ElementsAre("AKo B 30.0 1", "AKo B 35.0 1", "AKo B 60.0 1"));
  // The second row is made by hand to show that a missing size is written as null.
  EXPECT_EQ(serializar_filas_mezcla({cbet->at(0), {"AKo", "A", std::nullopt, 2}}),
            R"([{"mano":"AKo","accion":"B","tamano":30.0,"veces":1},)"
            R"({"mano":"AKo","accion":"A","tamano":null,"veces":2}])");
}

TEST_F(Mezclas, AccionesComoUnaConsultaIndependiente) {
  auto vpip = bajo_cerrojo([](Conexion& c) { return calcular_mezcla_acciones(c, de("Heroe"), "vpip"); });
  ASSERT_TRUE(vpip.ok()) << vpip.error();
  std::vector<std::string> obtenido;
  for (const auto& f : *vpip) obtenido.push_back(f.mano + "|" + f.accion + "|" + std::to_string(f.veces));
  // Same grouping and order written directly on hand_players, without the filter compiler.
  const auto esperado = bajo_cerrojo([](Conexion& c) {
    return prueba::filas(
        c,
        "SELECT mano169, da_vpip, count(*) FROM hand_players WHERE jugador = 'Heroe' AND op_vpip "
        "AND mano169 IS NOT NULL AND da_vpip IS NOT NULL GROUP BY ALL ORDER BY ALL");
  });
  EXPECT_EQ(obtenido, esperado);
  // Keeps the comparison from passing on two empty or nearly empty lists.
  EXPECT_GT(esperado.size(), 2u);
  EXPECT_EQ(serializar_filas_acciones({vpip->at(0)}).substr(0, 9), R"([{"mano":)");
}

// The size mix the plain way: `previas` counted over every action of the street, then the sized rows.
std::vector<FilaMezcla> tamanos_llanos(Conexion& con, const FiltroManos& filtro, const Estadistica& e) {
  auto sql = compilar_filtro(filtro);
  EXPECT_TRUE(sql.ok());
  // Requires a statistic with a size class; the caller skips the others.
  const ClaseTamano clase = *tamano_de_estadistica(e.clave);
  // Streets, size formulas and widths are written out again here, so a mistake in the tested code
  // is not shared by the expected rows.
  const std::string calle = clase.calle == 0   ? "preflop"
                            : clase.calle == 1 ? "flop"
                            : clase.calle == 2 ? "turn"
                                               : "river";
  const std::string tamano = clase.calle == 0 ? "1.0 * t.total_calle / nullif(m.bb, 0)"
                                              : "100.0 * t.importe / nullif(t.bote_previo, 0)";
  const std::string ancho = clase.calle == 0 ? "0.05" : "5";
  const std::string decision = "da_" + std::string(e.columna);
  // Here t keeps the street's other actions, which add 0 to the running count. In raise, call,
  // raise the second raise has previas = 1 whether the call is a row or not, which is why the
  // shorter form may drop it.
  auto r = ejecutar_consulta(con,
                             "WITH m AS (SELECT p.hand_key, p.jugador, p.mano169, p." + decision +
                                 " AS accion, h.bb " + sql->texto + " AND p." + std::string(e.clave_op) +
                                 " AND p.mano169 IS NOT NULL AND p." + decision +
                                 " IS NOT NULL), t AS (SELECT a.*, coalesce(sum(CASE WHEN a.tipo IN ('bet', "
                                 "'raise') THEN 1 ELSE 0 END) "
                                 "OVER (PARTITION BY a.hand_key ORDER BY a.orden ROWS BETWEEN UNBOUNDED "
                                 "PRECEDING AND 1 PRECEDING), 0) AS "
                                 "previas FROM actions a WHERE a.calle = '" +
                                 calle +
                                 "' AND a.hand_key IN (SELECT hand_key FROM m WHERE accion IN ('R', 'B'))), "
                                 "e AS (SELECT t.hand_key, "
                                 "t.jugador, t.all_in, " +
                                 tamano +
                                 " AS tam FROM t JOIN m ON m.hand_key = t.hand_key AND m.jugador = t.jugador "
                                 "WHERE m.accion IN ('R', 'B') "
                                 "AND t.tipo IN ('bet', 'raise')" +
                                 (clase.nivel ? " AND t.previas = " + std::to_string(*clase.nivel) : "") +
                                 " QUALIFY row_number() OVER (PARTITION BY t.hand_key, t.jugador ORDER BY "
                                 "t.orden) = 1) SELECT m.mano169, "
                                 "CASE WHEN m.accion IN ('R', 'B') AND e.all_in THEN 'A' ELSE m.accion END, "
                                 "CASE WHEN m.accion IN ('R', "
                                 "'B') AND NOT e.all_in THEN round(e.tam / " +
                                 ancho + ") * " + ancho +
                                 " END, count(*) FROM m LEFT JOIN e ON e.hand_key = m.hand_key AND e.jugador "
                                 "= m.jugador GROUP BY 1, 2, 3 "
                                 "ORDER BY 1, 2, 3",
                             sql->parametros);
  EXPECT_TRUE(r.ok()) << r.error();
  auto filas = leer_filas_mezcla(*r);
  EXPECT_TRUE(filas.ok());
  return *filas;
}

// Leaving the street's other actions out before counting the earlier bets and raises gives the rows of
// the plain way, for every statistic with a size class and every player of the fixture.
TEST_F(Mezclas, TamanosComoLosLlanos) {
  const std::vector<std::string> jugadores = bajo_cerrojo(
      [](Conexion& c) { return prueba::filas(c, "SELECT DISTINCT jugador FROM hand_players ORDER BY 1"); });
  // Counts rows that carry a size, so the test cannot pass by comparing empty results.
  std::size_t medidas = 0;
  for (const Estadistica& e : ESTADISTICAS) {
    if (!tamano_de_estadistica(e.clave)) continue;
    for (const std::string& j : jugadores) {
      SCOPED_TRACE(std::string(e.clave) + " " + j);
      auto filas =
          bajo_cerrojo([&](Conexion& c) { return calcular_mezcla_tamanos(c, de(j.c_str()), e.clave); });
      ASSERT_TRUE(filas.ok()) << filas.error();
      const auto llanas = bajo_cerrojo([&](Conexion& c) { return tamanos_llanos(c, de(j.c_str()), e); });
      // Comparing the JSON covers class, letter, size and count at once and shows readable text on
      // failure.
      EXPECT_EQ(serializar_filas_mezcla(*filas), serializar_filas_mezcla(llanas));
      for (const FilaMezcla& f : llanas) medidas += f.tamano ? 1 : 0;
    }
  }
  EXPECT_GT(medidas, 5u);
}

// The hero's other hands never act on the flop: they count under "N", by class.
TEST_F(Mezclas, FiltrosPorDecisionOPorHecho) {
  // Expected rows for the hero's hands that have no flop action, leaving out the cut-off hand and
  // its two copies.
  const auto sin_flop = bajo_cerrojo([](Conexion& c) {
    return prueba::filas(
        c,
        "SELECT mano169 || ' N - ' || count(*) FROM hand_players WHERE jugador = 'Heroe' AND "
        "mano169 IS NOT NULL AND hand_key NOT IN ('pokerstars:300000009', 'k:9b', 'k:9c') "
        "GROUP BY mano169");
  });
  auto todas_n = sin_flop;
  for (auto& t : todas_n) {
    // When the flop bets do not count either, the three cut-off hands join the button's AKo under
    // "N": 1 + 3 = 4.
    if (t.rfind("AKo", 0) == 0) t = "AKo N - 4";
  }
  FiltroManos boton = de("Heroe");
  // Selects the hero's button hands, none of which has a flop action, so as `hecho` it marks
  // nothing that could show a bet.
  boton.posiciones = {6};
  struct Caso {
    const char* nombre;
    FiltroManos hecho;
    std::optional<std::uint8_t> decision;
    std::vector<std::string> apuestas;  // besides sin_flop
    std::vector<std::string> todas;     // or instead
  };
  // The first case passes a `hecho` that selects nobody and still gets the bets, which shows that
  // `decision` overrides it. In the second the hero has acted once on the flop, so number 1 does
  // not exist and the rows are all "N".
  const Caso casos[] = {
      {"decision 0", de("Nadie"), 0, {"AKo B 30.0 1", "AKo B 35.0 1", "AKo B 60.0 1"}, {}},
      {"decision 1: un solo acto en el flop", de("Heroe"), 1, {}, todas_n},
      {"hecho", de("Heroe"), std::nullopt, {"AKo B 30.0 1", "AKo B 35.0 1", "AKo B 60.0 1"}, {}},
      {"hecho que no marca", boton, std::nullopt, {}, todas_n},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto filas = bajo_cerrojo(
        [&](Conexion& con) { return calcular_mezcla_filtros(con, de("Heroe"), c.hecho, 1, c.decision); });
    ASSERT_TRUE(filas.ok()) << filas.error();
    auto esperado = c.todas.empty() ? sin_flop : c.todas;
    esperado.insert(esperado.end(), c.apuestas.begin(), c.apuestas.end());
    // The expected list is joined from separate parts, so its order differs from the query's and
    // is not compared.
    EXPECT_THAT(textos(*filas), ::testing::UnorderedElementsAreArray(esperado));
  }
}

TEST_F(Mezclas, ErroresYSinManos) {
  FiltroManos malo = de("Heroe");
  malo.estadisticas.push_back({});
  malo.estadisticas.back().codigo = "zz";
  // A player without hands is not an error: the result is an empty list.
  auto vacio = bajo_cerrojo([](Conexion& c) { return calcular_mezcla_tamanos(c, de("Nadie"), "3bet"); });
  ASSERT_TRUE(vacio.ok());
  EXPECT_TRUE(vacio->empty());
  // vpip exists but has no size class, and "RFI" shows that keys are case-sensitive. In the third
  // case both filter and statistic are wrong and the filter's error wins. In the last, `malo` is
  // compiled although a decision number is given.
  const std::pair<Resultado<std::vector<FilaMezcla>>, std::string> casos[] = {
      {bajo_cerrojo([](Conexion& c) { return calcular_mezcla_tamanos(c, de("Heroe"), "vpip"); }),
       "filtro: estadistica desconocida: vpip"},
      {bajo_cerrojo([](Conexion& c) { return calcular_mezcla_tamanos(c, de("Heroe"), "RFI"); }),
       "filtro: estadistica desconocida: RFI"},
      {bajo_cerrojo([&](Conexion& c) { return calcular_mezcla_tamanos(c, malo, "yy"); }),
       "filtro: estadistica desconocida: zz"},
      {bajo_cerrojo([&](Conexion& c) { return calcular_mezcla_filtros(c, de("Heroe"), malo, 0, 3); }),
       "filtro: estadistica desconocida: zz"},
  };
  for (const auto& [r, error] : casos) {
    SCOPED_TRACE(error);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), error);
  }
  // Checks that the statement runs for this key; whether it finds rows is left open.
  auto acciones = bajo_cerrojo([](Conexion& c) { return calcular_mezcla_acciones(c, de("Heroe"), "f5bet"); });
  EXPECT_TRUE(acciones.ok());
}

}  // namespace
}  // namespace talvex
