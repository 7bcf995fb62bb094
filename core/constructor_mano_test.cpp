/*
 * Tests the operations that build a hand, first one by one and then through `construir_mano`.
 * Small helpers seat players, post blinds and supply a complete header, and a test changes just
 * the part it is about. Most checks are tables of cases run in a loop on a fresh hand, so that one
 * row cannot affect the next. Refusals are checked by their exact message and, for the operations
 * that fill a hand, also by what the hand still holds afterwards. The last tests cover the seats
 * left out, the renumbering that follows, and the place of the button.
 */
#include "core/constructor_mano.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace talvex {
namespace {

using ::testing::ElementsAre;

// The first number is the suit (0 clubs, 1 diamonds, 2 hearts, 3 spades) and the second the rank,
// with the king as 13 and the ace as 14.
constexpr Carta kAs{2, 14};    // Ah
constexpr Carta kRey{1, 13};   // Kd
constexpr Carta kDos{0, 2};    // 2c
constexpr Carta kCinco{3, 5};  // 5s
constexpr Carta kNueve{2, 9};  // 9h
constexpr Carta kSiete{0, 7};  // 7c

// Seats are numbered from 1 in the order of the names, so index i sits at seat i + 1. Nobody has
// taken part yet: `construir_mano` would leave these players out until they post, act or are given
// cards.
ManoEnCurso mano_con(const std::vector<std::string>& nombres, std::int64_t stack = 10000) {
  ManoEnCurso mano;
  std::uint8_t asiento = 1;
  for (const auto& nombre : nombres) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns a hand.
    EXPECT_TRUE(anadir_asiento(mano, asiento++, nombre, stack).ok());
  }
  return mano;
}

// Players who take part in the hand: the first two post the blinds.
ManoEnCurso mano_con_ciegas(const std::vector<std::string>& nombres) {
  ManoEnCurso mano = mano_con(nombres);
  const TipoAccion ciegas[] = {TipoAccion::sb, TipoAccion::bb};
  // Index 0 posts 1 and index 1 posts 2, the same blinds as in `cabecera_completa`. The size test
  // lets the helper take a single name.
  for (std::size_t i = 0; i < nombres.size() && i < 2; ++i) {
    EXPECT_TRUE(anotar_accion(mano, i, ciegas[i], static_cast<std::int64_t>(i) + 1, false).ok());
  }
  return mano;
}

// Holds what `construir_mano` requires of a header, so a test can remove or spoil one field and
// know that the failure comes from it.
CabeceraMano cabecera_completa() {
  CabeceraMano c;
  c.sb = 1;
  c.bb = 2;
  c.bote = 10;
  c.max_jugadores = 6;
  c.id_mano = "42";
  c.mesa = "Mesa";
  c.sala = Sala::pokerstars;
  return c;
}

// A player's data is spread over parallel lists, and a list that did not grow with the others
// would be read past its end later.
TEST(AnadirAsiento, AbreTodasLasListasDelJugador) {
  ManoEnCurso mano;
  auto indice = anadir_asiento(mano, 3, "Ann", 500);
  ASSERT_TRUE(indice.ok());
  EXPECT_EQ(*indice, 0u);
  EXPECT_EQ(mano.jugadores[0].nombre, "Ann");
  EXPECT_EQ(mano.jugadores[0].stack, 500);
  EXPECT_EQ(mano.jugadores[0].asiento, 3);
  EXPECT_THAT(mano.cartas, ElementsAre(ParCartas{kCartaDesconocida, kCartaDesconocida}));
  EXPECT_THAT(mano.aportado, ElementsAre(0));
  EXPECT_THAT(mano.ganado, ElementsAre(0));
  EXPECT_THAT(mano.mostro, ElementsAre(0));
  EXPECT_THAT(mano.en_calle, ElementsAre(0));
}

// "ñ" a hundred times: 100 characters in 200 bytes.
std::string nombre_de_100() {
  std::string nombre;
  for (int i = 0; i < 100; ++i) nombre += "\xC3\xB1";
  return nombre;
}

// The limit counts characters and not bytes: this name takes 200 bytes and still fits.
TEST(AnadirAsiento, UnNombreDeCienCaracteres) {
  ManoEnCurso mano;
  ASSERT_TRUE(anadir_asiento(mano, 1, nombre_de_100(), 100).ok());
  EXPECT_EQ(mano.jugadores[0].nombre, nombre_de_100());
}

TEST(AnadirAsiento, RechazaAsientoONombreRepetidoVacioOLargo) {
  struct Caso {
    std::uint8_t asiento;
    std::string nombre;
    std::string mensaje;
  };
  // Seat 3 is held by Ann before each row. Seat 255 shows that the seat is written as a number up
  // to the top of its 8 bits, and the last row is 101 characters, one past the limit.
  const Caso casos[] = {
      {3, "Cid", "asiento repetido o sin nombre: 3"},  // seat taken
      {4, "Ann", "asiento repetido o sin nombre: 4"},  // name taken
      {5, "", "asiento repetido o sin nombre: 5"},
      {255, "Ann", "asiento repetido o sin nombre: 255"},
      {6, nombre_de_100() + "x", "nombre demasiado largo: 6"},
  };
  for (const auto& caso : casos) {
    ManoEnCurso mano;
    ASSERT_TRUE(anadir_asiento(mano, 3, "Ann", 100).ok());
    auto r = anadir_asiento(mano, caso.asiento, caso.nombre, 100);
    ASSERT_FALSE(r.ok()) << caso.nombre;
    EXPECT_EQ(r.error(), caso.mensaje);
    // A refused seat must not leave a trace in one list and not in another.
    EXPECT_EQ(mano.jugadores.size(), 1u);
    EXPECT_EQ(mano.cartas.size(), 1u);
  }
  ManoEnCurso mano;
  ASSERT_TRUE(anadir_asiento(mano, 1, "Ann", 100).ok());
  EXPECT_TRUE(anadir_asiento(mano, 2, "ann", 100).ok()) << "names are compared with their case";
}

TEST(AnadirAsiento, OrdenaLosNombresDelMasLargoAlMasCorto) {
  ManoEnCurso mano = mano_con({"Bo", "Ann B", "Cid", "Ann", "Dee"});
  // The lengths are 2, 5, 3, 3 and 3. Index 1 comes first, the three names of equal length keep
  // their seating order, and index 0 ends up last.
  EXPECT_THAT(mano.orden_nombres, ElementsAre(1, 2, 3, 4, 0));
}

TEST(BuscarJugador, PrefiereElNombreMasLargo) {
  // "Ann" is seated before "Ann B", so a search in seating order would give the wrong player for
  // "Ann B collected".
  ManoEnCurso mano = mano_con({"Ann", "Ann B", "Bob"});
  struct Caso {
    std::string linea;
    std::string separador;
    std::optional<std::size_t> jugador;
    std::string resto;
  };
  // "Bob:folds" fails because the separator includes the space. "Ann Bx: folds" begins with both
  // "Ann B" and "Ann", but neither is followed by the separator.
  const Caso casos[] = {
      {"Ann B: folds", ": ", 1, "folds"},
      {"Ann: folds", ": ", 0, "folds"},
      {"Ann B collected $1 from pot", " ", 1, "collected $1 from pot"},
      {"Ann collected $1 from pot", " ", 0, "collected $1 from pot"},
      {"Bob: ", ": ", 2, ""},
      {"Bob:folds", ": ", std::nullopt, ""},
      {"Bo: folds", ": ", std::nullopt, ""},
      {"Ann Bx: folds", ": ", std::nullopt, ""},
      {"", ": ", std::nullopt, ""},
  };
  for (const auto& caso : casos) {
    auto r = buscar_jugador(mano, caso.linea, caso.separador);
    // Stops the test if one side has a player and the other has none, so the reads below do not
    // touch an empty optional.
    ASSERT_EQ(r.has_value(), caso.jugador.has_value()) << caso.linea;
    if (!r) continue;
    EXPECT_EQ(r->jugador, *caso.jugador) << caso.linea;
    EXPECT_EQ(r->resto, caso.resto) << caso.linea;
  }
}

TEST(AnotarCartas, LlenaLosHuecosEIgnoraRepetidas) {
  // Two players, so that the pair of player 0 can show that cards given to player 1 stay with him.
  std::vector<ParCartas> cartas(2, ParCartas{kCartaDesconocida, kCartaDesconocida});
  ASSERT_TRUE(anotar_cartas(cartas, 1, std::vector<Carta>{kAs}).ok());
  EXPECT_EQ(cartas[1], (ParCartas{kAs, kCartaDesconocida}));
  // Both aces are skipped as already known and the king fills the gap; counting repeats would have
  // made this a third card.
  ASSERT_TRUE(anotar_cartas(cartas, 1, std::vector<Carta>{kAs, kAs, kRey}).ok());
  EXPECT_EQ(cartas[1], (ParCartas{kAs, kRey}));
  // The same pair in the other order changes nothing, and the first order is kept.
  ASSERT_TRUE(anotar_cartas(cartas, 1, std::vector<Carta>{kRey, kAs}).ok());
  EXPECT_EQ(cartas[0], (ParCartas{kCartaDesconocida, kCartaDesconocida}));

  auto r = anotar_cartas(cartas, 1, std::vector<Carta>{kDos});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "mas de dos cartas para un jugador");
}

// The one operation here that can fail halfway: the ace and king are in place by the time the
// deuce is refused.
TEST(AnotarCartas, LasCartasAnterioresALaTerceraSeQuedan) {
  std::vector<ParCartas> cartas(1, ParCartas{kCartaDesconocida, kCartaDesconocida});
  auto r = anotar_cartas(cartas, 0, std::vector<Carta>{kAs, kRey, kDos});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(cartas[0], (ParCartas{kAs, kRey}));
}

TEST(AnotarAccion, RechazaImportesQueNoPuedenSer) {
  struct Caso {
    TipoAccion tipo;
    std::int64_t importe;
    bool valido;
  };
  // Fold and check are excused from the rule against zero, not from the one against negative
  // amounts. A fold that carries 5 is accepted, since the type matters only when the amount is
  // zero.
  const Caso casos[] = {
      {TipoAccion::fold, 0, true},    {TipoAccion::check, 0, true}, {TipoAccion::fold, 5, true},
      {TipoAccion::call, 0, false},   {TipoAccion::bet, 0, false},  {TipoAccion::raise, 0, false},
      {TipoAccion::ante, 0, false},   {TipoAccion::sb, 0, false},   {TipoAccion::call, -1, false},
      {TipoAccion::check, -1, false}, {TipoAccion::call, 1, true},
  };
  for (const auto& caso : casos) {
    ManoEnCurso mano = mano_con({"Ann", "Bob"});
    auto r = anotar_accion(mano, 0, caso.tipo, caso.importe, false);
    EXPECT_EQ(r.ok(), caso.valido) << palabra_tipo(caso.tipo) << " " << caso.importe;
    if (!r.ok()) {
      EXPECT_EQ(r.error(), "importe no valido");
      // The action must not be listed when its amount was refused.
      EXPECT_TRUE(mano.acciones.empty());
    }
  }
}

TEST(AnotarAccion, LlevaAportadoCalleYNivel) {
  ManoEnCurso mano = mano_con({"Ann", "Bob"});
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::ante, 3, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::sb, 5, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::bb, 10, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::raise, 25, false).ok());

  // Ann puts in 3 + 5 + 25 = 33. Her street total is 5 + 25 = 30, without the ante, and that is
  // also the highest on the street.
  EXPECT_THAT(mano.aportado, ElementsAre(33, 10));
  EXPECT_THAT(mano.en_calle, ElementsAre(30, 10));
  EXPECT_EQ(mano.nivel, 30);
  ASSERT_EQ(mano.acciones.size(), 4u);
  // The ante leaves the street untouched: its street total is the one before it.
  EXPECT_EQ(mano.acciones[0].total_calle, 0);
  EXPECT_EQ(mano.acciones[1].total_calle, 5);
  // The action keeps both figures: the 25 it added and the street total of 30 it reached.
  EXPECT_EQ(mano.acciones[3].importe, 25);
  EXPECT_EQ(mano.acciones[3].total_calle, 30);
  EXPECT_EQ(mano.acciones[3].calle, Calle::preflop);
  EXPECT_EQ(mano.acciones[3].tipo, TipoAccion::raise);
}

TEST(AnotarAccion, ElAnteNoMueveLaCalleNiElNivel) {
  ManoEnCurso mano = mano_con({"Ann", "Bob"});
  ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::bb, 10, false).ok());
  // The ante is larger than the big blind on purpose: if it counted towards the street, the level
  // would rise from 10 to 50.
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::ante, 50, false).ok());
  EXPECT_EQ(mano.en_calle[0], 0);
  EXPECT_EQ(mano.nivel, 10);
  EXPECT_EQ(mano.acciones.back().total_calle, 0);
}

TEST(AnotarAccion, AllInPorDeclaracionOPorStackAgotado) {
  struct Caso {
    TipoAccion tipo;
    std::int64_t importe;
    bool declarado;
    bool esperado;
  };
  // The stack is 100. A call of 60 is all in only when declared, and the last row shows that a
  // declaration is enough even with no chips added.
  const Caso casos[] = {
      {TipoAccion::call, 100, false, true},  // exactly the stack, not declared
      {TipoAccion::call, 60, false, false}, {TipoAccion::call, 60, true, true},
      {TipoAccion::fold, 0, false, false},  {TipoAccion::check, 0, true, true},
  };
  for (const auto& caso : casos) {
    ManoEnCurso mano = mano_con({"Ann", "Bob"}, 100);
    ASSERT_TRUE(anotar_accion(mano, 1, caso.tipo, caso.importe, caso.declarado).ok());
    EXPECT_EQ(mano.acciones.back().all_in, caso.esperado) << caso.importe << " " << caso.declarado;
  }
  // Chips put in earlier count towards the stack.
  ManoEnCurso mano = mano_con({"Ann", "Bob"}, 100);
  // The ante of 10 leaves 90 behind, so the bet brings the total to 100 and is the action marked
  // all in.
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::ante, 10, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::bet, 90, false).ok());
  EXPECT_FALSE(mano.acciones[0].all_in);
  EXPECT_TRUE(mano.acciones[1].all_in);
}

// Every kind of amount a hand carries is taken up to the bound and refused one hundredth past it, the hand
// under construction left as it was.
TEST(CotaDeImportes, HastaLaCotaSiUnaCentesimaMasNo) {
  constexpr std::int64_t kCota = kMaximoImporteMano;
  for (const std::int64_t stack : {kCota, kCota + 1}) {
    SCOPED_TRACE(stack);
    // Ann is already seated, so the count afterwards tells a refused Bob (1) from an accepted one
    // (2).
    ManoEnCurso mano = mano_con({"Ann"});
    auto r = anadir_asiento(mano, 4, "Bob", stack);
    EXPECT_EQ(r.ok(), stack == kCota);
    if (!r.ok()) {
      EXPECT_EQ(r.error(), "importe no valido: fichas del asiento 4");
    }
    EXPECT_EQ(mano.jugadores.size(), stack == kCota ? 2u : 1u);
  }
  for (const std::int64_t apuesta : {kCota, kCota + 1}) {
    SCOPED_TRACE(apuesta);
    ManoEnCurso mano = mano_con({"Ann", "Bob"}, kCota);
    auto r = anotar_accion(mano, 0, TipoAccion::bet, apuesta, false);
    EXPECT_EQ(r.ok(), apuesta == kCota);
    EXPECT_EQ(mano.aportado[0], apuesta == kCota ? kCota : 0);
  }
  // What a player puts in is bounded as a whole, antes included: one more hundredth fails, and a total
  // that would leave 64 bits never comes near.
  ManoEnCurso mano = mano_con({"Ann", "Bob"}, kCota);
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::ante, 1, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::bet, kCota - 1, false).ok());
  // The two values are stopped at different tests. An increment of 1 is acceptable by itself but
  // takes the total past the bound; the largest 64-bit number is refused before it is added, so
  // the sum cannot overflow.
  for (const std::int64_t mas : {std::int64_t{1}, std::numeric_limits<std::int64_t>::max()}) {
    auto r = anotar_accion(mano, 0, TipoAccion::raise, mas, false);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "importe no valido");
  }
  EXPECT_EQ(mano.aportado[0], kCota);
  // The ante of 1 is part of the total put in but not of the street, hence the difference of one.
  EXPECT_EQ(mano.en_calle[0], kCota - 1);
  EXPECT_EQ(mano.acciones.size(), 2u);

  struct Caso {
    const char* nombre;
    // Writes the value into one field. A plain function pointer is enough because the lambdas
    // capture nothing.
    void (*poner)(CabeceraMano&, ManoEnCurso&, std::int64_t);
  };
  const Caso casos[] = {
      {"bote", [](CabeceraMano& c, ManoEnCurso&, std::int64_t v) { c.bote = v; }},
      {"ciegas", [](CabeceraMano& c, ManoEnCurso&, std::int64_t v) { c.sb = v; }},
      {"ciegas", [](CabeceraMano& c, ManoEnCurso&, std::int64_t v) { c.bb = v; }},
      {"ante", [](CabeceraMano& c, ManoEnCurso&, std::int64_t v) { c.ante = v; }},
      {"rake", [](CabeceraMano& c, ManoEnCurso&, std::int64_t v) { c.rake = v; }},
      {"buy-in", [](CabeceraMano& c, ManoEnCurso&, std::int64_t v) { c.buyin = v; }},
      {"ganancia del asiento 2", [](CabeceraMano&, ManoEnCurso& m, std::int64_t v) { m.ganado[1] = v; }},
      {"ganancia del asiento 2", [](CabeceraMano&, ManoEnCurso& m, std::int64_t v) { m.ganado[1] = -v; }},
  };
  for (const auto& caso : casos) {
    for (const std::int64_t valor : {kCota, kCota + 1}) {
      // Blinds and winnings appear in two rows with the same name, so the row's position is added
      // to tell them apart.
      SCOPED_TRACE(testing::Message() << caso.nombre << " " << valor << " (caso " << &caso - casos << ")");
      // The blinds give both players a part in the hand; otherwise the value at the bound would
      // yield a game nobody played and not a hand.
      ManoEnCurso mano = mano_con_ciegas({"Ann", "Bob"});
      CabeceraMano cabecera = cabecera_completa();
      caso.poner(cabecera, mano, valor);
      auto r = construir_mano(std::move(cabecera), std::move(mano), {0, 0});
      // `ok()` alone would also accept a game nobody played, so the presence of a hand is checked
      // too.
      EXPECT_EQ(r.ok() && r->has_value(), valor == kCota);
      if (!r.ok()) {
        EXPECT_EQ(r.error(), std::string("importe no valido: ") + caso.nombre);
      }
    }
  }
}

TEST(AnotarBoard, SoloAvanzaCalleACalle) {
  // Named lists and spans over them: a table of vectors built in place makes g++ 12 see uninitialised
  // members when it optimises (-Wmaybe-uninitialized).
  const std::vector<Carta> flop{kAs, kRey, kDos};
  const std::vector<Carta> una{kCinco};
  const std::vector<Carta> nueve{kNueve};
  const std::vector<Carta> siete{kSiete};
  const std::vector<Carta> dos{kAs, kRey};
  const std::vector<Carta> cinco_nueve{kCinco, kNueve};
  struct Paso {
    Calle calle;
    std::span<const Carta> cartas;
  };
  struct Caso {
    std::vector<Paso> previos;
    Paso paso;
    std::string mensaje;  // empty: accepted
  };
  // Covers a street skipped, repeated or given the wrong number of cards. The turn as a first step
  // finds an empty board, the river after the flop finds 3 cards, and a second river finds 5.
  const Caso casos[] = {
      {{}, {Calle::flop, flop}, ""},
      {{{Calle::flop, flop}}, {Calle::turn, una}, ""},
      {{{Calle::flop, flop}, {Calle::turn, una}}, {Calle::river, nueve}, ""},
      {{}, {Calle::preflop, {}}, "el preflop no lleva board"},
      {{}, {Calle::turn, una}, "board incoherente en el Turn"},
      {{{Calle::flop, flop}}, {Calle::flop, flop}, "board incoherente en el Flop"},
      {{}, {Calle::flop, dos}, "board incoherente en el Flop"},
      {{{Calle::flop, flop}}, {Calle::turn, cinco_nueve}, "board incoherente en el Turn"},
      {{{Calle::flop, flop}}, {Calle::river, una}, "board incoherente en el River"},
      {{{Calle::flop, flop}, {Calle::turn, una}, {Calle::river, nueve}},
       {Calle::river, siete},
       "board incoherente en el River"},
  };
  for (const auto& caso : casos) {
    ManoEnCurso mano = mano_con({"Ann", "Bob"});
    // The earlier streets must succeed, or the refusal checked below could come from a wrong
    // starting point.
    for (const auto& previo : caso.previos) ASSERT_TRUE(anotar_board(mano, previo.calle, previo.cartas).ok());
    // Copies taken before the step, to show that a refused street changes neither the board nor
    // the current street.
    const auto board = mano.board;
    const Calle calle = mano.calle;
    auto r = anotar_board(mano, caso.paso.calle, caso.paso.cartas);
    if (caso.mensaje.empty()) {
      EXPECT_TRUE(r.ok()) << nombre_calle(caso.paso.calle);
      EXPECT_EQ(mano.calle, caso.paso.calle);
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error(), caso.mensaje);
      EXPECT_EQ(mano.board, board);
      EXPECT_EQ(mano.calle, calle);
    }
  }
}

TEST(AnotarBoard, EmpiezaLaCalleDeCero) {
  ManoEnCurso mano = mano_con({"Ann", "Bob"});
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::sb, 1, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::bb, 2, false).ok());
  ASSERT_TRUE(anotar_board(mano, Calle::flop, std::vector<Carta>{kAs, kRey, kDos}).ok());
  // The street starts again from zero while the chips put in over the whole hand stay at 1 and 2.
  EXPECT_THAT(mano.en_calle, ElementsAre(0, 0));
  EXPECT_EQ(mano.nivel, 0);
  EXPECT_THAT(mano.aportado, ElementsAre(1, 2));
  ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::bet, 4, false).ok());
  EXPECT_EQ(mano.acciones.back().calle, Calle::flop);
  // Bob's bet of 4 counts from the new street: with his big blind still in the total it would be
  // 6.
  EXPECT_EQ(mano.acciones.back().total_calle, 4);
  EXPECT_THAT(mano.board, ElementsAre(kAs, kRey, kDos));
}

TEST(CalcularDevuelto, SoloElExcesoDelMayorSobreElSegundo) {
  struct Caso {
    std::vector<std::int64_t> aportado;
    std::vector<std::int64_t> devuelto;
  };
  // A tie for the largest gives nothing back, and with 900, 100 and 0 the refund is 800, measured
  // against the second and not the smallest.
  const Caso casos[] = {
      {{}, {}},
      {{700}, {0}},
      {{100, 300, 300}, {0, 0, 0}},
      {{100, 500, 300}, {0, 200, 0}},
      {{0, 0}, {0, 0}},
      {{900, 100, 0}, {800, 0, 0}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::PrintToString(caso.aportado));
    ManoEnCurso mano;
    // The list is set directly, without seating anyone, because `calcular_devuelto` reads nothing
    // else of the hand.
    mano.aportado = caso.aportado;
    EXPECT_EQ(calcular_devuelto(mano), caso.devuelto);
  }
}

TEST(ConstruirMano, ComprobacionesEnSuOrden) {
  struct Caso {
    int jugadores;
    void (*quitar)(CabeceraMano&);
    std::string mensaje;
  };
  // Rows lacking several things fix which one is named: one seat with an empty header reports the
  // players, an empty header the table size, and a missing small blind and pot the blinds.
  const Caso casos[] = {
      {1, [](CabeceraMano& c) { c = CabeceraMano{}; }, "menos de dos jugadores"},
      {2, [](CabeceraMano& c) { c = CabeceraMano{}; }, "falta el tamano de la mesa"},
      {2,
       [](CabeceraMano& c) {
         c.sb.reset();
         c.bote.reset();
       },
       "faltan las ciegas"},
      {2, [](CabeceraMano& c) { c.bb.reset(); }, "faltan las ciegas"},
      {2, [](CabeceraMano& c) { c.bote.reset(); }, "falta el bote"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << "caso " << &caso - casos << ": " << caso.mensaje);
    // Nobody posts here, and nobody needs to: these failures are found before the seats without a
    // part are removed.
    ManoEnCurso mano = mano_con(caso.jugadores == 1 ? std::vector<std::string>{"Ann"}
                                                    : std::vector<std::string>{"Ann", "Bob"});
    CabeceraMano cabecera = cabecera_completa();
    caso.quitar(cabecera);
    auto r = construir_mano(std::move(cabecera), std::move(mano), {0, 0});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), caso.mensaje);
  }
}

// The pot of 10 does not match the 3 chips put in. It must come out as it went in, since the
// builder copies the amounts and does not balance them.
TEST(ConstruirMano, TrasladaCabeceraYManoSinRecalcular) {
  ManoEnCurso mano = mano_con({"Ann", "Bob"});
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::sb, 1, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::bb, 2, false).ok());
  // The button is given as a seat number and the hero as an index, so these two lines mean
  // different players: Ann at seat 1 and Bob at index 1.
  mano.asiento_boton = 1;
  mano.heroe = 1;
  mano.ganado[1] = 3;
  mano.mostro[0] = 1;
  CabeceraMano cabecera = cabecera_completa();
  cabecera.buyin = 500;
  cabecera.numero_mesa = "Mesa";
  cabecera.id_torneo = "77";
  cabecera.inicio_utc = 1700000000;
  cabecera.ante = 4;
  cabecera.rake = 1;
  cabecera.torneo = true;

  auto r = construir_mano(std::move(cabecera), std::move(mano), {0, 1});
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_TRUE(r->has_value());
  const Mano& m = **r;
  EXPECT_EQ(m.buyin, 500);
  // Seat 1 has become index 0, the position of Ann in the list of players.
  EXPECT_EQ(m.boton, 0u);
  EXPECT_EQ(m.heroe, 1u);
  EXPECT_EQ(m.id_mano, "42");
  EXPECT_EQ(m.mesa, "Mesa");
  EXPECT_EQ(m.numero_mesa, "Mesa");
  EXPECT_EQ(m.id_torneo, "77");
  EXPECT_EQ(m.jugadores.size(), 2u);
  EXPECT_EQ(m.cartas.size(), 2u);
  EXPECT_EQ(m.acciones.size(), 2u);
  EXPECT_THAT(m.aportado, ElementsAre(1, 2));
  EXPECT_THAT(m.devuelto, ElementsAre(0, 1));  // as given, not recomputed
  EXPECT_THAT(m.ganado, ElementsAre(0, 3));
  EXPECT_THAT(m.mostro, ElementsAre(1, 0));
  EXPECT_EQ(m.inicio_utc, 1700000000);
  EXPECT_EQ(m.sb, 1);
  EXPECT_EQ(m.bb, 2);
  EXPECT_EQ(m.ante, 4);
  EXPECT_EQ(m.bote, 10);
  EXPECT_EQ(m.rake, 1);
  EXPECT_TRUE(m.torneo);
  EXPECT_EQ(m.sala, Sala::pokerstars);
  EXPECT_EQ(m.max_jugadores, 6);
}

// Ann and Bob post the blinds at seats 1 and 2; Cid (seat 3) takes the part each case gives him, or none.
TEST(ConstruirMano, UnAsientoSinParteEnLaManoNoEsJugador) {
  struct Caso {
    const char* parte;
    void (*dar)(ManoEnCurso&);
    bool juega;
  };
  // Each row after the first gives Cid a single sign of taking part, so a condition lost from
  // `en_juego` makes its own row fail. One known card is enough, even in the second place of the
  // pair.
  const Caso casos[] = {
      {"nada", [](ManoEnCurso&) {}, false},
      {"ante", [](ManoEnCurso& m) { ASSERT_TRUE(anotar_accion(m, 2, TipoAccion::ante, 1, false).ok()); },
       true},
      {"ciega muerta",
       [](ManoEnCurso& m) { ASSERT_TRUE(anotar_accion(m, 2, TipoAccion::sb, 1, false).ok()); }, true},
      {"fold", [](ManoEnCurso& m) { ASSERT_TRUE(anotar_accion(m, 2, TipoAccion::fold, 0, false).ok()); },
       true},
      {"cartas tapadas", [](ManoEnCurso& m) { m.repartido[2] = 1; }, true},
      {"cartas vistas", [](ManoEnCurso& m) { m.cartas[2][1] = kAs; }, true},
      {"heroe", [](ManoEnCurso& m) { m.heroe = 2; }, true},
      {"gana", [](ManoEnCurso& m) { m.ganado[2] = 1; }, true},
      {"muestra", [](ManoEnCurso& m) { m.mostro[2] = 1; }, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.parte);
    ManoEnCurso mano = mano_con({"Ann", "Bob", "Cid"});
    ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::sb, 1, false).ok());
    ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::bb, 2, false).ok());
    caso.dar(mano);
    // Worked out with the three seats still present, so it has one entry per seat and shrinks
    // together with the other lists.
    std::vector<std::int64_t> devuelto = calcular_devuelto(mano);
    auto r = construir_mano(cabecera_completa(), std::move(mano), std::move(devuelto));
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_TRUE(r->has_value());
    EXPECT_EQ((*r)->jugadores.size(), caso.juega ? 3u : 2u);
    EXPECT_TRUE(listas_por_jugador_completas(**r));
    // The size of the table comes from the header and does not follow the number of players left.
    EXPECT_EQ((*r)->max_jugadores, 6);
  }
  // One player with a part is a game nobody played, no fault of the file; fewer than two seats is one.
  ManoEnCurso mano = mano_con({"Ann", "Bob", "Cid"});
  // Ann is the only one to post, so Bob and Cid are left out and one player remains: a success
  // that carries no hand.
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::sb, 1, false).ok());
  auto r = construir_mano(cabecera_completa(), std::move(mano), {0, 0, 0});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_FALSE(r->has_value());
  auto un_asiento = construir_mano(cabecera_completa(), mano_con({"Ann"}), {0});
  ASSERT_FALSE(un_asiento.ok());
  EXPECT_EQ(un_asiento.error(), "menos de dos jugadores");
}

// The seats out of the hand go, and every index (actions, hero, button, the per-player lists) follows
// the players that stay.
TEST(ConstruirMano, SinLosAsientosFueraLosIndicesSiguenASusJugadores) {
  // The seats to drop are at 0 and 2, one before the players and one between them, so the shifts
  // differ: 1 becomes 0, 3 becomes 1 and 4 becomes 2.
  ManoEnCurso mano = mano_con({"Out1", "Ann", "Out2", "Bob", "Cid"});
  ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::sb, 1, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 3, TipoAccion::bb, 2, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 4, TipoAccion::raise, 6, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::fold, 0, false).ok());
  ASSERT_TRUE(anotar_accion(mano, 3, TipoAccion::fold, 0, false).ok());
  mano.cartas[4] = {kAs, kRey};
  // Index 4 and seat 5 are both Cid. The hero is renumbered with the list, while the button is
  // looked up by seat.
  mano.heroe = 4;
  mano.asiento_boton = 5;
  mano.ganado[4] = 7;
  // Cid's refund of 4 is his 6 less the 2 of Bob, and it has to move with him from position 4 to
  // 2.
  auto r = construir_mano(cabecera_completa(), std::move(mano), {0, 0, 0, 0, 4});
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_TRUE(r->has_value());
  const Mano& m = **r;
  ASSERT_EQ(m.jugadores.size(), 3u);
  EXPECT_EQ(m.jugadores[0].nombre, "Ann");
  EXPECT_EQ(m.jugadores[1].nombre, "Bob");
  EXPECT_EQ(m.jugadores[2].nombre, "Cid");
  EXPECT_EQ(m.jugadores[2].asiento, 5);
  std::vector<std::size_t> de_quien;
  for (const Accion& a : m.acciones) de_quien.push_back(a.jugador);
  // The actions were booked for 1, 3, 4, 1 and 3; their order stays and the indices are
  // translated.
  EXPECT_THAT(de_quien, ElementsAre(0, 1, 2, 0, 1));
  EXPECT_EQ(m.heroe, 2u);
  EXPECT_EQ(m.boton, 2u);
  EXPECT_THAT(m.aportado, ElementsAre(1, 2, 6));
  EXPECT_THAT(m.devuelto, ElementsAre(0, 0, 4));
  EXPECT_THAT(m.ganado, ElementsAre(0, 0, 7));
  EXPECT_EQ(m.cartas[2], (ParCartas{kAs, kRey}));
}

// The button is on the seat the history marks when a player of the hand sits there; otherwise the blinds
// place it: a seat that takes no part, a seat not listed and no mark at all come to the same.
TEST(ConstruirMano, ElBotonVaDondeLoDicenLasCiegasSiNadieJuegaEnSuAsiento) {
  struct Ciega {
    std::uint8_t asiento;
    TipoAccion tipo;
  };
  struct Caso {
    const char* que;
    std::vector<std::uint8_t> asientos;   // the players of the hand
    std::optional<std::uint8_t> marcado;  // the seat the history marks as the button
    std::vector<Ciega> ciegas;
    // A seat and not an index, so the expected value is the same whether or not the marked seat is
    // listed as well.
    std::optional<std::uint8_t> boton;  // seat of the player on the button
  };
  const Caso casos[] = {
      {"en un jugador", {1, 3, 4, 5}, 4, {{5, TipoAccion::sb}, {1, TipoAccion::bb}}, 4},
      // The small blind on seat 3, so seat 1 acts last before it.
      {"ciega pequena", {1, 3, 4, 5}, 2, {{3, TipoAccion::sb}, {4, TipoAccion::bb}}, 1},
      // Round the table: the small blind on the lowest seat, so the highest one takes the button.
      {"dando la vuelta", {1, 2, 4}, 6, {{1, TipoAccion::sb}, {2, TipoAccion::bb}}, 4},
      {"sin marca", {1, 3, 4, 5}, std::nullopt, {{3, TipoAccion::sb}, {4, TipoAccion::bb}}, 1},
      // Heads-up the button is the small blind.
      {"mano a mano", {3, 5}, 2, {{3, TipoAccion::sb}, {5, TipoAccion::bb}}, 3},
      // No small blind: the button is right before the big blind, who keeps his.
      {"solo la grande", {1, 3, 4}, 2, {{3, TipoAccion::bb}}, 1},
      {"solo la grande sin marca", {2, 4, 7}, std::nullopt, {{2, TipoAccion::bb}}, 7},
      {"solo la grande mano a mano", {3, 5}, 2, {{3, TipoAccion::bb}}, 5},
      // Only the first post of each blind counts: later ones are players posting to come in.
      {"dos grandes", {1, 3, 4, 6}, 2, {{4, TipoAccion::bb}, {6, TipoAccion::bb}}, 3},
      // No blind at all: the last player seated before the marked seat.
      {"sin ciegas", {1, 3, 6}, 4, {}, 3},
      {"sin ciegas dando la vuelta", {3, 6}, 1, {}, 6},
      {"sin ciegas ni marca", {1, 3, 6}, std::nullopt, {}, std::nullopt},
      // A marked player who posted a blind is not on the button when three or more are dealt in.
      {"marca en la grande", {1, 2, 3, 4}, 3, {{2, TipoAccion::sb}, {3, TipoAccion::bb}}, 1},
      {"marca en la pequena", {1, 2, 3, 4}, 2, {{2, TipoAccion::sb}, {3, TipoAccion::bb}}, 1},
      {"marca en la grande sin pequena", {1, 2, 3, 4}, 2, {{2, TipoAccion::bb}}, 1},
      // A marked player who posted nothing keeps it, whoever sits between him and the blinds.
      {"marca antes de quien no puso", {1, 2, 3, 4, 5}, 1, {{3, TipoAccion::bb}}, 1},
      // The big blind right after the mark and another posted to come in.
      {"grande y otra para entrar", {1, 2, 3, 4, 5}, 1, {{2, TipoAccion::bb}, {3, TipoAccion::bb}}, 1},
      // Heads-up the button posts the small blind: the mark holds unless it posted the big one alone.
      {"mano a mano con la marca en la pequena", {3, 5}, 3, {{3, TipoAccion::sb}, {5, TipoAccion::bb}}, 3},
      {"mano a mano con la marca en la grande", {3, 5}, 5, {{3, TipoAccion::sb}, {5, TipoAccion::bb}}, 3},
      {"mano a mano con la marca en la grande sola", {3, 5}, 5, {{5, TipoAccion::bb}}, 3},
      {"mano a mano sin pequena con la marca sin ciega", {3, 5}, 3, {{5, TipoAccion::bb}}, 3},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    // The second pass also lists the marked seat when no player of the case sits there. It gets no
    // cards and no action, so it is dropped and the button must come out the same.
    for (const bool listado : {false, true}) {
      SCOPED_TRACE(listado ? "el asiento marcado listado, sin parte en la mano" : "los asientos del caso");
      ManoEnCurso mano;
      std::vector<std::uint8_t> asientos = caso.asientos;
      // False without a mark, or with the mark on a player; both passes then build the same hand.
      const bool marcado_libre = caso.marcado && std::ranges::find(asientos, *caso.marcado) == asientos.end();
      if (listado && marcado_libre) asientos.push_back(*caso.marcado);
      for (std::uint8_t asiento : asientos) {
        ASSERT_TRUE(anadir_asiento(mano, asiento, "J" + std::to_string(asiento), 100).ok());
        // Marking the players of the case as dealt in keeps them in the hand even in the rows
        // where nobody posts. The seat added for the second pass gets no mark.
        if (std::ranges::find(caso.asientos, asiento) != caso.asientos.end())
          mano.repartido[mano.jugadores.size() - 1] = 1;
      }
      mano.asiento_boton = caso.marcado;
      for (const Ciega& c : caso.ciegas) {
        // The cases name players by seat, while `anotar_accion` wants the index, so the player is
        // found by his seat first.
        const auto j = std::ranges::find(mano.jugadores, c.asiento, &JugadorMano::asiento);
        ASSERT_TRUE(
            anotar_accion(mano, static_cast<std::size_t>(j - mano.jugadores.begin()), c.tipo, 1, false).ok());
      }
      // The refunds need one entry for each seat listed, the extra one included, to be shortened
      // along with the players.
      auto r =
          construir_mano(cabecera_completa(), std::move(mano), std::vector<std::int64_t>(asientos.size()));
      ASSERT_TRUE(r.ok()) << r.error();
      ASSERT_TRUE(r->has_value());
      const Mano& m = **r;
      // Confirms that the extra seat is gone before the button is compared.
      ASSERT_EQ(m.jugadores.size(), caso.asientos.size());
      std::optional<std::uint8_t> boton;
      // Turned back into a seat to compare with the table; it stays empty when the hand has no
      // button.
      if (m.boton) boton = m.jugadores[*m.boton].asiento;
      EXPECT_EQ(boton, caso.boton);
    }
  }
}

// Two big blinds posted, the first short and all in on the seat after the button: that is the small blind,
// so the button stays on the marked player, or, without a mark, goes right before it.
TEST(ConstruirMano, UnaGrandeCortaEnElAsientoDeLaPequenaEsLaPequena) {
  for (const std::optional<std::uint8_t> marcado :
       {std::optional<std::uint8_t>(1), std::optional<std::uint8_t>()}) {
    SCOPED_TRACE(marcado ? "con marca" : "sin marca");
    ManoEnCurso mano;
    ASSERT_TRUE(anadir_asiento(mano, 1, "Ann", 1000).ok());
    // Bea's stack is just the 15 she posts, far less than the 200 of the other big blind.
    ASSERT_TRUE(anadir_asiento(mano, 2, "Bea", 15).ok());
    ASSERT_TRUE(anadir_asiento(mano, 3, "Cid", 1000).ok());
    mano.asiento_boton = marcado;
    ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::bb, 15, true).ok());
    ASSERT_TRUE(anotar_accion(mano, 2, TipoAccion::bb, 200, false).ok());
    // No one is marked as dealt in here, so this fold is what keeps Ann in the hand; without it
    // she would be left out and index 0 would be Bea.
    ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::fold, 0, false).ok());
    auto r = construir_mano(cabecera_completa(), std::move(mano), std::vector<std::int64_t>(3));
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_TRUE(r->has_value());
    // Index 0 is Ann at seat 1, right before Bea, with the mark and without it.
    EXPECT_EQ((*r)->boton, 0u);
  }
}

}  // namespace
}  // namespace talvex
