/*
 * Checks how the reader of plain-text iPoker histories turns a hand into numbers, and what it
 * reports when a line does not read. A text goes through partir_bloques, which splits it into
 * hands, and a block then goes to leer_mano_ipoker, which answers with either a Mano or an
 * ErrorLectura. One test compares whole hands from a data file; the others build a small
 * two-player hand in memory and change one part of it, so that a failure points at that part.
 * Money is compared as whole hundredths: €0.02 is 2.
 */
#include "core/lectores/ipoker.h"

#include "pruebas/textos_mano.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace talvex {
namespace {

using prueba::leer_archivo;
using prueba::texto_board;
using prueba::textos_acciones;
using prueba::textos_cartas;

using ::testing::ElementsAre;

// Returns a reference into the variant, so the caller must keep the variant in a named variable
// for as long as it uses the hand. On an error it records a failure without stopping the test and
// hands back an empty Mano; that one is static because a reference to a local would dangle.
const Mano& mano_de(const std::variant<Mano, ErrorLectura>& leida) {
  static const Mano vacia;
  if (const auto* error = std::get_if<ErrorLectura>(&leida)) {
    ADD_FAILURE() << "linea " << error->linea << ": " << error->mensaje;
    return vacia;
  }
  return std::get<Mano>(leida);
}

TEST(LeerManoIpoker, LeeUnHistorialDeTexto) {
  const std::string texto = leer_archivo("testdata/ipoker_texto.txt");
  const std::vector<Bloque> bloques = partir_bloques(texto);
  // Fatal on purpose: the blocks are indexed below, which would be out of bounds with fewer of
  // them.
  ASSERT_EQ(bloques.size(), 3u);

  const auto leida = leer_mano_ipoker(bloques[0]);
  const Mano& mano = mano_de(leida);
  EXPECT_EQ(mano.id_mano, "5001");
  // Seconds since 1970 in UTC: 2024-01-01 10:00:00.
  EXPECT_EQ(mano.inicio_utc, 1704103200);
  EXPECT_FALSE(mano.torneo);
  EXPECT_EQ(mano.buyin, std::nullopt);
  EXPECT_EQ(mano.mesa, "Rome");
  EXPECT_EQ(mano.numero_mesa, "7");
  EXPECT_EQ(mano.id_torneo, std::nullopt);
  EXPECT_EQ(mano.max_jugadores, 6);
  EXPECT_EQ(mano.sb, 1);
  EXPECT_EQ(mano.bb, 2);
  EXPECT_EQ(mano.ante, 0);
  ASSERT_EQ(mano.jugadores.size(), 3u);
  EXPECT_EQ(mano.jugadores[0].nombre, "Ann B");
  EXPECT_EQ(mano.jugadores[0].stack, 100);
  EXPECT_EQ(mano.jugadores[1].asiento, 3);
  EXPECT_EQ(mano.jugadores[2].nombre, "Cid");
  EXPECT_EQ(mano.boton, 0u);
  EXPECT_EQ(mano.heroe, 0u);
  EXPECT_THAT(textos_cartas(mano), ElementsAre("AsKh", "JdJh", "2c3d"));
  EXPECT_EQ(texto_board(mano), "7d4cJc8s2h");
  // Each text gives the player's index in jugadores (not his seat), the action, what it adds, his
  // total on the street, and the street. Player 0 raises to 6 and later calls 50, so his call adds
  // 44. Totals start again from 0 on the flop.
  EXPECT_THAT(
      textos_acciones(mano),
      ElementsAre("1 sb 1 1 preflop", "2 bb 2 2 preflop", "0 raise 6 6 preflop",
                  "1 raise 49 50 preflop all-in", "2 call 48 50 preflop all-in", "0 call 44 50 preflop",
                  "2 check 0 0 flop", "0 check 0 0 flop", "2 bet 10 10 turn", "0 fold 0 0 turn"));
  // Player 2 put in 50 preflop and 10 on the turn. Nobody called the 10, so it comes back to him
  // and stays out of the pot: 160 - 10 = 150. The winners share 100 + 45 = 145, and the rake of 5
  // makes up the rest.
  EXPECT_THAT(mano.aportado, ElementsAre(50, 50, 60));
  EXPECT_THAT(mano.devuelto, ElementsAre(0, 0, 10));
  EXPECT_THAT(mano.ganado, ElementsAre(0, 100, 45));
  EXPECT_THAT(mano.mostro, ElementsAre(0, 1, 0));  // mucked cards are known but not shown
  EXPECT_EQ(mano.bote, 150);
  EXPECT_EQ(mano.rake, 5);

  const auto sin_bote = leer_mano_ipoker(bloques[1]);
  // Has to stop the test here when the hand reads, since std::get below would throw on the wrong
  // alternative.
  ASSERT_TRUE(std::holds_alternative<ErrorLectura>(sin_bote));
  const auto& error = std::get<ErrorLectura>(sin_bote);
  EXPECT_EQ(error.mensaje, "falta el bote");
  EXPECT_EQ(error.id_mano, "5002");
  EXPECT_EQ(error.linea, 39u);

  const auto leida_torneo = leer_mano_ipoker(bloques[2]);
  const Mano& torneo = mano_de(leida_torneo);
  EXPECT_EQ(torneo.id_mano, "5003");
  // 2024-02-03 20:15:00 UTC.
  EXPECT_EQ(torneo.inicio_utc, 1706991300);
  EXPECT_TRUE(torneo.torneo);
  EXPECT_EQ(torneo.buyin, 1100);
  EXPECT_EQ(torneo.mesa, "Sunday");
  EXPECT_EQ(torneo.numero_mesa, "12");
  EXPECT_EQ(torneo.id_torneo, "3");
  EXPECT_EQ(torneo.max_jugadores, 9);
  EXPECT_EQ(torneo.sb, 1000);
  EXPECT_EQ(torneo.bb, 2000);
  EXPECT_EQ(torneo.ante, 200);
  EXPECT_EQ(torneo.boton, 1u);
  EXPECT_EQ(torneo.heroe, 0u);
  EXPECT_THAT(textos_cartas(torneo), ElementsAre("AcKc", "AsQh"));
  EXPECT_EQ(texto_board(torneo), "TsKhAd5c2d");
  // An ante adds 200 but leaves the street total at 0, because it does not count towards the bet
  // to match. So player 1, with a small blind of 1000, calls 1000 to reach 2000, and the check
  // keeps the big blind's 2000.
  EXPECT_THAT(textos_acciones(torneo),
              ElementsAre("0 ante 200 0 preflop", "1 ante 200 0 preflop", "1 sb 1000 1000 preflop",
                          "0 bb 2000 2000 preflop", "1 call 1000 2000 preflop", "0 check 0 2000 preflop",
                          "0 bet 147800 147800 flop all-in", "1 call 147800 147800 flop all-in"));
  EXPECT_THAT(torneo.ganado, ElementsAre(300000, 0));
  EXPECT_THAT(torneo.mostro, ElementsAre(1, 1));
  // Two antes of 200, two preflop totals of 2000 and two flop bets of 147800: 400 + 4000 + 295600
  // = 300000.
  EXPECT_EQ(torneo.bote, 300000);
  EXPECT_EQ(torneo.rake, 0);
}

// A heads-up hand whose header and each section can be varied.
struct Historial {
  std::string cabecera = "GAME #77 Hold'em NL €0.01/€0.02 2024/01/01 10:00:00/GMT";
  // The table line must stay first, as some failure cases replace antes[0] to take away the size
  // or the blinds.
  std::vector<std::string> antes = {"Table Info: Size: 6, Blinds: €0.01/€0.02",
                                    "Seat 1: Ann (€1.00 in chips) DEALER", "Seat 2: Bob (€1.00 in chips)",
                                    "Ann: Post SB €0.01", "Bob: Post BB €0.02"};
  std::vector<std::string> juego = {"Ann: Fold"};
  // Ann folds her 0.01 against Bob's 0.02, so 0.01 of his blind is uncalled and the pot is 0.02,
  // not 0.03.
  std::vector<std::string> resumen = {"Total pot €0.02 Rake €0", "Bob: wins €0.02"};

  // The two separators are fixed here, which lets a case add lines to a section without writing
  // the separators again.
  std::string texto() const {
    std::string t = cabecera + "\n";
    for (const auto& l : antes) t += l + "\n";
    t += "*** HOLE CARDS ***\n";
    for (const auto& l : juego) t += l + "\n";
    t += "*** SUMMARY ***\n";
    for (const auto& l : resumen) t += l + "\n";
    return t;
  }
};

TEST(LeerManoIpoker, DaElMensajeYLaLineaDelFallo) {
  struct Caso {
    std::string mensaje;
    Historial historial;
    std::string linea;  // the text of the line that fails; empty: the first line
    // The number in the default header. It is nullopt in the cases where the header fails before
    // its number is accepted, and stays 77 when a later part of the header is wrong, such as the
    // date.
    std::optional<std::string> id_mano = "77";
  };
  // Applies the change to a fresh copy of the default hand, so cases cannot affect one another.
  auto con = [](auto cambio) {
    Historial h;
    cambio(h);
    return h;
  };
  auto cabecera = [&](std::string linea) { return con([&](Historial& h) { h.cabecera = linea; }); };
  auto antes = [&](std::string linea) { return con([&](Historial& h) { h.antes.push_back(linea); }); };
  // Goes in front of Ann's fold, so the line is met while both players are still in and only the
  // blinds are posted. That is why a raise to €0.02 does not raise: it only equals the big blind.
  auto juego = [&](std::string linea) {
    return con([&](Historial& h) { h.juego.insert(h.juego.begin(), linea); });
  };
  auto resumen = [&](std::string linea) { return con([&](Historial& h) { h.resumen.push_back(linea); }); };
  // A line that does not read is reported at that line. Something the hand lacks altogether (pot,
  // table size, blinds) can only be known at the end, so those cases expect the last line, Bob's
  // win. A date without the right shape counts as missing, while one with month 13 is found but
  // not valid.
  const Caso casos[] = {
      {"no empieza por «GAME #»", cabecera(" GAME #77 Hold'em NL 2024/01/01 10:00:00/GMT"), "", std::nullopt},
      {"cabecera incompleta", cabecera("GAME #123"), "", std::nullopt},
      {"numero de mano no valido", cabecera("GAME #123: Hold'em NL 2024/01/01 10:00:00/GMT"), "",
       std::nullopt},
      {"la hora no esta en GMT", cabecera("GAME #77 Hold'em NL 2024/01/01 10:00:00 GMT"), ""},
      {"falta la fecha", cabecera("GAME #77 NL 10:00:00/GMT"), ""},
      {"falta la fecha", cabecera("GAME #77 €024/01/01 10:00:00/GMT"), ""},
      {"fecha no valida", cabecera("GAME #77 Hold'em NL 2024/13/01 10:00:00/GMT"), ""},
      {"solo se lee Hold'em No Limit", cabecera("GAME #77 Hold'em PL 2024/01/01 10:00:00/GMT"), ""},
      {"separador desconocido: SHOW DOWN", juego("*** SHOW DOWN ***"), "*** SHOW DOWN ***"},
      {"separador no valido", juego("*** FLOP"), "*** FLOP"},
      {"cartas del board no validas", juego("*** FLOP ***"), "*** FLOP ***"},
      {"cartas del board no validas", juego("*** FLOP *** [X C4 CJ]"), "*** FLOP *** [X C4 CJ]"},
      {"board incoherente en el Turn", juego("*** TURN *** [C5]"), "*** TURN *** [C5]"},
      {"dato de mesa desconocido: Seats: 6", antes("Table Info: Seats: 6"), "Table Info: Seats: 6"},
      {"tamano de mesa no valido", antes("Table Info: Size: 6 max"), "Table Info: Size: 6 max"},
      {"ciegas no validas", antes("Table Info: Blinds: €0.02"), "Table Info: Blinds: €0.02"},
      {"ciega pequena no valida", antes("Table Info: Blinds: x/€0.02"), "Table Info: Blinds: x/€0.02"},
      {"ciega grande no valida", antes("Table Info: Blinds: €0.01/y"), "Table Info: Blinds: €0.01/y"},
      {"ante no valida", antes("Table Info: Ante: z"), "Table Info: Ante: z"},
      {"asiento no valido", antes("Seat 3 Cid (€1 in chips)"), "Seat 3 Cid (€1 in chips)"},
      {"numero de asiento no valido", antes("Seat x: Cid (€1 in chips)"), "Seat x: Cid (€1 in chips)"},
      {"asiento sin fichas", antes("Seat 3: Cid (€1)"), "Seat 3: Cid (€1)"},
      {"asiento sin fichas", antes("Seat 3: Cid €1 in chips)"), "Seat 3: Cid €1 in chips)"},
      {"fichas del asiento no validas", antes("Seat 3: Cid (lots in chips)"), "Seat 3: Cid (lots in chips)"},
      {"asiento repetido o sin nombre: 2", antes("Seat 2: Cid (€1 in chips)"), "Seat 2: Cid (€1 in chips)"},
      {"accion antes de repartir: «Bet €1.00»", antes("Ann: Bet €1.00"), "Ann: Bet €1.00"},
      {"falta el importe: «Post SB»", antes("Ann: Post SB"), "Ann: Post SB"},
      {"linea no reconocida: «Zed: Fold»", juego("Zed: Fold"), "Zed: Fold"},
      {"cartas propias no validas", juego("Dealt to Ann"), "Dealt to Ann"},
      {"cartas para un jugador sin asiento", juego("Dealt to Zed [SA HK]"), "Dealt to Zed [SA HK]"},
      {"cartas no validas", juego("Dealt to Ann [S1 HK]"), "Dealt to Ann [S1 HK]"},
      {"no son dos cartas", juego("Dealt to Ann [SA]"), "Dealt to Ann [SA]"},
      {"accion desconocida: «Call €2.50 Allin»", juego("Bob: Call €2.50 Allin"), "Bob: Call €2.50 Allin"},
      {"accion desconocida: «Fold €0.00»", juego("Bob: Fold €0.00"), "Bob: Fold €0.00"},
      {"accion desconocida: «Check Allin»", juego("Bob: Check Allin"), "Bob: Check Allin"},
      {"accion desconocida: «Allin Allin €1»", juego("Bob: Allin Allin €1"), "Bob: Allin Allin €1"},
      {"accion desconocida: «Limps €0.02»", juego("Bob: Limps €0.02"), "Bob: Limps €0.02"},
      {"raise que no sube: «Raise €0.02»", juego("Ann: Raise €0.02"), "Ann: Raise €0.02"},
      {"falta el importe: «Bet»", juego("Bob: Bet"), "Bob: Bet"},
      {"importe no valido", juego("Bob: Call €0"), "Bob: Call €0"},
      {"bote sin rake", resumen("Total pot €0.02"), "Total pot €0.02"},
      {"bote no valido", resumen("Total pot x Rake €0"), "Total pot x Rake €0"},
      {"rake no valido", resumen("Total pot €0.02 Rake y"), "Total pot €0.02 Rake y"},
      {"ganancia no valida", resumen("Bob: wins lots"), "Bob: wins lots"},
      {"cartas del resumen no validas", resumen("Bob: Shows SA HK"), "Bob: Shows SA HK"},
      {"las cartas del jugador no coinciden", con([](Historial& h) {
         // Both pairs of cards are valid by themselves; the fault shows only when the summary is
         // compared with the deal, so the later line is the one expected.
         h.juego.insert(h.juego.begin(), "Dealt to Bob [SA HK]");
         h.resumen.push_back("Bob: Shows [SK HK]");
       }),
       "Bob: Shows [SK HK]"},
      {"linea de resumen desconocida: «collected €1»", resumen("Bob: collected €1"), "Bob: collected €1"},
      {"falta el bote", con([](Historial& h) { h.resumen = {"Bob: wins €0.02"}; }), "Bob: wins €0.02"},
      {"falta el tamano de la mesa",
       con([](Historial& h) { h.antes[0] = "Table Info: Blinds: €0.01/€0.02"; }), "Bob: wins €0.02"},
      {"faltan las ciegas", con([](Historial& h) { h.antes[0] = "Table Info: Size: 6"; }), "Bob: wins €0.02"},
  };
  for (const auto& c : casos) {
    const std::string texto = c.historial.texto();
    SCOPED_TRACE(texto);
    const auto bloques = partir_bloques(texto);
    ASSERT_EQ(bloques.size(), 1u);
    const auto leida = leer_mano_ipoker(bloques[0]);
    ASSERT_TRUE(std::holds_alternative<ErrorLectura>(leida)) << c.mensaje;
    const auto& error = std::get<ErrorLectura>(leida);
    EXPECT_EQ(error.mensaje, c.mensaje);
    EXPECT_EQ(error.id_mano, c.id_mano) << c.mensaje;
    // Stays at 1 for the header cases, whose empty text matches no line of the block. Otherwise
    // the number comes from the block itself, so cases need no hand-counted lines; if a text were
    // repeated, the last one would count.
    std::uint64_t linea = 1;
    for (const auto& l : bloques[0]) {
      if (l.texto == c.linea) linea = l.numero;
    }
    EXPECT_EQ(error.linea, linea) << c.mensaje;
  }
  // A block without lines gives an error too, although it has no first line to take a number from.
  EXPECT_EQ(std::get<ErrorLectura>(leer_mano_ipoker({})).mensaje, "mano vacia");
}

TEST(LeerManoIpoker, LeeLasFormasDeMesaApuestaYResumen) {
  Historial h;
  h.antes.insert(h.antes.begin(), {"Table Rome, 7", "Table Rome"});  // the later line replaces
  // A call gives what is added, a raise the new total. Ann's call adds 1 to her blind of 1; Bob,
  // with 2 in, raises to 10 and so adds 8; Ann's call of 8 brings her to 10 as well.
  h.juego = {"Ann: Call Allin €0.01", "Bob: Raise (NF) €0.10", "Ann: Call €0.08"};
  h.resumen = {"Total pot €0.20 Rake €0", "Bob: wins €0.10", "Bob: wins €0.10"};
  // The text and its blocks are temporaries that last until this statement ends, long enough for
  // the call. at(0) throws if there is no block.
  const auto leida = leer_mano_ipoker(partir_bloques(h.texto()).at(0));
  const Mano& mano = mano_de(leida);
  EXPECT_EQ(mano.mesa, "Rome");
  // The second table line has no number, and it also clears the 7 of the first instead of leaving
  // it beside the new name.
  EXPECT_EQ(mano.numero_mesa, std::nullopt);
  EXPECT_THAT(textos_acciones(mano),
              ElementsAre("0 sb 1 1 preflop", "1 bb 2 2 preflop", "0 call 1 2 preflop all-in",
                          "1 raise 8 10 preflop", "0 call 8 10 preflop"));
  // Two wins of the same player add up, 10 + 10, rather than the second replacing the first.
  EXPECT_THAT(mano.ganado, ElementsAre(0, 20));
}

TEST(EsDeTorneo, BuscaLaPalabraEntera) {
  EXPECT_TRUE(es_de_torneo("Hold'em NL Tournament 10/20"));
  EXPECT_TRUE(es_de_torneo("Tournament"));
  // A no-break space, which is outside ASCII, and a tab separate words just as a plain space does.
  EXPECT_TRUE(es_de_torneo("x\u00A0Tournament\tNL"));
  EXPECT_FALSE(es_de_torneo("Hold'em NL Tournaments"));
  // Punctuation stuck to the word makes it another word, as the plural does above.
  EXPECT_FALSE(es_de_torneo("Hold'em NL Tournament: 3"));
  EXPECT_FALSE(es_de_torneo(""));
}

}  // namespace
}  // namespace talvex
