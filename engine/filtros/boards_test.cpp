// Board textures and categories measured by DuckDB on a few boards.
#include <gtest/gtest.h>

#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

class TexturasBoard : public ::testing::Test {
 protected:
  // The table has just the two columns that the texture query reads. Its boards have zero, three,
  // four and five cards, so every street has hands that fall short of it.
  void SetUp() override {
    auto con = abrir_en_memoria();
    ASSERT_TRUE(con);
    con_.emplace(std::move(*con));
    ASSERT_TRUE(
        con_->ejecutar("CREATE TABLE hands (hand_key VARCHAR, board VARCHAR);"
                       "INSERT INTO hands VALUES ('a23', 'Ah2c3d'), ('kqj', 'KsQhJc'), ('986', '9c8d6h'),"
                       "('952', '9h5h2h'), ('k82', 'Kd8c2s'), ('q72', 'Qc7d2h'), ('rio', '9h5h2hAsAd'),"
                       "('pre', ''), ('turno', 'Kd8c2sKh'), ('par', 'KdKc2s')"));
  }

  // hand_key:value of one texture column, ordered by hand key.
  std::string columna(std::uint8_t n, const std::string& col) {
    // Hands with fewer than n cards do not appear in the result at all.
    auto r = con_->consultar("SELECT hand_key || ':' || " + col + " FROM (" + sql_texturas_board(n) +
                             ") ORDER BY hand_key");
    EXPECT_TRUE(r) << r.error();
    std::string salida;
    // The test on r skips the loop after a failed query, whose error has already been recorded.
    for (std::uint64_t f = 0; r && f < r->filas(); ++f)
      salida += (salida.empty() ? "" : " ") + *r->texto(0, f);
    return salida;
  }

  // Runs the condition as the compiler's callers must: the table is aliased as h and the values
  // are bound in their order.
  std::string seleccion(const CategoriaBoard& categoria) {
    auto c = condicion_boards(categoria);
    EXPECT_TRUE(c);
    if (!c) return "";
    auto s = con_->preparar("SELECT h.hand_key FROM hands h WHERE " + c->texto + " ORDER BY 1");
    EXPECT_TRUE(s) << s.error();
    vincular_parametros(*s, c->parametros);
    auto r = s->ejecutar();
    EXPECT_TRUE(r) << r.error();
    std::string salida;
    for (std::uint64_t f = 0; r && f < r->filas(); ++f)
      salida += (salida.empty() ? "" : " ") + *r->texto(0, f);
    return salida;
  }

  std::optional<Conexion> con_;
};

TEST_F(TexturasBoard, MedidasDelFlop) {
  // Only ranks within five steps count together: 9 and 5 share the window 5 to 9, so "952" gives
  // 2, while K, 8 and 2 share none and give 1. In "a23" the ace counts low and gives 3.
  EXPECT_EQ(columna(3, "e"), "952:2 986:3 a23:3 k82:1 kqj:3 par:1 q72:1 rio:2 turno:1");
  EXPECT_EQ(columna(3, "o1"), "952:9 986:9 a23:14 k82:13 kqj:13 par:13 q72:12 rio:9 turno:13");
  EXPECT_EQ(columna(3, "m || '/' || d || '/' || ps"),
            "952:1/3/3 986:1/3/1 a23:1/3/1 k82:1/3/1 kqj:1/3/1 par:2/2/1 q72:1/3/1 rio:1/3/3 turno:1/3/1");
  // Only two boards have a fourth card; the king that comes on the turn lifts m of "turno" from 1
  // to 2.
  EXPECT_EQ(columna(4, "m || '/' || d"), "rio:1/4 turno:2/3");
}

TEST_F(TexturasBoard, CategoriasSeleccionanManos) {
  // A flop category also holds for the hands that went on to the river; a hand without a flop never.
  EXPECT_EQ(seleccion({{{CondicionBoard{CondicionPalos{{3}}}}}, 1}), "952 rio");
  // The negation leaves out "pre", which has no flop to measure.
  EXPECT_EQ(seleccion({{{CondicionBoard{CondicionPalos{{3}}, true}}}, 1}), "986 a23 k82 kqj par q72 turno");
  EXPECT_EQ(seleccion({{{CondicionBoard{CondicionEscalera{{3, 2}}}}}, 1}),
            "952 986 a23 k82 kqj par q72 rio turno");
  // Without the 3, the flops with three ranks in one window drop out, while those that measure 1
  // stay.
  EXPECT_EQ(seleccion({{{CondicionBoard{CondicionEscalera{{2}}}}}, 1}), "952 k82 par q72 rio turno");
  EXPECT_EQ(seleccion({{{CondicionBoard{CondicionCarta{1, 12, 14}}}}, 1}), "a23 k82 kqj par q72 turno");
  EXPECT_EQ(seleccion({{{CondicionBoard{CondicionAlguna{14, 14}}}}, 3}), "rio");
  // "turno" is missing because its second king comes only after the flop.
  EXPECT_EQ(seleccion({{{CondicionBoard{CondicionPareja{{"pareja"}}}}}, 1}), "par");
  // A paired turn, or a turn whose highest card is an ace.
  EXPECT_EQ(
      seleccion(
          {{{CondicionBoard{CondicionPareja{{"pareja"}}}}, {CondicionBoard{CondicionCarta{1, 14, 14}}}}, 2}),
      "rio turno");
  // The first four cards of "turno" are of four suits, so ps is 1 and the negation excludes it.
  EXPECT_EQ(seleccion({{{CondicionBoard{CondicionPalos{{1}}, true}}}, 2}), "rio");
}

}  // namespace
}  // namespace talvex
