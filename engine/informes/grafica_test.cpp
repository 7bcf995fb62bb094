/*
 * Tests the results curve against a real database shared by the whole suite. The suite setup adds
 * tournament hands to the common fixture; the tests then only read, taking the connection's lock
 * for each query through bajo_cerrojo. The curve is checked in three ways: against sums added up
 * by hand from the rows, against literal JSON, and against serie_llana, a simpler two-statement
 * version of the same thinning.
 */
#include "engine/informes/grafica.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"
#include "engine/informes/prueba_informes.h"

namespace talvex {
namespace {

// The fixture plus three tournament hands copied from the hero's one: a second hand of tournament 3900001
// (+30), tournament 3900002 starting at the same second as 3900001 (+7) and a later tournament 3900000
// won at showdown (+50).
class Grafica : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The suite owns this state through a raw static pointer, which TearDownTestSuite deletes.
    estado_ = prueba::estado_informes().release();
    auto g = estado_->conexion_bd.bloquear();
    Conexion& con = (*g)->conexion;
    // Each tuple holds the hand key, the tournament, the seconds added to the start, the net
    // amount and the showdown flag.
    const std::tuple<const char*, const char*, int, int, bool> copias[] = {
        {"t1b", "3900001", 50, 30, false}, {"t2", "3900002", 0, 7, false}, {"t0", "3900000", 100, 50, true}};
    for (const auto& [clave, torneo, desfase, neto, showdown] : copias) {
      const std::string k = std::string("'") + clave + "'";
      // The series needs the hand and its player rows under the same key, so each copy goes into
      // both tables. The columns not replaced keep the values of the copied hand.
      ASSERT_TRUE(con.ejecutar("INSERT INTO hands SELECT * REPLACE (" + k + " AS hand_key, '" + torneo +
                               "' AS id_torneo, inicio_utc + " + std::to_string(desfase) +
                               " AS inicio_utc) FROM hands WHERE hand_key = 'pokerstars:300000013'")
                      .ok());
      // The division by ten is not an integer one: a net of 7 becomes 0.7 big blinds, which the
      // expected 3.7 further down depends on.
      ASSERT_TRUE(con.ejecutar("INSERT INTO hand_players SELECT * REPLACE (" + k + " AS hand_key, " +
                               std::to_string(neto) + " AS neto, " + std::to_string(neto) +
                               " / 10 AS neto_bb, " + (showdown ? "true" : "false") +
                               " AS showdown) FROM hand_players WHERE hand_key = 'pokerstars:300000013'")
                      .ok());
    }
  }
  static void TearDownTestSuite() { delete estado_; }

  static FiltroManos heroe() {
    FiltroManos f;
    f.jugador = "Heroe";
    return f;
  }

  // Ten cash hands of the hero: the second to the eleventh.
  static FiltroManos diez_manos() {
    FiltroManos f = heroe();
    // The first test repeats these two bounds in its own query, so they must change together.
    f.desde_utc = 1709996520;
    f.hasta_utc = 1710075899;
    return f;
  }

  // The lock lasts until f has returned, so f must hand back plain values and nothing that still
  // reads from the connection.
  template <class F>
  static auto bajo_cerrojo(F f) {
    auto g = estado_->conexion_bd.bloquear();
    return f((*g)->conexion);
  }

  static std::vector<std::int64_t> enes(const std::vector<PuntoGrafica>& puntos) {
    std::vector<std::int64_t> n;
    for (const auto& p : puntos) n.push_back(p.mano);
    return n;
  }

  static Estado* estado_;
};

Estado* Grafica::estado_ = nullptr;

TEST_F(Grafica, PorManoAdelgazadaEnLaBaseConLasSumasCompletas) {
  // The running sums worked out from the rows in the series' order.
  const auto filas = bajo_cerrojo([](Conexion& c) {
    // Read with a query that bypasses the filter compiler and the series code, so the expected
    // sums do not come from what is being tested.
    std::vector<std::pair<std::int64_t, bool>> v;
    auto r = c.consultar(
        "SELECT p.neto, p.showdown FROM hand_players p JOIN hands h USING (hand_key) WHERE p.jugador = "
        "'Heroe' "
        "AND h.inicio_utc BETWEEN 1709996520 AND 1710075899 ORDER BY h.inicio_utc, p.hand_key");
    LectorFilas l(*r);
    while (l.siguiente()) v.emplace_back(l.entero(0), l.booleano(1));
    return v;
  });
  ASSERT_EQ(filas.size(), 10u);
  // For ten hands and a maximum of 3 the step is 4: points 4 and 8, plus the last. With 2 the step
  // is 5, and hand 10 is both a multiple and the last, yet appears once. A maximum above the
  // length gives a step of 1.
  const std::pair<std::uint64_t, std::vector<std::int64_t>> casos[] = {
      {3, {4, 8, 10}},
      {2, {5, 10}},
      {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {5000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  for (const auto& [maximo, esperado] : casos) {
    SCOPED_TRACE(maximo);
    auto puntos = bajo_cerrojo([&](Conexion& c) { return serie_por_mano(c, diez_manos(), maximo); });
    ASSERT_TRUE(puntos.ok()) << puntos.error();
    EXPECT_EQ(enes(*puntos), esperado);
    for (const auto& p : *puntos) {
      std::int64_t neto = 0, con_sd = 0;
      // Adds up the first p.mano rows, including hands that were thinned out: a point must carry
      // the sums of those it skips.
      for (std::int64_t i = 0; i < p.mano; ++i) {
        neto += filas[i].first;
        if (filas[i].second) con_sd += filas[i].first;
      }
      EXPECT_EQ(p.neto, neto) << p.mano;
      EXPECT_EQ(p.con_showdown, con_sd) << p.mano;
      EXPECT_EQ(p.con_showdown + p.sin_showdown, p.neto);
      EXPECT_DOUBLE_EQ(p.con_showdown_bb + p.sin_showdown_bb, p.neto_bb);
    }
  }
  // The hand of the eleventh second (+5) comes after its twin of the same second (0) by key.
  auto puntos = bajo_cerrojo([&](Conexion& c) { return serie_por_mano(c, diez_manos(), 10); });
  // With ten points for ten hands, index 9 is the tenth hand, and the difference between
  // neighbours is that hand's own result.
  EXPECT_EQ(puntos->at(9).neto - puntos->at(8).neto, 5);
}

// Tournaments 3900001 and 3900002 begin in the same second, so the number decides between them.
// 3900000 has the lowest number but starts 100 seconds later and must come last. The nets of 30, 7
// and 50 accumulate to 30, 37 and 87.
TEST_F(Grafica, PorTorneoEnOrdenDeSuPrimeraMano) {
  auto puntos = bajo_cerrojo([](Conexion& c) { return serie_por_torneo(c, heroe(), 10); });
  ASSERT_TRUE(puntos.ok()) << puntos.error();
  EXPECT_EQ(serializar_puntos(*puntos),
            R"([{"mano":1,"neto":30,"conShowdown":0,"sinShowdown":30,"netoBb":3.0,"netoEv":0,"netoEvBb":0.0,)"
            R"("conShowdownBb":0.0,"sinShowdownBb":3.0},)"
            R"({"mano":2,"neto":37,"conShowdown":0,"sinShowdown":37,"netoBb":3.7,"netoEv":0,"netoEvBb":0.0,)"
            R"("conShowdownBb":0.0,"sinShowdownBb":3.7},)"
            R"({"mano":3,"neto":87,"conShowdown":50,"sinShowdown":37,"netoBb":8.7,"netoEv":0,"netoEvBb":0.0,)"
            R"("conShowdownBb":5.0,"sinShowdownBb":3.7}])");
  auto dos = bajo_cerrojo([](Conexion& c) { return serie_por_torneo(c, heroe(), 2); });
  ASSERT_TRUE(dos.ok());
  // Three tournaments and a maximum of 2 give a step of 3 // 2 + 1 = 2: the second point, then the
  // last.
  EXPECT_EQ(enes(*dos), (std::vector<std::int64_t>{2, 3}));
  FiltroManos nadie = heroe();
  nadie.jugador = "Nadie";
  // A player without hands is a valid request and gives an empty series, not an error.
  auto vacia = bajo_cerrojo([&](Conexion& c) { return serie_por_mano(c, nadie, 10); });
  ASSERT_TRUE(vacia.ok());
  EXPECT_TRUE(vacia->empty());
  FiltroManos malo = heroe();
  // An unknown statistic code makes the filter fail to compile, and that message must reach the
  // caller unchanged.
  malo.estadisticas.push_back({});
  malo.estadisticas.back().codigo = "zz";
  auto error = bajo_cerrojo([&](Conexion& c) { return serie_por_torneo(c, malo, 10); });
  ASSERT_FALSE(error.ok());
  EXPECT_EQ(error.error(), "filtro: estadistica desconocida: zz");
}

// The series per hand thinned the plain way: the series statement counted by a statement of its own,
// then run again for every k-th point and the last.
std::vector<PuntoGrafica> serie_llana(Conexion& con, const FiltroManos& filtro, std::int64_t maximo) {
  auto sql = compilar_filtro(filtro);
  EXPECT_TRUE(sql.ok());
  const std::string serie =
      "SELECT row_number() OVER w AS n, sum(p.neto) OVER w AS neto, sum(CASE WHEN p.showdown THEN p.neto "
      "ELSE 0 "
      "END) OVER w AS con_sd, sum(CASE WHEN p.showdown THEN 0 ELSE p.neto END) OVER w AS sin_sd, "
      "sum(p.neto_bb) "
      "OVER w AS neto_bb, sum(p.neto_ev) OVER w AS neto_ev, sum(p.neto_ev_bb) OVER w AS neto_ev_bb, sum(CASE "
      "WHEN "
      "p.showdown THEN p.neto_bb ELSE 0 END) OVER w AS con_sd_bb, sum(CASE WHEN p.showdown THEN 0 ELSE "
      "p.neto_bb "
      "END) OVER w AS sin_sd_bb " +
      sql->texto + " WINDOW w AS (ORDER BY h.inicio_utc, p.hand_key ROWS UNBOUNDED PRECEDING)";
  auto cuenta = ejecutar_consulta(con, "SELECT count(*) FROM (" + serie + ")", sql->parametros);
  EXPECT_TRUE(cuenta.ok());
  LectorFilas c(*cuenta);
  EXPECT_TRUE(c.siguiente());
  const std::int64_t n = c.entero(0);
  // With no rows the step would be zero, and the query below would take a remainder by zero.
  if (n == 0) return {};
  const ParametrosSql propios = {n / maximo + (n % maximo != 0 ? 1 : 0), n};
  // SELECT * keeps the column order of the series, which leer_puntos reads by index.
  auto r = ejecutar_consulta(con, "SELECT * FROM (" + serie + ") WHERE n % ? = 0 OR n = ? ORDER BY n",
                             sql->parametros, propios);
  EXPECT_TRUE(r.ok()) << r.error();
  std::vector<PuntoGrafica> puntos;
  LectorFilas l(*r);
  while (l.siguiente()) puntos.push_back(leer_puntos(l));
  return puntos;
}

// The series counted where it is built, in one statement, gives the points of the plain way.
TEST_F(Grafica, ContadaAlConstruirlaComoLaLlana) {
  FiltroManos ana = heroe();
  ana.jugador = "Ana";
  FiltroManos sin_showdown = heroe();
  sin_showdown.showdown = false;
  FiltroManos nadie = heroe();
  nadie.jugador = "Nadie";
  const std::pair<const char*, FiltroManos> filtros[] = {{"heroe", heroe()},
                                                         {"diez manos", diez_manos()},
                                                         {"ana", ana},
                                                         {"sin showdown", sin_showdown},
                                                         {"nadie", nadie}};
  for (const auto& [nombre, filtro] : filtros) {
    // The values include both ends of the permitted range and, for the ten-hand filter, divisors,
    // non-divisors and numbers above the length. A maximum of 7 gives a step of 2 and so just five
    // points: the maximum is a ceiling, not a target.
    for (const std::int64_t maximo : {2, 3, 4, 7, 10, 12, 5000}) {
      SCOPED_TRACE(std::string(nombre) + " " + std::to_string(maximo));
      auto puntos = bajo_cerrojo([&](Conexion& c) { return serie_por_mano(c, filtro, maximo); });
      ASSERT_TRUE(puntos.ok()) << puntos.error();
      const auto llanos = bajo_cerrojo([&](Conexion& c) { return serie_llana(c, filtro, maximo); });
      // PuntoGrafica has no equality operator, so the points are compared through their JSON.
      EXPECT_EQ(serializar_puntos(*puntos), serializar_puntos(llanos));
      // Without this check two empty results would agree and hide a filter that matches nothing.
      EXPECT_EQ(puntos->empty(), std::string(nombre) == "nadie");
    }
  }
}

}  // namespace
}  // namespace talvex
