/*
 * Runs the line parsers over tables of texts and compares what came out with what each row
 * expects. desenlace flattens a result into one string, so accepted, declined and failed lines
 * share a single comparison that includes the exact failure message. Rewording a message, in the
 * parsers or in the hand builder beneath them, therefore breaks rows here. Rows that need a hand
 * get a fresh one from mesa, so no booking leaks into the next row. Where the effect of one line
 * on the next matters, a separate sequence keeps the same hand throughout.
 */
#include "core/lectores/ingles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constructor_mano.h"
#include "core/texto.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;

// Ann (seat 1, $10), Bob (seat 3, $1000), Ann B (seat 5, $1).
ManoEnCurso mesa() {
  // Seats 1, 3 and 5 sit at indices 0, 1 and 2, so code that confuses seat and index fails. 'Ann'
  // is also the start of 'Ann B', a nick with a space, which tests how names are matched.
  ManoEnCurso mano;
  // The ASSERT macros return from the function without a value, which does not compile in one that
  // returns a hand; hence EXPECT.
  EXPECT_TRUE(anadir_asiento(mano, 1, "Ann", 1000).ok());
  EXPECT_TRUE(anadir_asiento(mano, 3, "Bob", 100000).ok());
  EXPECT_TRUE(anadir_asiento(mano, 5, "Ann B", 100).ok());
  return mano;
}

// For valid literals only: the result is dereferenced without a check.
std::vector<Carta> cartas(std::string_view texto) { return *leer_cartas(texto); }

std::string par(const ManoEnCurso& mano, std::size_t jugador) {
  return texto_carta(mano.cartas[jugador][0]) + " " + texto_carta(mano.cartas[jugador][1]);
}

// The outcome of a parser as one comparable text: "otra", "leida" or the failure's message.
template <class T>
std::string desenlace(const Resultado<T>& r) {
  if (!r.ok()) return r.error();
  // The comparison is compiled for Lectura alone; a result of another type that holds a value
  // simply counts as read.
  if constexpr (std::is_same_v<T, Lectura>) return *r == Lectura::leida ? "leida" : "otra";
  return "leida";
}
// Overload resolution prefers this plain function to the template, so results without a value come
// here.
std::string desenlace(const Resultado<void>& r) { return r.ok() ? "leida" : r.error(); }

TEST(LeerLineaMesa, TamanoYBoton) {
  struct Caso {
    std::string texto;
    std::string desenlace;
    // 0 stands for a line that does not state the size, matching the value_or(0) below.
    int tamano = 0;
    int boton = 0;
  };
  // '6-max Seat #1' and 'Seat #1 is the dealer' fail at the same test but with different messages,
  // because only the first has a size. 256 and 300 do not fit in eight bits, while a leading plus
  // sign is accepted.
  const Caso casos[] = {
      {"9-max Seat #1 is the button", "leida", 9, 1},
      {"6-max (play money) Seat #6 is the button", "leida", 6, 6},
      {"6-max (real money) Seat #3 is the button", "leida", 6, 3},
      {" 10-max Seat #+10 is the button", "leida", 10, 10},
      {"6-max Seat #1", "mesa no valida: \u00ab6-max Seat #1\u00bb"},
      {"6-max (fun money) Seat #1 is the button",
       "mesa no valida: \u00ab6-max (fun money) Seat #1 is the button\u00bb"},
      {"9-max Seat #x is the button", "boton no valido"},
      {"9-max Seat # is the button", "boton no valido"},
      {"9-max Seat #256 is the button", "boton no valido"},
      {"6-max (Play Money) Seat #2 is the button", "leida", 6, 2},
      // Until 2009 the size was not written.
      {"Seat #1 is the button", "leida", 0, 1},
      {"(Play Money) Seat #4 is the button", "leida", 0, 4},
      {"Seat #1 is the dealer", "falta el tamano de la mesa"},
      {"Seat #x is the button", "boton no valido"},
      {"nine-max Seat #1 is the button", "tamano de mesa no valido"},
      {"300-max Seat #1 is the button", "tamano de mesa no valido"},
  };
  for (const auto& caso : casos) {
    auto r = leer_linea_mesa(caso.texto);
    EXPECT_EQ(desenlace(r), caso.desenlace) << caso.texto;
    // A failed result holds no value, so size and button are compared only after success.
    if (r.ok()) {
      EXPECT_EQ(r->tamano.value_or(0), caso.tamano);
      EXPECT_EQ(r->boton, caso.boton);
    }
  }
}

TEST(LeerCiega, PostsYAntes) {
  struct Caso {
    std::string texto;
    std::string desenlace;
    // The defaults let declined and failing rows stop after the message; their type and amount are
    // not looked at.
    TipoAccion tipo = TipoAccion::fold;
    std::int64_t importe = 0;
    bool all_in = false;
  };
  // '$1000' is all of Bob's 100000, so the action is all-in although the text does not say so.
  // 'posts the ante 0' is a readable amount that the builder refuses, which is why its message
  // quotes nothing, unlike that of '$x'.
  const Caso casos[] = {
      {"posts small blind $0.01", "leida", TipoAccion::sb, 1},
      {"posts big blind $0.02 and is all-in", "leida", TipoAccion::bb, 2, true},
      {"posts the ante 10", "leida", TipoAccion::ante, 1000},
      {"posts ante 10", "leida", TipoAccion::ante, 1000},
      {"posts big blind $1000", "leida", TipoAccion::bb, 100000, true},  // his whole stack
      {"posts small & big blinds $0.03", "otra"},
      {"posts straddle $0.04", "otra"},
      {" and is all-in", "otra"},
      {"calls $1", "otra"},
      {"posts small blind $x", "importe no valido: \u00ab$x\u00bb"},
      {"posts small blind ", "importe no valido: \u00ab\u00bb"},
      {"posts the ante 0", "importe no valido"},
  };
  for (const auto& caso : casos) {
    ManoEnCurso mano = mesa();
    // Index 1 is Bob, whose stack covers every amount in the table.
    auto r = leer_ciega(mano, 1, caso.texto);
    ASSERT_EQ(desenlace(r), caso.desenlace) << caso.texto;
    if (caso.desenlace != "leida") {
      // A line that was declined or failed must leave no action behind.
      EXPECT_TRUE(mano.acciones.empty());
      continue;
    }
    ASSERT_EQ(mano.acciones.size(), 1u);
    EXPECT_EQ(mano.acciones[0].tipo, caso.tipo) << caso.texto;
    EXPECT_EQ(mano.acciones[0].importe, caso.importe) << caso.texto;
    EXPECT_EQ(mano.acciones[0].all_in, caso.all_in) << caso.texto;
  }
}

TEST(LeerAccion, AccionesDeUnJugador) {
  struct Caso {
    std::string texto;
    std::string desenlace;
    TipoAccion tipo = TipoAccion::fold;
    // What Bob adds with this action; total_calle is what he then has in front of him, including
    // the 1 he posted. 'calls $0.01' gives 1 and 2.
    std::int64_t importe = 0;
    std::int64_t total_calle = 0;
    // Expected too where the text is silent: 'raises $999.98 to $1,000' adds 99999, all that is
    // left after the 1 he posted. 'raises $999.97 to $999.99' adds 99998, keeps one back and is
    // not all-in.
    bool all_in = false;
  };
  // Bob has 1 in front of him and the amount to call is 2.
  const Caso casos[] = {
      {"folds", "leida", TipoAccion::fold, 0, 1},
      {"checks", "leida", TipoAccion::check, 0, 1},
      {"calls $0.01", "leida", TipoAccion::call, 1, 2},
      {"bets $0.05 and is all-in", "leida", TipoAccion::bet, 5, 6, true},
      {"raises $0.04 to $0.06", "leida", TipoAccion::raise, 5, 6},
      {"raises $999.97 to $999.99", "leida", TipoAccion::raise, 99998, 99999},
      {"raises $999.98 to $1,000", "leida", TipoAccion::raise, 99999, 100000, true},  // his whole stack
      {"raises $0.98 to $1 and is all-in", "leida", TipoAccion::raise, 99, 100, true},
      {"raises $0.05 to $0.06", "raise incoherente: sube 5 hasta 6"},
      {"raises $0 to $0.02", "raise que no sube: hasta 2"},
      {"raises $0.04", "raise no valido: \u00ab$0.04\u00bb"},
      {"raises x to $0.06", "importe no valido: \u00abx\u00bb"},
      {"raises $0.04 to y", "importe no valido: \u00aby\u00bb"},
      {"calls", "otra"},
      {"calls ", "importe no valido: \u00ab\u00bb"},
      {"bets 1 EUR", "importe no valido: \u00ab1 EUR\u00bb"},
      {"calls $0", "importe no valido"},
      {"checks and is all-in", "otra"},
      {"folds and is all-in", "otra"},
      {"is sitting out", "otra"},
      {"folds [Th 9h]", "leida", TipoAccion::fold, 0, 1},
      {"folds [Th 9x]", "cartas no validas: \u00ab[Th 9x]\u00bb"},
      {"folds [Th 9h 8h]", "mas de dos cartas para un jugador"},
  };
  for (const auto& caso : casos) {
    ManoEnCurso mano = mesa();
    // Bob posts 1 and Ann posts 2, which sets up the position the table assumes. A line that is
    // read is therefore the third action.
    ASSERT_TRUE(anotar_accion(mano, 1, TipoAccion::sb, 1, false).ok());
    ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::bb, 2, false).ok());
    auto r = leer_accion(mano, 1, caso.texto);
    ASSERT_EQ(desenlace(r), caso.desenlace) << caso.texto;
    if (caso.desenlace != "leida") continue;
    ASSERT_EQ(mano.acciones.size(), 3u) << caso.texto;
    const Accion& a = mano.acciones.back();
    EXPECT_EQ(a.tipo, caso.tipo) << caso.texto;
    EXPECT_EQ(a.importe, caso.importe) << caso.texto;
    EXPECT_EQ(a.total_calle, caso.total_calle) << caso.texto;
    EXPECT_EQ(a.all_in, caso.all_in) << caso.texto;
  }
  // The table looks at actions only, so the cards shown with a fold are checked here, on a hand
  // where nobody has posted.
  ManoEnCurso mano = mesa();
  ASSERT_EQ(desenlace(leer_accion(mano, 2, "folds [Th 9h]")), "leida");
  EXPECT_EQ(par(mano, 2), "Th 9h");
}

// Ann already has the full level of 6 in front of her. 'raises $0 to $0.06' agrees with it, as 6 -
// 6 is 0, but adds nothing and must be refused without a second action.
TEST(LeerAccion, RaiseQueYaTieneLaCantidadDelante) {
  ManoEnCurso mano = mesa();
  ASSERT_TRUE(anotar_accion(mano, 0, TipoAccion::bb, 6, false).ok());
  EXPECT_EQ(desenlace(leer_accion(mano, 0, "raises $0 to $0.06")), "raise que no sube: hasta 6");
  EXPECT_EQ(mano.acciones.size(), 1u);
}

TEST(LeerCalle, CallesConSuBoard) {
  // One hand goes through all three streets, since each line has to repeat the board the previous
  // one left. The blanks around and between the turn's groups are deliberate.
  ManoEnCurso mano = mesa();
  EXPECT_EQ(desenlace(leer_calle(mano, "FLOP", "[Ah Kd 2c]")), "leida");
  EXPECT_EQ(desenlace(leer_calle(mano, "TURN", " [Ah Kd 2c]  [5s] ")), "leida");
  EXPECT_EQ(desenlace(leer_calle(mano, "RIVER", "[Ah Kd 2c 5s] [9h]")), "leida");
  EXPECT_EQ(mano.calle, Calle::river);
  EXPECT_EQ(mano.board, cartas("[Ah Kd 2c 5s 9h]"));

  struct Caso {
    std::string previo;  // flop already dealt when not empty
    std::string palabra;
    std::string resto;
    std::string desenlace;
  };
  // The 'board incoherente' rows get past the parser's own comparison and are refused by
  // anotar_board. 'TURN' with '[5s]' alone is one: no earlier cards are repeated and none are on
  // the board, so the two agree. A second flop without the old cards fails earlier, in the parser.
  const Caso casos[] = {
      {"", "FIRST FLOP", "[Ah Kd 2c]", "otra"},
      {"", "flop", "[Ah Kd 2c]", "otra"},
      {"", "HOLE CARDS", "", "otra"},
      {"", "FLOP", "", "calle sin cartas"},
      {"", "FLOP", "  ", "calle sin cartas"},
      {"", "FLOP", "Ah Kd 2c", "cartas del board no validas"},
      {"", "FLOP", "[Ah Kd 2c", "cartas del board no validas"},
      {"", "FLOP", "[Ah Kd 2c] x", "cartas del board no validas"},
      {"", "FLOP", "[Ah Kd 2x]", "cartas no validas: \u00ab[Ah Kd 2x]\u00bb"},
      {"", "TURN", "[5s]", "board incoherente en el Turn"},
      {"", "FLOP", "[Ah Kd]", "board incoherente en el Flop"},
      {"[Ah Kd 2c]", "FLOP", "[Ah Kd 2c]", "el FLOP no repite el board"},
      {"[Ah Kd 2c]", "FLOP", "[Ah Kd 2c] [3c 4c 5c]", "board incoherente en el Flop"},
      {"[Ah Kd 2c]", "TURN", "[Ah Kd 3c] [5s]", "el TURN no repite el board"},
      {"[Ah Kd 2c]", "TURN", "[Ah Kd] [2c] [5s]", "leida"},
      {"[Ah Kd 2c]", "RIVER", "[Ah Kd 2c] [5s]", "board incoherente en el River"},
  };
  for (const auto& caso : casos) {
    ManoEnCurso m = mesa();
    // The flop is dealt through the builder, so that the row exercises a single call of
    // leer_calle.
    if (!caso.previo.empty()) {
      ASSERT_TRUE(anotar_board(m, Calle::flop, cartas(caso.previo)).ok());
    }
    EXPECT_EQ(desenlace(leer_calle(m, caso.palabra, caso.resto)), caso.desenlace)
        << caso.palabra << " " << caso.resto;
  }
}

TEST(LeerCartasPropias, CartasDelHeroe) {
  struct Caso {
    std::string texto;
    std::string desenlace;
  };
  // 'Ann B' shows that the nick keeps its inner space. The name match is exact, including upper
  // and lower case, and the cards must be exactly two.
  const Caso casos[] = {
      {"Ann B [Ah Kd]", "leida"},
      {"Ann B[Ah Kd]", "cartas propias no validas"},
      {"Cid [Ah Kd]", "cartas para un jugador sin asiento"},
      {"ann b [Ah Kd]", "cartas para un jugador sin asiento"},
      {"Ann B [Ah Kx]", "cartas no validas: \u00ab[Ah Kx]\u00bb"},
      {"Ann B [Ah]", "no son dos cartas"},
      {"Ann B [Ah Kd 2c]", "no son dos cartas"},
  };
  for (const auto& caso : casos) {
    ManoEnCurso mano = mesa();
    EXPECT_EQ(desenlace(leer_cartas_propias(mano, caso.texto)), caso.desenlace) << caso.texto;
    // The hero may be set only by a line that was read to its end.
    EXPECT_EQ(mano.heroe.has_value(), caso.desenlace == "leida") << caso.texto;
  }

  // From here on the calls share a hand, to show what a repeated or contradictory line does.
  ManoEnCurso mano = mesa();
  ASSERT_TRUE(leer_cartas_propias(mano, "Ann B [Ah Kd]").ok());
  EXPECT_EQ(par(mano, 2), "Ah Kd");
  EXPECT_EQ(mano.heroe, 2u);
  ASSERT_TRUE(leer_cartas_propias(mano, "Ann B [Ah Kd]").ok()) << "the same cards again";
  ASSERT_TRUE(leer_cartas_propias(mano, "Bob [2c 3c]").ok());
  EXPECT_EQ(mano.heroe, 1u) << "a later Dealt to moves the hero";
  // Ah agrees with the first slot but Qd clashes with the Kd in the second. The hero must still be
  // Bob afterwards.
  EXPECT_EQ(desenlace(leer_cartas_propias(mano, "Ann B [Ah Qd]")), "las cartas del jugador no coinciden");
  EXPECT_EQ(mano.heroe, 1u);
}

TEST(LeerCobro, CobrosDeBotes) {
  struct Caso {
    std::string texto;
    std::string desenlace;
  };
  // 'collected' without its space is declined, whereas 'collected from pot' is recognised and
  // fails: after 'collected ' there is no ' from ' left to split at.
  const Caso casos[] = {
      {"collected $3 from side pot-2", "leida"},
      {"collected $3 from pot", "leida"},
      {"collected $3 from main pot", "leida"},
      {"collected $3 from side pot", "leida"},
      {"collected $3 from the pot", "bote desconocido: \u00abthe pot\u00bb"},
      {"collected $3 from Main pot", "bote desconocido: \u00abMain pot\u00bb"},
      {"collected $3", "cobro sin bote"},
      {"collected from pot", "cobro sin bote"},
      {"collected x from pot", "importe no valido: \u00abx\u00bb"},
      {"collected", "otra"},
      {"has returned", "otra"},
  };
  for (const auto& caso : casos) {
    // Starting from 100, a $3 collection must give 400, which proves that it is added and not
    // assigned. A line that is not read must leave the 100 alone.
    std::vector<std::int64_t> ganado{0, 100};
    EXPECT_EQ(desenlace(leer_cobro(ganado, 1, caso.texto)), caso.desenlace) << caso.texto;
    EXPECT_EQ(ganado[1], caso.desenlace == "leida" ? 400 : 100) << caso.texto;
  }
  // One hundredth more than INT64_MAX would overflow, so the line fails and the total stays as it
  // was.
  std::vector<std::int64_t> ganado{INT64_MAX};
  EXPECT_EQ(desenlace(leer_cobro(ganado, 0, "collected 0.01 from pot")),
            "importe no valido: \u00ab0.01\u00bb");
  EXPECT_EQ(ganado[0], INT64_MAX);
}

TEST(LeerCartasMostradas, PrimerGrupoEntreCorchetes) {
  struct Caso {
    std::string texto;
    std::string desenlace;
  };
  // 'x [Ah] y [2c]' is read although it has text before the first group and a second group after
  // it. Three cards are readable as cards and are refused only when they are merged into the
  // player's pair.
  const Caso casos[] = {
      {"[Ah Kd] (a pair)", "leida"},
      {"x [Ah] y [2c]", "leida"},
      {"(a pair)", "faltan las cartas"},
      {"[Ah Kd", "cartas sin cerrar"},
      {"[Ah Kdd]", "cartas no validas: \u00ab[Ah Kdd]\u00bb"},
      {"[Ah Kd 2c]", "mas de dos cartas para un jugador"},
  };
  for (const auto& caso : casos) {
    // The merge needs an existing pair to write into, so the one player starts with two unknown
    // cards.
    std::vector<ParCartas> pares(1, ParCartas{kCartaDesconocida, kCartaDesconocida});
    EXPECT_EQ(desenlace(leer_cartas_mostradas(pares, 0, caso.texto)), caso.desenlace) << caso.texto;
  }
}

TEST(LeerBoteTotal, BoteRakeYDesglose) {
  struct Caso {
    std::string texto;
    std::string desenlace;
    std::int64_t bote = 0;
    std::int64_t rake = 0;
  };
  // In the second row 3037 + 791 is 3828, which is 3978 minus the rake of 150; in the eighth, 300
  // + 200 meets the full 500 despite a rake of 100. 350 matches neither 500 nor 400 and fails. The
  // last row overflows the running sum: its first piece is already INT64_MAX.
  const Caso casos[] = {
      {"$10.50 Main pot $8. Side pot-1 $2.50. | Rake $0.50", "leida", 1050, 50},
      {"$39.78 Main pot $30.37. Side pot $7.91. | Rake $1.50", "leida", 3978, 150},
      {"$2.50 | Rake $0", "leida", 250, 0},
      {"3000 | No rake", "leida", 300000, 0},
      {"$5 | Rake $0.25 ", "leida", 500, 25},
      {"$5  | Rake $0", "leida", 500, 0},
      {"$9480 Main pot $5275. Side pot $4200. | Rake $5", "leida", 948000, 500},
      {"$5 Main pot $3. Side pot $2. | Rake $1", "leida", 500, 100},
      {"$5 Main pot $3. Side pot $1. | Rake $0", "el desglose del bote suma 400 y no 500"},
      {"$5 Main pot $3. Side pot $0.50. | Rake $1", "el desglose del bote suma 350 y no 500"},
      {"$5 Main pot $3. Other pot $2. | Rake $0", "bote desconocido: \u00abOther pot\u00bb"},
      {"$5 Main pot $3. Side pot $x. | Rake $0", "importe no valido: \u00ab$x\u00bb"},
      {"$5 Main. | Rake $0", "desglose del bote no valido"},
      {"$5 | Rake x", "importe no valido: \u00abx\u00bb"},
      {"$5 | rake $1", "rake no valido: \u00abrake $1\u00bb"},
      {"$5 | ", "rake no valido: \u00ab\u00bb"},
      {"$5 Rake $1", "bote sin rake"},
      {"x | Rake $0", "importe no valido: \u00abx\u00bb"},
      {"92233720368547758.07 Main pot 92233720368547758.07. Side pot 0.01 | Rake $0",
       "importe no valido: \u00ab0.01\u00bb"},
  };
  for (const auto& caso : casos) {
    auto r = leer_bote_total(caso.texto);
    ASSERT_EQ(desenlace(r), caso.desenlace) << caso.texto;
    if (!r.ok()) continue;
    EXPECT_EQ(r->bote, caso.bote) << caso.texto;
    EXPECT_EQ(r->rake, caso.rake) << caso.texto;
  }
}

// Winamax writes large tournament totals in rounded thousands; the pot line of other rooms never is.
TEST(LeerBoteTotal, MilesRedondeados) {
  struct Caso {
    std::string texto;
    std::string desenlace;
    std::int64_t bote = 0;
    // Half a step of the last printed digit, in hundredths, or 0 for an amount written in full.
    std::int64_t margen = 0;
  };
  // Pieces of 450000 and 202000 add up to 652000, 50000 away from the pot and far beyond the
  // combined margins. With exact pieces only the pot's margin of 500 is left: 602000 passes and
  // 602600 misses by 600.
  const Caso casos[] = {
      {"6.02k | No rake", "leida", 602000, 500},
      {"1k | No rake", "leida", 100000, 50000},
      {"6005 | No rake", "leida", 600500, 0},
      {"6.02k Main pot 4k. Side pot-1 2.02k. | No rake", "leida", 602000, 500},
      {"6.02k Main pot 4.5k. Side pot 2.02k. | No rake", "el desglose del bote suma 652000 y no 602000"},
      {"6.02k Main pot 4000. Side pot 2020. | No rake", "leida", 602000, 500},
      {"6.02k Main pot 4000. Side pot 2026. | No rake", "el desglose del bote suma 602600 y no 602000"},
      {"6.02K | No rake", "importe no valido: \u00ab6.02K\u00bb"},
      {"6.0.2k | No rake", "importe no valido: \u00ab6.0.2k\u00bb"},
      {"6k | Rake 1k", "importe no valido: \u00ab1k\u00bb"},
  };
  for (const auto& caso : casos) {
    // Adds the row's text to any failure reported inside the loop body.
    SCOPED_TRACE(caso.texto);
    auto r = leer_bote_total(caso.texto, true);
    ASSERT_EQ(desenlace(r), caso.desenlace);
    if (!r.ok()) continue;
    EXPECT_EQ(r->bote, caso.bote);
    EXPECT_EQ(r->margen, caso.margen);
  }
  // The flag is off by default, so rounded thousands are refused unless the caller asks for them.
  EXPECT_EQ(desenlace(leer_bote_total("6.02k | No rake")), "importe no valido: \u00ab6.02k\u00bb");
}

TEST(ComprobarBoardResumen, IgualAlDeLasCalles) {
  const std::vector<Carta> board = cartas("[Ah Kd 2c]");
  EXPECT_TRUE(comprobar_board_resumen(board, "[Ah Kd 2c]").ok());
  EXPECT_EQ(desenlace(comprobar_board_resumen(board, "[Ah Kd 2c 5s]")),
            "el board del resumen no es el de las calles");
  // The same cards in another order are not the same board.
  EXPECT_EQ(desenlace(comprobar_board_resumen(board, "[Ah 2c Kd]")),
            "el board del resumen no es el de las calles");
  // A summary board in a hand with no street dealt is refused as well.
  EXPECT_EQ(desenlace(comprobar_board_resumen({}, "[Ah]")), "el board del resumen no es el de las calles");
  EXPECT_EQ(desenlace(comprobar_board_resumen(board, "Ah Kd 2c")), "cartas no validas: \u00abAh Kd 2c\u00bb");
}

TEST(LeerAsientoResumen, NickYCartasDelResumen) {
  struct Caso {
    std::string texto;
    std::string desenlace;
    // Rows that show no cards expect both to stay unknown.
    std::string cartas = "?? ??";
    int mostro = 0;
  };
  // 'Bobby' starts with the seated nick but goes on without a space, and 'Bo' is shorter than it.
  // Ann exists, though not in seat 3, and seat 4 is a gap in the table. 'mucked' without cards is
  // fine and records nothing.
  const Caso casos[] = {
      {"3: Bob showed [Ah Kd] and won ($5) with a pair", "leida", "Ah Kd", 1},
      {"3: Bob (button) mucked [Ah Kd]", "leida", "Ah Kd", 0},
      {"3: Bob (big blind) folded before Flop", "leida"},
      {"3: Bob", "leida"},
      {"+3: Bob mucked", "leida"},
      {"3: Bobby folded", "el nick del resumen no es el del asiento"},
      {"3: Ann folded", "el nick del resumen no es el del asiento"},
      {"3: Bo", "el nick del resumen no es el del asiento"},
      {"4: Bob folded", "asiento del resumen sin jugador"},
      {"x: Bob folded", "asiento del resumen no valido"},
      {"3 Bob folded", "asiento del resumen no valido"},
      {"3: Bob showed [Ah Kx]", "cartas no validas: \u00ab[Ah Kx]\u00bb"},
      {"3: Bob showed [Ah Kd", "cartas sin cerrar"},
  };
  for (const auto& caso : casos) {
    ManoEnCurso mano = mesa();
    EXPECT_EQ(desenlace(leer_asiento_resumen(mano, caso.texto)), caso.desenlace) << caso.texto;
    // After a failure the state of the hand is not checked.
    if (caso.desenlace != "leida") continue;
    EXPECT_EQ(par(mano, 1), caso.cartas) << caso.texto;
    EXPECT_EQ(mano.mostro[1], caso.mostro) << caso.texto;
  }
}

}  // namespace
}  // namespace talvex
