/*
 * Checks the reader of PokerStars hand histories by feeding it text and comparing what comes out
 * with text. Most tests follow one path: a literal or a testdata file goes through
 * leer_mano_pokerstars, describir flattens the returned variants into lines, and a single string
 * comparison then covers the fields, the error line and the message. Several tests take one real
 * hand from testdata, add or alter a line in it and work out the expected line number from the
 * altered text, so the snippets they search for must stay in that file. The conversion of local
 * times to UTC is also tested directly, and the later tests turn to damaged bytes, line endings
 * and inferred table sizes. Paths are relative, so the working directory must contain testdata.
 */
#include "core/lectores/pokerstars.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/calendario.h"
#include "pruebas/textos_mano.h"

namespace talvex {
namespace {

using prueba::leer_archivo;

// Goes through gmtime_r, not a local-time call, so the text is the same whatever time zone the
// machine is set to. A four-digit year gives 19 characters plus the terminator, well within the 32
// of the buffer.
std::string fecha_utc(std::int64_t segundos) {
  const std::time_t t = segundos;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char texto[32];
  std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &tm);
  return texto;
}

// An absent value prints as "-", which keeps it apart from a present zero: a buy-in of 0 prints
// "0". The choice is made with if constexpr because std::to_string has no overload for strings;
// the branch that does not fit the type is dropped at compile time instead of failing to build.
template <class T>
std::string opcional(const std::optional<T>& valor) {
  if (!valor) return "-";
  if constexpr (std::is_same_v<T, std::string>) {
    return *valor;
  } else {
    return std::to_string(*valor);
  }
}

// One result as text lines, the form in which the expected results of the fixtures are written.
std::string describir(const std::variant<Mano, ErrorLectura>& resultado) {
  std::ostringstream s;
  // get_if gives null when the variant holds the other alternative, so an error ends here as one
  // line and std::get below can no longer throw.
  if (const auto* e = std::get_if<ErrorLectura>(&resultado)) {
    s << "error mano=" << opcional(e->id_mano) << " linea=" << e->linea << ": " << e->mensaje << "\n";
    return s.str();
  }
  const Mano& m = std::get<Mano>(resultado);
  // The button and the hero are optional positions in m.jugadores, not seat numbers. With players
  // in seats 2 and 5, an index of 1 means the one in seat 5.
  auto nombre = [&](std::optional<std::size_t> i) { return i ? m.jugadores[*i].nombre : std::string("-"); };
  // int{} makes the stream print digits: a byte-sized integer would come out as a character. The
  // braces also refuse, at compile time, a type that could lose its value in an int.
  s << "mano " << m.id_mano << " " << fecha_utc(m.inicio_utc) << " mesa='" << m.mesa << "'/"
    << opcional(m.numero_mesa) << " max=" << int{m.max_jugadores} << " torneo=" << opcional(m.id_torneo)
    << " buyin=" << opcional(m.buyin) << "\n";
  s << "  sb=" << m.sb << " bb=" << m.bb << " ante=" << m.ante << " bote=" << m.bote << " rake=" << m.rake
    << " boton=" << nombre(m.boton) << " heroe=" << nombre(m.heroe) << "\n";
  // aportado, devuelto, ganado, cartas and mostro run parallel to jugadores: index i is the same
  // player in each, so they must be at least as long as the list of players.
  for (std::size_t i = 0; i < m.jugadores.size(); ++i) {
    const JugadorMano& j = m.jugadores[i];
    s << "  asiento " << int{j.asiento} << " " << j.nombre << " stack=" << j.stack
      << " aportado=" << m.aportado[i] << " devuelto=" << m.devuelto[i] << " ganado=" << m.ganado[i]
      << " cartas=" << texto_carta(m.cartas[i][0]) << texto_carta(m.cartas[i][1])
      << (m.mostro[i] ? " mostro" : "") << "\n";
  }
  s << "  board";
  // The board has as many cards as were dealt; a hand that ended before the flop leaves the bare
  // word on its line.
  for (const Carta& c : m.board) s << " " << texto_carta(c);
  s << "\n";
  // Actions are printed in stored order, so a change in their order fails a test even when the
  // amounts agree. a.jugador is again an index into jugadores.
  for (const Accion& a : m.acciones) {
    s << "  " << palabra_calle(a.calle) << " " << m.jugadores[a.jugador].nombre << " " << palabra_tipo(a.tipo)
      << " " << a.importe << " " << a.total_calle << (a.all_in ? " all-in" : "") << "\n";
  }
  return s.str();
}

// Joins the results in the order the reader returns them. Each description ends in a newline, so
// no separator is needed, and a comparison with the whole text also checks how many results there
// were.
std::string describir_todo(std::string_view texto) {
  std::string salida;
  for (const auto& resultado : leer_mano_pokerstars(texto)) salida += describir(resultado);
  return salida;
}

// Every fixture X.txt has its expected results in X.esperado.
TEST(LeerManoPokerStars, ResultadosEsperadosDeLosHistoriales) {
  // Counted so that a testdata folder without a matching file fails at the end, where otherwise
  // the loop would compare nothing and the test would pass.
  int fixtures = 0;
  for (const auto& entrada : std::filesystem::directory_iterator("testdata")) {
    const std::filesystem::path ruta = entrada.path();
    // Skips the .esperado files themselves, which share the prefix, and text files whose names
    // belong to something else.
    if (ruta.extension() != ".txt" || !ruta.filename().string().starts_with("pokerstars_")) continue;
    ++fixtures;
    // replace_extension changes the path in place, so it works on a copy and ruta still names the
    // fixture in the failure message.
    std::filesystem::path esperado = ruta;
    esperado.replace_extension(".esperado");
    EXPECT_EQ(describir_todo(leer_archivo(ruta)), leer_archivo(esperado)) << ruta;
  }
  EXPECT_GT(fixtures, 0) << "run from the source folder";
}

// The zone label picks a region's rule and the date decides the offset: CET in July still takes
// off two hours (12:00 gives 10:00) and CEST in January one. The hour skipped in spring takes the
// winter offset, so 02:30 becomes 01:30 while 03:00 becomes 01:00. The hour repeated in autumn is
// read as its first, summer pass: 02:59:59 gives 00:59:59, then 03:00 gives 02:00. ET follows the
// same pattern with five hours added in winter and four in summer.
TEST(HoraUtcPokerStars, CambiosDeHoraEuropeosYAmericanos) {
  struct Caso {
    std::string local;
    std::string zona;
    std::string utc;
  };
  const Caso casos[] = {
      {"2024/03/31 01:59:59", "CET", "2024-03-31 00:59:59"},
      {"2024/03/31 02:30:00", "CET", "2024-03-31 01:30:00"},
      {"2024/03/31 03:00:00", "CET", "2024-03-31 01:00:00"},
      {"2024/07/01 12:00:00", "CET", "2024-07-01 10:00:00"},  // the label is not trusted
      {"2024/10/27 02:59:59", "CEST", "2024-10-27 00:59:59"},
      {"2024/10/27 03:00:00", "CEST", "2024-10-27 02:00:00"},
      {"2024/01/15 20:00:00", "CEST", "2024-01-15 19:00:00"},
      {"2023/03/26 03:00:00", "CET", "2023-03-26 01:00:00"},
      {"2024/03/10 01:59:59", "ET", "2024-03-10 06:59:59"},
      {"2024/03/10 03:00:00", "ET", "2024-03-10 07:00:00"},
      {"2024/11/03 01:59:59", "ET", "2024-11-03 05:59:59"},
      {"2024/11/03 02:00:00", "ET", "2024-11-03 07:00:00"},
      {"2023/11/05 01:59:59", "ET", "2023-11-05 05:59:59"},
      {"2024/12/31 22:00:00", "ET", "2025-01-01 03:00:00"},
      {"2024/01/15 20:00:00", "UTC", "2024-01-15 20:00:00"},
      {"2024/01/15 20:00:00", "GMT", "2024-01-15 20:00:00"},
  };
  for (const auto& caso : casos) {
    // leer_fecha takes the clock time without a zone; the offset is applied in the second call.
    // Both return optionals, and the ASSERT lines stop the test before an empty one is
    // dereferenced.
    auto local = leer_fecha(caso.local);
    ASSERT_TRUE(local) << caso.local;
    auto utc = hora_utc_pokerstars(*local, caso.zona);
    ASSERT_TRUE(utc) << caso.local << " " << caso.zona;
    EXPECT_EQ(fecha_utc(*utc), caso.utc) << caso.local << " " << caso.zona;
  }
  // Second 0 is an ordinary time, so the zone alone causes the refusal. Labels are matched
  // exactly: lower case, an empty label and a trailing space are each refused.
  for (std::string_view zona : {"EET", "PT", "WET", "et", "", "CET "}) {
    EXPECT_EQ(hora_utc_pokerstars(0, zona), std::nullopt) << zona;
  }
  // At the ends of the 64-bit range the offset itself cannot be applied.
  EXPECT_EQ(hora_utc_pokerstars(INT64_MAX - 3600, "ET"), std::nullopt);
  // The ET line above needs four or five hours added with only one hour of room below the maximum.
  // CET moves the other way, towards the minimum.
  EXPECT_EQ(hora_utc_pokerstars(INT64_MIN + 3600, "CET"), std::nullopt);
  // UTC needs no shift, so even the largest value passes through unchanged.
  EXPECT_EQ(hora_utc_pokerstars(INT64_MAX, "UTC"), INT64_MAX);
}

// The header alone: a header that is read ends in the hand's own failure at line 1.
TEST(LeerManoPokerStars, Cabeceras) {
  // error is the text between the word "error " and the final newline, as describir writes it. An
  // accepted header therefore appears as "menos de dos jugadores", since no seat follows it.
  struct Caso {
    std::string cabecera;
    std::string error;
  };
  // "mano=-" marks headers refused before a hand number was obtained; from then on the error
  // carries the number. The date with year 292277026596 fits in 64-bit seconds as written, but the
  // last instant they can hold is 15:30:07 UTC that day, and 12:00 ET is 17:00 UTC. Amounts have
  // at most two decimals, which is why $0.025 fails. A tournament number must be followed by a
  // comma.
  const Caso casos[] = {
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: menos de dos jugadores"},
      {"PokerStars Game #1: Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:00:00 UTC",
       "mano=1 linea=1: menos de dos jugadores"},
      {"PokerStars Zoom Game #1: Hold'em No Limit (1/2) - 2024/01/15 20:00:00 UTC",
       "mano=1 linea=1: menos de dos jugadores"},
      {"Winamax Poker - CashGame - HandId: #1", "mano=- linea=1: no es una mano de PokerStars"},
      {"PokerStars Home Game #1: Hold'em No Limit", "mano=- linea=1: no es una mano de PokerStars"},
      {"PokerStars Hand 1: Hold'em No Limit", "mano=- linea=1: no es una mano de PokerStars"},
      {"PokerStars Hand #1 Hold'em No Limit", "mano=- linea=1: cabecera incompleta"},
      {"PokerStars Hand #: Hold'em No Limit", "mano=- linea=1: numero de mano no valido"},
      {"PokerStars Hand #12a: Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:00:00 ET",
       "mano=- linea=1: numero de mano no valido"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02)", "mano=1 linea=1: falta la fecha"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:00:00 EET",
       "mano=1 linea=1: fecha no valida"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) - 2024/01/15", "mano=1 linea=1: fecha no valida"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) - 2024/02/30 20:00:00 ET",
       "mano=1 linea=1: fecha no valida"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) - 999999999999/01/01 00:00:00 ET",
       "mano=1 linea=1: fecha no valida"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) - 292277026596/12/04 12:00:00 ET",
       "mano=1 linea=1: fecha no valida"},
      {"PokerStars Hand #1: Hold'em Pot Limit ($0.01/$0.02) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: solo se lee Hold'em No Limit"},
      {"PokerStars Hand #1: Tournament #7 Hold'em No Limit (10/20) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: torneo no valido"},
      {"PokerStars Hand #1: Zoom Tournament #7 Hold'em No Limit (10/20) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: torneo no valido"},
      {"PokerStars Hand #1: Hold'em No Limit - 2024/01/15 20:00:00 ET", "mano=1 linea=1: faltan las ciegas"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) USD - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: faltan las ciegas"},
      {"PokerStars Hand #1: Hold'em No Limit ( - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: faltan las ciegas"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.02) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: ciegas no validas"},
      {"PokerStars Hand #1: Hold'em No Limit (x/$0.02) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: ciega pequena no valida"},
      {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.025) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: ciega grande no valida"},
      // Until 2008 the date and the time were apart, the zone in parentheses.
      {"PokerStars Game #1: Hold'em No Limit (10/20) - 2008/01/11 - 23:09:26 (ET)",
       "mano=1 linea=1: menos de dos jugadores"},
      {"PokerStars Game #1: Hold'em No Limit (10/20) - 2008/01/11 - 23:09:26 (EET)",
       "mano=1 linea=1: fecha no valida"},
      {"PokerStars Game #1: Hold'em No Limit (10/20) - 2008/02/30 - 23:09:26 (ET)",
       "mano=1 linea=1: fecha no valida"},
      {"PokerStars Game #1: Hold'em No Limit (10/20) - 2008/01/11 - 24:09:26 (ET)",
       "mano=1 linea=1: fecha no valida"},
      {"PokerStars Game #1: Hold'em Pot Limit (10/20) - 2008/01/11 - 23:09:26 (ET)",
       "mano=1 linea=1: solo se lee Hold'em No Limit"},
      // Home Games: the club's name is no part of the game.
      {"PokerStars Home Game Hand #1: {Club} Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: menos de dos jugadores"},
      {"PokerStars Home Game Hand #1: {Club} Hold'em Pot Limit ($0.01/$0.02) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: solo se lee Hold'em No Limit"},
      {"PokerStars Home Game Hand #1: {Hold'em No Limit} Omaha Pot Limit ($0.01/$0.02) - 2024/01/15 20:00:00 "
       "ET",
       "mano=1 linea=1: solo se lee Hold'em No Limit"},
      // Mixed games: only their No Limit Hold'em hands are read.
      {"PokerStars Hand #1: Mixed NLH/PLO (Omaha Pot Limit, $0.10/$0.25 USD) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: solo se lee Hold'em No Limit"},
      {"PokerStars Hand #1: Mixed NLH/PLO (Hold'em No Limit) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: ciegas no validas"},
      {"PokerStars Hand #1: Hold'em No Limit (Rs. 10/Rs. x INR) - 2024/01/15 20:00:00 ET",
       "mano=1 linea=1: ciega grande no valida"},
  };
  for (const auto& caso : casos) {
    // The comparison is with the full output, so it also requires exactly one result, even for a
    // text that is not from PokerStars at all.
    EXPECT_EQ(describir_todo(caso.cabecera), "error " + caso.error + "\n") << caso.cabecera;
  }
}

// Lines of a played hand that the grammar refuses, each in its own small hand.
TEST(LeerManoPokerStars, LineasRechazadas) {
  // Two accepted lines that open each case. The line arithmetic below depends on there being
  // exactly two.
  const std::string cabecera =
      "PokerStars Hand #9: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:00:00 ET\n"
      "Table 'Beta' 6-max Seat #1 is the button\n";
  struct Caso {
    std::string lineas;  // from line 3 on; the failing one is the last
    std::string mensaje;
  };
  // Several cases differ from a valid line by one detail: seat 256 is one above what a byte can
  // hold, "ann" does not match the player Ann, and a blind posted after the hole cards is refused
  // for its place before its amount is looked at. Separators have an order too: the summary cannot
  // come before the hole cards, nor a flop after the summary. A turn whose first bracket does not
  // match the cards already on the board is refused.
  const Caso casos[] = {
      {"Table 'Beta 6-max Seat #1 is the button", "mesa no valida"},
      {"Table 'Beta' 6-max Seat 1", "mesa no valida: \u00ab6-max Seat 1\u00bb"},
      {"Seat 1 Ann ($2 in chips)", "asiento no valido"},
      {"Seat x: Ann ($2 in chips)", "numero de asiento no valido"},
      {"Seat 256: Ann ($2 in chips)", "numero de asiento no valido"},
      {"Seat +: Ann ($2 in chips)", "numero de asiento no valido"},
      {"Seat 1: Ann ($2 in chips", "asiento sin fichas"},
      {"Seat 1: Ann$2 in chips)", "asiento sin fichas"},
      {"Seat 1: Ann (2 EUR in chips)", "fichas del asiento no validas"},
      {"Seat 1: Ann ($2 in chips)\nSeat 1: Bob ($2 in chips)", "asiento repetido o sin nombre: 1"},
      {"Seat 1:  ($2 in chips)", "asiento repetido o sin nombre: 1"},
      {"Seat 1: Ann ($2 in chips)\nAnn: posts small blind x", "importe no valido: \u00abx\u00bb"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\nAnn: posts the ante $0.01",
       "ciega fuera de sitio: \u00abposts the ante $0.01\u00bb"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\nAnn: posts small blind x",
       "ciega fuera de sitio: \u00abposts small blind x\u00bb"},
      {"*** HOLE CARDS", "separador no valido"},
      {"***  ***", "separador fuera de sitio: "},
      {"*** SUMMARY ***", "separador fuera de sitio: SUMMARY"},
      {"*** HOLE CARDS ***\n*** SUMMARY ***\n*** FLOP *** [Ah Kd 2c]", "separador fuera de sitio: FLOP"},
      {"*** HOLE CARDS ***\n*** FLOP ***", "calle sin cartas"},
      {"*** HOLE CARDS ***\n*** TURN *** [Ah Kd 2c] [3c]", "el TURN no repite el board"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\nAnn: shows [Ah Kd 2c]",
       "mas de dos cartas para un jugador"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\nAnn: shows", "accion desconocida: \u00abshows\u00bb"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\nAnn: shows (a pair)", "faltan las cartas"},
      {"Seat 1: Ann ($2 in chips)\nAnn cashed out the hand for $1",
       "linea no reconocida: \u00abAnn cashed out the hand for $1\u00bb"},
      {"Seat 1: Ann ($2 in chips)\nAnn collected $1 from the pot", "bote desconocido: \u00abthe pot\u00bb"},
      {"Seat 1: Ann ($2 in chips)\nUncalled bet ($x) returned to Ann", "devolucion no valida"},
      {"Seat 1: Ann ($2 in chips)\nUncalled bet $1 returned to Ann",
       "linea no reconocida: \u00abUncalled bet $1 returned to Ann\u00bb"},
      {"Seat 1: Ann ($2 in chips)\nUncalled bet ($1) returned to ann",
       "devolucion no valida: \u00abUncalled bet ($1) returned to ann\u00bb"},
      {"Seat 1: Ann ($2 in chips)\nDealt to Bob [Ah Kd]", "cartas para un jugador sin asiento"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\n*** SUMMARY ***\nTotal pot $1", "bote sin rake"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\n*** SUMMARY ***\nBoard [Ah]",
       "el board del resumen no es el de las calles"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\n*** SUMMARY ***\nSeat 2: Bob folded",
       "asiento del resumen sin jugador"},
      {"Seat 1: Ann ($2 in chips)\n*** HOLE CARDS ***\n*** SUMMARY ***\nHand was run twice",
       "linea no reconocida: \u00abHand was run twice\u00bb"},
  };
  for (const auto& caso : casos) {
    const std::string texto = cabecera + caso.lineas + "\n";
    const auto linea = 3 + std::count(caso.lineas.begin(), caso.lineas.end(), '\n');
    EXPECT_EQ(describir_todo(texto),
              "error mano=9 linea=" + std::to_string(linea) + ": " + caso.mensaje + "\n")
        << caso.lineas;
  }
}

// Lines that describe the table rather than the hand are passed over.
TEST(LeerManoPokerStars, AvisosQueNoCambianLaMano) {
  const std::string base =
      "PokerStars Hand #9: Tournament #5, Freeroll Hold'em No Limit - Level I (10/20) - 2024/01/15 20:00:00 "
      "ET\n"
      "Table '5 1' 9-max Seat #1 is the button\n"
      "Seat 1: Ann (1500 in chips)\n"
      "Seat 2: Bob (1500 in chips)\n"
      "Ann: posts small blind 10\n"
      "Bob: posts big blind 20\n"
      "*** HOLE CARDS ***\n"
      "Ann: folds\n"
      "Uncalled bet (10) returned to Bob\n"
      "Bob collected 20 from pot\n";
  const std::string fin =
      "*** SUMMARY ***\n"
      "Total pot 20 | Rake 0\n"
      "Seat 1: Ann (button) (small blind) folded before Flop\n"
      "Seat 2: Bob (big blind) collected (20)\n";
  for (std::string aviso :
       {"Ann has returned", "Ann is connected", "Ann has timed out", "Ann is sitting out",
        "Ann is disconnected", "Ann has timed out while disconnected",
        "Ann finished the tournament in 2nd place", "Bob wins the tournament and receives $1",
        "Bob wins a 'Sunday Million' ticket", "Bob: doesn't show hand", "Bob: mucks hand"}) {
    auto resultado = leer_mano_pokerstars(base + aviso + "\n" + fin);
    ASSERT_EQ(resultado.size(), 1u);
    // std::get would throw on an error result; this assertion stops first and prints the
    // description of the error.
    ASSERT_TRUE(std::holds_alternative<Mano>(resultado[0])) << aviso << ": " << describir(resultado[0]);
    const Mano& m = std::get<Mano>(resultado[0]);
    // A freeroll has a buy-in that is present and zero. An empty optional would not compare equal
    // to 0.
    EXPECT_EQ(m.buyin, 0);
    // Neither declining to show nor mucking counts as showing cards, so both flags stay at zero.
    EXPECT_EQ(m.mostro, (std::vector<std::uint8_t>{0, 0}));
  }
  auto resultado = leer_mano_pokerstars(base + "Ann wins a 'Sunday Million' seat\n" + fin);
  EXPECT_EQ(describir(resultado[0]),
            "error mano=9 linea=11: linea no reconocida: \u00abAnn wins a 'Sunday Million' seat\u00bb\n");
}

// A real hand with `linea` added after the line that starts with `tras_de`.
std::string con_linea(const std::string& mano, std::string_view tras_de, std::string_view linea) {
  // Finds the first occurrence anywhere in the text, so tras_de must be distinctive enough not to
  // turn up earlier in the hand.
  const std::size_t inicio = mano.find(tras_de);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // a string.
  EXPECT_NE(inicio, std::string::npos) << tras_de;
  // One past the newline, so the new line starts cleanly on its own. The line found must end in a
  // newline: without one, npos + 1 wraps to 0 and the text would be added at the very front.
  const std::size_t fin = mano.find('\n', inicio) + 1;
  return mano.substr(0, fin) + std::string(linea) + "\n" + mano.substr(fin);
}

// Where the table's news fall in real files: among the posts, in the betting, at the showdown, in the
// summary.
struct Seccion {
  // The key by which the table of rejected lines picks its section.
  std::string_view nombre;
  std::string_view tras_de;
};
// Each anchor must appear in the real hand, and its first appearance must lie in the section named
// beside it, since con_linea inserts right after that line. Changing the testdata file may mean
// changing these too.
constexpr Seccion kSecciones[] = {
    {"previa", "DonKingKong: posts big blind"},
    {"preflop", "*** HOLE CARDS ***"},
    {"flop", "numbush: calls $8.94"},
    {"showdown", "numbush collected"},
    {"resumen", "Total pot"},
    {"final", "Seat 6: Gaben13 folded"},
};

// Lines that move no chips, in the shapes PokerStars writes them, by players in the hand and by others at
// the table (sitting out or waiting, so not in the seat list), read in every section of a real hand: the
// hand reads as it does without them.
TEST(LeerManoPokerStars, AvisosDeLaMesaEnCadaSeccion) {
  const std::string base = leer_archivo("testdata/pokerstars_corpus_allin.txt");
  // The expected value comes from reading the untouched hand, so this test checks only that a
  // notice makes no difference; whether the hand itself is read correctly is for the comparison
  // with the .esperado files.
  const auto sin_aviso = leer_mano_pokerstars(base);
  ASSERT_EQ(sin_aviso.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<Mano>(sin_aviso[0])) << describir(sin_aviso[0]);
  const std::string esperado = describir(sin_aviso[0]);
  // The names include ones with a colon, a space or bytes outside ASCII, so a name cannot simply
  // be cut at the first colon. Quotes inside a chat message are accepted, as is an empty message.
  // One literal is split after \xA0 because a hex escape swallows each hex digit that follows, and
  // the next letter is an "e".
  const std::string_view avisos[] = {
      "flozzi joins the table at seat #1",
      "numbush joins the table at seat #4",
      "Gaben13 leaves the table",
      "Kuca :P leaves the table",
      "Captain2323: sits out",
      "D\xE2\x80\xA0"
      "est7oye\xE2\x80\xA0"
      "R: sits out",
      "Carster: is sitting out",
      "Kuca :P: is sitting out",
      "Gaben13 is sitting out",
      "Pokerrabe482 is sitting out",
      "Gaben13 has returned",
      "Captain2323 is connected",
      "Pokerrabe482 is disconnected",
      "DonKingKong has timed out",
      "morajk has timed out while disconnected",
      "DonKingKong has timed out while being disconnected",
      "YurNas will be allowed to play after the button",
      "numbush said, \"nh\"",
      "matze1987 said, \"he said \"call\", so \"I\" called\"",
      "thewirds said, \"\"",
      "numbush wins the $5 bounty for eliminating matze1987",
      "numbush wins $0.31 for eliminating matze1987 and their own bounty increases by $0.30 to $4",
      "numbush re-buys and receives 1,500 chips for $1.00",
      "numbush re-buys and receives 1500 chips for 2 FPPs",
      "numbush re-buys and receives 1500 chips for 100 StarsCoin",
      "Carster was removed from the table for failing to post",
      // The amounts of these lines are never used: one too large to read is passed over too.
      "numbush wins the $99999999999999999999 bounty for eliminating matze1987",
      "numbush wins $99999999999999999999 for eliminating matze1987 and their own bounty increases by "
      "$99999999999999999999 to $99999999999999999999",
      "numbush re-buys and receives 99999999999999999999 chips for $1",
      "numbush re-buys and receives 1500 chips for 99999999999999999999 FPPs",
  };
  // Each notice is tried in each section. The description of a hand that is read contains no line
  // numbers, so one extra line leaves no trace in it and plain equality is enough.
  for (const Seccion& seccion : kSecciones) {
    for (std::string_view aviso : avisos) {
      SCOPED_TRACE(std::string(seccion.nombre) + ": " + std::string(aviso));
      const auto leida = leer_mano_pokerstars(con_linea(base, seccion.tras_de, aviso));
      ASSERT_EQ(leida.size(), 1u);
      EXPECT_EQ(describir(leida[0]), esperado);
    }
  }
}

// Lines that could change chips, results or the board, or that do not have the shape of the table's news,
// still reject the hand.
TEST(LeerManoPokerStars, LineasQueSiguenRechazandoLaMano) {
  const std::string base = leer_archivo("testdata/pokerstars_corpus_allin.txt");
  // seccion must be one of the names in kSecciones; the loop below asserts it.
  struct Caso {
    std::string_view seccion;
    std::string_view linea;
    std::string mensaje;
  };
  // The quoted part shows how the line was understood. When a seated player's name and a colon
  // open the line, just the action after them is quoted; for a name without a seat the line is
  // quoted whole. The combined blind of $0.15 is refused for its place, the one of $0.10 for its
  // amount. Bounty lines need both the winner and the eliminated player seated, and a chat message
  // needs a closing quote distinct from the opening one.
  const Caso casos[] = {
      {"showdown", "Hand was run twice", "linea no reconocida: \u00abHand was run twice\u00bb"},
      {"showdown", "numbush cashed out the hand for $23.57",
       "linea no reconocida: \u00abnumbush cashed out the hand for $23.57\u00bb"},
      {"preflop", "Gaben13: posts small & big blinds $0.15",
       "ciega fuera de sitio: \u00abposts small & big blinds $0.15\u00bb"},
      {"previa", "Gaben13: posts small & big blinds $0.10", "importe no valido: \u00ab$0.10\u00bb"},
      {"previa", "Gaben13: posts small & big blinds",
       "accion antes de repartir: \u00abposts small & big blinds\u00bb"},
      // What precedes a notice's words is a seated player and an action: the line is his, and wrong.
      {"flop", "numbush: calls $8.94 is connected", "importe no valido: \u00ab$8.94 is connected\u00bb"},
      {"showdown", "numbush collected $1 from pot has returned",
       "bote desconocido: \u00abpot has returned\u00bb"},
      {"flop", "numbush: bets $1 and has reached the cap",
       "importe no valido: \u00ab$1 and has reached the cap\u00bb"},
      {"flop", "numbush: bets $1 and has reached the $x cap",
       "importe no valido: \u00ab$1 and has reached the $x cap\u00bb"},
      {"preflop", "Gaben13: posts big blind $0.10",
       "ciega fuera de sitio: \u00abposts big blind $0.10\u00bb"},
      {"previa", "Carster: posts big blind $0.10",
       "linea no reconocida: \u00abCarster: posts big blind $0.10\u00bb"},
      {"preflop", "Carster: folds", "linea no reconocida: \u00abCarster: folds\u00bb"},
      {"showdown", "Carster collected $1 from pot",
       "linea no reconocida: \u00abCarster collected $1 from pot\u00bb"},
      {"flop", "numbush said, \"nh", "linea no reconocida: \u00abnumbush said, \"nh\u00bb"},
      {"flop", "numbush said, \"", "linea no reconocida: \u00abnumbush said, \"\u00bb"},
      {"flop", " said, \"nh\"", "linea no reconocida: \u00ab said, \"nh\"\u00bb"},
      {"previa", ": sits out", "linea no reconocida: \u00ab: sits out\u00bb"},
      {"previa", "Captain2323: sits out now", "accion antes de repartir: \u00absits out now\u00bb"},
      {"preflop", "flozzi joins the table at seat #x",
       "linea no reconocida: \u00abflozzi joins the table at seat #x\u00bb"},
      {"preflop", "flozzi joins the table", "linea no reconocida: \u00abflozzi joins the table\u00bb"},
      {"showdown", "numbush wins the $5 bounty for eliminating Carster",
       "linea no reconocida: \u00abnumbush wins the $5 bounty for eliminating Carster\u00bb"},
      {"showdown", "Carster wins the $5 bounty for eliminating matze1987",
       "linea no reconocida: \u00abCarster wins the $5 bounty for eliminating matze1987\u00bb"},
      {"showdown", "numbush wins the five dollars bounty for eliminating matze1987",
       "linea no reconocida: \u00abnumbush wins the five dollars bounty for eliminating matze1987\u00bb"},
      {"showdown", "numbush wins $0.31 for eliminating Carster and their own bounty increases by $0.30 to $4",
       "linea no reconocida: \u00abnumbush wins $0.31 for eliminating Carster and their own bounty increases "
       "by $0.30 to $4\u00bb"},
      {"showdown", "numbush wins $0.31 for eliminating matze1987",
       "linea no reconocida: \u00abnumbush wins $0.31 for eliminating matze1987\u00bb"},
      {"showdown", "numbush wins $0.31 for eliminating matze1987 and their own bounty increases by $0.30",
       "linea no reconocida: \u00abnumbush wins $0.31 for eliminating matze1987 and their own bounty "
       "increases by $0.30\u00bb"},
      {"showdown",
       "numbush wins a lot for eliminating matze1987 and their own bounty increases by $0.30 to $4",
       "linea no reconocida: \u00abnumbush wins a lot for eliminating matze1987 and their own bounty "
       "increases by $0.30 to $4\u00bb"},
      {"resumen", "numbush re-buys and receives many chips for $1",
       "linea no reconocida: \u00abnumbush re-buys and receives many chips for $1\u00bb"},
      {"resumen", "numbush re-buys and receives 1500 chips for 2 FPP",
       "linea no reconocida: \u00abnumbush re-buys and receives 1500 chips for 2 FPP\u00bb"},
      {"resumen", "numbush re-buys and receives 1500 chips for 2.3456 FPPs",
       "linea no reconocida: \u00abnumbush re-buys and receives 1500 chips for 2.3456 FPPs\u00bb"},
      {"resumen", "Carster re-buys and receives 1500 chips for $1",
       "linea no reconocida: \u00abCarster re-buys and receives 1500 chips for $1\u00bb"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.seccion) + ": " + std::string(caso.linea));
    // Searches by the nombre field through a projection. The assertion after it catches a misspelt
    // section before the end iterator is dereferenced.
    const auto seccion = std::ranges::find(kSecciones, caso.seccion, &Seccion::nombre);
    ASSERT_NE(seccion, std::end(kSecciones));
    const std::string texto = con_linea(base, seccion->tras_de, caso.linea);
    // The expected line number is taken from the altered text: the newlines before the inserted
    // line, plus one. The newline in the search makes the match reach the end of the line. The
    // inserted text must not already stand earlier in the hand, or the wrong line would be
    // counted.
    const auto antes = texto.substr(0, texto.find(std::string(caso.linea) + "\n"));
    const auto linea = 1 + std::count(antes.begin(), antes.end(), '\n');
    EXPECT_EQ(describir_todo(texto),
              "error mano=109688230087 linea=" + std::to_string(linea) + ": " + caso.mensaje + "\n");
  }
}

// A sign inside an amount is never dropped to read the amount as positive: the hand fails at that line,
// and the next hand of the file still reads.
TEST(LeerManoPokerStars, ImporteConSignoEsErrorDeSuMano) {
  const std::string base = leer_archivo("testdata/pokerstars_corpus_allin.txt");
  // This copy goes in the middle of a longer text, after a failed hand, where a byte order mark
  // would stand in front of the header.
  const std::string siguiente = base.substr(base.find("PokerStars Game #"));  // without the byte order mark
  // escrito is replaced by con_signo at its first occurrence, so it needs enough context to hit
  // the intended line. Neither may contain a newline, or the computed line number would be off.
  struct Caso {
    std::string_view escrito;
    std::string_view con_signo;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"numbush collected $23.57", "numbush collected -$23.57", "importe no valido: \u00ab-$23.57\u00bb"},
      {"($12.26 in chips)", "(-$12.26 in chips)", "fichas del asiento no validas"},
      {"numbush: bets $2", "numbush: bets $-2", "importe no valido: \u00ab$-2\u00bb"},
      {"numbush: calls $8.94", "numbush: calls \u2013$8.94", "importe no valido: \u00ab\u2013$8.94\u00bb"},
      {"posts small blind $0.05", "posts small blind \uff0d$0.05",
       "importe no valido: \u00ab\uff0d$0.05\u00bb"},
      {"Rake $1.11", "Rake ($1.11)", "importe no valido: \u00ab($1.11)\u00bb"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.con_signo);
    std::string texto = base;
    const auto pos = texto.find(caso.escrito);
    ASSERT_NE(pos, std::string::npos);
    texto.replace(pos, caso.escrito.size(), caso.con_signo);
    // Counting after the replacement is fine because the text before pos has not changed. The cast
    // is there because iterator offsets are signed while pos is not.
    const auto linea = 1 + std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(pos), '\n');
    // The second hand must give the same description as when it is read alone, which shows that
    // the failure does not spill over into the next block.
    EXPECT_EQ(describir_todo(texto + "\n\n" + siguiente),
              "error mano=109688230087 linea=" + std::to_string(linea) + ": " + caso.mensaje + "\n" +
                  describir_todo(siguiente));
  }
}

// When the first time is in a zone the reader does not know, the same moment in ET between brackets is
// read, with the United States' summer time.
TEST(LeerManoPokerStars, HoraEntreCorchetesEnEt) {
  const std::string base = leer_archivo("testdata/pokerstars_corpus_allin.txt");
  // Must stand in the testdata file exactly like this. If it does not, find gives npos and replace
  // throws std::out_of_range, ending the test.
  const std::string fecha_base = "2014/01/06 10:23:24 ET";
  struct Caso {
    std::string fecha;
    std::string utc;  // or the error
  };
  // With 20:00:00 CET and 10:00:00 ET in brackets the result is 19:00, not the 15:00 the brackets
  // would give. The one-day limit compares the first time, taken as if it were UTC, with the
  // bracketed time in UTC. 15:00:00 ET on the 16th is 20:00:00 UTC, exactly 24 hours after
  // 20:00:00 on the 15th, and is accepted; one second more is refused. The first time must
  // therefore be readable even when its zone is unknown.
  const Caso casos[] = {
      {"2024/03/10 09:59:59 MSK [2024/03/10 01:59:59 ET]", "2024-03-10 06:59:59"},
      {"2024/03/10 11:00:00 MSK [2024/03/10 03:00:00 ET]", "2024-03-10 07:00:00"},
      {"2024/11/03 09:59:59 MSK [2024/11/03 01:59:59 ET]", "2024-11-03 05:59:59"},
      {"2024/11/03 10:00:00 MSK [2024/11/03 02:00:00 ET]", "2024-11-03 07:00:00"},
      {"2011/05/06 20:51:38 PT [2011/05/06 23:51:38 ET]", "2011-05-07 03:51:38"},
      {"2011/05/10 4:27:21 PT [2011/05/10 7:27:21 ET]", "2011-05-10 11:27:21"},
      {"2014/11/08 0:40:18 WET [2014/11/07 19:40:18 ET]", "2014-11-08 00:40:18"},
      {"2024/01/15 20:00:00 [2024/01/15 14:00:00 ET]", "2024-01-15 19:00:00"},
      // A zone the reader knows keeps its own rule; the bracketed time is not looked at.
      {"2024/01/15 20:00:00 CET [2024/01/15 14:00:00 ET]", "2024-01-15 19:00:00"},
      {"2024/01/15 20:00:00 CET [2024/01/15 10:00:00 ET]", "2024-01-15 19:00:00"},
      {"2024/01/15 20:00:00 EET", "error mano=109688230087 linea=1: fecha no valida"},
      {"2024/01/15 20:00:00 EET [2024/01/15 19:00:00 CET]",
       "error mano=109688230087 linea=1: fecha no valida"},
      {"2024/01/15 20:00:00 EET [2024/01/15 13:00:00 ET", "error mano=109688230087 linea=1: fecha no valida"},
      {"2024/01/15 20:00:00 EET [2024/01/15 13:00:00]", "error mano=109688230087 linea=1: fecha no valida"},
      {"2024/01/15 20:00:00 EET [2024/02/30 13:00:00 ET]",
       "error mano=109688230087 linea=1: fecha no valida"},
      {"2024/01/15 20:00:00 EET [2024/01/15 13:00:00 ET] x",
       "error mano=109688230087 linea=1: fecha no valida"},
      {"2024/01/15 25:00:00 CET [2024/01/15 14:00:00 ET]",
       "error mano=109688230087 linea=1: fecha no valida"},
      // The bracketed time is the same moment as the first: it is used only within a day of it.
      {"2024/01/15 20:00:00 MSK [2024/01/16 15:00:00 ET]", "2024-01-16 20:00:00"},
      {"2024/01/15 20:00:00 MSK [2024/01/16 15:00:01 ET]",
       "error mano=109688230087 linea=1: fecha no valida"},
      {"2024/01/16 20:00:00 MSK [2024/01/15 15:00:00 ET]", "2024-01-15 20:00:00"},
      {"2024/01/16 20:00:01 MSK [2024/01/15 15:00:00 ET]",
       "error mano=109688230087 linea=1: fecha no valida"},
      {"2023/05/01 12:00:00 XYZ [2099/12/31 23:59:59 ET]",
       "error mano=109688230087 linea=1: fecha no valida"},
      {"yesterday MSK [2024/01/15 13:00:00 ET]", "error mano=109688230087 linea=1: fecha no valida"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.fecha);
    std::string texto = base;
    texto.replace(texto.find(fecha_base), fecha_base.size(), caso.fecha);
    const auto leida = leer_mano_pokerstars(texto);
    ASSERT_EQ(leida.size(), 1u);
    // The outcome decides which form is compared. If a hand is read where an error is expected, or
    // the reverse, a date is compared with an error text and the check fails.
    if (const auto* m = std::get_if<Mano>(&leida[0])) {
      EXPECT_EQ(fecha_utc(m->inicio_utc), caso.utc);
    } else {
      EXPECT_EQ(describir(leida[0]), caso.utc + "\n");
    }
  }
}

// The messages that a PokerStars hand can be rejected with; those that quote or fill in the input are
// matched by their fixed start.
bool mensaje_conocido(const std::string& mensaje) {
  // Static, so the lists are built once although the test below calls this function for every
  // error it meets. A new message in the reader must be added here or to the prefixes, or damaged
  // input that triggers it will fail that test.
  static const std::vector<std::string> kExactos = {"asiento repetido o sin nombre: ",
                                                    "mas de dos cartas para un jugador",
                                                    "importe no valido",
                                                    "el preflop no lleva board",
                                                    "board incoherente en el Flop",
                                                    "board incoherente en el Turn",
                                                    "board incoherente en el River",
                                                    "menos de dos jugadores",
                                                    "falta el tamano de la mesa",
                                                    "faltan las ciegas",
                                                    "falta el bote",
                                                    "tamano de mesa no valido",
                                                    "boton no valido",
                                                    "cartas del board no validas",
                                                    "calle sin cartas",
                                                    "cartas propias no validas",
                                                    "cartas para un jugador sin asiento",
                                                    "no son dos cartas",
                                                    "las cartas del jugador no coinciden",
                                                    "cobro sin bote",
                                                    "faltan las cartas",
                                                    "cartas sin cerrar",
                                                    "bote sin rake",
                                                    "desglose del bote no valido",
                                                    "el board del resumen no es el de las calles",
                                                    "asiento del resumen no valido",
                                                    "asiento del resumen sin jugador",
                                                    "el nick del resumen no es el del asiento",
                                                    "no es una mano de PokerStars",
                                                    "cabecera incompleta",
                                                    "numero de mano no valido",
                                                    "falta la fecha",
                                                    "fecha no valida",
                                                    "solo se lee Hold'em No Limit",
                                                    "torneo no valido",
                                                    "ciegas no validas",
                                                    "ciega pequena no valida",
                                                    "ciega grande no valida",
                                                    "separador no valido",
                                                    "mesa no valida",
                                                    "asiento no valido",
                                                    "numero de asiento no valido",
                                                    "asiento sin fichas",
                                                    "fichas del asiento no validas",
                                                    "devolucion no valida",
                                                    "lo devuelto no es lo no igualado"};
  // Most prefixes run up to the opening quote or the point where a value is filled in, so the
  // wording is fixed and only the inserted part is free.
  static const std::vector<std::string> kPrefijos = {
      "asiento repetido o sin nombre: ",  "mesa no valida: \u00ab",
      "importe no valido: \u00ab",        "cartas no validas: \u00ab",
      "raise no valido: \u00ab",          "raise incoherente: sube ",
      "raise que no sube: hasta ",        "el ",
      "bote desconocido: \u00ab",         "rake no valido: \u00ab",
      "el desglose del bote suma ",       "separador desconocido: ",
      "separador fuera de sitio: ",       "ciega fuera de sitio: \u00ab",
      "accion antes de repartir: \u00ab", "accion desconocida: \u00ab",
      "linea no reconocida: \u00ab",      "devolucion no valida: \u00ab"};
  if (std::find(kExactos.begin(), kExactos.end(), mensaje) != kExactos.end()) return true;
  return std::any_of(kPrefijos.begin(), kPrefijos.end(), [&](const std::string& p) {
    // Returning false passes on to the next prefix instead of ending the search. A message
    // starting "el desglose del bote suma " matches "el " first, fails the check of its ending,
    // and is then accepted by its own entry.
    if (!mensaje.starts_with(p)) return false;
    // "el {} no repite el board" is the only message that starts with "el " and is not listed whole.
    return p != "el " || mensaje.ends_with(" no repite el board");
  });
}

// Whatever the bytes, every block gives a hand or a located error of the grammar, and reading goes on.
TEST(LeerManoPokerStars, EntradasMalformadasNoRompenLaLectura) {
  const std::string buena = leer_archivo("testdata/pokerstars_escritas.txt");
  // The random changes below take a position modulo the size of this text, so an empty file would
  // mean a division by zero.
  ASSERT_FALSE(buena.empty());
  // The text is split with the same header test, so that result i can be held against the lines of
  // block i. An ASSERT inside the lambda leaves only the lambda; the test goes on with the next
  // input.
  auto comprobar = [](const std::string& texto) {
    const auto bloques = partir_bloques(texto, es_cabecera_pokerstars);
    const auto resultados = leer_mano_pokerstars(texto);
    ASSERT_EQ(resultados.size(), bloques.size());
    for (std::size_t i = 0; i < resultados.size(); ++i) {
      if (const auto* e = std::get_if<ErrorLectura>(&resultados[i])) {
        EXPECT_TRUE(mensaje_conocido(e->mensaje)) << e->mensaje;
        // Line numbers count from the start of the whole text, not of the block. An error must
        // fall between the first and last line of its own block, both included.
        EXPECT_GE(e->linea, bloques[i].front().numero);
        EXPECT_LE(e->linea, bloques[i].back().numero);
      }
    }
  };

  // Cut short anywhere.
  for (std::size_t largo = 0; largo <= buena.size(); largo += 13) comprobar(buena.substr(0, largo));
  // Bytes changed at random (fixed seed: the same inputs every run).
  std::mt19937 azar(12345);
  for (int vuelta = 0; vuelta < 300; ++vuelta) {
    std::string texto = buena;
    // Up to eight bytes per round, since a position may be drawn twice. Assignment evaluates its
    // right side first, so the new byte is drawn before the position, and mt19937 yields the same
    // sequence everywhere: a failing round can be repeated.
    for (int k = 0; k < 8; ++k) texto[azar() % texto.size()] = static_cast<char>(azar() % 256);
    comprobar(texto);
  }
  // Binary noise, a huge line, NUL bytes, CR line ends, a BOM, lone separators.
  std::string ruido(20000, '\0');
  // Continues the generator used above, so adding or removing a draw earlier changes this noise
  // too.
  for (char& c : ruido) c = static_cast<char>(azar() % 256);
  comprobar(ruido);
  // A line of over a million characters after a valid start, with nothing to end the game's
  // description.
  comprobar("PokerStars Hand #1: " + std::string(1 << 20, 'x'));
  comprobar("PokerStars Hand #1: Hold'em No Limit (" + std::string(1 << 16, '(') +
            " - 2024/01/15 20:00:00 ET");
  // The length is given because the constructor from a plain literal would stop at the first NUL.
  // The 20 bytes are "PokerStars", a NUL, "Hand #1:" and a second NUL.
  comprobar(std::string("PokerStars\0Hand #1:\0", 20));
  std::string cr = buena;
  // Replaces each line feed, leaving lone carriage returns; the pair CR LF has its own test below.
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  comprobar(cr);
  comprobar("\xEF\xBB\xBF" + buena);
  // A byte order mark with nothing after it.
  comprobar("\xEF\xBB\xBF");
  // Openings without their contents: separators with no name, a seat with no number, a table and a
  // returned bet that are never closed.
  comprobar("*** \n***\n*** ***\nSeat : \nTable '\nUncalled bet (\n");
}

// Puts a carriage return before each line feed and a byte order mark in front, then expects the
// same description as for the plain text. Since errors are described with their line, the
// numbering must not change either.
TEST(LeerManoPokerStars, ElBomYLosFinalesCrLfNoCambianNada) {
  const std::string buena = leer_archivo("testdata/pokerstars_escritas.txt");
  std::string crlf;
  for (char c : buena) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  EXPECT_EQ(describir_todo("\xEF\xBB\xBF" + crlf), describir_todo(buena));
}

// Ann posts the small blind and folds to Bob's big blind; the players after them fold.
std::string mano_en_mesa(int numero, const std::string& linea_mesa, const std::vector<int>& asientos) {
  // Names follow the position in asientos, not the seat: 0 is Ann, 1 is Bob, and the rest are P2,
  // P3 and so on. The posts name Ann and Bob, so asientos needs at least two entries.
  const auto nombre = [](std::size_t i) {
    return i == 0 ? std::string("Ann") : i == 1 ? "Bob" : "P" + std::to_string(i);
  };
  std::string texto = "PokerStars Game #" + std::to_string(numero) +
                      ": Hold'em No Limit (10/20) - 2008/01/11 - 23:09:26 (ET)\n" + linea_mesa + "\n";
  for (std::size_t i = 0; i < asientos.size(); ++i)
    texto += "Seat " + std::to_string(asientos[i]) + ": " + nombre(i) + " (2000 in chips)\n";
  texto += "Ann: posts small blind 10\nBob: posts big blind 20\n*** HOLE CARDS ***\n";
  // The players from the third on act before the blinds, so their folds come ahead of Ann's.
  for (std::size_t i = 2; i < asientos.size(); ++i) texto += nombre(i) + ": folds\n";
  // There is no line for the uncalled bet. Of Bob's 20 only 10 is matched by Ann, so the pot is 10
  // + 10 = 20. The blank line at the end separates this hand from the next when several are
  // joined.
  return texto + "Ann: folds\nBob collected 20 from pot\n*** SUMMARY ***\nTotal pot 20 | Rake 0\n\n";
}

// Table lines without a size (until 2009): the name's size, else the largest seat any hand of the table
// took, rounded up to the sizes tables have; one size for each table of the file. A stated size wins.
TEST(LeerManoPokerStars, TamanoDeMesaSinDecir) {
  // The three vectors run in parallel, with one entry per hand in the text.
  struct Caso {
    const char* nombre;
    std::vector<std::string> lineas_mesa;    // of each hand, in order
    std::vector<std::vector<int>> asientos;  // of each hand
    std::vector<int> tamanos;
  };
  // Seats 2 and 5 alone give 5, rounded up to 6. When a second hand of the same table also uses
  // seat 8, both hands become 9, the earlier one included, so the size cannot be settled until the
  // later hands have been read. A different table name keeps its own size, and a size stated in
  // one hand serves the others of its table. With 10-max stated, seats 1 and 2 do not lower it.
  const Caso casos[] = {
      {"PorElMayorAsiento", {"Table 'Altair II' Seat #2 is the button"}, {{2, 5}}, {6}},
      {"UnaMesaUnTamano",
       {"Table 'Altair II' Seat #2 is the button", "Table 'Altair II' Seat #2 is the button"},
       {{2, 5}, {2, 5, 8}},
       {9, 9}},
      {"CadaMesaElSuyo",
       {"Table 'Altair II' Seat #2 is the button", "Table 'Vega' Seat #1 is the button"},
       {{2, 5}, {1, 8}},
       {6, 9}},
      {"ElNombre", {"Table 'Altair (6 max)' Seat #1 is the button"}, {{1, 2}}, {6}},
      {"DichoEnOtraManoDeLaMesa",
       {"Table 'Altair II' 9-max Seat #2 is the button", "Table 'Altair II' Seat #2 is the button"},
       {{2, 5}, {2, 5}},
       {9, 9}},
      {"DichoAntesQueLosAsientos", {"Table 'Altair II' 10-max Seat #1 is the button"}, {{1, 2}}, {10}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string texto;
    // Hands are numbered from 1 in the order of the case, so an error description points to the
    // entry that failed.
    for (std::size_t i = 0; i < c.lineas_mesa.size(); ++i)
      texto += mano_en_mesa(static_cast<int>(i) + 1, c.lineas_mesa[i], c.asientos[i]);
    std::vector<int> tamanos;
    for (const auto& leida : leer_mano_pokerstars(texto)) {
      ASSERT_TRUE(std::holds_alternative<Mano>(leida)) << describir(leida);
      tamanos.push_back(std::get<Mano>(leida).max_jugadores);
    }
    // Comparing whole vectors checks the number of hands and their order as well as the sizes.
    EXPECT_EQ(tamanos, c.tamanos);
  }
}

}  // namespace
}  // namespace talvex
