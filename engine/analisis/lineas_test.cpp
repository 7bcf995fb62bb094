/*
 * Checks the words, lines and size buckets of lineas.h against small hand-written hands. accion
 * and mano_de build the input: street functions get bare action lists, while line, pot and size
 * tests get a whole Mano, through mano_flop when a known pot of 200 is needed. Table-driven tests
 * print the row's name, word or amount so that a failure tells which row broke. Amounts are what
 * each action adds, not the total a player has reached.
 */
#include "engine/analisis/lineas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvex {
namespace {

using testing::ElementsAre;
using T = TipoAccion;
using C = Calle;

// The defaults suit tests that read only player and type: the street functions do not look at
// importe or calle in the list entries, so leaving preflop there makes no difference even in flop
// cases.
Accion accion(std::size_t jugador, TipoAccion tipo, std::int64_t importe = 0, Calle calle = Calle::preflop,
              bool all_in = false) {
  Accion a;
  a.jugador = jugador;
  a.tipo = tipo;
  a.importe = importe;
  a.calle = calle;
  a.all_in = all_in;
  return a;
}

Mano mano_de(std::size_t jugadores, std::vector<Accion> acciones) {
  Mano mano;
  for (std::size_t i = 0; i < jugadores; ++i) {
    // tamanos_jugador sizes its per-player sums by this list and skips actions of indexes beyond
    // it, so it must cover each index used in acciones.
    mano.jugadores.push_back({"j" + std::to_string(i), 10000, static_cast<std::uint8_t>(i + 1)});
  }
  mano.acciones = std::move(acciones);
  return mano;
}

// Players 0 SB, 1 BB, 2 BTN.
TEST(LineaJugador, LetrasPorCalleUnidasPorBarras) {
  const Mano mano = mano_de(3, {
                                   accion(0, T::sb, 50),
                                   accion(1, T::bb, 100),
                                   accion(2, T::raise, 300),
                                   accion(0, T::fold),
                                   accion(1, T::raise, 800),
                                   accion(2, T::call, 600),
                                   accion(1, T::bet, 500, C::flop),
                                   accion(2, T::call, 500, C::flop),
                                   accion(1, T::check, 0, C::turn),
                                   accion(2, T::bet, 8600, C::turn, true),
                                   accion(1, T::call, 8600, C::turn, true),
                               });
  EXPECT_EQ(linea_jugador(mano, 0), "F");
  // On the turn player 1 checks and then calls all in, so both letters share one segment; the
  // empty river leaves no bar.
  EXPECT_EQ(linea_jugador(mano, 1), "R/B/XC*");
  EXPECT_EQ(linea_jugador(mano, 2), "RC/C/B*");

  // A big blind whose hand ended before him has no line; a caller who checks the flop and never acts
  // again has C/X.
  const Mano corta =
      mano_de(3, {accion(0, T::sb, 50), accion(1, T::bb, 100), accion(2, T::fold), accion(0, T::fold)});
  EXPECT_EQ(linea_jugador(corta, 1), "");
  const Mano limp = mano_de(
      2, {accion(0, T::sb, 50), accion(1, T::bb, 100), accion(0, T::call, 50), accion(1, T::check),
          accion(1, T::check, 0, C::flop), accion(0, T::bet, 100, C::flop), accion(1, T::fold, 0, C::flop)});
  EXPECT_EQ(linea_jugador(limp, 0), "C/B");
  EXPECT_EQ(linea_jugador(limp, 1), "X/XF");
  // An empty street inside the kept range stays as an empty segment.
  const Mano hueco = mano_de(2, {accion(1, T::check, 0, C::flop), accion(1, T::check, 0, C::river)});
  // The four segments are empty, X, empty and X, joined by three bars.
  EXPECT_EQ(linea_jugador(hueco, 1), "/X//X");
}

// One row of the table: the answer and rivals expected for player 0, with nombre printed on
// failure.
struct CasoFrente {
  std::string nombre;
  std::vector<Accion> lista;  // street list; the player is 0
  Frente frente;
  std::vector<std::size_t> rivales;
};

TEST(FrenteCalle, PalabrasYRivales) {
  // In the call, raise, call row the walk ends at the raise, so player 3 is absent. In the row
  // where player 0 acts last, the earlier bet of player 1 is no answer to him.
  const CasoFrente casos[] = {
      {"apuesta, dos calls y vuelve el apostador",
       {accion(0, T::bet), accion(1, T::call), accion(2, T::call), accion(0, T::raise)},
       Frente::call2,
       {1, 2}},
      {"tres o mas calls",
       {accion(0, T::bet), accion(1, T::call), accion(2, T::call), accion(3, T::call)},
       Frente::call3,
       {1, 2, 3}},
      {"un call", {accion(0, T::bet), accion(1, T::call)}, Frente::call1, {1}},
      {"apuesta, fold, raise",
       {accion(0, T::bet), accion(1, T::fold), accion(2, T::raise)},
       Frente::raise,
       {2}},
      {"apuesta, call, raise",
       {accion(0, T::bet), accion(1, T::call), accion(2, T::raise), accion(3, T::call)},
       Frente::call_raise,
       {1, 2}},
      {"check y apuesta", {accion(0, T::check), accion(1, T::check), accion(2, T::bet)}, Frente::bet, {2}},
      {"solo checks", {accion(2, T::check), accion(0, T::check), accion(1, T::check)}, Frente::check, {1}},
      {"solo folds", {accion(0, T::raise), accion(1, T::fold), accion(2, T::fold)}, Frente::fold, {1, 2}},
      {"los calls pesan mas que los folds",
       {accion(0, T::bet), accion(1, T::fold), accion(2, T::call)},
       Frente::call1,
       {2}},
      {"ultimo en actuar", {accion(1, T::bet), accion(0, T::call)}, Frente::ninguno, {}},
      {"no actua", {accion(1, T::bet), accion(2, T::call)}, Frente::ninguno, {}},
      // Check-raise: the reference is his raise, not his check.
      {"check-raise",
       {accion(0, T::check), accion(1, T::bet), accion(0, T::raise), accion(1, T::call)},
       Frente::call1,
       {1}},
  };
  for (const auto& caso : casos) {
    const FrenteRivales r = frente_calle(caso.lista, 0);
    EXPECT_EQ(r.frente, caso.frente) << caso.nombre;
    // ListaRivales works with this matcher because it offers value_type, const_iterator, begin and
    // end like a container; the order of the rivals is compared too.
    EXPECT_THAT(r.rivales, testing::ElementsAreArray(caso.rivales)) << caso.nombre;
  }
}

TEST(FrenteCalle, UltimaAccionAgresivaPreflop) {
  // 0 opens, 1 three-bets, 0 four-bets, 1 calls: the last raise of 0 was called by 1.
  const std::vector<Accion> lista = {accion(0, T::raise), accion(1, T::raise), accion(2, T::fold),
                                     accion(0, T::raise), accion(1, T::call)};
  // Read at the first raise, the answer is the three-bet of player 1, which ends the walk before
  // the fold of 2.
  EXPECT_EQ(frente_calle(lista, 0), (FrenteRivales{Frente::raise, {1}}));
  EXPECT_EQ(frente_ultimo(lista, 0), (FrenteRivales{Frente::call1, {1}}));
  // Without aggression the last action is the reference.
  const std::vector<Accion> limps = {accion(0, T::call), accion(1, T::raise), accion(0, T::call),
                                     accion(2, T::fold)};
  // The reference is the second call of player 0, at index 2, so the raise before it plays no part
  // and only the fold follows.
  EXPECT_EQ(frente_ultimo(limps, 0), (FrenteRivales{Frente::fold, {2}}));
  EXPECT_EQ(frente_ultimo(limps, 3), FrenteRivales{});
  EXPECT_EQ(clasificar_respuesta(limps, 9, 0), FrenteRivales{});
}

TEST(RespuestaCalle, LaMasFuerteTrasLaPrimeraAccion) {
  // Check, bet, raise by another, then the player again: raise is the strongest answer.
  const std::vector<Accion> lista = {accion(0, T::check), accion(1, T::bet), accion(2, T::raise),
                                     accion(0, T::raise), accion(1, T::fold)};
  EXPECT_EQ(respuesta_calle(lista, 0), Respuesta::raise);
  EXPECT_EQ(respuesta_calle(lista, 1), Respuesta::raise);
  // Player 2 acts once, so the walk runs to the end of the list; the raise of 0 outranks the fold
  // that comes after it.
  EXPECT_EQ(respuesta_calle(lista, 2), Respuesta::raise);
  EXPECT_EQ(respuesta_calle(std::vector{accion(1, T::check), accion(0, T::check)}, 1), Respuesta::check);
  EXPECT_EQ(respuesta_calle(std::vector{accion(1, T::check), accion(0, T::check)}, 0), Respuesta::ninguna);
  EXPECT_EQ(respuesta_calle(std::vector{accion(1, T::check)}, 4), Respuesta::ninguna);
  // The check-raiser's response is read at his check, his facing word at his raise.
  const std::vector<Accion> xr = {accion(0, T::check), accion(1, T::bet), accion(0, T::raise),
                                  accion(1, T::fold)};
  EXPECT_EQ(respuesta_calle(xr, 0), Respuesta::bet);
  EXPECT_EQ(frente_calle(xr, 0).frente, Frente::fold);
}

TEST(PrevioCalle, LoQueHuboAntesDeLaPrimeraDecision) {
  struct Caso {
    std::vector<Accion> antes;
    Calle calle;
    Previo previo;
  };
  // Folds leave the word untouched and a raise hides the limp before it. From the second bet or
  // raise on the count no longer matters: the last row has a bet and two raises and is still
  // bet_raise.
  const Caso casos[] = {
      {{}, C::preflop, Previo::nada},
      {{accion(1, T::fold)}, C::preflop, Previo::nada},
      {{accion(1, T::call), accion(2, T::fold)}, C::preflop, Previo::limp},
      {{accion(1, T::call), accion(2, T::raise)}, C::preflop, Previo::raise},
      {{accion(1, T::raise), accion(2, T::raise)}, C::preflop, Previo::raise2},
      {{}, C::flop, Previo::primero},
      {{accion(1, T::check)}, C::turn, Previo::check},
      {{accion(1, T::check), accion(2, T::bet)}, C::river, Previo::bet},
      {{accion(1, T::bet), accion(2, T::raise), accion(3, T::raise)}, C::flop, Previo::bet_raise},
  };
  for (const auto& caso : casos) {
    std::vector<Accion> lista = caso.antes;
    lista.push_back(accion(0, T::call));
    // This raise follows his first action and must not count; if it did, the first row would give
    // raise instead of nada.
    lista.push_back(accion(1, T::raise));
    EXPECT_EQ(previo_calle(lista, 0, caso.calle), caso.previo) << palabra(caso.previo);
  }
  EXPECT_EQ(previo_calle(std::vector{accion(1, T::bet)}, 0, C::flop), Previo::ninguno);
}

// Blinds 50/100, the small blind completes and the big blind checks: 200 in the pot at the flop.
Mano mano_flop(std::vector<Accion> flop) {
  std::vector<Accion> acciones = {accion(0, T::sb, 50), accion(1, T::bb, 100), accion(0, T::call, 50),
                                  accion(1, T::check)};
  // Flop actions go after the preflop ones because tamanos_jugador resets its street sums whenever
  // the street changes.
  acciones.insert(acciones.end(), flop.begin(), flop.end());
  return mano_de(2, std::move(acciones));
}

TEST(TamanosJugador, CuboDeLaPrimeraApuesta) {
  // With a pot of 200 each limit L ends at a bet of 2 * L + 1: 51 is 25.5 % and still in 0-25, 52
  // is 26 % and moves on. The amounts sit on both sides of each limit.
  const std::pair<std::int64_t, std::string_view> casos[] = {
      {1, "0-25"},    {51, "0-25"},   {52, "25-40"},   {81, "25-40"},   {82, "40-60"}, {121, "40-60"},
      {122, "60-80"}, {161, "60-80"}, {162, "80-100"}, {201, "80-100"}, {202, "100+"}, {5000, "100+"},
  };
  for (const auto& [apuesta, cubo] : casos) {
    const Mano mano = mano_flop({accion(1, T::bet, apuesta, C::flop)});
    EXPECT_EQ(palabra(tamanos_jugador(mano, 1).flop), cubo) << apuesta;
    EXPECT_EQ(tamanos_jugador(mano, 0).flop, Tamano::ninguno);
  }
}

TEST(TamanosJugador, SubidasCallesYAntes) {
  // Pot 300 and a bet of 150 into an unopened flop: 50 %.
  const Mano antes = mano_de(
      3, {accion(0, T::ante, 50), accion(1, T::ante, 50), accion(2, T::ante, 50), accion(0, T::sb, 50),
          accion(1, T::bb, 100), accion(0, T::fold), accion(1, T::bet, 150, C::flop)});
  // Three antes of 50 and the blinds make the 300. The antes must enter the pot: against 150 alone
  // the same bet would be 100 % and land in 80-100.
  EXPECT_EQ(palabra(tamanos_jugador(antes, 1).flop), "40-60");

  // A raise to 300 over a bet of 100 into 200: 100 to call, base 400, raise 200 = 50 %. His second
  // raise leaves the bucket; the turn has its own.
  const Mano subida = mano_flop({accion(0, T::bet, 100, C::flop), accion(1, T::raise, 300, C::flop),
                                 accion(0, T::raise, 1000, C::flop), accion(1, T::raise, 5000, C::flop),
                                 accion(0, T::call, 4300, C::flop), accion(1, T::bet, 100, C::turn)});
  const TamanosJugador t = tamanos_jugador(subida, 1);
  EXPECT_EQ(palabra(t.flop), "40-60");
  // By the turn the pot is 200 + 10700 = 10900, so a bet of 100 is under 1 %.
  EXPECT_EQ(palabra(t.turn), "0-25");
  EXPECT_EQ(t.river, Tamano::ninguno);
  // The other player's bucket is his first bet, 100 into 200, not his later raise.
  EXPECT_EQ(palabra(tamanos_jugador(subida, 0).flop), "40-60");

  // An all-in "raise" that does not cover the call gives no bucket; the next raise does: 500 to call,
  // base 1800, raise 400.
  const Mano corta = mano_flop({accion(0, T::bet, 400, C::flop), accion(1, T::raise, 300, C::flop),
                                accion(0, T::raise, 400, C::flop), accion(1, T::raise, 900, C::flop)});
  // The short 300 still counts as paid: before the second raise player 0 stands at 800, player 1
  // at 300, and the pot is 1300. Then 400 over 1800 is about 22 %.
  EXPECT_EQ(palabra(tamanos_jugador(corta, 1).flop), "0-25");
  // Preflop raises have no bucket.
  const Mano preflop = mano_de(2, {accion(0, T::sb, 50), accion(1, T::bb, 100), accion(0, T::raise, 250)});
  const TamanosJugador p = tamanos_jugador(preflop, 0);
  EXPECT_EQ(p.flop, Tamano::ninguno);
}

TEST(TamanosJugador, ImportesAbsurdosNoDesbordan) {
  // Ten below the maximum, so the second post already overflows a plain sum. The pot stops at
  // INT64_MAX and the bet is 10 short of it, just under 100 %; comparing them also needs products
  // wider than 64 bits.
  const std::int64_t enorme = INT64_MAX - 10;
  const Mano mano = mano_de(2, {accion(0, T::sb, enorme), accion(1, T::bb, enorme),
                                accion(0, T::call, enorme), accion(1, T::bet, enorme, C::flop)});
  // The pot saturates at the largest amount: the bet is about the size of the pot.
  EXPECT_EQ(palabra(tamanos_jugador(mano, 1).flop), "80-100");
}

TEST(BotePreflop, SegunLasSubidasPreflop) {
  // The returned word outlives the temporary hand because it points into a static table.
  const auto bote = [](std::vector<Accion> acciones) { return palabra(bote_preflop(mano_de(3, acciones))); };
  EXPECT_EQ(bote({accion(0, T::sb, 50), accion(1, T::bb, 100), accion(2, T::call, 100)}), "limp");
  // The bet on the flop must stay out of the count; with it this would be a 3bet pot.
  EXPECT_EQ(bote({accion(0, T::sb, 50), accion(1, T::bb, 100), accion(2, T::raise, 300), accion(0, T::fold),
                  accion(1, T::fold), accion(1, T::bet, 100, C::flop)}),
            "subido");
  EXPECT_EQ(bote({accion(2, T::raise), accion(0, T::raise)}), "3bet");
  EXPECT_EQ(bote({accion(2, T::raise), accion(0, T::raise), accion(1, T::raise)}), "4bet");
  // Four raises give the same word as three, since the last word is open upwards.
  EXPECT_EQ(bote({accion(2, T::raise), accion(0, T::raise), accion(1, T::raise), accion(2, T::raise)}),
            "4bet");
}

TEST(ListaCalle, SoloAccionesVoluntariasDeLaCalle) {
  const Mano mano =
      mano_de(2, {accion(0, T::ante, 5), accion(0, T::sb, 50), accion(1, T::bb, 100), accion(0, T::call, 50),
                  accion(1, T::check), accion(1, T::bet, 100, C::flop)});
  const auto preflop = lista_calle(mano, C::preflop);
  // ASSERT stops the test here, because the next lines index two elements that a shorter list
  // would not have.
  ASSERT_EQ(preflop.size(), 2u);
  EXPECT_EQ(preflop[0].tipo, T::call);
  EXPECT_EQ(preflop[1].tipo, T::check);
  EXPECT_EQ(lista_calle(mano, C::flop).size(), 1u);
  EXPECT_TRUE(lista_calle(mano, C::river).empty());
}

TEST(Palabras, RespuestasYLetras) {
  EXPECT_EQ(palabra(Respuesta::ninguna), "");
  EXPECT_EQ(palabra(Respuesta::call), "call");
  // respuesta_calle picks the strongest answer by number, so raise must keep the highest one.
  EXPECT_EQ(static_cast<int>(Respuesta::raise), 5);
  EXPECT_EQ(palabra(Frente::call_raise), "call_raise");
  EXPECT_EQ(palabra(Previo::primero), "primero");
  EXPECT_EQ(palabra(BotePreflop::cuatro_bet), "4bet");
  EXPECT_EQ(letra_accion(T::check), 'X');
  // This zero is what es_voluntaria tests, so having a letter and being voluntary go together.
  EXPECT_EQ(letra_accion(T::ante), 0);
  EXPECT_FALSE(es_voluntaria(T::bb));
  EXPECT_TRUE(es_voluntaria(T::fold));
}

}  // namespace
}  // namespace talvex
