/*
 * Checks the tournament key and the storing of summaries against an in-memory database. The cases
 * build summaries with one helper, pass them to guardar_torneos and read the tables back as rows
 * joined by "|". They cover the choice within a batch, the rewrite across calls, the empty import
 * and the return to the earlier state after a failure.
 */
#include "engine/importacion/torneos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

ResumenTorneo torneo(std::string sala, std::string id, int finalistas) {
  ResumenTorneo t;
  t.sala = std::move(sala);
  t.id_torneo = std::move(id);
  t.buyin = 500;
  t.fee = 50;
  t.bote = 10000;
  t.num_jugadores = 20;
  t.tipo_mesa = "6-max";
  t.tipo_torneo = "knockout";
  t.inicio_utc = 1700000000;
  // Only first place carries a prize, and the length of the list is independent of num_jugadores,
  // which stays 20.
  for (int i = 1; i <= finalistas; ++i)
    t.jugadores.push_back({"j" + std::to_string(i), i == 1 ? 5000 : 0, static_cast<std::uint32_t>(i)});
  return t;
}

// GoogleTest builds a new fixture for each test, so the cases do not see each other's rows; con_
// is optional because the connection is only made in SetUp.
class Torneos : public ::testing::Test {
 protected:
  void SetUp() override { con_.emplace(prueba::base_en_memoria()); }

  std::vector<std::string> filas(const std::string& sql) { return prueba::filas(*con_, sql); }

  std::optional<Conexion> con_;
};

TEST(ClaveTorneo, SalaEnMinusculasUnicode) {
  EXPECT_EQ(clave_torneo(torneo("Winamax", "123", 0)), "winamax:123");
  // The last sigma of the word becomes "ς" and the first "σ", which needs lower-casing that looks
  // at the context; the "Ab" of the number keeps its case.
  EXPECT_EQ(clave_torneo(torneo("ÉCOLE ΣΟΦΟΣ", "Ab", 0)), "école σοφος:Ab");
  // Under the root locale "İ" becomes "i" plus the combining dot U+0307, the bytes cc 87.
  EXPECT_EQ(clave_torneo(torneo("İpoker", "1", 0)), "i\xcc\x87poker:1");
}

TEST_F(Torneos, NuevosYSusFinalistas) {
  auto t = torneo("Winamax", "77", 2);
  t.fin_utc.reset();
  auto r = guardar_torneos(*con_, std::vector{t});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, 1u);
  EXPECT_THAT(filas("SELECT * FROM tournaments"),
              ElementsAre("winamax:77|Winamax|77|1700000000|0|500|50|10000|20|6-max|knockout"));
  EXPECT_THAT(filas("SELECT * FROM tournament_players ORDER BY puesto"),
              ElementsAre("winamax:77|j1|1|5000", "winamax:77|j2|2|0"));
}

TEST_F(Torneos, UnResumenPorClaveYReescrituraConMasFinalistas) {
  // In one batch: 8 then 9 finishers of one tournament (the 9 wins), two cases of one room name.
  auto r = guardar_torneos(*con_, std::vector{torneo("PokerStars", "1", 8), torneo("pokerstars", "1", 9),
                                              torneo("POKERSTARS", "1", 9), torneo("Winamax", "2", 3)});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, 2u);
  // The room text shows which summary was kept: the second of the batch, because the third only
  // ties with it.
  EXPECT_THAT(
      filas("SELECT torneo_key, sala, (SELECT count(*) FROM tournament_players p WHERE p.torneo_key = "
            "t.torneo_key) FROM tournaments t ORDER BY 1"),
      ElementsAre("pokerstars:1|pokerstars|9", "winamax:2|Winamax|3"));

  // Stored with 9: another 9 changes nothing, 10 rewrites it without counting it as new.
  r = guardar_torneos(*con_, std::vector{torneo("PokerStars", "1", 9)});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, 0u);
  EXPECT_THAT(filas("SELECT sala FROM tournaments WHERE torneo_key = 'pokerstars:1'"),
              ElementsAre("pokerstars"));
  r = guardar_torneos(*con_, std::vector{torneo("PokerStars", "1", 10)});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, 0u);
  EXPECT_THAT(
      filas("SELECT sala, (SELECT count(*) FROM tournament_players p WHERE p.torneo_key = t.torneo_key) "
            "FROM tournaments t WHERE torneo_key = 'pokerstars:1'"),
      ElementsAre("PokerStars|10"));
}

TEST_F(Torneos, SinResumenesLaTransaccionVaciaSeConfirma) {
  auto r = guardar_torneos(*con_, {});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(*r, 0u);
  // COMMIT fails when no transaction is open, so this shows that the call closed its own.
  EXPECT_FALSE(con_->ejecutar("COMMIT").ok());
}

TEST_F(Torneos, UnFalloDejaLoGuardadoComoEstaba) {
  ASSERT_TRUE(guardar_torneos(*con_, std::vector{torneo("Winamax", "1", 2)}).ok());
  // A finisher place that does not fit the INTEGER column fails the append after the delete.
  auto grande = torneo("Winamax", "1", 3);
  grande.jugadores[2].puesto = 4000000000u;
  // The new tournament 5 is appended before grande fails, so the checks below need its row undone
  // as well as the deleted rows of tournament 1 back.
  auto r = guardar_torneos(*con_, std::vector{torneo("Winamax", "5", 1), grande});
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error(), StartsWith("base de datos: "));
  EXPECT_THAT(filas("SELECT torneo_key FROM tournaments"), ElementsAre("winamax:1"));
  EXPECT_THAT(filas("SELECT count(*) FROM tournament_players"), ElementsAre("2"));
}

}  // namespace
}  // namespace talvex
