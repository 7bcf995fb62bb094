/*
 * Guards the hand-written catalogue against slips: wrong positions, repeated keys or columns, and
 * derived names that do not follow from the key. It walks the whole table for the general rules
 * and pins a few entries by position, so that a reordering shows up here.
 */
#include "engine/analisis/catalogo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace talvex {
namespace {

TEST(Catalogo, OrdenFijoYClavesDeOportunidad) {
  ASSERT_EQ(ESTADISTICAS.size(), 63u);
  EXPECT_EQ(ESTADISTICAS.front().clave, "vpip");
  EXPECT_EQ(ESTADISTICAS[61].clave, "pfr_libre");
  EXPECT_EQ(ESTADISTICAS.back().clave, "bmcb_t");
  EXPECT_EQ(ESTADISTICAS[22].etiqueta, "W$SD");
  EXPECT_EQ(ESTADISTICAS[28].clave, "f5bet");
  EXPECT_EQ(ESTADISTICAS[28].etiqueta, "4-Bet Fold");
  std::set<std::string_view> claves, columnas;
  for (std::size_t i = 0; i < ESTADISTICAS.size(); ++i) {
    const auto& e = ESTADISTICAS[i];
    EXPECT_EQ(e.indice, i);
    EXPECT_EQ(std::string(e.clave_op), "op_" + std::string(e.clave));
    // insert reports false for a text already in the set, which is how a repeat is caught.
    EXPECT_TRUE(claves.insert(e.clave).second) << e.clave;
    EXPECT_TRUE(columnas.insert(e.columna).second) << e.columna;
    EXPECT_FALSE(e.etiqueta.empty());
    // Keys that start with a digit are left to the next test, which lists their columns one by
    // one.
    const bool empieza_por_cifra = e.clave[0] >= '0' && e.clave[0] <= '9';
    if (!empieza_por_cifra) {
      EXPECT_EQ(e.columna, e.clave);
    }
  }
}

TEST(Catalogo, ColumnasDeLasClavesQueEmpiezanPorCifra) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"3bet", "tres_bet"},           {"4bet", "cuatro_bet"},         {"5bet", "cinco_bet"},
      {"3bet_robo", "tres_bet_robo"}, {"3bet_ip", "tres_bet_ip"},     {"3bet_oop", "tres_bet_oop"},
      {"4bet3", "cuatro_bet3"},       {"4bet3_ip", "cuatro_bet3_ip"}, {"4bet3_oop", "cuatro_bet3_oop"},
  };
  int con_cifra = 0;
  for (const auto& e : ESTADISTICAS) con_cifra += e.clave[0] >= '0' && e.clave[0] <= '9';
  // Ties the list above to the table, so a new key with a leading digit fails here until its
  // column is added.
  EXPECT_EQ(con_cifra, static_cast<int>(std::size(casos)));
  for (const auto& [clave, columna] : casos) {
    const Estadistica* e = buscar_estadistica(clave);
    ASSERT_NE(e, nullptr) << clave;
    EXPECT_EQ(e->columna, columna);
  }
}

TEST(Catalogo, BusquedaSoloPorClaveExacta) {
  const Estadistica* e = buscar_estadistica("3bet");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->indice, 7u);
  EXPECT_EQ(buscar_estadistica("bmcb_t")->indice, 62u);
  // Near misses: a column, an opportunity key, other case, a label, the empty text and a trailing
  // space.
  for (std::string_view otra : {"tres_bet", "op_3bet", "3Bet", "3-Bet", "", "3bet "}) {
    EXPECT_EQ(buscar_estadistica(otra), nullptr) << otra;
  }
}

}  // namespace
}  // namespace talvex
