/*
 * Tests the account search and the saving, listing and deleting of aliases against a database with
 * a handful of seats. One fixture fills hands and seats and turns search results into a line of
 * text; the other derives from it, so that alias members have hand counts to show. Results and
 * errors are flattened to strings, which lets one comparison cover order, counts and hero flags
 * together. Refusals and failed writes are checked by dumping both alias tables before and after
 * the call.
 */
#include "engine/anotaciones/alias.h"

#include <gtest/gtest.h>

#include "engine/anotaciones/cuentas.h"
#include "engine/anotaciones/prueba_anotaciones.h"
#include "engine/bd/resumen_jugadores.h"

namespace talvex {
namespace {

// Hands in three rooms: "Ana" is the hero at PokerStars; the others are rivals.
class Cuentas : public ::testing::Test {
 protected:
  // The column values are SQL expressions over the row number i, hence the inner quotes around
  // names. A hero account gets es_heroe in a single seat (i = 0), which is enough for bool_or to
  // flag the whole account.
  void SetUp() override {
    struct Mano {
      const char* sala;
      const char* jugador;
      int manos;
      bool heroe;
    };
    const Mano manos[] = {
        {"pokerstars", "Ana", 3, true}, {"winamax", "Ana", 2, false}, {"pokerstars", "ANAbel", 4, false},
        {"ipoker", "b%c", 1, false},    {"ipoker", "bxc", 1, false},  {"winamax", "zeta", 4, false},
    };
    int n = 0;
    for (const auto& m : manos) {
      // The counter keeps the keys of two accounts in one room apart: Ana's PokerStars keys start
      // with pokerstars0- and ANAbel's with pokerstars2-. With shared keys the join on hand_key
      // would mix their hands.
      const std::string prefijo = "'" + std::string(m.sala) + std::to_string(n++) + "-' || i";
      insertar_filas(con, "hands", m.manos,
                     {{"hand_key", prefijo}, {"sala", "'" + std::string(m.sala) + "'"}});
      insertar_filas(con, "hand_players", m.manos,
                     {{"hand_key", prefijo},
                      {"jugador", "'" + std::string(m.jugador) + "'"},
                      {"es_heroe", m.heroe ? "i = 0" : "false"}});
    }
    // The seats were written around the import, which keeps the summary the members' counts come from.
    ASSERT_TRUE(rehacer_resumen(con).ok());
  }

  std::string buscar(std::string texto, bool solo_heroes = false, std::uint64_t limite = 200) {
    auto r = buscar_cuentas(con, texto, solo_heroes, limite);
    if (!r.ok()) return "error: " + r.error();
    std::string s;
    for (const auto& c : *r)
      s += c.sala + "|" + c.jugador + "|" + std::to_string(c.manos) + "|" + (c.heroe ? "h" : "-") + " ";
    return s;
  }

  Conexion con = base_anotaciones();
};

TEST_F(Cuentas, HeroesPrimeroLuegoManosNombreYSala) {
  // Ana leads with 3 hands because the hero flag sorts before the hand count. ANAbel and zeta tie
  // at 4 and b%c and bxc at 1, so the name decides.
  EXPECT_EQ(buscar(""),
            "pokerstars|Ana|3|h pokerstars|ANAbel|4|- winamax|zeta|4|- winamax|Ana|2|- ipoker|b%c|1|- "
            "ipoker|bxc|1|- ");
  EXPECT_EQ(buscar(" ana "), "pokerstars|Ana|3|h pokerstars|ANAbel|4|- winamax|Ana|2|- ");
  // % and _ are plain characters to the search: % finds the one name containing it, and b_c does
  // not match bxc as it would in a LIKE pattern.
  EXPECT_EQ(buscar("%"), "ipoker|b%c|1|- ");
  EXPECT_EQ(buscar("b_c"), "");
  EXPECT_EQ(buscar("", true), "pokerstars|Ana|3|h ");
  // A limit of 0 is raised to 1, so the first row still comes back.
  EXPECT_EQ(buscar("", false, 0), "pokerstars|Ana|3|h ");
  EXPECT_EQ(buscar("zeta", true), "");
}

TEST_F(Cuentas, LimitesDeLaBusqueda) {
  ASSERT_TRUE(con.ejecutar("DELETE FROM hands; DELETE FROM hand_players").ok());
  // 300 accounts of one hand each, more than a search may answer. The summary need not be rebuilt,
  // since the search counts the seats themselves.
  insertar_filas(con, "hands", 300, {{"hand_key", "'k' || i"}, {"sala", "'winamax'"}});
  insertar_filas(con, "hand_players", 300, {{"hand_key", "'k' || i"}, {"jugador", "'j' || i"}});
  auto r = buscar_cuentas(con, "", false, 1000);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->size(), 200u);
  EXPECT_EQ(buscar("", true), "");
  std::string cien;
  // ñ takes two bytes in UTF-8, so this text passes only if the limit of 100 counts characters and
  // not bytes.
  for (int i = 0; i < 100; ++i) cien += "ñ";
  EXPECT_EQ(buscar(cien), "");
  // The length is taken before trimming: the trailing space makes 101 characters and the text is
  // refused.
  EXPECT_EQ(buscar(cien + " "), "error: filtro: alias no valido");
}

class Alias : public Cuentas {
 protected:
  std::string guardar(std::optional<std::int64_t> id, std::string nombre, std::vector<CuentaDto> miembros) {
    auto r = guardar_alias(con, id, nombre, miembros);
    return r.ok() ? std::to_string(*r) : "error: " + r.error();
  }
  std::string lista() {
    auto r = listar_alias(con);
    if (!r.ok()) return "error: " + r.error();
    std::string s;
    for (const auto& a : *r) {
      s += std::to_string(a.id) + " " + a.nombre + ":";
      for (const auto& m : a.miembros)
        s += " " + m.sala + "|" + m.jugador + "|" + std::to_string(m.manos) + "|" + (m.heroe ? "h" : "-");
      s += "\n";
    }
    return s;
  }
  // Both queries are ordered, so two dumps are equal exactly when the rows are, whatever order the
  // database keeps them in.
  std::string tablas() {
    return filas_texto(con, "SELECT * FROM aliases ORDER BY id") + "--\n" +
           filas_texto(con, "SELECT * FROM alias_miembros ORDER BY ALL");
  }
};

TEST_F(Alias, GuardarListarYBorrar) {
  // The name is stored trimmed and the repeated winamax account once, as the list below shows.
  EXPECT_EQ(guardar(std::nullopt, " Yo ", {{"winamax", "Ana"}, {"pokerstars", "Ana"}, {"winamax", "Ana"}}),
            "1");
  EXPECT_EQ(guardar(std::nullopt, "zz", {{"ipoker", "nadie"}, {"pokerstars", "Ana"}}), "2");
  EXPECT_EQ(guardar(std::nullopt, "b vacio", {}), "3");
  // Ordered by lower-cased name: b vacio, yo, zz. An account without hands is a valid member and
  // counts 0, and PokerStars Ana may belong to two aliases.
  EXPECT_EQ(
      lista(),
      "3 b vacio:\n1 Yo: pokerstars|Ana|3|h winamax|Ana|2|-\n2 zz: ipoker|nadie|0|- pokerstars|Ana|3|h\n");
  // Saved again with the same members: the members are deleted and inserted again in one transaction.
  EXPECT_EQ(guardar(1, "YO", {{"winamax", "Ana"}, {"pokerstars", "Ana"}}), "1");
  // An empty member list clears the members but keeps the alias.
  EXPECT_EQ(guardar(2, "zz", {}), "2");
  EXPECT_EQ(lista(), "3 b vacio:\n1 YO: pokerstars|Ana|3|h winamax|Ana|2|-\n2 zz:\n");
  ASSERT_TRUE(borrar_alias(con, 1).ok());
  // Deleting an id that does not exist succeeds and changes nothing.
  ASSERT_TRUE(borrar_alias(con, 99).ok());
  EXPECT_EQ(lista(), "3 b vacio:\n2 zz:\n");
  EXPECT_EQ(filas_texto(con, "SELECT count(*) FROM alias_miembros"), "0\n");
}

TEST_F(Alias, RechazosSinCambiarNada) {
  ASSERT_EQ(guardar(std::nullopt, "Yo", {{"winamax", "Ana"}}), "1");
  ASSERT_EQ(guardar(std::nullopt, "Otro", {{"ipoker", "bxc"}}), "2");
  const std::string antes = tablas();
  const std::string sesenta(60, 'a');
  // 201 copies of one account: the limit applies to the list as sent, before repeats are dropped,
  // or this would shrink to one member and pass.
  std::vector<CuentaDto> doscientos_uno(201, CuentaDto{"winamax", "Ana"});
  struct Caso {
    std::optional<std::int64_t> id;
    std::string nombre;
    std::vector<CuentaDto> miembros;
    std::string error;
  };
  const std::string no_valido = "error: filtro: alias no valido";
  const std::string repetido = "error: filtro: ya hay un alias con ese nombre";
  // Beyond lengths and repeated names, the cases pin that an unknown id is refused, that room
  // names are case-sensitive, and that one bad member refuses the whole request even after a good
  // one.
  const Caso casos[] = {
      {std::nullopt, "yo", {}, repetido},
      {2, " YO ", {}, repetido},
      {99, "yo", {}, repetido},  // the name check answers first
      {99, "Nuevo", {}, no_valido},
      {std::nullopt, " \t ", {}, no_valido},
      {std::nullopt, sesenta + "a", {}, no_valido},
      {std::nullopt, "Nuevo", doscientos_uno, no_valido},
      {std::nullopt, "Nuevo", {{"Winamax", "Ana"}}, no_valido},
      {std::nullopt, "Nuevo", {{"party", "Ana"}}, no_valido},
      {std::nullopt, "Nuevo", {{"winamax", ""}}, no_valido},
      {std::nullopt, "Nuevo", {{"winamax", std::string(101, 'x')}}, no_valido},
      {1, "Yo", {{"winamax", "Ana"}, {"ipoker", ""}}, no_valido},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre + " " + std::to_string(c.miembros.size()));
    EXPECT_EQ(guardar(c.id, c.nombre, c.miembros), c.error);
    EXPECT_EQ(tablas(), antes);
  }
  // The largest accepted request: 60 characters once trimmed and 200 members. Its id is 3, right
  // after the two saved at the start.
  EXPECT_EQ(
      guardar(std::nullopt, "  " + sesenta + "  ", std::vector<CuentaDto>(200, CuentaDto{"winamax", "Ana"})),
      "3");
  // Player names are kept exactly as sent, so ana, Ana and Ana with a leading space are three
  // accounts; with the 100-character name, the longest allowed, that makes four rows.
  EXPECT_EQ(
      guardar(
          std::nullopt, "Casos",
          {{"winamax", "ana"}, {"winamax", "Ana"}, {"winamax", " Ana"}, {"winamax", std::string(100, 'x')}}),
      "4");
  EXPECT_EQ(filas_texto(con, "SELECT count(*) FROM alias_miembros WHERE alias_id = 4"), "4\n");
}

// A failed write inside the transaction leaves both tables as they were.
TEST_F(Alias, UnFalloDeEscrituraDeshaceTodo) {
  ASSERT_EQ(guardar(std::nullopt, "Yo", {{"winamax", "Ana"}}), "1");
  const std::string antes = tablas();
  // Swaps in a member table whose CHECK refuses one name, with the same columns and rows, so the
  // dump still equals the earlier one. The name passes the request checks and fails only when
  // written.
  ASSERT_TRUE(con.ejecutar("CREATE TABLE alias_miembros_aparte AS SELECT * FROM alias_miembros;"
                           "DROP TABLE alias_miembros;"
                           "CREATE TABLE alias_miembros (alias_id BIGINT, sala VARCHAR, jugador VARCHAR "
                           "CHECK (jugador <> 'prohibido'));"
                           "INSERT INTO alias_miembros SELECT * FROM alias_miembros_aparte")
                  .ok());
  // A rename and a good member travel with the refused one, so a partly applied save would show up
  // in the dump as a new name or changed members.
  const std::string r = guardar(1, "Renombrado", {{"winamax", "Ana"}, {"winamax", "prohibido"}});
  // Only the prefix is compared, since the rest of the message is the database's own text.
  EXPECT_EQ(r.rfind("error: base de datos: ", 0), 0u) << r;
  EXPECT_EQ(tablas(), antes);
  // The same for a creation: the new alias row must not outlive its failed member.
  EXPECT_EQ(guardar(std::nullopt, "Nuevo", {{"winamax", "prohibido"}}).rfind("error: base de datos: ", 0),
            0u);
  EXPECT_EQ(tablas(), antes);
}

}  // namespace
}  // namespace talvex
