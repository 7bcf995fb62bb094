#include "engine/analisis/posiciones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace talvex {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

Mano mano_con_asientos(const std::vector<int>& asientos, std::optional<std::size_t> boton) {
  Mano mano;
  for (int asiento : asientos) {
    mano.jugadores.push_back({"j" + std::to_string(asiento), 1000, static_cast<std::uint8_t>(asiento)});
  }
  mano.boton = boton;
  return mano;
}

std::vector<std::string_view> palabras(const std::vector<Posicion>& posiciones) {
  std::vector<std::string_view> resultado;
  for (Posicion p : posiciones) resultado.push_back(palabra(p));
  return resultado;
}

// Seats 1..n with the button on the last seat: positions in seat order.
TEST(AsignarPosiciones, DeDosADiezJugadores) {
  const std::vector<std::vector<std::string_view>> esperadas = {
      {"BB", "SB"},
      {"SB", "BB", "BTN"},
      {"SB", "BB", "CO", "BTN"},
      {"SB", "BB", "HJ", "CO", "BTN"},
      {"SB", "BB", "UTG", "HJ", "CO", "BTN"},
      {"SB", "BB", "UTG", "MP", "HJ", "CO", "BTN"},
      {"SB", "BB", "UTG", "UTG+1", "MP", "HJ", "CO", "BTN"},
      {"SB", "BB", "UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN"},
      {"SB", "BB", "UTG", "UTG+1", "UTG+2", "UTG+2", "MP", "HJ", "CO", "BTN"},
  };
  for (const auto& esperada : esperadas) {
    const std::size_t n = esperada.size();
    std::vector<int> asientos;
    for (std::size_t i = 1; i <= n; ++i) asientos.push_back(static_cast<int>(i));
    EXPECT_THAT(palabras(asignar_posiciones(mano_con_asientos(asientos, n - 1))), ElementsAreArray(esperada))
        << n << " jugadores";
  }
}

TEST(AsignarPosiciones, AsientosIrregulares) {
  // Button on seat 7: after it come 9, then (wrapping) 1, 3, 4.
  EXPECT_THAT(palabras(asignar_posiciones(mano_con_asientos({1, 3, 4, 7, 9}, 3))),
              ElementsAre("BB", "HJ", "CO", "BTN", "SB"));
  // Heads-up: the button is the small blind.
  EXPECT_THAT(palabras(asignar_posiciones(mano_con_asientos({2, 5}, 0))), ElementsAre("SB", "BB"));
  EXPECT_THAT(palabras(asignar_posiciones(mano_con_asientos({5, 2}, 1))), ElementsAre("BB", "SB"));
  // Players listed out of seat order come back in their own order.
  EXPECT_THAT(palabras(asignar_posiciones(mano_con_asientos({6, 2, 4}, 0))), ElementsAre("BTN", "SB", "BB"));
  EXPECT_THAT(palabras(asignar_posiciones(mano_con_asientos({6, 2, 4}, 2))), ElementsAre("SB", "BB", "BTN"));
  // The button on the lowest seat: the order wraps from the highest seat.
  EXPECT_THAT(palabras(asignar_posiciones(mano_con_asientos({10, 1, 8, 4}, 1))),
              ElementsAre("CO", "BTN", "BB", "SB"));
}

TEST(AsignarPosiciones, SinBotonOSinRivales) {
  EXPECT_THAT(asignar_posiciones(mano_con_asientos({1, 2, 3}, std::nullopt)),
              ElementsAre(Posicion::ninguna, Posicion::ninguna, Posicion::ninguna));
  EXPECT_THAT(asignar_posiciones(mano_con_asientos({4}, 0)), ElementsAre(Posicion::ninguna));
  EXPECT_THAT(asignar_posiciones(mano_con_asientos({}, std::nullopt)), ElementsAre());
  // A button index outside the seat list is not trusted.
  EXPECT_THAT(asignar_posiciones(mano_con_asientos({1, 2}, 5)),
              ElementsAre(Posicion::ninguna, Posicion::ninguna));
}

TEST(Posicion, CodigosYPalabras) {
  EXPECT_EQ(static_cast<int>(Posicion::utg), 0);
  EXPECT_EQ(static_cast<int>(Posicion::bb), 8);
  EXPECT_EQ(palabra(Posicion::utg1), "UTG+1");
  EXPECT_EQ(palabra(Posicion::btn), "BTN");
  EXPECT_EQ(palabra(Posicion::ninguna), "");
}

}  // namespace
}  // namespace talvex
