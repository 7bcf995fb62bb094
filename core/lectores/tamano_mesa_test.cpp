/*
 * Checks the two ways of learning a table's size: from its name with tamano_en_nombre, and from
 * its highest taken seat with tamano_por_mayor_asiento. Both tests walk a list of cases in a loop,
 * where std::nullopt stands for a size that cannot be told. A trace names the case at hand, since
 * one assertion serves the whole list.
 */
#include "core/lectores/tamano_mesa.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace talvex {
namespace {

TEST(TamanoEnNombre, FormasDeLosClientes) {
  struct Caso {
    const char* nombre;
    std::optional<int> tamano;
  };
  // A number counts when a word such as max, handed or seater follows it: '6-max' gives 6, but
  // 'Max Turbo 6' gives nothing, and neither do 1, 12 or 180.
  const Caso casos[] = {
      {"6 Seater #8407", 6},
      {"Sit & Go \u20ac5 [6 handed]", 6},
      {"'Super Turbo' 20c Double Up*4", 4},
      {"Oslo 6-max", 6},
      {"Turbo 9 max", 9},
      {"Speed 6max, 12345", 6},
      {"(6-Max) Hyper", 6},
      {"Six-Max Turbo", 6},
      {"Ten Seater", 10},
      {"Tours (10 Handed)", 10},
      {"Sit_and_Go_3_max", 3},
      {"Konark (Heads UP)", 2},
      {"Laufen (No DP Heads Up)", 2},
      {"Heads-Up Turbo", 2},
      {"HeadsUp 50", 2},
      {"Hyper HU \u20ac5", 2},
      {"Heads Up HU", 2},
      {"6 Player Sit n Go", 6},
      {"Turbo 9 Players", 9},
      {"Zone Poker", 6},
      {"zone poker, 44", 6},
      // Nothing said, or not a table's size.
      {"Adhair (No DP) , 188274601", std::nullopt},
      {"Andreapol__No_DP_", std::nullopt},
      {"Hungary HUB", std::nullopt},
      {"Hu 6", std::nullopt},
      {"Max Turbo 6", std::nullopt},
      {"180 Player Turbo", std::nullopt},
      {"Zone", std::nullopt},
      {"Poker Zone", std::nullopt},
      {"1 Seater", std::nullopt},
      {"12-max", std::nullopt},
      {"Shuffle Up*", std::nullopt},
      {"Up*12", std::nullopt},
      {"Heads", std::nullopt},
      {"", std::nullopt},
      // Two sizes: the name does not say which.
      {"Heads Up 6-max Shootout", std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto tamano = tamano_en_nombre(c.nombre);
    // Rebuilt as std::optional<int> so that both sides have one type; an empty result stays empty.
    EXPECT_EQ(tamano ? std::optional<int>(*tamano) : std::nullopt, c.tamano);
  }
}

TEST(TamanoPorMayorAsiento, ElMenorTamanoUsualQueLoTiene) {
  struct Caso {
    std::vector<int> asientos;
    std::optional<int> tamano;
  };
  // The highest seat decides: 3 gives 6, 7 gives 9, and 11 is beyond the largest size, 10.
  const Caso casos[] = {{{1, 2}, 2}, {{1, 3}, 6}, {{2, 6}, 6}, {{1, 7}, 9}, {{9}, 9}, {{1, 10}, 10}, {{11}, std::nullopt}};
  for (const Caso& c : casos) {
    AsientosMesa asientos;
    for (int a : c.asientos) asientos.set(static_cast<std::size_t>(a));
    SCOPED_TRACE(asientos.to_string().substr(245));
    const auto tamano = tamano_por_mayor_asiento(asientos);
    EXPECT_EQ(tamano ? std::optional<int>(*tamano) : std::nullopt, c.tamano);
  }
}

}  // namespace
}  // namespace talvex
