/*
 * Feeds short summaries, written in the code itself, to the PokerTracker 4 and Winamax readers and
 * checks either the record or the error they give. The resumen_de helpers unwrap a success and
 * fail the test on an error; error_de turns an error into one line of text, so that tables can
 * hold the expected wording. Each format has a full example checked field by field, tests of its
 * particular rules, one of values right at their limits, and a table of refused texts. Expected
 * amounts are in hundredths and times in seconds since 1970.
 */
#include "core/lectores/resumenes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace talvex {
namespace {

// 2014/05/01 20:00:00 UTC
constexpr std::int64_t kInicio = 1398974400;

// As the batch words it: a summary's error names its tournament, never a hand.
std::string descripcion(const ErrorLectura& e) {
  // Each id is printed only when it is set, so a comparison also checks its absence: an error
  // above the tournament's number must read "linea 2: ..." with nothing before it, and an id_mano
  // set by a summary reader would show up as an extra "mano".
  return (e.id_mano ? "mano " + *e.id_mano + ", " : "") +
         (e.id_torneo ? "torneo " + *e.id_torneo + ", " : "") + "linea " + std::to_string(e.linea) + ": " +
         e.mensaje;
}

// Uses ADD_FAILURE, which records the failure and goes on, because the ASSERT macros return
// without a value and cannot stand in a function that gives one. After a failure the caller gets
// an empty record, so its own checks may fail as well; the message added here tells the cause.
ResumenTorneo resumen_de(const ResultadoResumen& r) {
  if (const auto* e = std::get_if<ErrorLectura>(&r)) ADD_FAILURE() << descripcion(*e);
  const auto* resumen = std::get_if<ResumenTorneo>(&r);
  return resumen ? *resumen : ResumenTorneo{};
}

// A PokerTracker 4 summary read whole, every finisher's line taken.
ResumenTorneo resumen_de(const std::variant<ResumenPt4, ErrorLectura>& r) {
  if (const auto* e = std::get_if<ErrorLectura>(&r)) ADD_FAILURE() << descripcion(*e);
  const auto* leido = std::get_if<ResumenPt4>(&r);
  if (leido == nullptr) return ResumenTorneo{};
  // Omitted finishers count as failures, since the reader still reports success with them and a
  // test would otherwise notice nothing but a shorter list. Tests that expect omissions must open
  // the result themselves.
  for (const auto& omitido : leido->omitidos) ADD_FAILURE() << descripcion(omitido);
  return leido->resumen;
}

// A template because the two readers return different variants that share the ErrorLectura
// alternative. A success gives "sin error", which matches no expected message and so fails the
// comparison with a readable text.
template <typename Leido>
std::string error_de(const Leido& r) {
  const auto* e = std::get_if<ErrorLectura>(&r);
  return e ? descripcion(*e) : "sin error";
}

// ---- PokerTracker 4 ----

constexpr std::string_view kPt4 =
    "\xEF\xBB\xBFPokerTracker 4 Tournament Summary\r\n"
    "Site: PokerStars\r\n"
    "Game: Holdem NL\r\n"
    "Tournament #: 2870136524\r\n"
    "Table Type: 9-max\r\n"
    "Tourney Type: Knockout\r\n"
    "Started: 2020/03/01 18:30:00\r\n"
    "Finished: 2020/03/01 19:45:10\r\n"
    "\r\n"
    "Buyin: $1,000.50\r\n"
    "Fee: $9.50\r\n"
    "Prize Pool: $18,000\r\n"
    "Initial Stack: 1,500\r\n"
    "Players: 18\r\n"
    "Currency: USD\r\n"
    "Place: 1, Player: Ann, Won: $10,000.00,\r\n"
    "Place: 2, Player: Bob, Won: Fred, Won: $5,000\r\n"
    "  Place: +3 , Player: Cy, Won: $0,,  \r\n";

// The sample mixes what a real export may hold: a byte order mark, "\r\n" ends, a blank line, a
// "Currency" key that is passed over, commas in thousands, and a finisher's line with blanks
// around it.
TEST(LeerResumenPt4, ResumenCompleto) {
  const auto r = leer_resumen_pt4(kPt4);
  const auto t = resumen_de(r);
  EXPECT_EQ(t.sala, "PokerStars");
  EXPECT_EQ(t.juego, "Holdem NL");
  EXPECT_EQ(t.id_torneo, "2870136524");
  EXPECT_EQ(t.tipo_mesa, "9-max");
  EXPECT_EQ(t.tipo_torneo, "Knockout");
  EXPECT_EQ(t.inicio_utc, 1583087400);
  // 19:45:10 is 1 h 15 min 10 s after the start, 4510 seconds: 1583087400 + 4510 = 1583091910.
  EXPECT_EQ(t.fin_utc, 1583091910);
  // "$1,000.50" loses its sign and its comma and is counted in hundredths: 100050.
  EXPECT_EQ(t.buyin, 100050);
  EXPECT_EQ(t.fee, 950);
  EXPECT_EQ(t.bote, 1800000);
  // The stack passes through the same reader as money, so 1,500 chips are held as 150000.
  EXPECT_EQ(t.fichas_iniciales, 150000);
  EXPECT_EQ(t.num_jugadores, 18u);
  ASSERT_EQ(t.jugadores.size(), 3u);
  EXPECT_EQ(t.jugadores[0].jugador, "Ann");
  EXPECT_EQ(t.jugadores[0].premio, 1000000);
  EXPECT_EQ(t.jugadores[0].puesto, 1u);
  // The name runs to the last ", Won: ".
  EXPECT_EQ(t.jugadores[1].jugador, "Bob, Won: Fred");
  // The comma of "$5,000" stands before a digit, so it belongs to the prize and does not end it.
  EXPECT_EQ(t.jugadores[1].premio, 500000);
  // This line shows three liberties at once: blanks before "Place: ", a place written "+3 ", and a
  // prize "$0" followed by two commas with nothing behind them.
  EXPECT_EQ(t.jugadores[2].puesto, 3u);
}

TEST(LeerResumenPt4, ValoresQueNoSonFechaDejanElCampoVacio) {
  // The first "Started" is good and the second is not, so the empty start shows that the last line
  // wins even when it does not read. The end has a year far too large for a date. Neither stops
  // the reading, unlike a bad amount, and the finisher after them is still taken.
  const auto r = leer_resumen_pt4(
      "PokerTracker 4 Tournament Summary\nTournament #: 7\nStarted: 2020/03/01 18:30:00\n"
      "Started: ayer\nFinished: 99999999999999999/01/01 00:00:00\nPlace: 1, Player: A, Won: 0\n");
  const auto t = resumen_de(r);
  EXPECT_EQ(t.inicio_utc, std::nullopt);
  EXPECT_EQ(t.fin_utc, std::nullopt);
  ASSERT_EQ(t.jugadores.size(), 1u);
  EXPECT_EQ(t.jugadores[0].puesto, 1u);
}

// A finisher's line may go on after the prize with fields that are not read; the prize ends at the first
// comma that does not separate thousands.
TEST(LeerResumenPt4, CamposTrasElPremioNoSeLeen) {
  // The prizes are cut in three ways. "$1,250.50, Rebuys: 2" is cut at the comma before a space,
  // "$0,Rebuys: 0" at the comma before a letter, and "$10,000, Bounty: $1,000.00," keeps the comma
  // of its thousands, while the one inside the bounty does not split that field. The blank piece
  // between two commas on the third line is accepted.
  const auto t = resumen_de(leer_resumen_pt4(
      "PokerTracker 4 Tournament Summary\nTournament #: 800007\nPlayers: 3\n"
      "Place: 1, Player: Ann, Won: $1,250.50, Rebuys: 2, Bounties: 1\n"
      "Place: 2, Player: Bob, Won: Fred, Won: $10,000, Bounty: $1,000.00,\n"
      "Place: 3, Player: Cy, Won: $0,Rebuys: 0, , Bounties: 0\n"));
  ASSERT_EQ(t.jugadores.size(), 3u);
  EXPECT_EQ(t.jugadores[0].jugador, "Ann");
  EXPECT_EQ(t.jugadores[0].premio, 125050);
  EXPECT_EQ(t.jugadores[1].jugador, "Bob, Won: Fred");
  EXPECT_EQ(t.jugadores[1].premio, 1000000);
  EXPECT_EQ(t.jugadores[2].jugador, "Cy");
  EXPECT_EQ(t.jugadores[2].premio, 0);
  EXPECT_EQ(t.jugadores[2].puesto, 3u);
}

// PokerTracker 4 writes place 0 for the players whose place it does not know, often every player but the
// one whose history it read: those lines give no finisher, and the rest of the summary reads.
TEST(LeerResumenPt4, PuestoCeroEsUnJugadorSinPuestoConocido) {
  // The three lines with place 0 write their empty prize as "$0.00", "$0" and "0", and each must
  // read as zero; otherwise the line would be reported as a prize without a place. As resumen_de
  // fails on any omission, the test also proves that these lines leave no error.
  const auto t = resumen_de(leer_resumen_pt4(
      "PokerTracker 4 Tournament Summary\nSite: PokerStars\nTournament #: 2870136599\nBuyin: $150\n"
      "Fee: $12\nPlayers: 1200\n"
      "Place: 0, Player: Ann, Won: $0.00,\n"
      "Place: 613, Player: Hero, Won: $0.00,\n"
      "Place: 0, Player: Bob, Won: $0,\n"
      "Place: 12, Player: Cy, Won: $1,500.00, Bounties: 0\n"
      "Place: 0, Player: Dan, Won: 0, Bounties: 2\n"));
  EXPECT_EQ(t.id_torneo, "2870136599");
  EXPECT_EQ(t.buyin, 15000);
  EXPECT_EQ(t.num_jugadores, 1200u);
  // Finishers keep the order of the file, not that of their places: 613 comes before 12.
  ASSERT_EQ(t.jugadores.size(), 2u);
  EXPECT_EQ(t.jugadores[0].jugador, "Hero");
  EXPECT_EQ(t.jugadores[0].puesto, 613u);
  EXPECT_EQ(t.jugadores[0].premio, 0);
  EXPECT_EQ(t.jugadores[1].jugador, "Cy");
  EXPECT_EQ(t.jugadores[1].puesto, 12u);
  EXPECT_EQ(t.jugadores[1].premio, 150000);
}

// One row of an error table, shared by both formats. `nombre` becomes part of the test's name, so
// it must be unique within its table and made of letters and digits; `error` is the full text that
// descripcion gives.
struct CasoErrorResumen {
  const char* nombre;
  std::string texto;
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CasoErrorResumen& caso, std::ostream* salida) { *salida << caso.nombre; }

TEST(LeerResumenPt4, ValoresEnSusLimites) {
  // Each value is the last one accepted: an end equal to the start, 2147483647 entrants, a place
  // equal to that count, a name of 100 characters, and amounts of exactly 10,000,000,000, one of
  // them with a leading "+". The neighbours just beyond, such as 2147483648 or 101 characters, are
  // among the refused cases below.
  const auto t = resumen_de(leer_resumen_pt4(
      "PokerTracker 4 Tournament Summary\nTournament #: 7\nStarted: 2020/03/01 18:30:00\n"
      "Finished: 2020/03/01 18:30:00\nPlayers: 2147483647\nBuyin: 10,000,000,000\n"
      "Place: 2147483647, Player: " + std::string(100, 'a') + ", Won: +10,000,000,000.00\n"));
  EXPECT_EQ(t.num_jugadores, 2147483647u);
  EXPECT_EQ(t.buyin, kMaximoImporteTorneo);
  ASSERT_EQ(t.jugadores.size(), 1u);
  EXPECT_EQ(t.jugadores[0].puesto, 2147483647u);
  EXPECT_EQ(t.jugadores[0].premio, kMaximoImporteTorneo);
}

// An empty fixture that gives the parameterized tests a suite of their own, apart from the plain
// tests of the same reader.
class ErroresResumenPt4 : public ::testing::TestWithParam<CasoErrorResumen> {};

// The single comparison covers message, line and tournament together, as error_de joins the three.
TEST_P(ErroresResumenPt4, MensajeLineaYNumero) {
  EXPECT_EQ(error_de(leer_resumen_pt4(GetParam().texto)), GetParam().error);
}

const std::string kTitulo = "PokerTracker 4 Tournament Summary\n";

INSTANTIATE_TEST_SUITE_P(
    LeerResumenPt4, ErroresResumenPt4,
    ::testing::Values(
        CasoErrorResumen{"TextoVacio", "", "linea 1: no es un resumen de torneo de PT4"},
        CasoErrorResumen{"LineaEnBlancoAntesDelTitulo", "\n" + kTitulo + "Tournament #: 1\n",
                         "linea 1: no es un resumen de torneo de PT4"},
        CasoErrorResumen{"TituloConMasTexto", "PokerTracker 4 Tournament Summary 2\n",
                         "linea 1: no es un resumen de torneo de PT4"},
        CasoErrorResumen{"ImporteAntesDelNumero", kTitulo + "Buyin: $1x\nTournament #: 5\n",
                         "linea 2: importe no valido"},
        CasoErrorResumen{"ImporteTrasElNumero", kTitulo + "Tournament #: 5\n\nFee: 1.2345\n",
                         "torneo 5, linea 4: importe no valido"},
        CasoErrorResumen{"ImporteMasAllaDe64Bits",
                         kTitulo + "Tournament #: 5\nPrize Pool: 99999999999999999999\n",
                         "torneo 5, linea 3: importe no valido"},
        CasoErrorResumen{"BuyinConMenosDeAnchoCompleto",
                         kTitulo + "Tournament #: 5\nBuyin: \uff0d100\u20ac\n",
                         "torneo 5, linea 3: importe no valido"},
        CasoErrorResumen{"JugadoresNoValidos", kTitulo + "Tournament #: 5\nPlayers: 4294967296\n",
                         "torneo 5, linea 3: jugadores no valido"},
        CasoErrorResumen{"JugadoresDe2a31", kTitulo + "Tournament #: 5\nPlayers: 2147483648\n",
                         "torneo 5, linea 3: jugadores no valido"},
        CasoErrorResumen{"CeroJugadores", kTitulo + "Tournament #: 5\nPlayers: 0\n",
                         "torneo 5, linea 3: jugadores no valido"},
        CasoErrorResumen{
            "FinAntesDelInicio",
            kTitulo + "Tournament #: 5\nFinished: 2020/03/01 18:00:00\nStarted: 2020/03/01 18:00:01\n",
            "torneo 5, linea 3: fecha no valida"},
        CasoErrorResumen{"BuyinNegativo", kTitulo + "Tournament #: 5\nBuyin: -$5\n",
                         "torneo 5, linea 3: importe no valido"},
        CasoErrorResumen{"FeeConMenosUnicode",
                         kTitulo + "Tournament #: 5\nFee: \xE2\x88\x92"
                                   "5\n",
                         "torneo 5, linea 3: importe no valido"},
        CasoErrorResumen{"BoteSobreElLimite", kTitulo + "Tournament #: 5\nPrize Pool: 10,000,000,000.01\n",
                         "torneo 5, linea 3: importe no valido"},
        CasoErrorResumen{"LineaSinClave", kTitulo + "Tournament #: 5\nSite:PokerStars\n",
                         "torneo 5, linea 3: linea no reconocida"},
        CasoErrorResumen{"SinNumeroDeTorneo", kTitulo + "Site: PokerStars\n",
                         "linea 1: falta el numero de torneo"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// One finisher's line never costs the summary: a line that cannot be taken leaves its player out, with an
// error of its line that names the tournament, read before or after it; the other finishers are kept.
TEST(LeerResumenPt4, UnaLineaDeJugadorQueNoSeTomaSeOmite) {
  // Both expected lists are flattened into text, so that one comparison checks their length, order
  // and contents, and a failure shows the whole list.
  struct Caso {
    const char* nombre;
    std::string cuerpo;      // after the title
    const char* finalistas;  // "name place prize;" of those kept
    const char* omitidos;    // the errors of the lines left out, "|" between them
  };
  const auto con = [](const std::string& linea) {
    return "Tournament #: 5\n" + linea + "\nPlace: 2, Player: Z, Won: $0\n";
  };
  const Caso casos[] = {
      {"PuestoCeroConPremio", con("Place: 0, Player: A, Won: $15.00,"), "Z 2 0;",
       "torneo 5, linea 3: premio sin puesto (jugador omitido)"},
      {"PuestoCeroConPremioIlegible", con("Place: 0, Player: A, Won: $1x"), "Z 2 0;",
       "torneo 5, linea 3: premio no valido (jugador omitido)"},
      {"PremioIlegible", con("Place: 1, Player: A, Won: 1 EUR"), "Z 2 0;",
       "torneo 5, linea 3: premio no valido (jugador omitido)"},
      {"PremioConRaya", con("Place: 1, Player: A, Won: \u20135\u20ac"), "Z 2 0;",
       "torneo 5, linea 3: premio no valido (jugador omitido)"},
      {"PremioEntreParentesis", con("Place: 1, Player: A, Won: (100)\u20ac"), "Z 2 0;",
       "torneo 5, linea 3: premio no valido (jugador omitido)"},
      {"TrasElPremioAlgoQueNoEsUnCampo", con("Place: 1, Player: A, Won: $5, 000"), "Z 2 0;",
       "torneo 5, linea 3: premio no valido (jugador omitido)"},
      {"PremioNegativo", con("Place: 1, Player: A, Won: $-100"), "Z 2 0;",
       "torneo 5, linea 3: premio no valido (jugador omitido)"},
      {"PremioSobreElLimite", con("Place: 1, Player: A, Won: 92233720368547758"), "Z 2 0;",
       "torneo 5, linea 3: premio no valido (jugador omitido)"},
      {"PuestoIlegible", con("Place: -1, Player: A, Won: 1"), "Z 2 0;",
       "torneo 5, linea 3: puesto no valido (jugador omitido)"},
      {"PuestoMasAllaDe32Bits", con("Place: 4294967296, Player: A, Won: 1"), "Z 2 0;",
       "torneo 5, linea 3: puesto no valido (jugador omitido)"},
      {"PuestoDe2a31", con("Place: 2147483648, Player: A, Won: 1"), "Z 2 0;",
       "torneo 5, linea 3: puesto no valido (jugador omitido)"},
      {"PuestoSinPremio", con("Place: 1, Player: A"), "Z 2 0;",
       "torneo 5, linea 3: puesto no valido (jugador omitido)"},
      {"NombreDe101Caracteres", con("Place: 1, Player: " + std::string(101, 'a') + ", Won: 1"), "Z 2 0;",
       "torneo 5, linea 3: jugador no valido (jugador omitido)"},
      {"PuestoTrasElUltimo",
       "Tournament #: 5\nPlace: 1, Player: A, Won: 1\nPlace: 3, Player: B, Won: 0\nPlayers: 2\n"
       "Place: 0, Player: C, Won: 2\n",
       "A 1 100;",
       "torneo 5, linea 4: puesto no valido (jugador omitido)|"
       "torneo 5, linea 6: premio sin puesto (jugador omitido)"},
      {"NumeroTrasLaLinea", "Place: 0, Player: A, Won: $1\nTournament #: 5\nPlace: 2, Player: Z, Won: $0\n",
       "Z 2 0;", "torneo 5, linea 2: premio sin puesto (jugador omitido)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto r = leer_resumen_pt4(kTitulo + c.cuerpo);
    const auto* leido = std::get_if<ResumenPt4>(&r);
    // A null pointer would be dereferenced just below, so the test ends here, with the reader's
    // own error in the output.
    ASSERT_NE(leido, nullptr) << error_de(r);
    EXPECT_EQ(leido->resumen.id_torneo, "5");
    std::string finalistas;
    // A prize shows in hundredths here too: "Won: 1" appears as "A 1 100;".
    for (const auto& j : leido->resumen.jugadores)
      finalistas += j.jugador + " " + std::to_string(j.puesto) + " " + std::to_string(j.premio) + ";";
    EXPECT_EQ(finalistas, c.finalistas);
    std::string omitidos;
    // The separator goes before each error but the first, so a single omission compares equal to
    // its plain text.
    for (const auto& e : leido->omitidos) omitidos += (omitidos.empty() ? "" : "|") + descripcion(e);
    EXPECT_EQ(omitidos, c.omitidos);
  }
}

// ---- Winamax ----

constexpr std::string_view kWinamax =
    "\xEF\xBB\xBFWinamax Poker - Tournament summary : Freeroll 250\xE2\x82\xAC(123456789)\r\n"
    "Player : Hero Name\r\n"
    "Buy-In : 0.45\xE2\x82\xAC + 0.05\xE2\x82\xAC\r\n"
    "Registered players : 100\r\n"
    "Mode : tt\r\n"
    "Prizepool : 250\xE2\x82\xAC\r\n"
    "Tournament started 2014/05/01 20:00:00 UTC \r\n"
    "You played 1h 5min 30s \r\n"
    "You finished in 12th place\r\n"
    "You won 5\xE2\x82\xAC\r\n"
    "You won 0.50\xE2\x82\xAC\r\n"
    "\r\n";

// The text has a byte order mark, trailing blanks, a "Mode : " line that is passed over, and two
// prize lines. Sala and juego are constants of the reader, not words of the summary.
TEST(LeerResumenWinamax, ResumenCompleto) {
  const auto r = leer_resumen_winamax(kWinamax);
  const auto t = resumen_de(r);
  EXPECT_EQ(t.sala, "Winamax");
  EXPECT_EQ(t.juego, "Holdem");
  EXPECT_EQ(t.id_torneo, "123456789");
  // The table type is everything after the title's prefix, number included, while the id is just
  // the digits in parentheses.
  EXPECT_EQ(t.tipo_mesa, "Freeroll 250\xE2\x82\xAC(123456789)");
  // No sentence of this format gives a tournament type or, further down, a starting stack, so both
  // keep their default values.
  EXPECT_EQ(t.tipo_torneo, "");
  EXPECT_EQ(t.inicio_utc, kInicio);
  // 1h 5min 30s is 3600 + 300 + 30 = 3930 seconds after the start.
  EXPECT_EQ(t.fin_utc, kInicio + 3930);
  EXPECT_EQ(t.buyin, 45);
  EXPECT_EQ(t.fee, 5);
  EXPECT_EQ(t.bote, 25000);
  EXPECT_EQ(t.num_jugadores, 100u);
  EXPECT_EQ(t.fichas_iniciales, 0);
  ASSERT_EQ(t.jugadores.size(), 1u);
  EXPECT_EQ(t.jugadores[0].jugador, "Hero Name");
  // The two "You won " lines add up: 500 + 50.
  EXPECT_EQ(t.jugadores[0].premio, 550);
  EXPECT_EQ(t.jugadores[0].puesto, 12u);
}

std::string winamax(std::string_view cuerpo) {
  return "Winamax Poker - Tournament summary : Sit (42)\nPlayer : Hero\nTournament started 2014/05/01 "
         "20:00:00 UTC\n" +
         std::string(cuerpo) + "\nYou finished in 1st place\n";
}

TEST(LeerResumenWinamax, AcumulacionesYFechas) {
  {
    // The first line adds 1 + 2 to the buy-in and 0.50 to the fee, the second 1 and 1, which gives
    // 400 and 150 in hundredths.
    const auto t = resumen_de(leer_resumen_winamax(winamax("Buy-In : 1 + 2 + 0.50\nBuy-In : 1 + 1")));
    EXPECT_EQ(t.buyin, 400);
    EXPECT_EQ(t.fee, 150);
    // Without a "You won " line the prize is 0, and that is no error.
    EXPECT_EQ(t.jugadores[0].premio, 0);
  }
  {
    // An earlier start wins; the end is taken from the last duration, counted from the start known then.
    const auto t = resumen_de(leer_resumen_winamax(
        winamax("Tournament started 2014/05/01 19:00:00 UTC\nYou played 10s\nTournament started 2014/05/01 "
                "21:00:00 UTC\nYou played 2min")));
    // Of the starts at 20:00, 19:00 and 21:00 the one at 19:00 stays, 3600 seconds before kInicio.
    EXPECT_EQ(t.inicio_utc, kInicio - 3600);
    // The 2 minutes replace the 10 seconds of the earlier line and are not added to them:
    // 19:02:00.
    EXPECT_EQ(t.fin_utc, kInicio - 3600 + 120);
  }
  {
    // A duration before any start is dropped: the end is the start.
    const auto t = resumen_de(
        leer_resumen_winamax("Winamax Poker - Tournament summary : Sit (42)\nYou played 1h\nPlayer : Hero\n"
                             "Tournament started 2014/05/01 20:00:00 UTC\nYou finished in 3rd place\n"
                             "Winamax Poker - Tournament summary : otra vez (42)\nShort\nYou won\n"));
    EXPECT_EQ(t.inicio_utc, kInicio);
    // The hour played would give kInicio + 3600 if it were kept for later. The text ends with a
    // second title of the same number, a line "Short" and a bare "You won", which lacks the final
    // space of the prefix; the reader accepts the title and passes over the other two.
    EXPECT_EQ(t.fin_utc, kInicio);
    EXPECT_EQ(t.jugadores[0].puesto, 3u);
  }
  {
    // Without a duration the end is the start.
    const auto t = resumen_de(leer_resumen_winamax(winamax("")));
    EXPECT_EQ(t.fin_utc, kInicio);
  }
}

// A seat paid with a ticket: no money was paid in, and the rest of the summary reads as usual.
TEST(LeerResumenWinamax, EntradaConTicket) {
  // The phrase stands where the amounts would be, so this checks that it reads as a pair of zeros
  // and not as an invalid buy-in, and that the lines after it still fill the record.
  const auto t = resumen_de(leer_resumen_winamax(
      "Winamax Poker - Tournament summary : Expresso(800007)\r\nPlayer : Hero\r\n"
      "Buy-In : Ticket uniquement\r\nRegistered players : 3\r\nPrizepool : 10\u20ac\r\n"
      "Tournament started 2014/05/01 20:00:00 UTC\r\nYou played 12min 4s\r\nYou finished in 1st place\r\n"
      "You won 10\u20ac\r\n"));
  EXPECT_EQ(t.id_torneo, "800007");
  EXPECT_EQ(t.buyin, 0);
  EXPECT_EQ(t.fee, 0);
  EXPECT_EQ(t.bote, 1000);
  EXPECT_EQ(t.num_jugadores, 3u);
  // 12min 4s is 720 + 4 = 724 seconds.
  EXPECT_EQ(t.fin_utc, kInicio + 724);
  ASSERT_EQ(t.jugadores.size(), 1u);
  EXPECT_EQ(t.jugadores[0].premio, 1000);
}

TEST(LeerResumenWinamax, ValoresEnSusLimites) {
  // The totals reach the bound exactly, each in two steps. The prizes are 9999999999.99 + 0.01;
  // the buy-ins are 5000000000.01, from the first two of three pieces, and 4999999999.99. One
  // hundredth more would be refused, as the table below shows with 10000000000 and 0.01.
  const auto t = resumen_de(leer_resumen_winamax(
      winamax("Registered players : 2147483647\nYou won 9999999999.99\nYou won 0.01\n"
              "Buy-In : 5000000000 + 0.01 + 0\nBuy-In : 4999999999.99 + 0")));
  EXPECT_EQ(t.num_jugadores, 2147483647u);
  EXPECT_EQ(t.buyin, kMaximoImporteTorneo);
  EXPECT_EQ(t.jugadores[0].premio, kMaximoImporteTorneo);
}

// A second fixture class is needed although the cases have the same type, because the suite's name
// ties the tests to the table they run with.
class ErroresResumenWinamax : public ::testing::TestWithParam<CasoErrorResumen> {};

// The texts compared end with the offending line in quotes, except where the summary as a whole is
// at fault.
TEST_P(ErroresResumenWinamax, MensajeYLinea) {
  EXPECT_EQ(error_de(leer_resumen_winamax(GetParam().texto)), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    LeerResumenWinamax, ErroresResumenWinamax,
    ::testing::Values(
        CasoErrorResumen{"TextoVacio", "", "linea 1: no es un resumen de torneo de Winamax"},
        CasoErrorResumen{"LineaEnBlancoAntesDelTitulo", "\n" + winamax(""),
                         "linea 1: no es un resumen de torneo de Winamax: \xC2\xAB\xC2\xBB"},
        CasoErrorResumen{"OtraLineaAntesDelTitulo", "Player : Hero\n" + winamax(""),
                         "linea 1: no es un resumen de torneo de Winamax: \xC2\xABPlayer : Hero\xC2\xBB"},
        CasoErrorResumen{
            "TituloSinNumero", "Winamax Poker - Tournament summary : Sit (4a2)\n",
            "linea 1: falta el numero de torneo: \xC2\xABWinamax Poker - Tournament summary : Sit "
            "(4a2)\xC2\xBB"},
        CasoErrorResumen{
            "OtroTorneo", winamax("Winamax Poker - Tournament summary : Sit (43)"),
            "torneo 42, linea 4: otro torneo en el mismo resumen: \xC2\xABWinamax Poker - Tournament "
            "summary : Sit (43)\xC2\xBB"},
        CasoErrorResumen{"BuyInDeUnaPieza", winamax("Buy-In : 5\xE2\x82\xAC"),
                         "torneo 42, linea 4: buy-in no valido: \xC2\xAB"
                         "Buy-In : 5\xE2\x82\xAC\xC2\xBB"},
        CasoErrorResumen{"BuyInDeCuatroPiezas", winamax("Buy-In : 1+1+1+1"),
                         "torneo 42, linea 4: buy-in no valido: \xC2\xAB"
                         "Buy-In : 1+1+1+1\xC2\xBB"},
        CasoErrorResumen{"BuyInIlegible", winamax("Buy-In : 1 + Ticket"),
                         "torneo 42, linea 4: buy-in no valido: \xC2\xAB"
                         "Buy-In : 1 + Ticket\xC2\xBB"},
        CasoErrorResumen{"BuyInQueDesborda", winamax("Buy-In : 92233720368547758.07 + 0.01 + 0"),
                         "torneo 42, linea 4: buy-in no valido: \xC2\xAB"
                         "Buy-In : 92233720368547758.07 + 0.01 + 0\xC2\xBB"},
        CasoErrorResumen{"BuyInsQueSumadosPasanElLimite",
                         winamax("Buy-In : 10000000000 + 0\nBuy-In : 0.01 + 0"),
                         "torneo 42, linea 5: buy-in no valido: \xC2\xAB"
                         "Buy-In : 0.01 + 0\xC2\xBB"},
        CasoErrorResumen{
            "JugadoresNoValidos", winamax("Registered players : 1e3"),
            "torneo 42, linea 4: jugadores no validos: \xC2\xABRegistered players : 1e3\xC2\xBB"},
        CasoErrorResumen{"BoteNoValido", winamax("Prizepool : 1.2345"),
                         "torneo 42, linea 4: bote no valido: \xC2\xABPrizepool : 1.2345\xC2\xBB"},
        CasoErrorResumen{
            "FechaSinUtc", winamax("Tournament started 2014/05/01 20:00:00 CET"),
            "torneo 42, linea 4: fecha no valida: \xC2\xABTournament started 2014/05/01 20:00:00 "
            "CET\xC2\xBB"},
        CasoErrorResumen{
            "FechaFueraDe64Bits", winamax("Tournament started 999999999999999999/01/01 00:00:00 UTC"),
            "torneo 42, linea 4: fecha no valida: \xC2\xABTournament started 999999999999999999/01/01 "
            "00:00:00 "
            "UTC\xC2\xBB"},
        CasoErrorResumen{"UnidadM", winamax("You played 5m"),
                         "torneo 42, linea 4: duracion no valida: \xC2\xABYou played 5m\xC2\xBB"},
        CasoErrorResumen{"UnidadSec", winamax("You played 5sec"),
                         "torneo 42, linea 4: duracion no valida: \xC2\xABYou played 5sec\xC2\xBB"},
        CasoErrorResumen{"PiezaSinNumero", winamax("You played h"),
                         "torneo 42, linea 4: duracion no valida: \xC2\xABYou played h\xC2\xBB"},
        CasoErrorResumen{
            "HorasQueDesbordan", winamax("You played 2562047788015216h"),
            "torneo 42, linea 4: duracion no valida: \xC2\xABYou played 2562047788015216h\xC2\xBB"},
        CasoErrorResumen{
            "NumeroMasAllaDe64Bits", winamax("You played 9223372036854775808s"),
            "torneo 42, linea 4: duracion no valida: \xC2\xABYou played 9223372036854775808s\xC2\xBB"},
        CasoErrorResumen{"SumaQueDesborda", winamax("You played 9223372036854775807s 1s"),
                         "torneo 42, linea 4: duracion no valida: "
                         "\xC2\xABYou played 9223372036854775807s 1s\xC2\xBB"},
        CasoErrorResumen{
            "FinQueDesborda", winamax("You played 9223372036854775000s"),
            "torneo 42, linea 4: duracion no valida: \xC2\xABYou played 9223372036854775000s\xC2\xBB"},
        CasoErrorResumen{
            "PremioNoValido", winamax("You won 5\xE2\x82\xAC + Ticket"),
            "torneo 42, linea 4: premio no valido: \xC2\xABYou won 5\xE2\x82\xAC + Ticket\xC2\xBB"},
        CasoErrorResumen{"PremiosQueSumadosPasanElLimite", winamax("You won 10000000000\nYou won 0.01"),
                         "torneo 42, linea 5: premio no valido: \xC2\xABYou won 0.01\xC2\xBB"},
        CasoErrorResumen{"JugadoresDe2a31", winamax("Registered players : 2147483648"),
                         "torneo 42, linea 4: jugadores no validos: "
                         "\xC2\xABRegistered players : 2147483648\xC2\xBB"},
        CasoErrorResumen{"CeroJugadores", winamax("Registered players : 0"),
                         "torneo 42, linea 4: jugadores no validos: \xC2\xABRegistered players : 0\xC2\xBB"},
        CasoErrorResumen{
            "PuestoDe2a31",
            "Winamax Poker - Tournament summary : Sit (42)\nPlayer : Hero\nTournament started "
            "2014/05/01 20:00:00 UTC\nYou finished in 2147483648th place\n",
            "torneo 42, linea 4: puesto no valido: \xC2\xABYou finished in 2147483648th place\xC2\xBB"},
        CasoErrorResumen{"PuestoTrasElUltimo",
                         "Winamax Poker - Tournament summary : Sit (42)\nPlayer : Hero\nTournament started "
                         "2014/05/01 20:00:00 UTC\nYou finished in 7th place\nRegistered players : 6\n",
                         "torneo 42, linea 4: puesto no valido: \xC2\xABYou finished in 7th place\xC2\xBB"},
        CasoErrorResumen{"BuyInNegativo", winamax("Buy-In : -5\xE2\x82\xAC + 0.50\xE2\x82\xAC"),
                         "torneo 42, linea 4: buy-in no valido: \xC2\xAB"
                         "Buy-In : -5\xE2\x82\xAC + 0.50\xE2\x82\xAC\xC2\xBB"},
        CasoErrorResumen{
            "BuyInConRaya", winamax("Buy-In : \u20135\u20ac + 0.50\u20ac"),
            "torneo 42, linea 4: buy-in no valido: \u00abBuy-In : \u20135\u20ac + 0.50\u20ac\u00bb"},
        CasoErrorResumen{
            "TicketConImporte", winamax("Buy-In : Ticket uniquement + 1\u20ac"),
            "torneo 42, linea 4: buy-in no valido: \u00abBuy-In : Ticket uniquement + 1\u20ac\u00bb"},
        CasoErrorResumen{"BoteEntreParentesis", winamax("Prizepool : (100)\u20ac"),
                         "torneo 42, linea 4: bote no valido: \u00abPrizepool : (100)\u20ac\u00bb"},
        CasoErrorResumen{"PremioConMenosDeAnchoCompleto", winamax("You won \uff0d100\u20ac"),
                         "torneo 42, linea 4: premio no valido: \u00abYou won \uff0d100\u20ac\u00bb"},
        CasoErrorResumen{"BoteNegativo", winamax("Prizepool : -250\xE2\x82\xAC"),
                         "torneo 42, linea 4: bote no valido: \xC2\xABPrizepool : -250\xE2\x82\xAC\xC2\xBB"},
        CasoErrorResumen{"PremioNegativo", winamax("You won $-100"),
                         "torneo 42, linea 4: premio no valido: \xC2\xABYou won $-100\xC2\xBB"},
        CasoErrorResumen{"PremioSobreElLimite", winamax("You won 92233720368547758\xE2\x82\xAC"),
                         "torneo 42, linea 4: premio no valido: "
                         "\xC2\xABYou won 92233720368547758\xE2\x82\xAC\xC2\xBB"},
        CasoErrorResumen{
            "NombreDe101Caracteres",
            "Winamax Poker - Tournament summary : Sit (42)\nPlayer : " + std::string(101, 'a') + "\n",
            "torneo 42, linea 2: jugador no valido: \xC2\xABPlayer : " + std::string(101, 'a') + "\xC2\xBB"},
        CasoErrorResumen{"PuestoCero", winamax("You finished in 0th place"),
                         "torneo 42, linea 4: puesto no valido: \xC2\xABYou finished in 0th place\xC2\xBB"},
        CasoErrorResumen{"PuestoSinDigitos", winamax("You finished in last place"),
                         "torneo 42, linea 4: puesto no valido: \xC2\xABYou finished in last place\xC2\xBB"},
        CasoErrorResumen{"SinPuesto", "Winamax Poker - Tournament summary : Sit (42)\nPlayer : Hero\n",
                         "torneo 42, linea 1: torneo sin acabar (falta el puesto)"},
        CasoErrorResumen{
            "SinJugador",
            "Winamax Poker - Tournament summary : Sit (42)\nTournament started 2014/05/01 20:00:00 UTC\n"
            "You finished in 2nd place\n",
            "torneo 42, linea 1: resumen de Winamax incompleto (falta el jugador o la fecha)"},
        CasoErrorResumen{
            "SinFecha",
            "Winamax Poker - Tournament summary : Sit (42)\nPlayer : Hero\nYou finished in 2nd place\n",
            "torneo 42, linea 1: resumen de Winamax incompleto (falta el jugador o la fecha)"}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace talvex
