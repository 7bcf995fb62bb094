/*
 * Checks the rows worked out from a finished hand, one per player, and the threaded run over many
 * hands. Guion scripts a hand action by action and gana closes it into a Mano; mano_robada is the
 * small steal that most tests start from. A test may then change the Mano directly, to add cards,
 * name a hero or break an invariant, before calcular_filas_mano reads it. The later tests hand
 * lists of hands to calcular_filas and CalculoEnHilos and look at the order, values and errors
 * that come back.
 */
#include "engine/analisis/calculo_filas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/constructor_mano.h"
#include "core/texto.h"
#include "engine/analisis/catalogo.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;

// The key must be in the catalogue, since the lookup's null result for an unknown key is
// dereferenced here. The reference points into `fila`, so the row has to outlive it.
const ContadorEstadistica& contador(const Fila& fila, std::string_view clave) {
  return fila.contadores[buscar_estadistica(clave)->indice];
}

// A hand written action by action through the readers' own builder; blinds 50/100.
class Guion {
 public:
  // Seats are numbered from 1 while players and `boton` are indexes from 0, so index 2 of three
  // players is seat 3. Everyone starts with the same stack, 100 big blinds by default.
  Guion(std::vector<std::string> nombres, std::size_t boton, std::int64_t stack = 10000) {
    for (std::size_t i = 0; i < nombres.size(); ++i) {
      EXPECT_TRUE(anadir_asiento(mano_, static_cast<std::uint8_t>(i + 1), nombres[i], stack).ok());
    }
    mano_.asiento_boton = static_cast<std::uint8_t>(boton + 1);
    cabecera_.id_mano = "77";
    cabecera_.sb = 50;
    cabecera_.bb = 100;
    cabecera_.max_jugadores = 9;
  }
  // `importe` is what this action adds, not the total reached: after posting 100, B calls a raise
  // to 250 with 150. Actions must be scripted in playing order. A refused action fails the test
  // but does not stop the script.
  Guion& a(std::size_t jugador, TipoAccion tipo, std::int64_t importe = 0, bool all_in = false) {
    EXPECT_TRUE(anotar_accion(mano_, jugador, tipo, importe, all_in).ok());
    return *this;
  }
  // Takes only the cards new to the street, so turn and river pass one card each. The text must
  // parse, as the result is dereferenced unchecked.
  Guion& board(Calle calle, std::string_view cartas) {
    EXPECT_TRUE(anotar_board(mano_, calle, *leer_cartas(cartas)).ok());
    return *this;
  }
  Guion& cartas(std::size_t jugador, std::string_view cartas) {
    EXPECT_TRUE(anotar_cartas(mano_.cartas, jugador, *leer_cartas(cartas)).ok());
    return *this;
  }
  Guion& heroe(std::size_t jugador) {
    mano_.heroe = jugador;
    return *this;
  }
  // The pot goes to `ganador` less the rake.
  Mano gana(std::size_t ganador, std::int64_t rake = 0) {
    // Must come last, because the uncalled part of a bet is known only once all the actions are
    // in. In mano_robada the players put in 50, 250 and 550; C's 300 bet found no caller and goes
    // back, which leaves a pot of 50 + 250 + 250 = 550.
    auto devuelto = calcular_devuelto(mano_);
    std::int64_t bote = 0;
    for (std::size_t i = 0; i < devuelto.size(); ++i) bote += mano_.aportado[i] - devuelto[i];
    mano_.ganado[ganador] = bote - rake;
    cabecera_.bote = bote;
    cabecera_.rake = rake;
    auto m = construir_mano(cabecera_, mano_, devuelto);
    // The builder can fail or give no hand at all, so both levels are checked before the value is
    // moved out.
    EXPECT_TRUE(m.ok() && m->has_value());
    return std::move(*std::move(m).valor());
  }

 private:
  CabeceraMano cabecera_;
  ManoEnCurso mano_;
};

using T = TipoAccion;

// Three players with the button on C (seat 3): A is SB, B is BB. C steals, A folds, B calls, checks
// the flop and folds to the continuation bet.
Mano mano_robada() {
  return Guion({"A", "B", "C"}, 2)
      .a(0, T::sb, 50)
      .a(1, T::bb, 100)
      .a(2, T::raise, 250)
      .a(0, T::fold)
      .a(1, T::call, 150)
      .board(Calle::flop, "[Ah 8d 3c]")
      .a(1, T::check)
      .a(2, T::bet, 300)
      .a(1, T::fold)
      .gana(2);
}

TEST(CalculoFilas, PrimeraPasada) {
  Mano m = mano_robada();
  // The script shows no cards, so they are written into the finished hand. A card is suit first,
  // then rank with the ace as 14: two cards of suit 1 give AKs, while suits 1 and 0 give T9o.
  m.cartas[0] = {Carta{1, 14}, Carta{1, 13}};
  m.cartas[1] = {Carta{1, 10}, Carta{0, 9}};
  m.cartas[2] = {Carta{3, 7}, Carta{2, 7}};
  // Unequal stacks let the effective stack differ from the player's own; A keeps the default
  // 10000.
  m.jugadores[1].stack = 25000;
  m.jugadores[2].stack = 15000;
  auto filas = calcular_filas_mano(m);
  ASSERT_TRUE(filas.ok()) << filas.error();
  ASSERT_EQ(filas->size(), 3u);
  const Fila &a = (*filas)[0], &b = (*filas)[1], &c = (*filas)[2];
  EXPECT_EQ(a.mano169->texto(), "AKs");
  EXPECT_EQ(b.mano169->texto(), "T9o");
  EXPECT_EQ(c.mano169->texto(), "77");
  EXPECT_EQ(a.posicion, Posicion::sb);
  EXPECT_EQ(c.posicion, Posicion::btn);
  // Effective stacks: against the largest other stack.
  EXPECT_DOUBLE_EQ(a.stack_ef_bb, 100);
  // B has 250 big blinds but the largest other stack is C's 150, so 150 is the most he can play
  // for. A is held to his own 100 although both others have more.
  EXPECT_DOUBLE_EQ(b.stack_ef_bb, 150);
  EXPECT_DOUBLE_EQ(c.stack_ef_bb, 150);
  EXPECT_DOUBLE_EQ(b.stack_bb, 250);
  // C put in 550, got 300 back and won 550.
  EXPECT_EQ(c.neto, 300);
  EXPECT_DOUBLE_EQ(c.neto_bb, 3);
  EXPECT_EQ(b.neto, -250);
  // Nobody was all-in, so there is no equity and the expected result is simply the real one.
  EXPECT_EQ(b.neto_ev, -250);
  EXPECT_FALSE(b.equity_allin.has_value());
  EXPECT_TRUE(b.vio_flop);
  EXPECT_FALSE(a.vio_flop);
  EXPECT_FALSE(c.showdown);
  EXPECT_EQ(c.agr_flop, 1u);
  EXPECT_EQ(b.fold_flop, 1u);
  EXPECT_EQ(b.folds_post, 1u);
  // B's one call was preflop, so it stays out of the postflop count.
  EXPECT_EQ(b.calls_post, 0u);
}

TEST(CalculoFilas, BeneficioYLetraDeCadaDecision) {
  auto filas = calcular_filas_mano(mano_robada());
  ASSERT_TRUE(filas.ok());
  const Fila &a = (*filas)[0], &b = (*filas)[1], &c = (*filas)[2];
  // C's open raise: he got back 300 and won 550 of the 550 he put in from there on.
  EXPECT_EQ(contador(c, "rfi").da(), "R");
  // Profit runs from the decision onwards in big blinds: 300 + 550 - 550 = 300 chips, over a blind
  // of 100.
  EXPECT_EQ(contador(c, "rfi").bp(), 3.0);
  // B's call: 150 + 0 (check) + 0 (fold) from there on, nothing back.
  EXPECT_EQ(contador(b, "call_open").da(), "C");
  // The 100 B had already posted is not charged to the call, which is why this is -1.5 and not his
  // whole loss of 2.5.
  EXPECT_EQ(contador(b, "call_open").bp(), -1.5);
  EXPECT_EQ(contador(b, "fcbet_f").da(), "F");
  EXPECT_EQ(contador(b, "fcbet_f").bp(), 0.0);
  EXPECT_EQ(contador(a, "fsb_robo").da(), "F");
  // The showdown statistics arise at no action.
  EXPECT_TRUE(contador(b, "wtsd").op());
  // B saw the flop, so the opportunity counts, but with no single decision behind it there is
  // neither a profit nor a letter.
  EXPECT_FALSE(contador(b, "wtsd").bp().has_value());
  EXPECT_FALSE(contador(b, "wtsd").da().has_value());

  Mano sin_ciega = mano_robada();
  // A zero big blind must give zeros for every amount measured in blinds, not an infinity or a
  // NaN.
  sin_ciega.bb = 0;
  filas = calcular_filas_mano(sin_ciega);
  ASSERT_TRUE(filas.ok());
  EXPECT_EQ(contador((*filas)[2], "rfi").bp(), 0.0);
  EXPECT_EQ((*filas)[2].neto_bb, 0.0);
  EXPECT_EQ((*filas)[2].stack_bb, 0.0);
}

TEST(CalculoFilas, ContraElHeroe) {
  // Without a hero nothing is against him.
  auto filas = calcular_filas_mano(mano_robada());
  ASSERT_TRUE(filas.ok());
  for (const Fila& f : *filas) {
    for (const ContadorEstadistica& c : f.contadores) EXPECT_FALSE(c.vh());
  }

  // Hero C: B's call faced C's raise, B's flop decisions faced C's bet or nothing; A's fold too.
  Mano m = mano_robada();
  m.heroe = 2;
  filas = calcular_filas_mano(m);
  ASSERT_TRUE(filas.ok());
  EXPECT_TRUE(contador((*filas)[1], "call_open").vh());
  // Nothing had been bet when B checked; the hero still being in the hand is enough.
  EXPECT_TRUE(contador((*filas)[1], "check_f").vh());
  EXPECT_TRUE(contador((*filas)[1], "fcbet_f").vh());
  EXPECT_TRUE(contador((*filas)[0], "fsb_robo").vh());
  EXPECT_TRUE(contador((*filas)[1], "wtsd").vh());
  // The hand ended on the flop, so B never had a showdown to win and the opportunity itself is
  // missing.
  EXPECT_FALSE(contador((*filas)[1], "wsd").op());
  // The hero's own row is never marked as against himself.
  for (const ContadorEstadistica& c : (*filas)[2].contadores) EXPECT_FALSE(c.vh());

  // Hero A folded before every decision of B and C on the flop, and B's call faced C's raise.
  m.heroe = 0;
  filas = calcular_filas_mano(m);
  ASSERT_TRUE(filas.ok());
  // A had folded by the time B acted, so the raise B faced was another player's and the hero no
  // longer took part.
  EXPECT_FALSE(contador((*filas)[1], "call_open").vh());
  EXPECT_FALSE(contador((*filas)[1], "check_f").vh());
  EXPECT_FALSE(contador((*filas)[1], "wtsd").vh());
  // C's open raise came before A folded, with no raise ahead of it.
  EXPECT_TRUE(contador((*filas)[2], "rfi").vh());
}

// Made-hand words reach the street of a player's fold and no further; the board words are the hand's.
TEST(CalculoFilas, ClasesHastaLaCalleDelFold) {
  // The board runs on to the river after B's fold, so the later streets have cards that his row
  // must ignore.
  Mano m = Guion({"A", "B", "C"}, 2)
               .a(0, T::sb, 50)
               .a(1, T::bb, 100)
               .a(2, T::call, 100)
               .a(0, T::fold)
               .a(1, T::check)
               .board(Calle::flop, "[Kh 7d 2c]")
               .a(1, T::check)
               .a(2, T::bet, 100)
               .a(1, T::fold)
               .board(Calle::turn, "[Ks]")
               .board(Calle::river, "[3c]")
               .cartas(0, "[Ah Ad]")
               .cartas(1, "[9h 9d]")
               .cartas(2, "[Kc Qc]")
               .gana(2);
  auto filas = calcular_filas_mano(m);
  ASSERT_TRUE(filas.ok());
  const Fila &a = (*filas)[0], &b = (*filas)[1], &c = (*filas)[2];
  // A held a pair of aces but folded preflop, so he has no class even on the flop.
  EXPECT_EQ(a.fuerza_flop, Fuerza::ninguna);
  EXPECT_EQ(a.valor_flop, Valor::ninguno);
  // Nines lie between the king and the deuce of the flop, which makes them a middle pair by
  // strength and low_pockets by value.
  EXPECT_EQ(b.fuerza_flop, Fuerza::media);
  EXPECT_EQ(b.valor_flop, Valor::low_pockets);
  EXPECT_EQ(b.fuerza_turn, Fuerza::ninguna);
  EXPECT_EQ(c.fuerza_flop, Fuerza::top);
  // C pairs the top card with a queen beside it, and a kicker of jack or better counts as good.
  EXPECT_EQ(c.valor_flop, Valor::tpgk);
  // The second king on the turn turns C's pair into trips made with one hole card, hence trio and
  // not set.
  EXPECT_EQ(c.fuerza_river, Fuerza::trio);
  for (const Fila& f : *filas) {
    EXPECT_EQ(f.board_alta, BoardAlta::rey);
    EXPECT_EQ(f.bote_preflop, BotePreflop::limp);
  }
  // A slash parts the streets: C called preflop and bet the flop, while B checked, then checked
  // and folded.
  EXPECT_EQ(c.linea, "C/B");
  EXPECT_EQ(b.linea, "X/XF");
  EXPECT_EQ(b.frente_flop, Frente::bet);
  // A left before the flop, so C, player 2, is the one rival B has there.
  EXPECT_THAT(b.rivales[1], ElementsAre(2));
}

TEST(CalculoFilas, AllInDelFlopConValorEsperado) {
  // Heads-up the button posts the small blind. The chips go in on the flop with a flush draw
  // against a set, so the equity has to come from the turns and rivers still possible, not from
  // the board that fell.
  Mano m = Guion({"A", "B"}, 0)
               .a(0, T::sb, 50)
               .a(1, T::bb, 100)
               .a(0, T::call, 50)
               .a(1, T::check)
               .board(Calle::flop, "[Qh 7h 2c]")
               .a(1, T::bet, 9900, true)
               .a(0, T::call, 9900, true)
               .board(Calle::turn, "[3s]")
               .board(Calle::river, "[4d]")
               .cartas(0, "[Ah Kh]")
               .cartas(1, "[Qs Qd]")
               .gana(1);
  auto filas = calcular_filas_mano(m);
  ASSERT_TRUE(filas.ok());
  const Fila &a = (*filas)[0], &b = (*filas)[1];
  ASSERT_TRUE(a.equity_allin && b.equity_allin);
  EXPECT_DOUBLE_EQ(*a.equity_allin + *b.equity_allin, 1.0);
  EXPECT_EQ(a.neto, -10000);
  // A lost his whole stack but had a share of the pot when the money went in, so his expected loss
  // must be smaller than the real one.
  EXPECT_NE(a.neto_ev, a.neto);
  // Without rake the expected results cancel out exactly, in whole chips, with nothing lost to
  // rounding.
  EXPECT_EQ(a.neto_ev + b.neto_ev, 0);
  EXPECT_DOUBLE_EQ(a.neto_ev_bb, a.neto_ev / 100.0);
  EXPECT_TRUE(a.showdown && b.showdown);
  EXPECT_TRUE(contador(b, "wsd").hecho());
}

TEST(CalculoFilas, UnaInvarianteRotaEsUnFalloNoUnAborto) {
  // Each case breaks one thing in a fresh mano_robada. `romper` is a plain function pointer, so
  // the lambdas cannot capture. Action 3 is A's preflop fold, after the two blinds and C's raise.
  struct Caso {
    const char* que;
    void (*romper)(Mano&);
  };
  const Caso casos[] = {
      {"lista por jugador corta", [](Mano& m) { m.ganado.pop_back(); }},
      {"accion de un jugador inexistente", [](Mano& m) { m.acciones[3].jugador = 7; }},
      {"boton fuera de la mesa", [](Mano& m) { m.boton = 3; }},
      {"heroe fuera de la mesa", [](Mano& m) { m.heroe = 9; }},
      {"calle desconocida", [](Mano& m) { m.acciones[3].calle = static_cast<Calle>(9); }},
      {"tipo desconocido", [](Mano& m) { m.acciones[3].tipo = static_cast<TipoAccion>(40); }},
      {"board de dos cartas", [](Mano& m) { m.board.pop_back(); }},
      {"carta de board desconocida", [](Mano& m) { m.board[1] = kCartaDesconocida; }},
      {"carta de jugador imposible",
       [](Mano& m) {
         // Ranks end at 14, the ace, so 15 is no card at all.
         m.cartas[1][0] = Carta{2, 15};
       }},
  };
  for (const Caso& caso : casos) {
    Mano m = mano_robada();
    caso.romper(m);
    EXPECT_FALSE(calcular_filas_mano(m).ok()) << caso.que;

    std::atomic<std::uint64_t> hechas{0};
    const Mano buena = mano_robada();
    // The good hand goes first, so the counter must stand at 1: it was finished, and the broken
    // one is not counted.
    const std::vector<ManoConClave> manos = {{&buena, "pokerstars:1"}, {&m, "pokerstars:2"}};
    auto r = calcular_filas(manos, hechas);
    ASSERT_FALSE(r.ok()) << caso.que;
    EXPECT_EQ(r.error(), kErrorCalculo);
    EXPECT_EQ(hechas.load(), 1u);
  }
}

// A card shown twice is bad input, not a broken invariant: the hand gets its rows without the
// classes and the expected value that would need the repeated card.
TEST(CalculoFilas, CartaRepetidaNoDetieneElCalculo) {
  Mano m = mano_robada();
  m.cartas[1] = {Carta{2, 14}, Carta{1, 8}};  // the 8d is on the flop
  auto filas = calcular_filas_mano(m);
  ASSERT_TRUE(filas.ok());
  // The statistics come from the actions alone, so B's fold to the bet is still recorded.
  EXPECT_TRUE(contador((*filas)[1], "fcbet_f").hecho());
}

TEST(CalculoFilas, HilosDanLasMismasFilasEnElMismoOrden) {
  std::vector<Mano> manos;
  for (int k = 0; k < 25; ++k) {
    Mano m = mano_robada();
    m.id_mano = std::to_string(k);
    manos.push_back(std::move(m));
  }
  // A preflop all-in, sampled from its hand number.
  manos.push_back(Guion({"A", "B"}, 0)
                      .a(0, T::sb, 50)
                      .a(1, T::bb, 100)
                      .a(0, T::raise, 9950, true)
                      .a(1, T::call, 9900, true)
                      .board(Calle::flop, "[2c 7d 9h]")
                      .board(Calle::turn, "[Js]")
                      .board(Calle::river, "[3d]")
                      .cartas(0, "[Ah As]")
                      .cartas(1, "[Kd Kc]")
                      .gana(0));
  // The entries keep pointers into `manos`, so this list is built after the last push_back; a
  // later one could move the hands and leave the pointers dangling.
  std::vector<ManoConClave> claves;
  for (const Mano& m : manos) claves.push_back({&m, m.id_mano});

  // A single thread gives the reference that the wider runs are compared with.
  CalculoEnHilos uno(claves, 1);
  auto referencia = uno.esperar();
  ASSERT_TRUE(referencia.ok());
  ASSERT_EQ(referencia->size(), manos.size());
  EXPECT_EQ(uno.hechas(), manos.size());
  const auto& allin = referencia->back();
  ASSERT_TRUE(allin[0].equity_allin.has_value());
  // The sampled equity is an estimate, so it is held to a band around the 0.82 or so that aces
  // have against kings.
  EXPECT_GT(*allin[0].equity_allin, 0.80);
  EXPECT_LT(*allin[0].equity_allin, 0.84);

  // 64 threads are more than the 26 hands, so some may find nothing to do.
  for (unsigned hilos : {2u, 8u, 64u}) {
    CalculoEnHilos varios(claves, hilos);
    auto filas = varios.esperar();
    ASSERT_TRUE(filas.ok());
    EXPECT_TRUE(varios.terminado());
    EXPECT_EQ(varios.hechas(), manos.size());
    ASSERT_EQ(filas->size(), manos.size());
    for (std::size_t h = 0; h < manos.size(); ++h) {
      ASSERT_EQ((*filas)[h].size(), (*referencia)[h].size());
      for (std::size_t j = 0; j < (*filas)[h].size(); ++j) {
        const Fila &x = (*filas)[h][j], &y = (*referencia)[h][j];
        EXPECT_EQ(x.contadores, y.contadores);
        // Compared exactly, not within a tolerance: the sampling must not depend on which thread
        // takes the hand or when.
        EXPECT_EQ(x.equity_allin, y.equity_allin);
        EXPECT_EQ(x.neto_ev, y.neto_ev);
      }
    }
  }

  // With no hands the calculation is finished before anyone waits for it, whatever the thread
  // count.
  CalculoEnHilos vacio({}, 8);
  EXPECT_TRUE(vacio.terminado());
  auto nada = vacio.esperar();
  ASSERT_TRUE(nada.ok());
  EXPECT_TRUE(nada->empty());
}

TEST(CalculoFilas, UnHiloQueFallaDetieneElCalculo) {
  std::vector<Mano> manos(6, mano_robada());
  // The broken hand sits in the middle of the list, with good ones on both sides, and its error
  // must still reach esperar from the thread that met it.
  manos[4].acciones[0].jugador = 99;
  std::vector<ManoConClave> claves;
  for (const Mano& m : manos) claves.push_back({&m, ""});
  CalculoEnHilos calculo(claves, 3);
  auto r = calculo.esperar();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), kErrorCalculo);
}

}  // namespace
}  // namespace talvex
