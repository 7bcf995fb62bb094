/*
 * Tests the three filter probes through the application, from JSON arguments to answer text. One
 * test runs a table of requests on an empty schema to fix the error texts and the order of the
 * checks. Another poisons the connection to show which checks come before the lock. The last fills
 * small tables by hand and checks counts, order and limit of the examples.
 */
#include <string>

#include <gtest/gtest.h>

#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

// A valid hand group and, below, a valid board category. The cases use them alone as the probed
// value and repeated inside the filter.
const std::string kGrupo = R"({"calle":1,"bloques":[[{"tipo":"fuerza","valores":["top"]}]]})";
const std::string kCategoria = R"({"calle":1,"grupos":[[{"tipo":"palos","numeros":[3]}]]})";

// Joins copies with commas to form the inside of a JSON array: repetido("1", 3) gives "1,1,1".
std::string repetido(const std::string& elemento, int veces) {
  std::string r;
  for (int i = 0; i < veces; ++i) r += (i ? "," : "") + elemento;
  return r;
}

TEST(SondasFiltro, RespuestasYErroresDelMarco) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  struct Caso {
    std::string comando;
    std::string argumentos;
    std::string esperado;
  };
  // The start of each error tells where it arose. "invalid args" means that the arguments did not
  // decode. "grupo de mano no valido" without a prefix refers to the probed group by itself, while
  // "filtro:" in front refers to the filter that already includes it: street 0, or five groups
  // plus the probed one. The request with both an empty player and a bad group must report the
  // player, which fixes the order of the conversions. A limit of 0 is accepted, but -1 does not
  // fit the unsigned type.
  const Caso casos[] = {
      {"contar_jugadores", R"({"filtro":{"jugador":"x"}})", "[0,0]"},
      {"contar_jugadores", R"({"filtro":{"jugador":"x","fueraSet":{"codigo":"vpip"}}})", "[0,0]"},
      {"contar_jugadores", R"({"filtro":{"jugador":""}})", "error: jugador no valido"},
      {"contar_jugadores", R"({"filtro":{}})",
       "error: invalid args `filtro` for command `contar_jugadores`: missing field `jugador`"},
      {"contar_jugadores", R"({"filtro":{"jugador":"x","etiquetas":[)" + repetido("1", 51) + "]}}",
       "error: filtro: etiqueta no valida"},
      {"contar_jugadores", R"({"filtro":{"jugador":"x","manos169":["AKx"]}})",
       "error: filtro: mano no valida: AKx"},
      {"contar_jugadores", R"({"filtro":{"jugador":"x","modo":"Cash"}})", "error: modo no valido"},
      {"probar_grupo_mano", R"({"filtro":{"jugador":"x"},"grupo":)" + kGrupo + R"(,"limite":0})",
       R"({"manos":0,"ejemplos":[]})"},
      {"probar_grupo_mano", R"({"filtro":{"jugador":"x"},"grupo":)" + kGrupo + R"(,"limite":-1})",
       "error: invalid args `limite` for command `probar_grupo_mano`: invalid value: integer `-1`, expected "
       "u64"},
      {"probar_grupo_mano",
       R"({"filtro":{"jugador":"x","gruposMano":[)" + repetido(kGrupo, 5) + R"(]},"grupo":)" + kGrupo +
           R"(,"limite":3})",
       "error: filtro: grupo de mano no valido"},
      {"probar_grupo_mano",
       R"({"filtro":{"jugador":"x"},"grupo":{"calle":1,"bloques":[[{"tipo":"Fuerza"}]]},"limite":3})",
       "error: grupo de mano no valido"},
      {"probar_grupo_mano",
       R"({"filtro":{"jugador":""},"grupo":{"calle":1,"bloques":[[{"tipo":"Fuerza"}]]},"limite":3})",
       "error: jugador no valido"},
      {"probar_grupo_mano", R"({"filtro":{"jugador":"x"},"grupo":{"calle":0,"bloques":[]},"limite":3})",
       "error: filtro: grupo de mano no valido"},
      {"probar_categoria_board",
       R"({"filtro":{"jugador":"x"},"categoria":)" + kCategoria + R"(,"limite":250})",
       R"({"manos":0,"ejemplos":[]})"},
      {"probar_categoria_board",
       R"({"filtro":{"jugador":"x","boards":[)" + repetido(kCategoria, 5) + R"(]},"categoria":)" +
           kCategoria + R"(,"limite":3})",
       "error: filtro: categoria de board no valida"},
      {"probar_categoria_board",
       R"({"filtro":{"jugador":"x"},"categoria":{"calle":1,"grupos":[[{"tipo":"color"}]]},"limite":1})",
       "error: categoria de board no valida"},
      {"probar_categoria_board",
       R"({"filtro":{"jugador":"x"},"categoria":{"calle":1,"grupos":[],"nombre":"a"},"limite":1})",
       "error: invalid args `categoria` for command `probar_categoria_board`: unknown field `nombre`, "
       "expected "
       "`calle` or `grupos`"},
  };
  for (const auto& c : casos) {
    // Adds the command and its arguments to a failure message, since all the cases fail on the
    // same line.
    SCOPED_TRACE(c.comando + " " + c.argumentos);
    EXPECT_EQ(prueba.llamar(c.comando, c.argumentos), c.esperado);
  }
}

TEST(SondasFiltro, ConexionEnvenenada) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  prueba.envenenar_conexion();
  // A valid filter gets as far as the connection and meets the poisoned lock.
  EXPECT_EQ(prueba.llamar("contar_jugadores", R"({"filtro":{"jugador":"x"}})"),
            "error: la base de datos no esta disponible");
  // The conversion comes before the lock.
  EXPECT_EQ(prueba.llamar("contar_jugadores", R"({"filtro":{"jugador":""}})"), "error: jugador no valido");
}

// The examples of a few hands of one player: most rows first, ties by text, prefixes of the street.
TEST(SondasFiltro, EjemplosOrdenados) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok());
  AppPrueba prueba(std::move(*con));
  // Only the columns that these probes read. Six rows belong to x and one to y. Hand 5 has no
  // starting hand, hand 6 has neither board nor strength, and hands 1 and 3 continue past the
  // flop.
  prueba.sql(
      "CREATE TABLE hands (hand_key VARCHAR, board VARCHAR);"
      "INSERT INTO hands VALUES ('1', 'Ah2h3hKdQc'), ('2', 'Ah2h3h'), ('3', '9s8s7s2c'), ('4', '9s8s7s'),"
      "('5', 'KcQd2h'), ('6', '');"
      "CREATE TABLE hand_players (hand_key VARCHAR, jugador VARCHAR, mano169 VARCHAR, fuerza_flop VARCHAR);"
      "INSERT INTO hand_players VALUES ('1', 'x', 'AKs', 'top'), ('2', 'x', 'QQ', 'overpair'), ('3', 'x', "
      "'AKs', 'top'),"
      "('4', 'x', 'QQ', 'top'), ('5', 'x', NULL, 'top'), ('6', 'x', '', ''), ('1', 'y', '72o', 'top');");
  // One player and six rows; the row of y is left out.
  EXPECT_EQ(prueba.llamar("contar_jugadores", R"({"filtro":{"jugador":"x"}})"), "[1,6]");
  // Hands 1 to 5 have one of the two strengths, so the total is 5. The examples add up to only 4
  // because hand 5, without a starting hand, counts but has nothing to show. AKs and QQ tie at 2
  // and go in text order.
  EXPECT_EQ(
      prueba.llamar(
          "probar_grupo_mano",
          R"({"filtro":{"jugador":"x"},"grupo":{"calle":1,"bloques":[[{"tipo":"fuerza","valores":["top","overpair"]}]]},"limite":5})"),
      R"({"manos":5,"ejemplos":[{"mano":"AKs","manos":2},{"mano":"QQ","manos":2}]})");
  // Hands 1 to 4 have three cards of one suit on the flop. Cut to three cards they form two boards
  // with two hands each; 9s8s7s comes first because the digit 9 sorts before the letter A. The
  // limit of 1 drops the other example but leaves the total at 4.
  EXPECT_EQ(
      prueba.llamar(
          "probar_categoria_board",
          R"({"filtro":{"jugador":"x"},"categoria":{"calle":1,"grupos":[[{"tipo":"palos","numeros":[3]}]]},"limite":1})"),
      R"({"manos":4,"ejemplos":[{"board":"9s8s7s","manos":2}]})");
  // On street 3 only hand 1 has a board of five cards, and the example now shows all of them.
  EXPECT_EQ(
      prueba.llamar(
          "probar_categoria_board",
          R"({"filtro":{"jugador":"x"},"categoria":{"calle":3,"grupos":[[{"tipo":"palos","numeros":[3]}]]},"limite":9})"),
      R"({"manos":1,"ejemplos":[{"board":"Ah2h3hKdQc","manos":1}]})");
}

}  // namespace
}  // namespace talvex::app
