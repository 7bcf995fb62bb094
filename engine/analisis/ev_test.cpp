#include "engine/analisis/ev.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace talvex {
namespace {

using ::testing::ElementsAre;

Carta carta(std::string_view texto) {
  static constexpr std::string_view kValores = "23456789TJQKA";
  static constexpr std::string_view kPalos = "cdhs";
  return {static_cast<std::uint8_t>(kPalos.find(texto[1])),
          static_cast<std::uint8_t>(kValores.find(texto[0]) + 2)};
}

ParCartas par(std::string_view a, std::string_view b) { return {carta(a), carta(b)}; }

struct Jugador {
  ParCartas cartas;
  std::int64_t aportado;
  std::int64_t devuelto = 0;
  std::int64_t ganado = 0;
};

// A hand of the given players and board whose only voluntary action is a call on `calle_final`
// (preceded by folds of the players listed in `retirados`).
Mano mano_allin(std::vector<Jugador> jugadores, std::vector<std::string_view> board, Calle calle_final,
                std::vector<std::size_t> retirados = {}) {
  Mano m;
  m.id_mano = "123456789";
  m.sb = 50;
  m.bb = 100;
  for (std::size_t i = 0; i < jugadores.size(); ++i) {
    m.jugadores.push_back({"j" + std::to_string(i), jugadores[i].aportado, static_cast<std::uint8_t>(i + 1)});
    m.cartas.push_back(jugadores[i].cartas);
    m.aportado.push_back(jugadores[i].aportado);
    m.devuelto.push_back(jugadores[i].devuelto);
    m.ganado.push_back(jugadores[i].ganado);
    m.mostro.push_back(1);
    m.bote += jugadores[i].aportado - jugadores[i].devuelto;
  }
  for (std::size_t r : retirados) m.acciones.push_back({r, 0, 0, TipoAccion::fold, Calle::preflop, false});
  m.acciones.push_back({1, 100, 100, TipoAccion::call, calle_final, true});
  for (auto c : board) m.board.push_back(carta(c));
  return m;
}

// The flop is known: the test deals the 990 turn and river pairs itself and counts wins and ties.
TEST(EvAllin, FlopEnumeraLos990RepartosComoLosBuclesAnidados) {
  const ParCartas a = par("Ah", "Kh");
  const ParCartas b = par("Qs", "Qd");
  const std::vector<std::string_view> flop = {"Qh", "7h", "2c"};
  Mano m = mano_allin({{a, 1000, 0, 0}, {b, 1000, 0, 2000}}, {"Qh", "7h", "2c", "3s", "4d"}, Calle::flop);

  std::vector<Carta> mazo;
  for (std::uint8_t palo = 0; palo < 4; ++palo) {
    for (std::uint8_t valor = 2; valor <= 14; ++valor) {
      const Carta c{palo, valor};
      if (c == a[0] || c == a[1] || c == b[0] || c == b[1] || c == carta(flop[0]) || c == carta(flop[1]) ||
          c == carta(flop[2])) {
        continue;
      }
      mazo.push_back(c);
    }
  }
  ASSERT_EQ(mazo.size(), 45u);
  int repartos = 0, gana_a = 0, gana_b = 0, empates = 0;
  for (std::size_t i = 0; i < mazo.size(); ++i) {
    for (std::size_t j = i + 1; j < mazo.size(); ++j) {
      std::vector<Carta> ca = {a[0], a[1], carta(flop[0]), carta(flop[1]), carta(flop[2]), mazo[i], mazo[j]};
      std::vector<Carta> cb = {b[0], b[1], carta(flop[0]), carta(flop[1]), carta(flop[2]), mazo[i], mazo[j]};
      const ValorMano va = evaluar(ca), vb = evaluar(cb);
      ++repartos;
      if (va > vb) ++gana_a;
      if (vb > va) ++gana_b;
      if (va == vb) ++empates;
    }
  }
  ASSERT_EQ(repartos, 990);

  auto ev = calcular_ev_allin(m);
  ASSERT_TRUE(ev.has_value());
  const double parte_a = (2000.0 * gana_a + 1000.0 * empates) / 990;
  const double parte_b = (2000.0 * gana_b + 1000.0 * empates) / 990;
  EXPECT_EQ(ev->equity[0], parte_a / 2000);
  EXPECT_EQ(ev->equity[1], parte_b / 2000);
  EXPECT_EQ(ev->neto_ev[0], std::llround(parte_a) - 1000);
  EXPECT_EQ(ev->neto_ev[1], std::llround(parte_b) - 1000);
  // A flush draw with two overcards against a set: roughly one in four.
  EXPECT_GT(*ev->equity[0], 0.2);
  EXPECT_LT(*ev->equity[0], 0.35);
}

TEST(EvAllin, PreflopMuestreadoEsReproducibleEnCualquierHilo) {
  Mano m = mano_allin({{par("As", "Ah"), 5000}, {par("Kd", "Kc"), 5000, 0, 10000}},
                      {"2c", "7d", "9h", "Js", "3d"}, Calle::preflop);
  const auto referencia = calcular_ev_allin(m);
  ASSERT_TRUE(referencia.has_value());
  // Aces against kings win about 82 % of the time.
  EXPECT_GT(*referencia->equity[0], 0.80);
  EXPECT_LT(*referencia->equity[0], 0.84);
  EXPECT_DOUBLE_EQ(*referencia->equity[0] + *referencia->equity[1], 1.0);
  // The figures stored for a sampled hand do not move from one version to the next.
  EXPECT_EQ(*referencia->equity[0], 0.8088);
  EXPECT_EQ(referencia->neto_ev[0], 3088);

  std::vector<std::optional<EvAllin>> resultados(8);
  std::vector<std::thread> hilos;
  for (auto& r : resultados) hilos.emplace_back([&r, &m] { r = calcular_ev_allin(m); });
  for (auto& h : hilos) h.join();
  for (const auto& r : resultados) {
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->equity, referencia->equity);
    EXPECT_EQ(r->neto_ev, referencia->neto_ev);
  }

  // The samples follow the hand number.
  m.id_mano = "987654321";
  EXPECT_NE(calcular_ev_allin(m)->equity, referencia->equity);
}

// Turn board with three aces: the As of the short stack always wins the main pot, and the two kings
// always split the side pot; a folded player's blind feeds the main pot.
TEST(EvAllin, TresJugadoresConBoteLateral) {
  Mano m = mano_allin({{par("As", "3c"), 100, 0, 350},
                       {par("Kc", "Kd"), 300, 0, 200},
                       {par("Kh", "Ks"), 500, 200, 200},
                       {par("9c", "8c"), 50}},
                      {"Ah", "Ad", "Ac", "2s", "5h"}, Calle::turn, {3});
  auto ev = calcular_ev_allin(m);
  ASSERT_TRUE(ev.has_value());
  EXPECT_THAT(ev->equity, ElementsAre(350.0 / 750, 200.0 / 750, 200.0 / 750, std::nullopt));
  EXPECT_THAT(ev->neto_ev, ElementsAre(250, -100, -100, -50));
}

TEST(EvAllin, RakeReduceLaParteAntesDeRestarLoAportado) {
  // The short stack always wins: his share is the whole pot less the rake.
  Mano gana = mano_allin({{par("As", "3c"), 1000, 0, 1900}, {par("Kc", "Kd"), 1000}},
                         {"Ah", "Ad", "Ac", "2s", "5h"}, Calle::turn);
  gana.rake = 100;
  auto ev = calcular_ev_allin(gana);
  ASSERT_TRUE(ev.has_value());
  EXPECT_THAT(ev->equity, ElementsAre(1.0, 0.0));
  EXPECT_THAT(ev->neto_ev, ElementsAre(900, -1000));

  // Kings against kings always split: 1000 × 15/16 = 937.5 rounds away from zero to 938.
  Mano reparte = mano_allin({{par("Kh", "Ks"), 1000, 0, 938}, {par("Kc", "Kd"), 1000, 0, 937}},
                            {"Ah", "Ad", "Ac", "2s", "5h"}, Calle::turn);
  reparte.rake = 125;
  ev = calcular_ev_allin(reparte);
  ASSERT_TRUE(ev.has_value());
  EXPECT_THAT(ev->equity, ElementsAre(0.5, 0.5));
  EXPECT_THAT(ev->neto_ev, ElementsAre(-62, -62));
}

TEST(EvAllin, NoSeAplica) {
  const std::vector<std::string_view> board = {"Ah", "Ad", "Ac", "2s", "5h"};
  const std::vector<Jugador> dos = {{par("As", "3c"), 1000}, {par("Kc", "Kd"), 1000}};

  EXPECT_FALSE(calcular_ev_allin(mano_allin(dos, board, Calle::river)).has_value()) << "decidida en el river";
  EXPECT_FALSE(calcular_ev_allin(mano_allin(dos, {"Ah", "Ad", "Ac", "2s"}, Calle::flop)).has_value())
      << "board incompleto";
  EXPECT_FALSE(calcular_ev_allin(mano_allin(dos, board, Calle::flop, {0})).has_value())
      << "un solo contendiente";

  Mano oculta = mano_allin(dos, board, Calle::flop);
  oculta.cartas[1][1] = kCartaDesconocida;
  EXPECT_FALSE(calcular_ev_allin(oculta).has_value()) << "cartas sin mostrar";

  Mano repetida = mano_allin(dos, board, Calle::flop);
  repetida.cartas[1][1] = carta("Ah");
  EXPECT_FALSE(calcular_ev_allin(repetida).has_value()) << "una carta vista dos veces";

  Mano sin_bote = mano_allin({{par("As", "3c"), 0}, {par("Kc", "Kd"), 0}}, board, Calle::flop);
  EXPECT_FALSE(calcular_ev_allin(sin_bote).has_value()) << "nada en juego";
}

// With 24 contenders preflop only four cards are left for a five-card board: no run-out exists, and
// the hand must get no expected value rather than a division by zero. With 23 the six left are dealt.
TEST(EvAllin, SinRepartosPosiblesNoHayValorEsperado) {
  for (std::size_t n : {24u, 23u}) {
    std::vector<Jugador> jugadores;
    for (std::size_t i = 0; i < n; ++i) {
      const auto c = [](std::size_t k) {
        return Carta{static_cast<std::uint8_t>(k / 13), static_cast<std::uint8_t>(k % 13 + 2)};
      };
      jugadores.push_back({{c(2 * i), c(2 * i + 1)}, 100});
    }
    auto ev = calcular_ev_allin(mano_allin(jugadores, {"2c", "3c", "4c", "5c", "6c"}, Calle::preflop));
    if (n == 24) {
      EXPECT_FALSE(ev.has_value());
    } else {
      ASSERT_TRUE(ev.has_value());
      double suma = 0;
      for (const auto& e : ev->equity) suma += *e;
      EXPECT_NEAR(suma, 1.0, 1e-12);
    }
  }
}

TEST(EvAllin, CapasDelBote) {
  struct Caso {
    std::vector<std::int64_t> aportes;
    std::vector<std::uint8_t> contendiente;
    std::vector<std::pair<std::int64_t, std::vector<std::size_t>>> capas;
  };
  const Caso casos[] = {
      // Three stacks: main pot for all three, a side pot for the two larger ones.
      {{100, 300, 300}, {1, 1, 1}, {{300, {0, 1, 2}}, {400, {1, 2}}}},
      // A folded player feeds the layers up to what he put in, and wins none.
      {{50, 100, 300, 300}, {0, 1, 1, 1}, {{350, {1, 2, 3}}, {400, {2, 3}}}},
      // What a folded player put in above every contender joins the top layer.
      {{600, 200, 200}, {0, 1, 1}, {{1000, {1, 2}}}},
      // Equal entitled lists merge into one layer.
      {{100, 200, 200, 150}, {1, 1, 1, 0}, {{400, {0, 1, 2}}, {250, {1, 2}}}},
      // Nothing put in: no layer.
      {{0, 0}, {1, 1}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(testing::PrintToString(caso.aportes));
    auto capas = capas_bote(caso.aportes, caso.contendiente);
    ASSERT_TRUE(capas.has_value());
    ASSERT_EQ(capas->size(), caso.capas.size());
    for (std::size_t i = 0; i < caso.capas.size(); ++i) {
      EXPECT_EQ((*capas)[i].importe, caso.capas[i].first);
      EXPECT_EQ((*capas)[i].con_derecho, caso.capas[i].second);
    }
  }
  const std::int64_t enorme = std::numeric_limits<std::int64_t>::max();
  const std::vector<std::int64_t> desbordan = {enorme, enorme};
  const std::vector<std::uint8_t> ambos = {1, 1};
  EXPECT_FALSE(capas_bote(desbordan, ambos).has_value());
}

TEST(EvAllin, Combinaciones) {
  EXPECT_EQ(combinaciones(45, 2), 990u);
  EXPECT_EQ(combinaciones(44, 1), 44u);
  EXPECT_EQ(combinaciones(48, 5), 1712304u);
  EXPECT_EQ(combinaciones(4, 5), 0u);
  EXPECT_EQ(combinaciones(7, 0), 1u);
  EXPECT_EQ(combinaciones(200, 100), std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
}  // namespace talvex
