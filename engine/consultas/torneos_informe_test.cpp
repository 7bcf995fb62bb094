/*
 * Checks the tournament report against a second, plainer SQL query over the same data, and against
 * figures worked out by hand. The fixture adjusts the stored hands first, so that all-in luck and
 * a zero stack take part. Report rows and reference rows are both turned into text and compared
 * whole, while the figures computed in C++ after the query have a test of their own. A last group
 * of tests covers empty selections, the largest values and the grouping words.
 */
#include "engine/consultas/torneos_informe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/consultas/prueba_torneos.h"
#include "engine/consultas/torneos_grafica.h"
#include "engine/importacion/torneos.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Rounding to thousandths lets averages from two different queries compare as text without
// differences in the last bits. An absent figure must be spelled as the reference rows spell a
// null.
std::string milesimas(std::optional<double> x) {
  return x ? std::to_string(std::llround(*x * 1000)) : "NULL";
}

// The figures that the statement reads, as text; reals in thousandths.
std::string texto_fila(const FilaInformeTorneos& f) {
  // The order here must match the select list in independiente, since the rows are compared as one
  // string. Profit, ROI, ITM and the chip averages per tournament are left out because they do not
  // come from the statement.
  return f.grupo.value_or("TOTAL") + "|" + std::to_string(f.torneos) + "|" + std::to_string(f.coste) + "|" +
         std::to_string(f.premios) + "|" + std::to_string(f.en_premios) + "|" + milesimas(f.puesto_medio) +
         "|" + std::to_string(f.torneos_con_manos) + "|" + std::to_string(f.fichas) + "|" +
         std::to_string(f.fichas_ev) + "|" + milesimas(f.chipev_stack) + "|" + milesimas(f.rake_stack);
}

// The same figures from one plain row per finisher, with correlated hand sums: by group in `orden`, then
// the total.
std::string independiente(const std::string& grupo, const std::string& condicion, const std::string& orden) {
  // Shared by four subqueries, each tied to the outer finisher through t and p, so no derived
  // table or join to aggregates is involved.
  const std::string manos =
      "FROM hands h, hand_players hp WHERE hp.hand_key = h.hand_key AND h.sala = lower(t.sala) "
      "AND h.id_torneo = t.id_torneo AND hp.jugador = p.jugador";
  // Over no hands the count is 0 but the sums and the stack are NULL. The stack of the earliest
  // hand comes from an ordered LIMIT 1, where the report's aggregates use arg_min.
  const std::string filas =
      "WITH f AS (SELECT " + grupo + " AS g, t.buyin, t.fee, p.premio, p.puesto, (SELECT count(*) " + manos +
      ") AS manos, (SELECT sum(hp.neto) " + manos + ") AS neto, (SELECT sum(hp.neto_ev) " + manos +
      ") AS neto_ev, (SELECT hp.stack " + manos +
      " ORDER BY h.inicio_utc LIMIT 1) AS stack "
      "FROM tournament_players p, tournaments t WHERE p.torneo_key = t.torneo_key AND " +
      condicion + ") ";
  // The factors bring the reals to thousandths, as milesimas does: a fee share of 10 percent is
  // 100000 * 0.1 = 10000. Having hands is tested as manos > 0, since the count here is 0 and not
  // NULL for a tournament without them.
  const std::string cifras =
      "count(*), sum(buyin + fee), sum(premio), count(*) FILTER (premio > 0), round(avg(puesto) * "
      "1000)::BIGINT, "
      "count(*) FILTER (manos > 0), coalesce(sum(neto), 0), coalesce(sum(neto_ev), 0), "
      "round(avg(CASE WHEN manos > 0 AND stack <> 0 THEN 100.0 * neto_ev / stack END) * 1000)::BIGINT, "
      "round(100000.0 * sum(fee) / nullif(sum(buyin), 0))::BIGINT FROM f";
  // The inner ORDER BY needs its own subquery so that it sorts the groups only and not the total,
  // which comes from the second half of the union.
  return filas + "SELECT * FROM (SELECT coalesce(g, '?'), " + cifras + " GROUP BY g ORDER BY " + orden +
         ") UNION ALL SELECT 'TOTAL', " + cifras;
}

// Adds all-in luck and a zero stack to the stored hands, and runs the report with its errors
// turned into test failures.
class InformeTorneos : public prueba::PruebaTorneos {
 protected:
  void SetUp() override {
    // The base setup has to come first, because the updates change rows that must already be
    // stored.
    PruebaTorneos::SetUp();
    // Some all-in luck, and a first hand whose stack is 0 (1001 then has no share of its stack).
    for (const char* sql : {"UPDATE hand_players SET neto_ev = neto + 300 WHERE jugador = 'Heroe'",
                            "UPDATE hand_players SET stack = 0 WHERE jugador = 'Otro'"}) {
      auto r = con().ejecutar(sql);
      ASSERT_TRUE(r.ok()) << r.error();
    }
  }

  // After a failure the caller gets an empty vector, so a test must check the size before it
  // indexes the rows.
  std::vector<FilaInformeTorneos> informe(const FiltroJugadorTorneos& filtro, AgrupacionTorneos agrupacion) {
    auto r = informe_torneos(con(), filtro, agrupacion);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? *r : std::vector<FilaInformeTorneos>{};
  }
};

// Runs three groupings for an account and for an alias, and expects each report to equal the
// reference rows in content and in order.
TEST_F(InformeTorneos, CadaAgrupacionComoLaConsultaIndependiente) {
  struct Caso {
    AgrupacionTorneos agrupacion;
    const char* grupo;
    const char* orden;
    std::vector<std::string> grupos;
  };
  // The order is given in SQL terms: a numeric cast for the costs, so 550 precedes 1100, and NULLS
  // LAST for the multiplier, where the free tournament has no value and must follow the numbers.
  const Caso casos[] = {
      {AgrupacionTorneos::Buyin,
       "(t.buyin + t.fee)::VARCHAR",
       "g::BIGINT",
       {"0", "110", "550", "1100", "TOTAL"}},
      {AgrupacionTorneos::Multiplicador,
       "round(t.bote / nullif(t.buyin + t.fee, 0))::BIGINT::VARCHAR",
       "g::BIGINT NULLS LAST",
       {"3", "5", "18", "?", "TOTAL"}},
      {AgrupacionTorneos::Dia,
       "strftime(to_timestamp(t.inicio_utc), '%Y-%m-%d')",
       "g",
       {"2024-01-01", "2024-01-02", "2024-01-03", "2024-01-04", "TOTAL"}},
  };
  // The alias is spelled out by hand as its two accounts in one room, so the reference does not
  // depend on the filter's own SQL.
  for (const auto& [nombre, filtro, condicion] :
       {std::tuple{"Heroe", FiltroJugadorTorneos{std::string("Heroe")}, std::string("p.jugador = 'Heroe'")},
        std::tuple{"alias 7", FiltroJugadorTorneos{std::int64_t{7}},
                   std::string("p.jugador IN ('Heroe', 'Otro') AND lower(t.sala) = 'pokerstars'")}}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(nombre) + " " + c.grupo);
      std::vector<std::string> obtenidas;
      for (const auto& f : informe(filtro, c.agrupacion)) obtenidas.push_back(texto_fila(f));
      EXPECT_THAT(obtenidas,
                  ElementsAreArray(prueba::filas(con(), independiente(c.grupo, condicion, c.orden))));
      // The literal group names guard against both queries being wrong in the same way.
      if (std::string(nombre) == "Heroe") {
        std::vector<std::string> grupos;
        for (const auto& o : obtenidas) grupos.push_back(o.substr(0, o.find('|')));
        EXPECT_EQ(grupos, c.grupos);
      }
    }
  }
}

// Indexes the cost groups by position: 0, 110, 550, 1100 and the total. It covers the values that
// completar derives, including those that must be absent.
TEST_F(InformeTorneos, FigurasDerivadasYGruposSinDivisor) {
  const auto filas = informe(FiltroJugadorTorneos{std::string("Heroe")}, AgrupacionTorneos::Buyin);
  ASSERT_EQ(filas.size(), 5u);
  // The freeroll: nothing paid in, so no ROI and no fee share; no hands, so no chip figures.
  const FilaInformeTorneos& libre = filas[0];
  EXPECT_EQ(libre.grupo, "0");
  EXPECT_EQ(libre.beneficio, 500);
  EXPECT_EQ(libre.roi, std::nullopt);
  EXPECT_EQ(libre.rake_stack, std::nullopt);
  // The divisor is the number of tournaments, so one prize in one tournament is 100 even though
  // nothing was paid in.
  EXPECT_EQ(libre.itm, 100.0);
  EXPECT_EQ(libre.torneos_con_manos, 0);
  EXPECT_EQ(libre.fichas_por_torneo, std::nullopt);
  EXPECT_EQ(libre.chipev, std::nullopt);
  EXPECT_EQ(libre.chipev_stack, std::nullopt);
  // 1001 and 1005: nothing won, so ITM is 0, not absent.
  const FilaInformeTorneos& f110 = filas[1];
  EXPECT_EQ(f110.torneos, 2);
  EXPECT_EQ(f110.beneficio, -220);
  // A cost of 2 * 110 = 220 with no prizes gives -220 * 100 / 220.
  EXPECT_EQ(f110.roi, -100.0);
  EXPECT_EQ(f110.itm, 0.0);
  EXPECT_EQ(f110.puesto_medio, 4.0);
  EXPECT_EQ(f110.torneos_con_manos, 2);
  // The divisor is the tournaments that have hands, here both of them.
  EXPECT_EQ(f110.fichas_por_torneo, static_cast<double>(f110.fichas) / 2);
  EXPECT_EQ(f110.chipev, static_cast<double>(f110.fichas_ev) / 2);
  const FilaInformeTorneos& total = filas.back();
  EXPECT_EQ(total.grupo, std::nullopt);
  EXPECT_EQ(total.torneos, 5);
  EXPECT_EQ(total.coste, 110 + 550 + 1100 + 0 + 110);
  EXPECT_EQ(total.premios, 3500);
  EXPECT_EQ(total.beneficio, 3500 - 1870);
  // Same order of operations as in completar, so the doubles can be compared exactly.
  EXPECT_EQ(total.roi, (3500.0 - 1870) * 100 / 1870);
  // Two of the five tournaments paid a prize: 2 * 100 / 5.
  EXPECT_EQ(total.itm, 40.0);
}

// A known account gives just the total row, and an unknown one gives no row at all, not a total of
// zeros.
TEST_F(InformeTorneos, TotalUnaFilaONinguna) {
  const auto total = informe(FiltroJugadorTorneos{std::string("Heroe")}, AgrupacionTorneos::Total);
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(total[0].grupo, std::nullopt);
  EXPECT_EQ(total[0].torneos, 5);
  for (auto agrupacion : {AgrupacionTorneos::Total, AgrupacionTorneos::Buyin, AgrupacionTorneos::Dia}) {
    EXPECT_THAT(informe(FiltroJugadorTorneos{std::string("Nadie")}, agrupacion), ElementsAre());
  }
}

// A thousand tournaments at the largest values a summary may carry go through every view: no sum or
// difference leaves 64 bits.
TEST_F(InformeTorneos, LosMayoresValoresDeUnResumenPasanPorCadaVista) {
  // The expected values below are 64-bit products too, so the limit has to leave room for 2 *
  // kTope * kTorneos.
  constexpr std::int64_t kTope = kMaximoImporteTorneo;
  constexpr int kTorneos = 1000;
  std::vector<ResumenTorneo> resumenes(kTorneos);
  for (int i = 0; i < kTorneos; ++i) {
    ResumenTorneo& t = resumenes[static_cast<std::size_t>(i)];
    t.sala = "Winamax";
    t.id_torneo = "9" + std::to_string(i);
    // Each start is one second later than the last, so the chart has no ties.
    t.inicio_utc = 1700000000 + i;
    // The fee doubles the cost, so each tournament costs 2 * kTope, pays kTope and loses kTope.
    // The multiplier is 0.5, which rounds to 1.
    t.buyin = t.fee = t.bote = kTope;
    t.num_jugadores = kMaximoConteoTorneo;
    t.jugadores.push_back({"Tope", kTope, kMaximoConteoTorneo});
  }
  ASSERT_TRUE(guardar_torneos(con(), resumenes).ok());
  const FiltroJugadorTorneos tope{std::string("Tope")};
  for (auto agrupacion : {AgrupacionTorneos::Total, AgrupacionTorneos::Buyin, AgrupacionTorneos::Multiplicador,
                          AgrupacionTorneos::Dia}) {
    const auto filas = informe(tope, agrupacion);
    ASSERT_FALSE(filas.empty());
    // The total is the last row in each grouping, so the same three checks serve all four.
    EXPECT_EQ(filas.back().coste, 2 * kTope * kTorneos);
    EXPECT_EQ(filas.back().premios, kTope * kTorneos);
    EXPECT_EQ(filas.back().beneficio, -kTope * kTorneos);
  }
  const auto puntos = grafica_torneos(con(), tope);
  ASSERT_TRUE(puntos.ok()) << puntos.error();
  ASSERT_EQ(puntos->size(), static_cast<std::size_t>(kTorneos));
  EXPECT_EQ(puntos->back().beneficio, -kTope * kTorneos);
  // The page limit is 1,000, just enough for every tournament of this account.
  const auto lista = lista_torneos(con(), tope, 1000, 0);
  ASSERT_TRUE(lista.ok()) << lista.error();
  // The place is read as INTEGER, so the largest count must also fit in 32 bits.
  EXPECT_EQ(lista->front().puesto, static_cast<std::int32_t>(kMaximoConteoTorneo));
  const auto costes = buyins_torneos(con());
  ASSERT_TRUE(costes.ok()) << costes.error();
  // This list covers all stored tournaments, the fixture's included, and is ascending, so the new
  // cost is the last one.
  EXPECT_EQ(costes->back(), 2 * kTope);
}

// The wrong words try another case, an extra letter, nothing and a trailing space.
TEST(AgrupacionTorneos, SoloLasCuatroPalabrasExactas) {
  EXPECT_EQ(leer_agrupacion_torneos("total"), AgrupacionTorneos::Total);
  EXPECT_EQ(leer_agrupacion_torneos("buyin"), AgrupacionTorneos::Buyin);
  EXPECT_EQ(leer_agrupacion_torneos("multiplicador"), AgrupacionTorneos::Multiplicador);
  EXPECT_EQ(leer_agrupacion_torneos("dia"), AgrupacionTorneos::Dia);
  for (const char* palabra : {"Total", "dias", "", "buyin "}) {
    SCOPED_TRACE(palabra);
    EXPECT_EQ(leer_agrupacion_torneos(palabra), std::nullopt);
  }
}

}  // namespace
}  // namespace talvex
