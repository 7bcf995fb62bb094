/*
 * Tests player notes and hand notes by saving through the public functions and then reading either
 * the listing or the raw tables. Times are passed in as small fixed numbers, so order and
 * timestamps can be compared exactly; only the hand note depends on the real clock. Multi-byte
 * letters are repeated up to each limit and one past it, to show that names and texts are measured
 * in characters. Ids count up from 1 in each test, so an expected id also tells how many notes
 * were inserted before.
 */
#include "engine/anotaciones/notas.h"

#include <gtest/gtest.h>

#include "engine/anotaciones/prueba_anotaciones.h"

namespace talvex {
namespace {

const std::string kErrorNota = "error: filtro: nota no valida";

// Repeats a whole piece, which a std::string fill cannot do with a letter of more than one byte.
std::string repetir(std::string_view trozo, int veces) {
  std::string s;
  for (int i = 0; i < veces; ++i) s += trozo;
  return s;
}

class Notas : public ::testing::Test {
 protected:
  std::string guardar(NotaGuardada nota, std::int64_t ahora = 1000) {
    auto r = guardar_nota(con, nota, ahora);
    return r.ok() ? std::to_string(*r) : "error: " + r.error();
  }
  std::string notas() {
    return filas_texto(
        con, "SELECT id, jugador, texto, estadistica, hand_key, creada, cambiada FROM notas ORDER BY id");
  }

  Conexion con = base_anotaciones();
};

TEST_F(Notas, GuardarListarYActualizar) {
  EXPECT_EQ(guardar({std::nullopt, " ana ", "  primera \n", "3bet", "h1"}, 100), "1");
  EXPECT_EQ(guardar({std::nullopt, " ana ", "segunda", std::nullopt, std::nullopt}, 100), "2");
  // "ana" without the spaces is another player, so this note must stay out of the listing for "
  // ana ".
  EXPECT_EQ(guardar({std::nullopt, "ana", "otra ana", std::nullopt, std::nullopt}, 50), "3");
  auto lista = listar_notas(con, " ana ");
  ASSERT_TRUE(lista.ok());
  // Both notes were saved at 100, so the higher id comes first.
  EXPECT_EQ(*lista, (std::vector<Nota>{{2, " ana ", "segunda", std::nullopt, std::nullopt, 100, 100},
                                       {1, " ana ", "primera", "3bet", "h1", 100, 100}}));
  // An update replaces text and statistic, keeps the hand and the creation time.
  EXPECT_EQ(guardar({1, " ana ", "cambiada", std::nullopt, "otra_mano"}, 200), "1");
  // Note 1 belongs to " ana ", so the right id with another name is refused.
  EXPECT_EQ(guardar({1, "ana", "de otro", std::nullopt, std::nullopt}, 300), kErrorNota);
  EXPECT_EQ(guardar({99, " ana ", "no existe", std::nullopt, std::nullopt}, 300), kErrorNota);
  // The hand key is checked even on an update, which would not store it.
  EXPECT_EQ(guardar({1, " ana ", "clave larga", std::nullopt, std::string(65, 'k')}, 300), kErrorNota);
  EXPECT_EQ(notas(),
            "1| ana |cambiada|null|h1|100|200\n2| ana |segunda|null|null|100|100\n3|ana|otra "
            "ana|null|null|50|50\n");
  lista = listar_notas(con, " ana ");
  ASSERT_TRUE(lista.ok());
  // Saved again at 200, note 1 now comes ahead of note 2, still at 100.
  EXPECT_EQ(lista->front().id, 1);
  ASSERT_TRUE(borrar_nota(con, 1).ok());
  // The second deletion finds nothing and still succeeds.
  ASSERT_TRUE(borrar_nota(con, 1).ok());
  EXPECT_EQ(listar_notas(con, " ana ")->size(), 1u);
}

TEST_F(Notas, Limites) {
  const std::string antes = notas();
  // One hundred two-byte letters, 200 bytes, is still a valid name; the extra "n" below makes it
  // 101 characters.
  const std::string cien = repetir("ñ", 100);
  // Covers the name, the text, the statistic and the hand key in turn, with one bad field in each
  // case.
  const NotaGuardada rechazadas[] = {
      {std::nullopt, " \t", "texto", std::nullopt, std::nullopt},
      {std::nullopt, cien + "n", "texto", std::nullopt, std::nullopt},
      {std::nullopt, "ana", " \n ", std::nullopt, std::nullopt},
      {std::nullopt, "ana", repetir("é", 4001), std::nullopt, std::nullopt},
      {std::nullopt, "ana", "texto", "", std::nullopt},
      {std::nullopt, "ana", "texto", "VPIP", std::nullopt},
      {std::nullopt, "ana", "texto", "no_es_clave", std::nullopt},
      {std::nullopt, "ana", "texto", std::nullopt, ""},
      {std::nullopt, "ana", "texto", std::nullopt, std::string(65, 'k')},
  };
  for (const auto& nota : rechazadas) {
    SCOPED_TRACE(nota.jugador + " / " + nota.texto.substr(0, 10) + " / " + nota.estadistica.value_or("-") +
                 " / " + nota.hand_key.value_or("-"));
    EXPECT_EQ(guardar(nota), kErrorNota);
  }
  EXPECT_EQ(notas(), antes);
  // The 4002 characters sent are 4000 after trimming, and id 1 shows that the refused notes used
  // up no id.
  EXPECT_EQ(guardar({std::nullopt, cien, " " + repetir("é", 4000) + " ", "4bet3_oop", std::string(64, 'k')}),
            "1");
  EXPECT_EQ(filas_texto(con, "SELECT length(texto), estadistica FROM notas"), "4000|4bet3_oop\n");
  // Listing applies the same name rule as saving.
  for (const std::string& jugador : {std::string(" "), cien + "n"}) {
    auto r = listar_notas(con, jugador);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ("error: " + r.error(), kErrorNota);
  }
}

TEST_F(Notas, DoscientasPorJugador) {
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(guardar({std::nullopt, "ana", "n", std::nullopt, std::nullopt}), std::to_string(i + 1));
  EXPECT_EQ(guardar({std::nullopt, "ana", "una mas", std::nullopt, std::nullopt}), kErrorNota);
  // An edit passes at the limit because it adds no note.
  EXPECT_EQ(guardar({200, "ana", "editada", std::nullopt, std::nullopt}), "200");
  // The limit is per exact name: "ana " with its space starts a count of its own, while the ids
  // run on to 201.
  EXPECT_EQ(guardar({std::nullopt, "ana ", "otro nombre", std::nullopt, std::nullopt}), "201");
}

TEST_F(Notas, ContarNotas) {
  for (const char* jugador : {"bea", "ana", "bea"}) {
    ASSERT_NE(guardar({std::nullopt, jugador, "n", std::nullopt, std::nullopt}), kErrorNota);
  }
  // A blank name cannot be saved but may be counted.
  ASSERT_TRUE(
      con.ejecutar("INSERT INTO notas (jugador, texto, creada, cambiada) VALUES (' ', 'n', 0, 0)").ok());
  using Cuentas = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(*contar_notas(con, {}), Cuentas{});
  EXPECT_EQ(*contar_notas(con, {"nadie"}), Cuentas{});
  // "bea" is asked for twice but answered once with her two notes; "nadie" and the empty name have
  // none and are left out. The blank name sorts first.
  EXPECT_EQ(*contar_notas(con, {"bea", "nadie", "ana", "bea", "", " "}),
            (Cuentas{{" ", 1}, {"ana", 1}, {"bea", 2}}));
  // Five hundred copies of one name pass and 501 do not, because the limit is on the length of the
  // list and not on distinct names.
  EXPECT_TRUE(contar_notas(con, std::vector<std::string>(500, "ana")).ok());
  for (const auto& jugadores :
       {std::vector<std::string>(501, "ana"), std::vector<std::string>{repetir("ñ", 101)}}) {
    auto r = contar_notas(con, jugadores);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ("error: " + r.error(), kErrorNota);
  }
}

TEST_F(Notas, NotaDeMano) {
  auto guardar_mano = [&](std::string hand_key, std::string texto) {
    auto r = guardar_nota_mano(con, hand_key, texto);
    return r.ok() ? "ok" : "error: " + r.error();
  };
  const std::string k64(64, 'k');
  EXPECT_EQ(guardar_mano("m1", " vista \t"), "ok");
  EXPECT_EQ(guardar_mano(k64, repetir("é", 4000)), "ok");
  EXPECT_EQ(guardar_mano("m1", "cambiada"), "ok");
  EXPECT_EQ(guardar_mano(k64 + "k", "x"), kErrorNota);
  EXPECT_EQ(guardar_mano("", "x"), kErrorNota);
  // Even a blank text, which would only delete, needs a valid key.
  EXPECT_EQ(guardar_mano("", " "), kErrorNota);
  EXPECT_EQ(guardar_mano("m1", repetir("é", 4001)), kErrorNota);
  // The time comes from the database clock, so the test only asks for a plausible recent value.
  // The length of 8 is that of "cambiada", which replaced the first text.
  EXPECT_EQ(
      filas_texto(con, "SELECT hand_key, length(texto), cambiada > 1600000000 FROM notas_mano ORDER BY 1"),
      k64 + "|4000|true\nm1|8|true\n");
  // Blank text removes the note of m1; the next call shows that a hand without a note is accepted
  // too.
  EXPECT_EQ(guardar_mano("m1", "  "), "ok");
  EXPECT_EQ(guardar_mano("sin_nota", ""), "ok");
  EXPECT_EQ(filas_texto(con, "SELECT hand_key FROM notas_mano"), k64 + "\n");
}

}  // namespace
}  // namespace talvex
