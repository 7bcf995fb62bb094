/*
 * Runs the functions that derive row values on small hands built by two helpers and compares the
 * results with amounts worked out by hand. Seats are plain indices that link the actions to the
 * player list and the position list. Most checks address an action by its index in the hand, so
 * inserting an action shifts the expectations after it. Indices outside the lists are also passed
 * in, to exercise the spare slot and the "?" text.
 */
#include "engine/importacion/valores_fila.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

using T = TipoAccion;
using C = Calle;

// importe is what the action adds and total the seat's street amount after it: a raise from a
// posted 10 to 30 is written 20, 30.
Accion accion_de(std::size_t jugador, T tipo, std::int64_t importe, std::int64_t total,
                 C calle = C::preflop) {
  Accion a;
  a.jugador = jugador;
  a.tipo = tipo;
  a.importe = importe;
  a.total_calle = total;
  a.calle = calle;
  return a;
}

// The players' third value, i + 1, starts at 1, while the actions refer to players by index from
// 0; all of them get the same stack.
Mano mano_de(std::size_t jugadores, std::vector<Accion> acciones, std::int64_t stack = 1000) {
  Mano m;
  for (std::size_t i = 0; i < jugadores; ++i) {
    m.jugadores.push_back({"j" + std::to_string(i), stack, static_cast<std::uint8_t>(i + 1)});
  }
  m.acciones = std::move(acciones);
  return m;
}

// Three seats of 1000: BTN (0), SB (1), BB (2); BTN raises, SB folds, BB calls; on the flop BB checks,
// BTN bets and BB calls.
Mano ejemplo() {
  return mano_de(3, {
                        accion_de(1, T::sb, 5, 5),
                        accion_de(2, T::bb, 10, 10),
                        accion_de(0, T::raise, 30, 30),
                        accion_de(1, T::fold, 0, 5),
                        accion_de(2, T::call, 20, 30),
                        accion_de(2, T::check, 0, 0, C::flop),
                        accion_de(0, T::bet, 40, 40, C::flop),
                        accion_de(2, T::call, 40, 40, C::flop),
                    });
}

TEST(ValoresFila, EjemploDeAccionesFilaAFila) {
  struct Esperada {
    std::int64_t bote_previo, nivel_previo, restante;
    std::uint64_t jugadores_calle;
    bool primera, ultima;
    std::optional<std::string_view> agresor;
  };
  // The actions add 5, 10, 30, 0, 20, 0 and 40 to the pot before the last one. On the flop the
  // level starts again at 0 and both seats have 1000 - 30 = 970 left; BB reads "oop" because its
  // first flop action comes before that of BTN. The small blind is not ultima, since the later
  // fold counts as voluntary.
  const Esperada esperadas[] = {
      {0, 0, 1000, 3, true, false, std::nullopt},  {5, 0, 1000, 3, true, false, std::nullopt},
      {15, 10, 1000, 3, true, true, std::nullopt}, {45, 30, 995, 3, true, true, std::nullopt},
      {45, 30, 990, 3, true, true, std::nullopt},  {65, 0, 970, 2, true, false, "oop"},
      {65, 0, 970, 2, true, true, "agresor"},      {105, 40, 970, 2, false, true, "oop"},
  };
  const auto d = derivar_acciones(ejemplo());
  // The loop reads esperadas by the same index, so a different size has to stop the test here.
  ASSERT_EQ(d.size(), std::size(esperadas));
  for (std::size_t k = 0; k < d.size(); ++k) {
    const auto& e = esperadas[k];
    EXPECT_EQ(d[k].bote_previo, e.bote_previo) << k;
    EXPECT_EQ(d[k].nivel_previo, e.nivel_previo) << k;
    EXPECT_EQ(d[k].restante, e.restante) << k;
    EXPECT_EQ(d[k].jugadores_calle, e.jugadores_calle) << k;
    EXPECT_EQ(d[k].primera, e.primera) << k;
    EXPECT_EQ(d[k].ultima, e.ultima) << k;
    EXPECT_EQ(d[k].agresor, e.agresor) << k;
  }
  // Listed by seat index, so the raiser, seat 0, is the button.
  const Posicion posiciones[] = {Posicion::btn, Posicion::sb, Posicion::bb};
  const auto s = secuencias_calle(ejemplo().acciones, posiciones);
  EXPECT_EQ(s[0], "BTN:R SB:F BB:C");
  EXPECT_EQ(s[1], "BB:X BTN:B BB:C");
  EXPECT_EQ(s[2], "");
  EXPECT_EQ(s[3], "");
}

// The ante and the small blind leave no letter, and the preflop bet of seat 1 reads as a raise.
// The check on the river lands in the last sequence and leaves flop and turn empty.
TEST(ValoresFila, SecuenciasSinBotonYApuestaPreflop) {
  const auto m =
      mano_de(2, {accion_de(0, T::ante, 1, 0), accion_de(0, T::sb, 5, 5), accion_de(1, T::bet, 20, 20),
                  accion_de(0, T::call, 15, 20), accion_de(1, T::check, 0, 0, C::river)});
  EXPECT_EQ(secuencias_calle(m.acciones, std::vector<Posicion>{Posicion::ninguna, Posicion::ninguna})[0],
            "?:R ?:C");
  // A seat index outside the position list reads as "?" too.
  const auto s = secuencias_calle(m.acciones, std::vector<Posicion>{Posicion::sb});
  EXPECT_EQ(s[0], "?:R SB:C");
  EXPECT_EQ(s[3], "?:X");
}

TEST(ValoresFila, AntesCiegasYJugadoresDeLaCalle) {
  // Six seats with antes; two fold preflop, one more folds on the flop.
  std::vector<Accion> a;
  // Actions 0 to 5 are the antes, 6 and 7 the blinds, 8 to 16 the rest of preflop, and the flop
  // starts at 17; the checks below rely on these indices.
  for (std::size_t j = 0; j < 6; ++j) a.push_back(accion_de(j, T::ante, 1, 0));
  a.push_back(accion_de(4, T::sb, 5, 5));
  a.push_back(accion_de(5, T::bb, 10, 10));
  a.push_back(accion_de(0, T::fold, 0, 0));
  a.push_back(accion_de(1, T::fold, 0, 0));
  a.push_back(accion_de(2, T::call, 10, 10));
  a.push_back(accion_de(3, T::call, 10, 10));
  a.push_back(accion_de(4, T::call, 5, 10));
  a.push_back(
      accion_de(5, T::raise, 20, 30));  // the big blind raises: its post stays primera and is not ultima
  a.push_back(accion_de(2, T::call, 20, 30));
  a.push_back(accion_de(3, T::call, 20, 30));
  a.push_back(accion_de(4, T::call, 20, 30));
  a.push_back(accion_de(4, T::check, 0, 0, C::flop));
  a.push_back(accion_de(5, T::check, 0, 0, C::flop));
  a.push_back(accion_de(2, T::bet, 50, 50, C::flop));
  a.push_back(accion_de(3, T::fold, 0, 0, C::flop));
  a.push_back(accion_de(4, T::call, 50, 50, C::flop));
  a.push_back(accion_de(5, T::call, 50, 50, C::flop));
  const auto d = derivar_acciones(mano_de(6, a));
  EXPECT_EQ(d[6].bote_previo, 6);  // the small blind after six antes
  EXPECT_EQ(d[6].nivel_previo, 0);
  EXPECT_EQ(d[7].nivel_previo, 0);  // the small blind sets no level
  // The big blind sets the first level, while the antes and the small blind only fed the pot.
  EXPECT_EQ(d[8].nivel_previo, 10);
  // The stack of 1000 less the ante of 1.
  EXPECT_EQ(d[6].restante, 999);
  EXPECT_TRUE(d[7].primera);
  // The raise at index 13 is a later voluntary action of the same seat.
  EXPECT_FALSE(d[7].ultima);
  EXPECT_TRUE(d[13].primera);  // the raise after the post
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_TRUE(d[k].primera);
    EXPECT_EQ(d[k].jugadores_calle, 6u);
  }
  for (std::size_t k = 17; k < d.size(); ++k) {
    // Six seats less the two preflop folds; the fold of seat 3 at index 20 does not lower the
    // count for the two calls after it.
    EXPECT_EQ(d[k].jugadores_calle, 4u) << k;
    // The preflop raiser (seat 5) acts second on the flop: seat 4 acted before him, the rest after.
    EXPECT_EQ(d[k].agresor, a[k].jugador == 5   ? std::optional<std::string_view>("agresor")
                            : a[k].jugador == 4 ? std::optional<std::string_view>("oop")
                                                : std::optional<std::string_view>("ip"))
        << k;
  }
}

TEST(ValoresFila, AgresorAusente) {
  // The preflop raiser is all-in and has no flop action; the turn follows a flop without bets.
  auto m = mano_de(3, {accion_de(0, T::raise, 1000, 1000), accion_de(1, T::call, 1000, 1000),
                       accion_de(2, T::call, 900, 900), accion_de(1, T::check, 0, 0, C::flop),
                       accion_de(2, T::check, 0, 0, C::flop), accion_de(1, T::check, 0, 0, C::turn),
                       accion_de(2, T::check, 0, 0, C::turn)});
  // On the flop, seat 0 has no first action to compare with, and the turn does not look past the
  // flop to the preflop raise. The preflop actions have no earlier street at all.
  for (const auto& d : derivar_acciones(m)) EXPECT_EQ(d.agresor, std::nullopt);
  // The raiser first to act on the flop: every other seat is in position.
  m = mano_de(3,
              {accion_de(0, T::raise, 30, 30), accion_de(1, T::call, 30, 30), accion_de(2, T::call, 30, 30),
               accion_de(0, T::check, 0, 0, C::flop), accion_de(1, T::check, 0, 0, C::flop),
               accion_de(2, T::bet, 10, 10, C::flop), accion_de(0, T::fold, 0, 0, C::flop)});
  const auto d = derivar_acciones(m);
  EXPECT_EQ(d[3].agresor, "agresor");
  EXPECT_EQ(d[4].agresor, "ip");
  // The bet of seat 2 does not make it the aggressor here; it would count only for actions on the
  // turn. Seat 0 keeps the role even when it folds to that bet.
  EXPECT_EQ(d[5].agresor, "ip");
  EXPECT_EQ(d[6].agresor, "agresor");
}

TEST(ValoresFila, TextosDeCartas) {
  // A card is written suit first, then rank: {2, 14} reads as "Ah" and {1, 10} as "Td".
  const Carta as{2, 14}, diez{1, 10};
  EXPECT_EQ(texto_board({}), "");
  EXPECT_EQ(texto_board(std::vector<Carta>{as, diez, {0, 2}}), "AhTd2c");
  EXPECT_EQ(texto_cartas_jugador({as, diez}), "AhTd");
  EXPECT_EQ(texto_cartas_jugador({as, kCartaDesconocida}), "Ah??");
  EXPECT_EQ(texto_cartas_jugador({kCartaDesconocida, diez}), "??Td");
  EXPECT_EQ(texto_cartas_jugador({kCartaDesconocida, kCartaDesconocida}), std::nullopt);
}

// Seat 7 of a 2-seat hand shares slot 2 and becomes the preflop aggressor there. The flop call
// then looks up the first flop action of that slot, entry 2 * 4 + 1 = 9 of 12, finds none and
// stays without a value.
TEST(ValoresFila, IndicesFueraDeLosAsientosNoLeenFueraDeLimites) {
  const auto d = derivar_acciones(mano_de(2, {accion_de(0, T::sb, 5, 5), accion_de(7, T::raise, 20, 20),
                                              accion_de(1, T::call, 20, 20, C::flop)}));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[2].agresor, std::nullopt);
}

}  // namespace
}  // namespace talvex
