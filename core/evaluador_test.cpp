#include "core/evaluador.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "core/invariante.h"

namespace talvex {
namespace {

// "AhKd 7c" -> cards; spaces are ignored.
std::vector<Carta> cartas(std::string_view texto) {
  static constexpr std::string_view kValores = "23456789TJQKA";
  static constexpr std::string_view kPalos = "cdhs";
  std::vector<Carta> resultado;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == ' ') continue;
    const auto valor = kValores.find(texto[i]);
    const auto palo = kPalos.find(texto[i + 1]);
    resultado.push_back({static_cast<std::uint8_t>(palo), static_cast<std::uint8_t>(valor + 2)});
    ++i;
  }
  return resultado;
}

std::vector<Carta> baraja() {
  std::vector<Carta> todas;
  for (std::uint8_t palo = 0; palo < 4; ++palo)
    for (std::uint8_t valor = 2; valor <= 14; ++valor) todas.push_back({palo, valor});
  return todas;
}

struct CasoValor {
  std::string_view mano;
  ValorMano valor;
};

TEST(Evaluar, ValoresDeCadaCategoria) {
  const CasoValor casos[] = {
      {"", 0},
      {"Ah 7c 2d", 0x0E7200},              // fewer than five cards: missing fields are 0
      {"Ah Kd 9c 7s 3h 2c", 0x0ED973},     // high card keeps the five highest
      {"9h 9d Kc 5s 2d", 0x19D520},        //
      {"Ah Ad Kc Ks 7c 7d 2s", 0x2ED700},  // three pairs: the third pair is the kicker
      {"Ah Ad Kc Ks 2c 2d Qs", 0x2EDC00},  // three pairs: a higher single is the kicker
      {"Ah Ad Kc Ks", 0x2ED000},           // two pair with no kicker at all
      {"7h 7d 7c As 3d 2c", 0x37E300},     //
      {"Ah 2d 3c 4s 5d", 0x450000},        // the wheel is five-high
      {"2h 3d 4c 5s 6d", 0x460000},        //
      {"Ah Kd Qc Js Td 2c", 0x4E0000},     //
      {"2h 4h 5h 6h 9h 3c Kd", 0x596542},  // straight with an off-suit card: the flush wins
      {"Kh Kd Kc 7s 7d", 0x6D7000},        // kings full of sevens
      {"7h 7d 7c Ks Kd Kh 2c", 0x6D7000},  // two trips: the lower trips make the pair
      {"9h 9d 9c 9s 3d 3c Kd", 0x79D000},  // quads: the higher of pair and single kicks
      {"9h 9d 9c 9s Kd Kc 3d", 0x79D000},  //
      {"Ah 2h 3h 4h 5h", 0x850000},        // wheel straight flush
      {"Ah Kh Qh Jh Th 9h 8h", 0x8E0000},  // ace-high straight flush
      {"9s Ts Js Qs Ks 8s Ad", 0x8D0000},  //
  };
  for (const auto& caso : casos) EXPECT_EQ(evaluar(cartas(caso.mano)), caso.valor) << caso.mano;
}

TEST(Evaluar, ElOrdenDeLasCartasNoCuenta) {
  std::mt19937 azar(7);
  auto todas = baraja();
  for (int i = 0; i < 2000; ++i) {
    std::shuffle(todas.begin(), todas.end(), azar);
    std::vector<Carta> siete(todas.begin(), todas.begin() + 7);
    const ValorMano valor = evaluar(siete);
    std::reverse(siete.begin(), siete.end());
    ASSERT_EQ(evaluar(siete), valor);
  }
}

TEST(Evaluar, MismasCincoMejoresCartasEmpatan) {
  EXPECT_EQ(evaluar(cartas("As Ks Qs Js Ts 2d 3c")), evaluar(cartas("As Ks Qs Js Ts 9h 8h")));
  EXPECT_EQ(evaluar(cartas("Ah Ad Kc Ks Qh 2d 3c")), evaluar(cartas("As Ac Kd Kh Qd 7h 5c")));
  EXPECT_LT(evaluar(cartas("Ah 2d 3c 4s 5d")), evaluar(cartas("2h 3d 4c 5s 6d")));
}

// Seven cards score as the best of their 21 five-card subsets.
TEST(Evaluar, SieteCartasValenLaMejorDeSusCincos) {
  std::mt19937 azar(11);
  auto todas = baraja();
  for (int i = 0; i < 5000; ++i) {
    std::shuffle(todas.begin(), todas.end(), azar);
    const std::vector<Carta> siete(todas.begin(), todas.begin() + 7);
    ValorMano mejor = 0;
    for (int fuera1 = 0; fuera1 < 7; ++fuera1) {
      for (int fuera2 = fuera1 + 1; fuera2 < 7; ++fuera2) {
        std::vector<Carta> cinco;
        for (int k = 0; k < 7; ++k)
          if (k != fuera1 && k != fuera2) cinco.push_back(siete[k]);
        mejor = std::max(mejor, evaluar(cinco));
      }
    }
    ASSERT_EQ(evaluar(siete), mejor);
  }
}

// Every five-card hand: the known count per category and the 7462 distinct hand values.
TEST(Evaluar, TodasLasManosDeCincoCartas) {
  const auto todas = baraja();
  std::array<std::uint64_t, 9> por_categoria{};
  std::set<ValorMano> distintos;
  std::array<Carta, 5> mano;
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d)
          for (int e = d + 1; e < 52; ++e) {
            mano = {todas[a], todas[b], todas[c], todas[d], todas[e]};
            const ValorMano valor = evaluar(mano);
            ++por_categoria[static_cast<int>(categoria(valor))];
            distintos.insert(valor);
          }
  EXPECT_THAT(por_categoria,
              testing::ElementsAre(1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40));
  EXPECT_EQ(distintos.size(), 7462u);
}

// A damaged history may repeat a card: it counts once rather than stopping the process.
TEST(Evaluar, CartaRepetidaCuentaUnaVez) {
  EXPECT_EQ(evaluar(cartas("Ah Ah")), evaluar(cartas("Ah")));
  EXPECT_EQ(evaluar(cartas("Ah Kh Qh Jh Jh Jh 2c")), evaluar(cartas("Ah Kh Qh Jh 2c")));
}

// The equity loops score masks they build themselves: the same values, the same broken invariants.
TEST(Evaluar, UnaMascaraValeLoMismoQueSusCartas) {
  std::mt19937 azar(13);
  auto todas = baraja();
  for (int i = 0; i < 2000; ++i) {
    std::shuffle(todas.begin(), todas.end(), azar);
    const std::size_t n = static_cast<std::size_t>(i % 8);
    MascaraCartas mascara = 0;
    for (std::size_t k = 0; k < n; ++k) mascara |= mascara_carta(todas[k]);
    ASSERT_EQ(evaluar(mascara), evaluar(std::span<const Carta>(todas.data(), n)));
  }
  for (const MascaraCartas rota : {MascaraCartas{1}, MascaraCartas{1} << 17, MascaraCartas{1} << 63}) {
    EXPECT_THAT([&] { evaluar(rota); },
                testing::ThrowsMessage<InvarianteRota>(testing::HasSubstr("carta no valida")));
  }
  MascaraCartas ocho = 0;
  for (const Carta& c : cartas("2c 3c 4c 5c 6c 7d 8d 9h")) ocho |= mascara_carta(c);
  EXPECT_THAT([&] { evaluar(ocho); },
              testing::ThrowsMessage<InvarianteRota>(testing::HasSubstr("mas de siete cartas")));
}

TEST(Evaluar, CartasNoValidasSonUnInvarianteRoto) {
  const std::vector<std::vector<Carta>> casos = {
      {kCartaDesconocida}, {{0, 15}}, {{0, 1}}, {{4, 9}}, {{0, 16}}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << "caso " << &caso - casos.data());
    EXPECT_THAT([&] { evaluar(caso); },
                testing::ThrowsMessage<InvarianteRota>(testing::HasSubstr("carta no valida")));
  }
  EXPECT_THAT([] { evaluar(cartas("2c 3c 4c 5c 6c 7c 8c 9c")); },
              testing::ThrowsMessage<InvarianteRota>(testing::HasSubstr("mas de siete cartas")));
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

std::uint32_t rangos(std::initializer_list<int> valores) {
  std::uint32_t mascara = 0;
  for (int v : valores) mascara |= 1u << v;
  return mascara;
}

TEST(EscaleraMasAlta, VentanasDeArribaAbajoYLaRueda) {
  EXPECT_EQ(escalera_mas_alta(rangos({14, 2, 3, 4, 5})), 5u);
  EXPECT_EQ(escalera_mas_alta(rangos({14, 2, 3, 4, 5, 6})), 6u);
  EXPECT_EQ(escalera_mas_alta(rangos({10, 11, 12, 13, 14})), 14u);
  EXPECT_EQ(escalera_mas_alta(rangos({7, 8, 9, 10, 11, 12, 2})), 12u);
  EXPECT_EQ(escalera_mas_alta(rangos({2, 3, 4, 5, 7})), 0u);
  EXPECT_EQ(escalera_mas_alta(rangos({13, 14, 2, 3, 4})), 0u);
  EXPECT_EQ(escalera_mas_alta(0), 0u);
}

}  // namespace
}  // namespace talvex
