#include "engine/analisis/posiciones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// The blinds posted say who is SB and BB: with no small blind the big blind comes right after the button and
// nobody is SB; heads-up the button is SB and the other BB, whatever they posted.
TEST(AsignarPosiciones, LasCiegasDicenQuienEsSbYBb) {
  struct Ciega {
    int asiento;
    TipoAccion tipo;
  };
  struct Caso {
    const char* que;
    std::vector<int> asientos;
    std::size_t boton;
    std::vector<Ciega> ciegas;
    std::vector<std::string_view> esperadas;
  };
  const Caso casos[] = {
      {"ambas ciegas",
       {1, 2, 3, 4},
       3,
       {{1, TipoAccion::sb}, {2, TipoAccion::bb}},
       {"SB", "BB", "CO", "BTN"}},
      {"sin pequena", {1, 3, 4, 5, 6}, 0, {{3, TipoAccion::bb}}, {"BTN", "BB", "UTG", "HJ", "CO"}},
      {"sin pequena a tres", {2, 5, 8}, 2, {{2, TipoAccion::bb}}, {"BB", "CO", "BTN"}},
      {"sin pequena a seis",
       {1, 2, 3, 4, 5, 6},
       5,
       {{1, TipoAccion::bb}},
       {"BB", "UTG", "MP", "HJ", "CO", "BTN"}},
      {"sin pequena a diez",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       9,
       {{1, TipoAccion::bb}},
       {"BB", "UTG", "UTG+1", "UTG+2", "UTG+2", "UTG+2", "MP", "HJ", "CO", "BTN"}},
      // A player posting the big blind to come in changes nothing.
      {"grande para entrar",
       {1, 2, 3, 4},
       3,
       {{1, TipoAccion::sb}, {2, TipoAccion::bb}, {3, TipoAccion::bb}},
       {"SB", "BB", "CO", "BTN"}},
      {"mano a mano", {1, 2}, 0, {{1, TipoAccion::sb}, {2, TipoAccion::bb}}, {"SB", "BB"}},
      {"mano a mano sin pequena", {1, 2}, 0, {{2, TipoAccion::bb}}, {"SB", "BB"}},
      // Where the button goes heads-up is the button rule's to say; the labels follow it.
      {"mano a mano con el boton en la grande",
       {1, 2},
       0,
       {{2, TipoAccion::sb}, {1, TipoAccion::bb}},
       {"SB", "BB"}},
      // Nobody who posted nothing is SB or BB, even on the seat after the button.
      {"sin pequena con alguien en su asiento",
       {1, 2, 3, 4, 5},
       0,
       {{3, TipoAccion::bb}},
       {"BTN", "UTG", "BB", "HJ", "CO"}},
      {"la grande sin nadie en su asiento",
       {1, 2, 3, 4, 5},
       0,
       {{2, TipoAccion::sb}, {4, TipoAccion::bb}},
       {"BTN", "SB", "HJ", "BB", "CO"}},
      {"mano a mano sin grande", {1, 2}, 0, {{1, TipoAccion::sb}}, {"SB", "BB"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    Mano mano = mano_con_asientos(caso.asientos, caso.boton);
    for (const Ciega& c : caso.ciegas) {
      const auto j = std::ranges::find(caso.asientos, c.asiento) - caso.asientos.begin();
      mano.acciones.push_back({static_cast<std::size_t>(j), 1, 1, c.tipo, Calle::preflop, false});
    }
    EXPECT_THAT(palabras(asignar_posiciones(mano)), ElementsAreArray(caso.esperadas));
  }
}

// Two big blinds posted on the seats after the button: the first short and all in is that seat's small
// blind, and the full one is BB; a full one there is the big blind, the next one posted to come in.
TEST(AsignarPosiciones, UnaGrandeCortaTrasElBotonEsLaPequena) {
  struct Caso {
    const char* que;
    std::int64_t primera;
    bool all_in;
    std::vector<std::string_view> esperadas;
  };
  const Caso casos[] = {
      {"corta y all-in", 15, true, {"BTN", "SB", "BB", "CO"}},
      {"entera", 200, false, {"BTN", "BB", "HJ", "CO"}},
      {"all-in pero entera", 200, true, {"BTN", "BB", "HJ", "CO"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    Mano mano = mano_con_asientos({1, 2, 3, 4}, 0);
    mano.acciones.push_back({1, caso.primera, caso.primera, TipoAccion::bb, Calle::preflop, caso.all_in});
    mano.acciones.push_back({2, 200, 200, TipoAccion::bb, Calle::preflop, false});
    EXPECT_THAT(palabras(asignar_posiciones(mano)), ElementsAreArray(caso.esperadas));
  }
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
