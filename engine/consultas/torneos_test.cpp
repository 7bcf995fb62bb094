/*
 * Checks the paged tournament list, the rows for reports, the player choice behind both and the
 * list of distinct tournament costs. Expected rows come from independiente, a correlated query
 * that counts the hands of each finisher row on its own, and are compared as text through
 * texto_fila and textos. agregados_unidos runs one join twice, with hand totals kept to the chosen
 * players and with those of everybody, and the two must agree. The ListaTorneos tests use the data
 * of the PruebaTorneos fixture, while the cost test fills an empty database itself.
 */
#include "engine/consultas/torneos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/consultas/prueba_torneos.h"
#include "engine/importacion/torneos.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The field order must stay that of the SELECT list in independiente, because the two are compared
// as joined text.
std::string texto_fila(const FilaTorneo& f) {
  return f.torneo_key + "|" + f.sala + "|" + std::to_string(f.inicio_utc) + "|" + std::to_string(f.fin_utc) +
         "|" + std::to_string(f.buyin) + "|" + std::to_string(f.fee) + "|" + std::to_string(f.bote) + "|" +
         std::to_string(f.jugadores) + "|" + f.tipo_mesa + "|" + std::to_string(f.puesto) + "|" +
         std::to_string(f.premio) + "|" + std::to_string(f.manos);
}

// A failed query is recorded as a test failure and gives an empty list, so a check for emptiness
// cannot hide an error.
std::vector<std::string> textos(const Resultado<std::vector<FilaTorneo>>& filas) {
  EXPECT_TRUE(filas.ok()) << filas.error();
  std::vector<std::string> t;
  if (filas.ok())
    for (const auto& f : *filas) t.push_back(texto_fila(f));
  return t;
}

// The rows as a plain correlated query gives them, for `condicion` over p and t.
std::string independiente(const std::string& condicion, const std::string& orden) {
  // The rooms are compared through lower() because a tournament may keep "iPoker" where its hands
  // say "ipoker". The count is a scalar subquery, so a tournament without hands gives 0 and keeps
  // its row. Both arguments are pasted into the text as SQL, and the order needs the key as a
  // tie-break for a row-by-row comparison.
  return "SELECT p.torneo_key, t.sala, t.inicio_utc, t.fin_utc, t.buyin, t.fee, t.bote, t.jugadores, "
         "t.tipo_mesa, p.puesto, p.premio, (SELECT count(*) FROM hands h, hand_players hp "
         "WHERE hp.hand_key = h.hand_key AND h.sala = lower(t.sala) AND h.id_torneo = t.id_torneo "
         "AND hp.jugador = p.jugador) FROM tournament_players p, tournaments t "
         "WHERE p.torneo_key = t.torneo_key AND " +
         condicion + " ORDER BY " + orden;
}

// The type of the argument makes the choice: a string selects by player name, an integer by alias
// id.
FiltroJugadorTorneos jugador(std::string nombre) { return FiltroJugadorTorneos{std::move(nombre)}; }
FiltroJugadorTorneos alias(std::int64_t id) { return FiltroJugadorTorneos{id}; }

// The length limit counts characters and not bytes: 100 two-byte letters are 200 bytes and pass,
// while 101 of them fail. An alias is accepted even beside a name that would be rejected alone.
TEST(FiltroJugadorTorneos, UnAliasGanaYElNombreVaDeUnoACienCaracteres) {
  const std::string cien(100, 'a');
  std::string cien_dobles;
  for (int i = 0; i < 100; ++i) cien_dobles += "\xc3\xb1";  // ñ, two bytes
  struct Caso {
    std::string jugador;
    std::optional<std::int64_t> alias;
    // No value here means that the input must be rejected.
    std::optional<std::variant<std::string, std::int64_t>> esperado;
  };
  // The name " Heroe " is expected back with its spaces, so the filter must not trim it.
  const Caso casos[] = {
      {"", 7, std::int64_t{7}},
      {cien + "a", 7, std::int64_t{7}},
      {"", std::nullopt, std::nullopt},
      {" Heroe ", std::nullopt, std::string(" Heroe ")},
      {cien, std::nullopt, cien},
      {cien + "a", std::nullopt, std::nullopt},
      {cien_dobles, std::nullopt, cien_dobles},
      {cien_dobles + "\xc3\xb1", std::nullopt, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.jugador.size());
    auto f = filtro_jugador_torneos(c.jugador, c.alias);
    if (!c.esperado) {
      ASSERT_FALSE(f.ok());
      EXPECT_EQ(f.error(), "jugador no valido");
      continue;
    }
    ASSERT_TRUE(f.ok()) << f.error();
    EXPECT_EQ(f->seleccion, *c.esperado);
  }
}

using ListaTorneos = prueba::PruebaTorneos;

TEST_F(ListaTorneos, ListaDelJugadorComoLaConsultaIndependiente) {
  const auto esperadas =
      prueba::filas(con(), independiente("p.jugador = 'Heroe'", "t.inicio_utc DESC, p.torneo_key DESC"));
  // A fixed size keeps the comparison below from passing on two empty lists.
  ASSERT_EQ(esperadas.size(), 5u);
  EXPECT_EQ(textos(lista_torneos(con(), jugador("Heroe"), 100, 0)), esperadas);
  // The room stored as "iPoker" counts the hand of room "ipoker"; 1001 does not count the hand of the
  // same number in "winamax"; 1003 has no hand.
  EXPECT_THAT(esperadas,
              ElementsAre("ipoker:1005|iPoker|1704362400|1704362400|100|10|300|0|9-max|5|0|1",
                          "pokerstars:1004|PokerStars|1704283200|1704283200|0|0|0|50|9-max|2|500|0",
                          "pokerstars:1003|PokerStars|1704276000|1704276000|1000|100|20000|20|9-max|9|0|0",
                          "pokerstars:1002|PokerStars|1704189600|1704189600|500|50|10000|10|9-max|1|3000|1",
                          "pokerstars:1001|PokerStars|1704103200|1704103200|100|10|600|6|9-max|3|0|2"));
  // The report rows run from the oldest tournament to the newest and take no limit or offset, the
  // reverse of the list's order.
  EXPECT_EQ(textos(torneos_para_informes(con(), jugador("Heroe"))),
            prueba::filas(con(), independiente("p.jugador = 'Heroe'", "t.inicio_utc, p.torneo_key")));
}

// Alias 7 has two accounts that finished 1001, in places 3 and 4. Each keeps its own row and its
// own count of two hands instead of being merged into one.
TEST_F(ListaTorneos, UnAliasListaCadaCuentaDeUnMismoTorneo) {
  auto filas = lista_torneos(con(), alias(7), 100, 0);
  ASSERT_TRUE(filas.ok()) << filas.error();
  std::vector<std::string> claves;
  for (const auto& f : *filas)
    claves.push_back(f.torneo_key + " " + std::to_string(f.puesto) + " " + std::to_string(f.manos));
  // Members are of "pokerstars": the iPoker tournament is not theirs.
  EXPECT_THAT(claves, ::testing::UnorderedElementsAre("pokerstars:1004 2 0", "pokerstars:1003 9 0",
                                                      "pokerstars:1002 1 1", "pokerstars:1001 3 2",
                                                      "pokerstars:1001 4 2"));
  // The last row belongs to the oldest tournament, but which of its two accounts comes last is
  // left open, so only the key is compared: "pokerstars:1001" has 15 characters.
  EXPECT_EQ(claves.back().substr(0, 15), "pokerstars:1001");
  EXPECT_EQ(textos(torneos_para_informes(con(), alias(7))).size(), 5u);
  // An alias without matching rows gives an empty list and not an error.
  EXPECT_THAT(textos(lista_torneos(con(), alias(8), 100, 0)), IsEmpty());
  EXPECT_THAT(textos(torneos_para_informes(con(), alias(8))), IsEmpty());
}

// A limit of 0 still returns one row, and an offset at or past the end gives an empty page. With
// five rows stored, the 5000 case shows only that a large limit is accepted and returns the
// remaining four.
TEST_F(ListaTorneos, PaginasAcotadas) {
  const auto todas = textos(lista_torneos(con(), jugador("Heroe"), 1000, 0));
  ASSERT_EQ(todas.size(), 5u);
  struct Caso {
    std::uint64_t limite, desplazamiento;
    std::vector<std::string> esperadas;
  };
  // This offset does not fit a signed 64-bit integer, yet it has to end in an empty page and not
  // in an error.
  const std::uint64_t enorme = std::numeric_limits<std::uint64_t>::max();
  const Caso casos[] = {
      {0, 0, {todas[0]}},
      {2, 3, {todas[3], todas[4]}},
      {5000, 1, {todas.begin() + 1, todas.end()}},
      {10, 5, {}},
      {10, enorme, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.limite) + " " + std::to_string(c.desplazamiento));
    EXPECT_EQ(textos(lista_torneos(con(), jugador("Heroe"), c.limite, c.desplazamiento)), c.esperadas);
  }
  EXPECT_THAT(textos(lista_torneos(con(), jugador("Nadie"), 10, 0)), IsEmpty());
}

// Each finisher row of the choice with the hand aggregates the join gives it, read as text: from the
// aggregates kept to the choice, or from the aggregates of every player matched by the join alone.
std::vector<std::string> agregados_unidos(Conexion& con, const FiltroJugadorTorneos& f, bool elegidos) {
  // The restricted form has a placeholder inside the joined subquery and another in the WHERE
  // clause, so the same value is bound twice. The other form has only the one in the WHERE clause.
  std::vector<ValorSql> valores;
  if (elegidos) valores.push_back(f.parametro());
  valores.push_back(f.parametro());
  // The LEFT JOIN keeps finisher rows without hands, whose totals are then null and read as "NULL"
  // below. ORDER BY ALL makes the two results comparable whatever order the join produces.
  const std::string sql =
      "SELECT p.torneo_key, p.jugador, fx.* FROM tournament_players p JOIN tournaments t USING (torneo_key) "
      "LEFT JOIN " +
      (elegidos ? manos_torneo(f) : "(" + std::string(SQL_MANOS_TORNEO) + " GROUP BY ALL)") +
      " fx ON fx.sala = lower(t.sala) AND fx.id_torneo = t.id_torneo AND fx.jugador = p.jugador WHERE " +
      std::string(f.condicion()) + " ORDER BY ALL";
  auto r = ejecutar_consulta(con, sql, valores);
  EXPECT_TRUE(r.ok()) << r.error();
  std::vector<std::string> filas;
  if (!r.ok()) return filas;
  for (std::uint64_t i = 0; i < r->filas(); ++i) {
    std::string fila;
    for (std::uint64_t c = 0; c < r->columnas(); ++c) fila += r->texto(c, i).value_or("NULL") + "|";
    filas.push_back(fila);
  }
  return filas;
}

TEST_F(ListaTorneos, LosAgregadosDeLaEleccionUnenLasMismasFilasQueLosDeTodos) {
  // Alias 9 joins Heroe of "winamax", who has a hand under a PokerStars tournament's number there, and
  // Ana of "pokerstars"; the fixture's alias 7 joins Heroe and Otro of "pokerstars".
  ASSERT_TRUE(
      con()
          .ejecutar("INSERT INTO aliases (id, nombre) VALUES (9, 'Mezcla'); INSERT INTO alias_miembros "
                    "VALUES (9, 'winamax', 'Heroe'), (9, 'pokerstars', 'Ana')")
          .ok());
  // The name "Nadie" and alias 8 cover choices that select nothing, where both forms must still
  // agree.
  const FiltroJugadorTorneos elecciones[] = {
      jugador("Heroe"), jugador("Otro"), jugador("Ana"), jugador("Nadie"), alias(7), alias(8), alias(9)};
  for (std::size_t i = 0; i < std::size(elecciones); ++i) {
    SCOPED_TRACE(i);
    const auto todos = agregados_unidos(con(), elecciones[i], false);
    EXPECT_EQ(agregados_unidos(con(), elecciones[i], true), todos);
    // Fixed values for Heroe guard against both forms being wrong in the same way.
    if (i == 0) {
      // 1001 counts the two PokerStars hands, not the one of "winamax"; 1005 the one of "ipoker".
      EXPECT_THAT(todos, ::testing::Contains(
                             ::testing::StartsWith("pokerstars:1001|Heroe|pokerstars|1001|Heroe|2|")));
      EXPECT_THAT(todos,
                  ::testing::Contains(::testing::StartsWith("ipoker:1005|Heroe|ipoker|1005|Heroe|1|")));
    }
  }
}

// The costs 100 + 10, 105 + 5 and 100 + 10 are all 110, so the list holds 110 once: duplicates are
// removed on the sum and not on the pair of amounts.
TEST(BuyinsTorneos, CostesDistintosAscendentes) {
  Conexion con = prueba::base_en_memoria();
  auto vacia = buyins_torneos(con);
  ASSERT_TRUE(vacia.ok()) << vacia.error();
  EXPECT_THAT(*vacia, IsEmpty());
  std::vector<ResumenTorneo> torneos(3);
  const std::int64_t costes[][2] = {{100, 10}, {105, 5}, {100, 10}};
  for (int i = 0; i < 3; ++i) {
    torneos[i].sala = "PokerStars";
    // Separate numbers make these three tournaments and not one stored three times.
    torneos[i].id_torneo = std::to_string(i);
    torneos[i].buyin = costes[i][0];
    torneos[i].fee = costes[i][1];
  }
  ASSERT_TRUE(guardar_torneos(con, torneos).ok());
  auto uno = buyins_torneos(con);
  ASSERT_TRUE(uno.ok()) << uno.error();
  EXPECT_THAT(*uno, ElementsAre(110));
}

}  // namespace
}  // namespace talvex
