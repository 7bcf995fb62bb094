/*
 * Checks how Winamax hands are read, from raw text through partir_bloques and leer_mano_winamax to
 * a Mano or an ErrorLectura. Whole hands are compared field by field; then small replacements in a
 * hand that reads show where each rule begins and ends, and a parameterized list pins the message
 * and line of the refusals. mano_de serves the tests that expect a hand, error_winamax those that
 * expect a refusal. Amounts in a Mano are in hundredths, so 0.10 is 10 and one chip is 100. The
 * replacements need the searched text to be present: std::string::replace throws when find
 * returned npos.
 */
#include "core/lectores/winamax.h"

#include "core/lectores/lote.h"

#include "pruebas/textos_mano.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talvex {
namespace {

using prueba::leer_archivo;

using ::testing::ElementsAre;

// The hand number is left out when the header failed before giving it. That is why some expected
// texts start with "linea 1:" and others with "mano 5-6, linea 1:".
std::string descripcion_error(const ErrorLectura& e) {
  return (e.id_mano ? "mano " + *e.id_mano + ", " : "") + "linea " + std::to_string(e.linea) + ": " +
         e.mensaje;
}

// The hand of a text holding one block; a failure of the test when it is rejected.
Mano mano_de(const std::string& texto) {
  // The reader takes one block, so a text that splits into several, or into none, is a mistake of
  // the test itself. ADD_FAILURE is used because the fatal ASSERT macros need a function that
  // returns void; the test goes on with an empty Mano, and its later expectations may fail as
  // well.
  const auto bloques = partir_bloques(texto);
  if (bloques.size() != 1) {
    ADD_FAILURE() << bloques.size() << " bloques";
    return {};
  }
  auto leida = leer_mano_winamax(bloques[0]);
  if (const auto* error = std::get_if<ErrorLectura>(&leida)) {
    ADD_FAILURE() << descripcion_error(*error);
    return {};
  }
  // The error was ruled out above, so std::get cannot throw here.
  return std::get<Mano>(std::move(leida));
}

// The refusal of a text as one string, so that message, line and hand number are compared
// together. It adds no failure of its own: a hand that reads gives "sin error", and a wrong number
// of blocks gives their count, both of which differ from the expected text.
std::string error_winamax(const std::string& texto) {
  const auto bloques = partir_bloques(texto);
  if (bloques.size() != 1) return std::to_string(bloques.size()) + " bloques";
  const auto leida = leer_mano_winamax(bloques[0]);
  const auto* error = std::get_if<ErrorLectura>(&leida);
  return error ? descripcion_error(*error) : "sin error";
}

// Cards as short texts such as "3c", which read better in a failed ElementsAre than the cards
// themselves.
std::vector<std::string> textos(const std::vector<Carta>& cartas) {
  std::vector<std::string> t;
  for (const auto& c : cartas) t.push_back(texto_carta(c));
  return t;
}

// A heads-up cash hand with a rake, where the printed total and the chips put in differ by exactly
// that rake. It covers the plain fields as well, among them those that must stay empty in a cash
// game: buy-in and tournament number.
TEST(LeerManoWinamax, ManoDeCashGameConBoteNetoDeRake) {
  const Mano m = mano_de(leer_archivo("testdata/winamax/GeneralHand.txt"));
  EXPECT_EQ(m.sala, Sala::winamax);
  EXPECT_EQ(m.id_mano, "5281577-471-1382586707");
  EXPECT_FALSE(m.torneo);
  EXPECT_EQ(m.buyin, std::nullopt);
  EXPECT_EQ(m.id_torneo, std::nullopt);
  EXPECT_EQ(m.mesa, "Gold Coast-Tweed 13");
  EXPECT_EQ(m.numero_mesa, "Gold Coast-Tweed 13");
  EXPECT_EQ(m.max_jugadores, 2);
  // The reader takes the time from the header's date. It is the same number as the last group of
  // the hand number above, which is kept as text and never split.
  EXPECT_EQ(m.inicio_utc, 1382586707);
  EXPECT_EQ(m.sb, 50);
  EXPECT_EQ(m.bb, 100);
  EXPECT_EQ(m.ante, 0);
  ASSERT_EQ(m.jugadores.size(), 2u);
  EXPECT_EQ(m.jugadores[0].nombre, "Barthez91");
  EXPECT_EQ(m.jugadores[0].stack, 13861);
  EXPECT_EQ(m.jugadores[1].asiento, 2);
  // A position in `jugadores` counted from zero, not a seat number.
  EXPECT_EQ(m.boton, 1u);
  EXPECT_EQ(m.heroe, std::nullopt);
  EXPECT_THAT(textos(m.board), ElementsAre("3c", "7d", "2s", "3h", "4c"));
  EXPECT_THAT(m.aportado, ElementsAre(750, 750));
  EXPECT_THAT(m.devuelto, ElementsAre(0, 0));
  // The hand adds up: 750 + 750 put in makes 1500, and 1402 collected plus 98 of rake makes 1500
  // too.
  EXPECT_THAT(m.ganado, ElementsAre(0, 1402));
  EXPECT_THAT(m.mostro, ElementsAre(1, 1));
  EXPECT_EQ(texto_carta(m.cartas[0][0]), "8s");
  EXPECT_EQ(m.rake, 98);
  // Winamax's "Total pot" is what was left after the rake: the pot played for is both together.
  EXPECT_EQ(m.bote, 1500);
  EXPECT_EQ(m.acciones.size(), 11u);

  // A total that already holds the rake is the pot as printed.
  std::string texto = leer_archivo("testdata/winamax/GeneralHand.txt");
  // With 15.00 printed, adding the 0.98 of rake would give 15.98, which is not the 15.00 put in,
  // so bote_sin_rake says no and the total stays.
  texto.replace(texto.find("Total pot 14.02"), 15, "Total pot 15.00");
  EXPECT_EQ(mano_de(texto).bote, 1500);
  // Looks for the total written just above, since `texto` has already changed. 14.50 plus 0.98 is
  // 15.48, again not 15.00: the total is kept as printed, and the hand still reads, because a pot
  // that does not add up is left for comprobar_bote to report.
  texto.replace(texto.find("Total pot 15.00"), 15, "Total pot 14.50");
  EXPECT_EQ(mano_de(texto).bote, 1450);
}

// The last 400 of the larger contribution had no match. Winamax does not print its return, so the
// reader works it out and takes it from both the player's winnings and the pot.
TEST(LeerManoWinamax, LoNoIgualadoSaleDelCobroYDelBote) {
  const Mano m = mano_de(leer_archivo("testdata/winamax/HeroName.txt"));
  EXPECT_EQ(m.heroe, 0u);
  EXPECT_EQ(texto_carta(m.cartas[0][0]) + texto_carta(m.cartas[0][1]), "4c5s");
  // Opponent2 neither posts nor acts: he sits out, and is no player of the hand.
  ASSERT_EQ(m.jugadores.size(), 2u);
  EXPECT_EQ(m.boton, 1u);
  EXPECT_THAT(m.aportado, ElementsAre(400, 800));
  // 800 put in against 400 leaves 400 to give back. What remains is 400 from each player, the 800
  // expected below both as winnings and as pot.
  EXPECT_THAT(m.devuelto, ElementsAre(0, 400));
  EXPECT_THAT(m.ganado, ElementsAre(0, 800));
  EXPECT_EQ(m.bote, 800);
  EXPECT_EQ(m.rake, 0);
}

// A tournament hand with three stacks of different depth. Ann is all-in for 5 on the ante. Bob
// puts in 10 of ante and 2990 on the street, his whole 3000, and Hero matches it. The main pot is
// 3 x 5 = 15 and the side pot 2 x 2995 = 5990, together the printed 6005. The text also holds
// awkward forms on purpose: bounties after the stacks, "(bis)" before the tournament number, three
// pieces in the blinds and a space after the PRE-FLOP separator. The \x escapes are the UTF-8
// bytes of the euro sign.
constexpr std::string_view kTorneo =
    "Winamax Poker - Tournament \"Freeroll 250\xE2\x82\xAC\" buyIn: 0.90\xE2\x82\xAC + 0.10\xE2\x82\xAC "
    "level: 4 - "
    "HandId: #1234567890123-45-1400000000 - Holdem no limit (10/40/80) - 2014/05/01 20:15:00 UTC\n"
    "Table: 'Freeroll 250\xE2\x82\xAC (bis)(123456789)#004' 6-max (real money) Seat #1 is the button\n"
    "Seat 1: Ann (5, 0.50\xE2\x82\xAC bounty)\n"
    "Seat 2: Bob (3000, 1\xE2\x82\xAC bounty)\n"
    "Seat 3: Hero (8000)\n"
    "*** ANTE/BLINDS ***\n"
    "Ann posts ante 5 and is all-in\n"
    "Bob posts ante 10\n"
    "Hero posts ante 10\n"
    "Bob posts small blind 40\n"
    "Hero posts big blind 80\n"
    "Dealt to Hero [Ah Kd]\n"
    "*** PRE-FLOP *** \n"
    "Bob raises 2910 to 2990 and is all-in\n"
    "Hero calls 2910\n"
    "*** FLOP *** [2c 7d 9s]\n"
    "*** TURN *** [2c 7d 9s] [Qh]\n"
    "*** RIVER *** [2c 7d 9s Qh] [3c]\n"
    "*** SHOW DOWN ***\n"
    "Bob shows [Jc Jd] (One pair : Jacks)\n"
    "Hero shows [Ah Kd] (High card : Ace)\n"
    "Ann shows [2d 3d] (Two pairs : 3 and 2)\n"
    "Bob collected 5990 from side pot\n"
    "Ann collected 15 from main pot\n"
    "*** SUMMARY ***\n"
    "Total pot 6005 | No rake\n"
    "Board: [2c 7d 9s Qh 3c]\n"
    "Seat 1: Ann (button) showed [2d 3d] and won 15 with Two pairs : 3 and 2\n"
    "Seat 2: Bob (small blind) showed [Jc Jd] and won 5990 with One pair : Jacks\n"
    "Seat 3: Hero (big blind) showed [Ah Kd] and lost with High card : Ace\n";

TEST(LeerManoWinamax, ManoDeTorneoConRecompensas) {
  const Mano m = mano_de(std::string(kTorneo));
  EXPECT_TRUE(m.torneo);
  EXPECT_EQ(m.id_mano, "1234567890123-45-1400000000");
  // Both parts of the price are added, 0.90 + 0.10, and the text from " level:" on is cut off
  // before reading it.
  EXPECT_EQ(m.buyin, 100);
  // "(bis)" comes first in the table's name but is not made of digits, so torneo_de_mesa goes on
  // to the next parenthesis.
  EXPECT_EQ(m.id_torneo, "123456789");
  EXPECT_EQ(m.mesa, "Freeroll 250\xE2\x82\xAC (bis)(123456789)#004");
  EXPECT_EQ(m.max_jugadores, 6);
  // Of the header's three pieces 10/40/80 the last two are the blinds, whatever stands before
  // them. Chips are scaled like money: 40 becomes 4000.
  EXPECT_EQ(m.sb, 4000);
  EXPECT_EQ(m.bb, 8000);
  // The header's ante piece is ignored: the largest ante posted counts.
  EXPECT_EQ(m.ante, 1000);
  ASSERT_EQ(m.jugadores.size(), 3u);
  // The stack ends at the comma: "5, 0.50" and its euro sign followed by "bounty" gives 5 chips,
  // and the bounty is dropped.
  EXPECT_EQ(m.jugadores[0].stack, 500);
  EXPECT_EQ(m.jugadores[1].stack, 300000);
  EXPECT_EQ(m.jugadores[2].stack, 800000);
  EXPECT_EQ(m.boton, 0u);
  EXPECT_EQ(m.heroe, 2u);
  // Ann's 5; for Bob and Hero, the ante of 10 plus 2990 on the street. The ante counts as put in
  // although it is not part of the street's total.
  EXPECT_THAT(m.aportado, ElementsAre(500, 300000, 300000));
  // Bob and Hero put in the same, so no chips were left unmatched.
  EXPECT_THAT(m.devuelto, ElementsAre(0, 0, 0));
  // Ann's 15 and Bob's 5990 come from separate collect lines and add up to the 6005 of the pot
  // expected below.
  EXPECT_THAT(m.ganado, ElementsAre(1500, 599000, 0));
  EXPECT_THAT(m.mostro, ElementsAre(1, 1, 1));
  EXPECT_EQ(m.bote, 600500);
  // Actions keep the order of the text, so Ann's ante is the first one. Its "and is all-in" must
  // not be taken for part of the amount.
  EXPECT_TRUE(m.acciones[0].all_in);
  EXPECT_EQ(m.acciones[0].tipo, TipoAccion::ante);
}

// A player who sat down between the blinds posts "out of position" to be dealt in at once.
TEST(LeerManoWinamax, CiegaFueraDePosicion) {
  const std::string texto = leer_archivo("testdata/winamax/Table3.txt");
  // Read without changes first, so that the refusals below can be put down to the replaced line
  // alone.
  const Mano m = mano_de(texto);
  ASSERT_EQ(m.jugadores.size(), 5u);
  EXPECT_EQ(m.jugadores[0].nombre, "WAHIL");
  // The third posting of the hand is the one written "out of position"; it counts as an ordinary
  // big blind of 0.10.
  EXPECT_EQ(m.acciones[2].jugador, 0u);
  EXPECT_EQ(m.acciones[2].tipo, TipoAccion::bb);
  EXPECT_EQ(m.acciones[2].importe, 10);
  EXPECT_THAT(m.aportado, ElementsAre(10, 0, 5, 10, 45));
  // The largest contribution is 45 and the next one 10, so 35 go back. Of the 70 put in, 35 remain
  // as the pot: 33 won and 2 of rake.
  EXPECT_THAT(m.devuelto, ElementsAre(0, 0, 0, 0, 35));
  EXPECT_THAT(m.ganado, ElementsAre(0, 0, 0, 0, 33));
  EXPECT_EQ(m.bote, 35);
  EXPECT_EQ(m.rake, 2);
  EXPECT_TRUE(comprobar_bote(m).empty());

  const std::string linea = "WAHIL posts big blind 0.10\xE2\x82\xAC out of position";
  // Works on a copy, so each call starts from the file's own text and the changes do not pile up.
  auto con = [&](std::string_view otra) {
    std::string cambiado = texto;
    cambiado.replace(cambiado.find(linea), linea.size(), otra);
    return cambiado;
  };
  // The suffix is removed from a small blind as well, and the post keeps its own type and amount.
  const Mano pequena = mano_de(con("WAHIL posts small blind 0.05\xE2\x82\xAC out of position"));
  EXPECT_EQ(pequena.acciones[2].tipo, TipoAccion::sb);
  EXPECT_EQ(pequena.acciones[2].importe, 5);

  struct Caso {
    std::string linea;
    std::string error;
  };
  // The suffix is removed after a small or big blind and nowhere else. An ante keeps it, and so
  // the amount cannot be read; neither can one followed by "out of turn". Without an amount,
  // removing the suffix leaves "posts big blind", which is no known form, and Carl has no seat.
  // The messages are split before "0.10" because a \x escape takes every hexadecimal digit that
  // follows: joined, the 0 would become part of \xAB.
  const Caso casos[] = {
      {"WAHIL posts ante 0.10\xE2\x82\xAC out of position",
       "importe no valido: \xC2\xAB"
       "0.10\xE2\x82\xAC out of position\xC2\xBB"},
      {"WAHIL posts big blind 0.10\xE2\x82\xAC out of turn",
       "importe no valido: \xC2\xAB"
       "0.10\xE2\x82\xAC out of turn\xC2\xBB"},
      {"WAHIL posts big blind out of position",
       "linea no reconocida: \xC2\xABWAHIL posts big blind out of position\xC2\xBB"},
      {"Carl posts big blind 0.10\xE2\x82\xAC out of position",
       "linea no reconocida: \xC2\xAB"
       "Carl posts big blind 0.10\xE2\x82\xAC out of position\xC2\xBB"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.linea);
    EXPECT_EQ(error_winamax(con(caso.linea)), "mano 5282949-1701-1382615078, linea 11: " + caso.error);
  }
}

// A hand whose big blind is all-in for less than the small blind. Player2 has 169 chips: 50 go to
// the ante and 119 to the blind, below Hero's 200. Player4 has 1845 - 50 = 1795 left and raises to
// that. Hero, with 200 in already, calls 1595. The main pot is 3 x 169 = 507 and the side pot 2 x
// 1676 = 3352, in all 3859.
constexpr std::string_view kCiegaGrandeCorta =
    "Winamax Poker - Tournament \"Turbo\" buyIn: 0.90\xE2\x82\xAC + 0.10\xE2\x82\xAC level: 7 - HandId: "
    "#1-2-3 - Holdem no limit (50/200/400) - 2020/01/01 20:00:00 UTC\n"
    "Table: 'Turbo(987654321)#012' 6-max (real money) Seat #3 is the button\n"
    "Seat 1: Hero (5000)\n"
    "Seat 2: Player2 (169)\n"
    "Seat 3: Player4 (1845)\n"
    "*** ANTE/BLINDS ***\n"
    "Hero posts ante 50\n"
    "Player2 posts ante 50\n"
    "Player4 posts ante 50\n"
    "Hero posts small blind 200\n"
    "Player2 posts big blind 119 and is all-in\n"
    "Dealt to Hero [Ah Kd]\n"
    "*** PRE-FLOP ***\n"
    "Player4 raises 1676 to 1795 and is all-in\n"
    "Hero calls 1595\n"
    "*** FLOP *** [2c 7d 9s]\n"
    "*** TURN *** [2c 7d 9s] [Qh]\n"
    "*** RIVER *** [2c 7d 9s Qh] [3c]\n"
    "*** SHOW DOWN ***\n"
    "Hero shows [Ah Kd] (High card : Ace)\n"
    "Player2 shows [4h 5h] (High card : Queen)\n"
    "Player4 shows [Jc Td] (High card : Queen)\n"
    "Hero collected 3352 from side pot\n"
    "Hero collected 507 from main pot\n"
    "*** SUMMARY ***\n"
    "Total pot 3859 | No rake\n"
    "Board: [2c 7d 9s Qh 3c]\n"
    "Seat 1: Hero (small blind) showed [Ah Kd] and won 3859 with High card : Ace\n"
    "Seat 2: Player2 (big blind) showed [4h 5h] and lost with High card : Queen\n"
    "Seat 3: Player4 (button) showed [Jc Td] and lost with High card : Queen\n";

// Over a big blind all-in for less than the small blind, Winamax writes the first raise's size from the
// big blind's post (119 + 1676 = 1795), not from the small blind's 200: the raise puts in what its "to"
// says. Every other raise is still held to the amount to call.
TEST(LeerManoWinamax, RaiseSobreCiegaGrandeCortaAllIn) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string_view, std::string_view>> cambios;
    std::string error;  // empty when the hand reads
  };
  // The first two cases must give the same hand, since 119 + 1676 and 200 + 1595 both reach 1795.
  // With a full big blind of 400 there is no short post to measure from, and 400 + 1676 is not
  // 1795. In the last case 3200 - 3081 is again 119, but Player4 has already raised, so
  // base_sobre_ciega_corta gives nothing and the size must count from 1795. Player4's stack grows
  // there so that the first raise is no longer all-in.
  const Caso casos[] = {
      {"DesdeLaCiegaGrande", {}, ""},
      {"DesdeLoQueHayQuePagar", {{"Player4 raises 1676 to 1795", "Player4 raises 1595 to 1795"}}, ""},
      {"CiegaGrandeCompleta",
       {{"Seat 2: Player2 (169)", "Seat 2: Player2 (1000)"},
        {"Player2 posts big blind 119 and is all-in", "Player2 posts big blind 400"}},
       "linea 14: raise incoherente: sube 167600 hasta 179500"},
      {"ElSegundoRaiseDesdeLaCiegaGrande",
       {{"Seat 3: Player4 (1845)", "Seat 3: Player4 (5000)"},
        {"Player4 raises 1676 to 1795 and is all-in\nHero calls 1595",
         "Player4 raises 1676 to 1795\nHero raises 3081 to 3200"}},
       "linea 15: raise incoherente: sube 308100 hasta 320000"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::string texto(kCiegaGrandeCorta);
    // The changes are applied one after another to the same copy; each must find its text in what
    // the earlier ones left.
    for (const auto& [escrito, cambiado] : caso.cambios)
      texto.replace(texto.find(escrito), escrito.size(), cambiado);
    if (!caso.error.empty()) {
      EXPECT_EQ(error_winamax(texto), "mano 1-2-3, " + caso.error);
      // A refused hand has no fields to compare.
      continue;
    }
    const Mano m = mano_de(texto);
    // Each text gives the player's position, the action, what it put in, the player's total on the
    // street, the street, and whether it was all-in. Antes leave the street's total at 0. Hero's
    // call puts in 159500 and reaches 179500, because 20000 was there from the small blind.
    EXPECT_THAT(prueba::textos_acciones(m),
                ElementsAre("0 ante 5000 0 preflop", "1 ante 5000 0 preflop", "2 ante 5000 0 preflop",
                            "0 sb 20000 20000 preflop", "1 bb 11900 11900 preflop all-in",
                            "2 raise 179500 179500 preflop all-in", "0 call 159500 179500 preflop"));
    // Street total plus ante: 179500 + 5000 for Hero and Player4, 11900 + 5000 for Player2.
    EXPECT_THAT(m.aportado, ElementsAre(184500, 16900, 184500));
    // Hero collects twice, 3352 and 507, and the two lines are added up.
    EXPECT_THAT(m.ganado, ElementsAre(385900, 0, 0));
    EXPECT_EQ(m.bote, 385900);
    EXPECT_TRUE(comprobar_bote(m).empty());
  }
}

// Winamax amounts go through the same rule: a sign inside one makes its hand fail, never a positive amount.
TEST(LeerManoWinamax, ImporteConSignoEsErrorDeSuMano) {
  const std::string texto = leer_archivo("testdata/winamax/Table3.txt");
  struct Caso {
    std::string_view escrito;
    std::string_view con_signo;
    std::string error;
  };
  const Caso casos[] = {
      {"Seat 4: R.Ford (10.08", "Seat 4: R.Ford (-10.08", "linea 6: fichas del asiento no validas"},
      {"Kosmos777 bets 0.35", "Kosmos777 bets \u22120.35",
       "linea 20: importe no valido: \u00ab\u22120.35\u20ac\u00bb"},
      {"Kosmos777 collected 0.68", "Kosmos777 collected -0.68",
       "linea 23: importe no valido: \u00ab-0.68\u20ac\u00bb"},
      {"R.Ford posts big blind 0.10", "R.Ford posts big blind (0.10)",
       "linea 10: importe no valido: \u00ab(0.10)\u20ac\u00bb"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.con_signo);
    std::string cambiado = texto;
    cambiado.replace(cambiado.find(caso.escrito), caso.escrito.size(), caso.con_signo);
    // The line number shows that reading stops at the changed line and does not fail later, when
    // the pot is added up.
    EXPECT_EQ(error_winamax(cambiado), "mano 5282949-1701-1382615078, " + caso.error);
  }
}

// Winamax writes what a tournament's players collect in whole chips: Bob's main pot of 298.5 chips (his stack
// of 99.5, all in, called twice) is collected as 299. Less than a chip collected over what went in is that
// rounding, and comes off the largest win; a chip or more, a total that far off, chips missing, or the same
// excess in a cash game, and the pot does not add up.
TEST(LeerManoWinamax, BoteDeTorneoEnFichasEnteras) {
  // What Bob collects and the total are written as in the history, in chips. `cuadra` says whether
  // comprobar_bote must find nothing wrong.
  struct Caso {
    const char* nombre;
    const char* cobro_bob;
    const char* total;
    bool cash;
    bool cuadra;
  };
  // The chips put in are 499.5, and the other pot pays 201. Bob's 299 makes 500 collected, half a
  // chip too many, which is taken off. His 299.5 makes the excess exactly one chip, where the rule
  // no longer applies, and his 298 makes it negative. A total of 501 is 1.5 chips away from 499.5,
  // so nothing is corrected even though the collected amounts alone would pass.
  const Caso casos[] = {
      {"MediaFichaDeMas", "299", "500", false, true},     // the total rounded as the collected amounts
      {"TotalExacto", "299", "499.5", false, true},       // the total as the chips put in
      {"CobroExacto", "298.5", "499.5", false, true},     // nothing rounded
      {"UnaFichaDeMas", "299.5", "500.5", false, false},  // a whole chip is no rounding
      {"FichaYMediaDeMas", "300", "501", false, false},   // nor more
      {"TotalLejos", "299", "501", false, false},         // the collected amounts rounded, the total wrong
      {"MediaFichaDeMenos", "298", "499", false, false},  // chips missing are not rounded up
      {"EnCash", "299", "500", true, false},              // cash amounts are written to the cent
  };
  const std::string archivo = leer_archivo("testdata/winamax/TorneoBoteConMediaFicha.txt");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string texto = archivo;
    // The searched texts below end in a space, so that they match the whole number and not the
    // start of a longer one.
    const auto cambiar = [&](std::string_view antes, const std::string& despues) {
      texto.replace(texto.find(antes), antes.size(), despues);
    };
    cambiar("Bob collected 299 ", std::string("Bob collected ") + c.cobro_bob + " ");
    cambiar("Total pot 500 ", std::string("Total pot ") + c.total + " ");
    if (c.cash) {
      // Without "Tournament" in the header the hand is read as cash, and quitar_redondeo_de_cobros
      // returns before changing anything.
      cambiar("Tournament \"Freeroll\" buyIn: 0.90\xE2\x82\xAC + 0.10\xE2\x82\xAC level: 3", "CashGame");
    }
    const Mano m = mano_de(texto);
    EXPECT_EQ(m.torneo, !c.cash);
    // The same in every case, since the changes touch what is collected, the total and the header,
    // but no action. Bob's 9950 is his whole stack of 99.5.
    EXPECT_THAT(m.aportado, ElementsAre(20000, 9950, 20000));
    EXPECT_EQ(comprobar_bote(m).empty(), c.cuadra);
    if (c.cuadra) {
      // The 50 hundredths in excess come off Bob's 29900, the largest win, and leave 3 x 9950 =
      // 29850. The 20100 of the side pot, 2 x 10050, stays.
      EXPECT_THAT(m.ganado, ElementsAre(0, 29850, 20100));
      EXPECT_EQ(m.bote, 49950);
    } else {
      // When the rule does not apply, Bob's win must stay exactly as written and the pot is not
      // forced to add up.
      EXPECT_EQ(m.ganado[1], *leer_importe(c.cobro_bob));
    }
  }
}

// Winamax writes a large tournament total in rounded thousands: the chips put in stand for it when they
// agree to its last digit; otherwise the total is kept, and the pot is found not to add up.
TEST(LeerManoWinamax, TotalEnMilesRedondeados) {
  const std::string cabecera_torneo =
      "Winamax Poker - Tournament \"x\" buyIn: 1\xE2\x82\xAC level: 3 - HandId: #1-2-3 - Holdem no limit "
      "(10/20) - 2014/05/01 20:15:00 UTC\n";
  // A's raise to 2000 meets B's 20, so 1980 go back to A, although the history counts them both in
  // what A collects and in the total of 2020. The pot that was really played is 40 chips.
  const std::string sin_igualar =
      cabecera_torneo +
      "Table: 'T(77)#1' 2-max (real money) Seat #1 is the button\nSeat 1: A (5000)\nSeat 2: B (5000)\n"
      "*** ANTE/BLINDS ***\nA posts small blind 10\nB posts big blind 20\n*** PRE-FLOP ***\n"
      "A raises 1980 to 2000\nB folds\nA collected 2020 from pot\n*** SUMMARY ***\nTotal pot 2020 | No "
      "rake\n";
  struct Caso {
    std::string_view mano;
    std::string total;
    std::int64_t bote;
    bool cuadra;
  };
  // kTorneo holds 6005 chips. "6.02k" is 15 away, with a margin of 5; "6.1k" is 95 away, with 50;
  // "7k" is 995 away, with 500: all three are kept as written. "6k" is only 5 away and gives way.
  // In the other hand "2.03k" is 10 away from 2020, so 2030 is kept, and taking off the uncalled
  // 1980 leaves 50 chips, the 5000 expected.
  const Caso casos[] = {
      {kTorneo, "6.005k", 600500, true},
      {kTorneo, "6.01k", 600500, true},  // five chips off: half the unit of the last digit
      {kTorneo, "6k", 600500, true},
      {kTorneo, "6.011k", 601100, false},
      {kTorneo, "6.02k", 602000, false},
      {kTorneo, "5.99k", 599000, false},
      {kTorneo, "6.1k", 610000, false},
      {kTorneo, "7k", 700000, false},
      // The uncalled 1980 is in the total and goes back to A as with an exact total.
      {sin_igualar, "2.02k", 4000, true},
      {sin_igualar, "2k", 4000, true},
      {sin_igualar, "2.03k", 5000, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.total);
    std::string texto(caso.mano);
    // The 10 is the length of "Total pot ", so the replacement covers what stands between it and "
    // |", whatever its length.
    const std::size_t total = texto.find("Total pot ") + 10;
    texto.replace(total, texto.find(" |", total) - total, caso.total);
    const Mano m = mano_de(texto);
    EXPECT_EQ(m.bote, caso.bote);
    const auto hallazgos = comprobar_bote(m);
    EXPECT_EQ(hallazgos.empty(), caso.cuadra);
    // The second condition keeps hallazgos[0] from being read in an empty vector when the
    // expectation above has just failed.
    if (!caso.cuadra && !hallazgos.empty()) {
      EXPECT_EQ(hallazgos[0].codigo, kAportadoNoEsBote);
    }
  }
  // The rounded total does not reach the winnings: A's 2020 collected less the 1980 returned is 40
  // chips.
  EXPECT_THAT(
      mano_de(sin_igualar.substr(0, sin_igualar.find("Total pot")) + "Total pot 2k | No rake\n").ganado,
      ElementsAre(4000, 0));
}

TEST(LeerManoWinamax, VariantesDeCabeceraAceptadas) {
  // The body shared by the headers below. The cash cases bring their own table line and take this
  // text from after its first line break. The table's name carries the tournament number 77.
  const std::string resto =
      "Table: 'T(77)#1' 2-max (real money) Seat #1 is the button\nSeat 1: A (100)\nSeat 2: B (100)\n"
      "*** ANTE/BLINDS ***\nA posts small blind 1\nB posts big blind 2\n*** PRE-FLOP ***\nA folds\n"
      "B collected 3 from pot\n*** SUMMARY ***\nTotal pot 3 | No rake\n";
  {
    // No buy-in in the header; the one after the last " buyIn: " counts otherwise.
    const Mano m = mano_de(
        "Winamax Poker - Tournament \"x\" - HandId: #1-2-3 - Holdem no limit (1/2) - "
        "2014/05/01 20:15:00 UTC\n" +
        resto);
    // Nothing was said about the price, which is kept apart from a price of zero.
    EXPECT_EQ(m.buyin, std::nullopt);
    EXPECT_EQ(m.id_torneo, "77");
  }
  {
    const Mano m = mano_de(
        "Winamax Poker - Tournament \"a buyIn: 5\" buyIn: Gratuit level: 1 - HandId: #1 - "
        "Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC\n" +
        resto);
    // The tournament's own name contains " buyIn: 5", so the split is made at the last " buyIn: ".
    // The word "Gratuit" there reads as 0, a known price, and not as a missing one.
    EXPECT_EQ(m.buyin, 0);
  }
  {
    // An unreadable buy-in is no error.
    const Mano m = mano_de(
        "Winamax Poker - Tournament \"a\" buyIn: 2 tickets - HandId: #1 - "
        "Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC\n" +
        resto);
    EXPECT_EQ(m.buyin, std::nullopt);
  }
  {
    // A cash table needs no tournament number.
    const Mano m = mano_de(
        "Winamax Poker - CashGame - HandId: #1 - Holdem no limit (1\xE2\x82\xAC/2\xE2\x82\xAC) - "
        "2014/05/01 20:15:00 UTC\nTable: 'Paris' 2-max (real money) Seat #3 is the button\n" +
        resto.substr(resto.find('\n') + 1));
    EXPECT_EQ(m.id_torneo, std::nullopt);
    EXPECT_EQ(m.boton, 0u);  // no player on seat 3: heads-up the small blind is the button
    // The euro sign after each blind is accepted: 1 euro is 100 hundredths.
    EXPECT_EQ(m.sb, 100);
  }
  {
    // A Go Fast table is a cash game named after a city.
    const Mano m = mano_de(
        "Winamax Poker - Go Fast \"Kiev\" - HandId: #1 - Holdem no limit (0.01\xE2\x82\xAC/0.02\xE2\x82\xAC) "
        "- "
        "2014/05/01 20:15:00 UTC\nTable: 'Kiev' 6-max (real money) Seat #1 is the button\n" +
        resto.substr(resto.find('\n') + 1));
    // The game's name is neither "CashGame" nor a tournament; es_mesa_go_fast lets it through, and
    // `torneo` keeps its value of false.
    EXPECT_FALSE(m.torneo);
    EXPECT_EQ(m.id_torneo, std::nullopt);
    EXPECT_EQ(m.buyin, std::nullopt);
    EXPECT_EQ(m.bb, 2);
    // The size comes from the table line, not from the two seats that are taken.
    EXPECT_EQ(m.max_jugadores, 6);
  }
}

// One refused text and the exact string that error_winamax must give for it. `nombre` becomes part
// of the test's name, so it must be unique in the list and made of letters and digits.
struct CasoErrorWinamax {
  const char* nombre;
  std::string texto;
  std::string error;
};

// GoogleTest finds this overload through the type's namespace and uses it when it prints a
// parameter. Without it, a struct it cannot print is shown as raw bytes.
void PrintTo(const CasoErrorWinamax& caso, std::ostream* salida) { *salida << caso.nombre; }

class ErroresManoWinamax : public ::testing::TestWithParam<CasoErrorWinamax> {};

// One body for the whole list below. The full string is compared, so a case fails if the message
// is right but the line or the hand number is not.
TEST_P(ErroresManoWinamax, MensajeLineaYNumero) {
  EXPECT_EQ(error_winamax(GetParam().texto), GetParam().error);
}

const std::string kCabecera =
    "Winamax Poker - CashGame - HandId: #9-8 - Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC\n";
const std::string kMesa = "Table: 'Paris' 6-max (real money) Seat #1 is the button\n";
const std::string kAsientos = "Seat 1: A (100)\nSeat 2: B (100)\n";
const std::string kCiegasWinamax = "*** ANTE/BLINDS ***\nA posts small blind 1\nB posts big blind 2\n";
const std::string kPreflop = "*** PRE-FLOP ***\n";
const std::string kFinal = "*** SUMMARY ***\nTotal pot 4 | No rake\n";

// For failures of the header itself. It uses the number 5-6, unlike kCabecera's 9-8, and the seats
// after it are never read.
std::string cabecera(std::string_view juego, std::string_view detalle) {
  return "Winamax Poker - " + std::string(juego) + " - HandId: #5-6 - " + std::string(detalle) + "\n" +
         kMesa + kAsientos;
}

INSTANTIATE_TEST_SUITE_P(
    LeerManoWinamax, ErroresManoWinamax,
    ::testing::Values(
        CasoErrorWinamax{"NoEsWinamax", "Winamax Poker- CashGame\n", "linea 1: no es una mano de Winamax"},
        CasoErrorWinamax{"SinNumero", "Winamax Poker - CashGame - Hand #5 - x\n",
                         "linea 1: falta el numero de mano"},
        CasoErrorWinamax{"CabeceraIncompleta", "Winamax Poker - CashGame - HandId: #5\n",
                         "linea 1: cabecera incompleta"},
        CasoErrorWinamax{"NumeroConLetra", "Winamax Poker - CashGame - HandId: #5a - x - y\n",
                         "linea 1: numero de mano no valido"},
        CasoErrorWinamax{"NumeroVacio", "Winamax Poker - CashGame - HandId: # - x - y\n",
                         "linea 1: numero de mano no valido"},
        CasoErrorWinamax{"TipoDesconocido",
                         cabecera("Sit", "Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: tipo de partida desconocido"},
        CasoErrorWinamax{"GoFastSinNombre",
                         cabecera("Go Fast \"\"", "Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: tipo de partida desconocido"},
        CasoErrorWinamax{"GoFastSinComillas",
                         cabecera("Go Fast Kiev", "Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: tipo de partida desconocido"},
        CasoErrorWinamax{"TournamentSinEspacio",
                         cabecera("Tournament", "Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: tipo de partida desconocido"},
        CasoErrorWinamax{"SinFecha", cabecera("CashGame", "Holdem no limit (1/2)"),
                         "mano 5-6, linea 1: falta la fecha"},
        CasoErrorWinamax{"OtraZona", cabecera("CashGame", "Holdem no limit (1/2) - 2014/05/01 20:15:00 CET"),
                         "mano 5-6, linea 1: fecha no valida"},
        CasoErrorWinamax{"FechaImposible",
                         cabecera("CashGame", "Holdem no limit (1/2) - 2014/02/30 20:15:00 UTC"),
                         "mano 5-6, linea 1: fecha no valida"},
        CasoErrorWinamax{"Omaha", cabecera("CashGame", "Omaha pot limit (1/2) - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: solo se lee Hold'em No Limit"},
        CasoErrorWinamax{"SoloElPrefijo", cabecera("CashGame", "Holdem no limit ( - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: solo se lee Hold'em No Limit"},
        CasoErrorWinamax{"ParentesisVacios",
                         cabecera("CashGame", "Holdem no limit () - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: ciegas no validas"},
        CasoErrorWinamax{"CuatroCiegas",
                         cabecera("CashGame", "Holdem no limit (1/2/3/4) - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: ciegas no validas"},
        CasoErrorWinamax{"CiegaPequena",
                         cabecera("CashGame", "Holdem no limit (a/2) - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: ciega pequena no valida"},
        CasoErrorWinamax{"CiegaGrande",
                         cabecera("CashGame", "Holdem no limit (1/2.3456) - 2014/05/01 20:15:00 UTC"),
                         "mano 5-6, linea 1: ciega grande no valida"},
        CasoErrorWinamax{"MesaSinCierre", kCabecera + "Table: 'Paris 6-max\n",
                         "mano 9-8, linea 2: mesa no valida"},
        CasoErrorWinamax{
            "TorneoSinNumeroEnMesa",
            "Winamax Poker - Tournament \"x\" - HandId: #5 - Holdem no limit (1/2) - 2014/05/01 20:15:00 "
            "UTC\nTable: 'Sit (abc)#1' 6-max (real money) Seat #1 is the button\n",
            "mano 5, linea 2: falta el numero de torneo en la mesa"},
        CasoErrorWinamax{"ColaDeMesa", kCabecera + "Table: 'Paris' 6-max Seat #1\n",
                         "mano 9-8, linea 2: mesa no valida: \xC2\xAB"
                         "6-max Seat #1\xC2\xBB"},
        CasoErrorWinamax{"AsientoSinDosPuntos", kCabecera + kMesa + "Seat 1 A (100)\n",
                         "mano 9-8, linea 3: asiento no valido"},
        CasoErrorWinamax{"Asiento256", kCabecera + kMesa + "Seat 256: A (100)\n",
                         "mano 9-8, linea 3: numero de asiento no valido"},
        CasoErrorWinamax{"AsientoSinParentesis", kCabecera + kMesa + "Seat 1: A 100\n",
                         "mano 9-8, linea 3: asiento sin fichas"},
        CasoErrorWinamax{"AsientoVacio", kCabecera + kMesa + "Seat 1: \n",
                         "mano 9-8, linea 3: asiento no valido"},
        CasoErrorWinamax{"AsientoSinEspacioAntesDelParentesis", kCabecera + kMesa + "Seat 1: A(100)\n",
                         "mano 9-8, linea 3: asiento sin fichas"},
        CasoErrorWinamax{"FichasIlegibles", kCabecera + kMesa + "Seat 1: A (100 chips)\n",
                         "mano 9-8, linea 3: fichas del asiento no validas"},
        CasoErrorWinamax{"RecompensaCorta", kCabecera + kMesa + "Seat 1: A (100, bounty)\n",
                         "mano 9-8, linea 3: fichas del asiento no validas"},
        CasoErrorWinamax{"UnSoloJugador", kCabecera + kMesa + "Seat 1: A (100, 1 bounty)\n",
                         "mano 9-8, linea 3: menos de dos jugadores"},
        CasoErrorWinamax{"AsientoRepetido", kCabecera + kMesa + "Seat 1: A (100)\nSeat 1: B (100)\n",
                         "mano 9-8, linea 4: asiento repetido o sin nombre: 1"},
        CasoErrorWinamax{"LineaConEspaciosDelante", kCabecera + kMesa + " Seat 1: A (100)\n",
                         "mano 9-8, linea 3: linea no reconocida: \xC2\xAB Seat 1: A (100)\xC2\xBB"},
        CasoErrorWinamax{"SeparadorNoValido", kCabecera + kMesa + kAsientos + "*** ANTE/BLINDS\n",
                         "mano 9-8, linea 5: separador no valido"},
        CasoErrorWinamax{"FlopEnCiegas",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + "*** FLOP *** [2c 3c 4c]\n",
                         "mano 9-8, linea 8: separador fuera de sitio: FLOP"},
        CasoErrorWinamax{"SummaryEnAsientos", kCabecera + kMesa + kAsientos + "*** SUMMARY ***\n",
                         "mano 9-8, linea 5: separador fuera de sitio: SUMMARY"},
        CasoErrorWinamax{"SeparadorDesconocido",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + "*** FIRST FLOP ***\n",
                         "mano 9-8, linea 9: separador desconocido: FIRST FLOP"},
        CasoErrorWinamax{"PreflopRepetido",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + kPreflop,
                         "mano 9-8, linea 9: separador desconocido: PRE-FLOP"},
        CasoErrorWinamax{"CalleSinCartas",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + "*** FLOP ***\n",
                         "mano 9-8, linea 9: calle sin cartas"},
        CasoErrorWinamax{"CiegaDeNadie",
                         kCabecera + kMesa + kAsientos + "*** ANTE/BLINDS ***\nC posts small blind 1\n",
                         "mano 9-8, linea 6: linea no reconocida: \xC2\xAB"
                         "C posts small blind 1\xC2\xBB"},
        CasoErrorWinamax{"CiegaIlegible",
                         kCabecera + kMesa + kAsientos + "*** ANTE/BLINDS ***\nA posts small blind x\n",
                         "mano 9-8, linea 6: importe no valido: \xC2\xABx\xC2\xBB"},
        CasoErrorWinamax{"AccionEnCiegas", kCabecera + kMesa + kAsientos + "*** ANTE/BLINDS ***\nA folds\n",
                         "mano 9-8, linea 6: linea no reconocida: \xC2\xAB"
                         "A folds\xC2\xBB"},
        CasoErrorWinamax{"CartasAjenas",
                         kCabecera + kMesa + kAsientos + "*** ANTE/BLINDS ***\nDealt to C [Ah Kd]\n",
                         "mano 9-8, linea 6: cartas para un jugador sin asiento"},
        CasoErrorWinamax{"MuestraSinCartas",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + "A shows nothing\n",
                         "mano 9-8, linea 9: faltan las cartas"},
        CasoErrorWinamax{
            "CobroDesconocido",
            kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + "A collected 3 from the pot\n",
            "mano 9-8, linea 9: bote desconocido: \xC2\xABthe pot\xC2\xBB"},
        CasoErrorWinamax{"FraseDesconocida",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + "A sits out\n",
                         "mano 9-8, linea 9: linea no reconocida: \xC2\xAB"
                         "A sits out\xC2\xBB"},
        CasoErrorWinamax{"MilesEnCashGame",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop +
                             "*** SUMMARY ***\nTotal pot 0.004k | No rake\n",
                         "mano 9-8, linea 10: importe no valido: \xC2\xAB"
                         "0.004k\xC2\xBB"},
        CasoErrorWinamax{"ResumenDesconocido",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + kFinal + "Rake 0\n",
                         "mano 9-8, linea 11: linea no reconocida: \xC2\xABRake 0\xC2\xBB"},
        CasoErrorWinamax{
            "BoardDelResumen",
            kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + kFinal + "Board: [2c 3c 4c]\n",
            "mano 9-8, linea 11: el board del resumen no es el de las calles"},
        CasoErrorWinamax{
            "SinBote",
            kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop + "A folds\nB collected 2 from pot\n",
            "mano 9-8, linea 10: falta el bote"},
        CasoErrorWinamax{
            "SinMesa",
            kCabecera + kAsientos + kCiegasWinamax + kPreflop + "A folds\nB collected 2 from pot\n" + kFinal,
            "mano 9-8, linea 11: falta el tamano de la mesa"},
        // PokerStars wrote table lines without the size; Winamax never did.
        CasoErrorWinamax{"MesaSinTamano", kCabecera + "Table: 'Paris' Seat #1 is the button\n",
                         "mano 9-8, linea 2: falta el tamano de la mesa"},
        CasoErrorWinamax{"LoNoIgualadoNoVuelve",
                         kCabecera + kMesa + kAsientos + kCiegasWinamax + kPreflop +
                             "A raises 10 to 12\nB folds\n"
                             "A collected 3 from pot\n" +
                             kFinal,
                         "mano 9-8, linea 13: lo no igualado no vuelve a quien lo puso"}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace talvex
