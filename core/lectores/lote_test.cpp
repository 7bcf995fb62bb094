/*
 * Exercises the batch reader from outside: telling a file's format, checking a hand's amounts, and
 * turning a list of files into hands, summaries and errors. The first two run as tables of cases
 * over parameterized tests. The batch tests write small files into a temporary folder, read them
 * through `leer`, which moves the progress clock by hand, and compare messages whose paths are
 * relative to that folder. Slices are compared as one line of text each, and the last test sets
 * the report of a whole copied folder against a stored one. Expected line numbers rest on the line
 * count of the sample hands.
 */
#include "core/lectores/lote.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/lectores/listado.h"
#include "pruebas/carpeta_temporal.h"
#include "pruebas/textos_mano.h"

namespace talvex {
namespace {

using prueba::leer_archivo;

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// ---- Format detection ----

struct CasoFormato {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* nombre;
  std::string texto;
  Formato formato;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `CasoFormato`. Without it a failure would print the raw bytes of the struct instead of the
// case's name.
void PrintTo(const CasoFormato& caso, std::ostream* salida) { *salida << caso.nombre; }

class DeteccionDeFormato : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(DeteccionDeFormato, PorLaPrimeraLinea) {
  EXPECT_EQ(detectar_formato(GetParam().texto), GetParam().formato);
}

const std::string kBom = "\xEF\xBB\xBF";

// The cases come in pairs that fix each edge. Leading white space is skipped, the ideographic
// space included, and so is one byte-order mark; a second mark is accepted before an XML root but
// not before a PokerStars header. A declaration alone proves nothing: it must be closed and
// followed by the `session` root. The PT4 title has to fill its line once trimmed, so "(v2)" after
// it makes the file unknown, while the PokerStars name needs a space after it.
INSTANTIATE_TEST_SUITE_P(
    LeerHistoriales, DeteccionDeFormato,
    ::testing::Values(
        CasoFormato{"Vacio", "", Formato::desconocido},
        CasoFormato{"SoloLineasEnBlanco", " \r\n\t\n\n", Formato::desconocido},
        CasoFormato{"SesionXmlConBomYDeclaracion",
                    kBom + "<?xml version=\"1.0\"?>\r\n<session sessioncode=\"1\">", Formato::sesion_xml},
        CasoFormato{"SesionXmlSinDeclaracion", "\n  <session>", Formato::sesion_xml},
        CasoFormato{"SesionTrasVariasMarcas", kBom + kBom + " <session>", Formato::sesion_xml},
        CasoFormato{"DeclaracionConOtraRaiz", "<?xml version=\"1.0\"?>\n<game>", Formato::desconocido},
        CasoFormato{"DeclaracionSinCierre", "<?xml version=\"1.0\"\n<session>", Formato::desconocido},
        CasoFormato{"Pt4ConEspacios", "\n  PokerTracker 4 Tournament Summary \t\r\nSite: x",
                    Formato::resumen_pt4},
        CasoFormato{"Pt4ConMasTexto", "PokerTracker 4 Tournament Summary (v2)\n", Formato::desconocido},
        CasoFormato{"IpokerTexto", kBom + "\r\n\r\nGAME #5108239045: Texas Hold'em NL",
                    Formato::ipoker_texto},
        CasoFormato{"PokerStars", kBom + "PokerStars Hand #1: Hold'em", Formato::pokerstars},
        CasoFormato{"PokerStarsZoom", "PokerStars Zoom Hand #1", Formato::pokerstars},
        CasoFormato{"PokerStarsSinEspacio", "PokerStarsHand #1", Formato::desconocido},
        CasoFormato{"TrasEspacioIdeografico", "\xE3\x80\x80PokerStars Hand #1", Formato::pokerstars},
        CasoFormato{"MarcaRepetidaNoEsEspacio", kBom + kBom + "PokerStars Hand #1", Formato::desconocido},
        CasoFormato{"ResumenWinamax", "Winamax Poker - Tournament summary : Sit(1)",
                    Formato::resumen_winamax},
        CasoFormato{"ManoWinamax", "Winamax Poker - CashGame - HandId: #1", Formato::winamax},
        CasoFormato{"Otro", "Full Tilt Poker Game #1", Formato::desconocido}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- Pot check ----

// Two players; the second put in 200 of which 100 came back uncalled; the first won 190 with a rake of 10.
Mano mano_cuadrada() {
  // The balance every case starts from: 100 + 200 put in less 100 returned is 200, the pot, and
  // the 190 won is that pot less the rake of 10. Each case breaks one part, so changing a number
  // here changes the expected findings of the table below.
  Mano m;
  m.id_mano = "1";
  m.jugadores = {{"A", 1000, 1}, {"B", 1000, 2}};
  m.cartas = {{kCartaDesconocida, kCartaDesconocida}, {kCartaDesconocida, kCartaDesconocida}};
  m.aportado = {100, 200};
  m.devuelto = {0, 100};
  m.ganado = {190, 0};
  m.mostro = {0, 0};
  // One action per player, whose amounts repeat `aportado` (100 and 200). A case that alters what
  // a player put in without touching his action gets finding 5 as well.
  m.acciones = {{0, 100, 100, TipoAccion::call, Calle::preflop, false},
                {1, 200, 200, TipoAccion::raise, Calle::preflop, false}};
  m.bote = 200;
  m.rake = 10;
  return m;
}

struct CasoBote {
  const char* nombre;
  // Applied to a fresh `mano_cuadrada`, so no case sees another's change. A plain function pointer
  // is enough because the lambdas of the table capture nothing.
  void (*cambio)(Mano&);
  std::vector<std::vector<std::int64_t>> descuadres;  // {codigo, valor_a, valor_b}
};

void PrintTo(const CasoBote& caso, std::ostream* salida) { *salida << caso.nombre; }

class ComprobarBote : public ::testing::TestWithParam<CasoBote> {};

TEST_P(ComprobarBote, HallazgosEnOrden) {
  Mano m = mano_cuadrada();
  GetParam().cambio(m);
  // Findings are flattened to {codigo, valor_a, valor_b} because `Descuadre` declares no equality;
  // vectors of numbers compare directly, order included, and GoogleTest prints them readably when
  // they differ.
  std::vector<std::vector<std::int64_t>> hallados;
  for (const auto& d : comprobar_bote(m))
    hallados.push_back({static_cast<std::int64_t>(d.codigo), d.valor_a, d.valor_b});
  EXPECT_EQ(hallados, GetParam().descuadres);
}

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

// Findings about single players come before those about the whole pot. In "MasQueSuStack" player 0
// put in 1100 with a stack of 1000 (finding 3) and his actions add up to only 100 (finding 5);
// then 1100 + 200 - 100 = 1200 is set against the pot of 200 (finding 1). In "DevueltoDeMas" 300
// came back to a player who put in 200 (finding 4), which leaves 300 - 300 = 0 against 200.
INSTANTIATE_TEST_SUITE_P(
    LeerHistoriales, ComprobarBote,
    ::testing::Values(
        CasoBote{"Cuadra", [](Mano&) {}, {}},
        CasoBote{"UnGanadoDeMenos", [](Mano& m) { m.ganado.pop_back(); }, {{0, 0, 0}}},
        CasoBote{"UnaParDeCartasDeMas", [](Mano& m) { m.cartas.push_back({}); }, {{0, 0, 0}}},
        CasoBote{
            "MasQueSuStack", [](Mano& m) { m.aportado[0] = 1100; }, {{3, 0, 0}, {5, 0, 0}, {1, 1200, 200}}},
        CasoBote{"DevueltoDeMas", [](Mano& m) { m.devuelto[1] = 300; }, {{4, 1, 0}, {1, 0, 200}}},
        CasoBote{"GanadoDeMas", [](Mano& m) { m.ganado[0] = 200; }, {{2, 200, 190}}},
        CasoBote{"AccionesQueNoSuman",
                 [](Mano& m) {
                   // The extra 50 takes player 1's actions to 250 while `aportado` still says 200.
                   // The pot's own sums stay right, so finding 5 comes alone.
                   m.acciones.push_back({1, 50, 250, TipoAccion::bet, Calle::flop, false});
                 },
                 {{5, 1, 0}}},
        CasoBote{"SumasMasAllaDe64Bits",
                 [](Mano& m) {
                   // Stacks and action amounts rise together with `aportado`, so findings 3 and 5
                   // stay out and only the sums are tested. Two times kMax does not fit in 64
                   // bits: the finding reports it held at kMax, equal to the pot beside it, yet it
                   // is still a finding. The comparison must therefore use the exact sum, not the
                   // limited one.
                   m.jugadores[0].stack = m.jugadores[1].stack = kMax;
                   m.aportado = {kMax, kMax};
                   m.acciones[0].importe = m.acciones[1].importe = kMax;
                   m.devuelto = {0, 0};
                   m.ganado = {kMax, kMax};
                   m.bote = kMax;
                   m.rake = 0;
                 },
                 {{1, kMax, kMax}, {2, kMax, kMax}}},
        CasoBote{"BoteMenosRakeBajoElMinimo",
                 [](Mano& m) {
                   m.aportado = {0, 0};
                   // With nothing put in, the sample actions would no longer match `aportado` and
                   // would add a finding 5 for each player.
                   m.acciones.clear();
                   m.devuelto = {0, 0};
                   m.ganado = {0, 0};
                   m.bote = -2;
                   // -2 - kMax is one below the smallest 64-bit value, so the pot less the rake is
                   // reported as kMin instead of wrapping round to a positive number. The first
                   // finding is the plain one: 0 put in against a pot of -2.
                   m.rake = kMax;
                 },
                 {{1, 0, -2}, {2, 0, kMin}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- The batch ----

struct Lectura {
  ResultadoLectura resultado;
  // One "phase done/total" text per event sent, in order, such as "lectura 1/6".
  std::vector<std::string> progreso;
};

// Reads with a clock that moves 100 ms per event, so that every event the batch asks for is sent.
Lectura leer(std::vector<fs::path> rutas) {
  Lectura lectura;
  // Kept outside the emitter and captured by reference: each time the emitter asks for the time
  // the clock moves on, so the result does not depend on how long the reading takes.
  EmisorProgreso::Instante ahora{};
  EmisorProgreso emisor(
      [&](const Progreso& p) {
        lectura.progreso.push_back(std::string(p.fase) + " " + std::to_string(p.hechos) + "/" +
                                   std::to_string(p.total));
      },
      [&] { return ahora += std::chrono::milliseconds{100}; });
  // The emitter's callback writes into `lectura.progreso` during this call, so `lectura` has to
  // outlive the emitter's use of it.
  lectura.resultado = leer_historiales(std::move(rutas), emisor);
  return lectura;
}

std::vector<std::string> errores(const ResultadoLectura& r, const fs::path& base) {
  // Paths are made relative to the test's folder, so the expected texts do not depend on where the
  // temporary folder was created. The order is the one of `errores`, and the tests compare it
  // exactly.
  std::vector<std::string> textos;
  for (const auto& e : r.errores)
    textos.push_back(e.ruta.lexically_relative(base).string() + ": " + e.mensaje);
  return textos;
}

TEST(LeerHistoriales, ListaVacia) {
  const auto l = leer({});
  // The opening and the closing event are both sent even when there is nothing to read. With files
  // the last one counted is also the close, so six files give seven events, not eight.
  EXPECT_THAT(l.progreso, ElementsAre("lectura 0/0", "lectura 0/0"));
  EXPECT_EQ(l.resultado.archivos, 0u);
  EXPECT_THAT(l.resultado.errores, IsEmpty());
}

TEST(LeerHistoriales, ArchivosQueNoSeLeenOSeDesconocen) {
  CarpetaTemporal t;
  // An empty file and one of blank lines can be read, so they are of unknown format and not
  // unreadable: they appear in `errores` but not among the four `ilegibles`.
  t.escribir("vacio.txt", "");
  t.escribir("blancos.txt", "\n \r\n");
  fs::create_directory(t.ruta() / "carpeta.txt");
  // Neither a pipe without a writer nor an endless device may hold the batch up.
  ASSERT_EQ(mkfifo((t.ruta() / "tuberia.txt").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", t.ruta() / "ceros.txt");

  const auto l = leer({t.ruta() / "vacio.txt", t.ruta() / "no-existe.txt", t.ruta() / "blancos.txt",
                       t.ruta() / "carpeta.txt", t.ruta() / "tuberia.txt", t.ruta() / "ceros.txt"});
  // Errors follow the order of the input. A missing file and a directory carry the system's own
  // wording; the pipe and the device are turned down for not being regular files, which has a
  // wording of the program.
  EXPECT_THAT(errores(l.resultado, t.ruta()),
              ElementsAre("vacio.txt: formato de historial desconocido",
                          "no-existe.txt: no se puede leer: No such file or directory",
                          "blancos.txt: formato de historial desconocido",
                          "carpeta.txt: no se puede leer: Is a directory",
                          "tuberia.txt: no se puede leer: no es un archivo normal",
                          "ceros.txt: no se puede leer: no es un archivo normal"));
  EXPECT_EQ(l.resultado.ilegibles.size(), 4u);
  EXPECT_EQ(l.resultado.ilegibles[0], t.ruta() / "no-existe.txt");
  EXPECT_EQ(l.resultado.archivos, 6u);
  EXPECT_THAT(l.progreso, ElementsAre("lectura 0/6", "lectura 1/6", "lectura 2/6", "lectura 3/6",
                                      "lectura 4/6", "lectura 5/6", "lectura 6/6"));
}

TEST(LeerHistoriales, ErroresConYSinNumeroDeMano) {
  CarpetaTemporal t;
  t.escribir("pt4.txt", "PokerTracker 4 Tournament Summary\nBuyin: $x\n");
  t.escribir("pt4-bien.txt", "PokerTracker 4 Tournament Summary\nTournament #: 9\n");
  t.escribir("pt4-blanco.txt", "\nPokerTracker 4 Tournament Summary\n");
  t.escribir("pt4-puesto.txt",
             "PokerTracker 4 Tournament Summary\nTournament #: 800007\nPlace: 0, Player: A, Won: 1\n");
  t.escribir("wmx.txt", "Winamax Poker - Tournament summary : Sit(1)\nYou played 1m\n");
  t.escribir("rota.xml", "<?xml version=\"1.0\"?>\n<session>\n<general>\n</session>\n");
  const auto l = leer({t.ruta() / "pt4.txt", t.ruta() / "pt4-bien.txt", t.ruta() / "pt4-blanco.txt",
                       t.ruta() / "pt4-puesto.txt", t.ruta() / "wmx.txt", t.ruta() / "rota.xml"});
  // A summary's error names its tournament once the number is read, never a hand. A finisher's line left out
  // is an error of its file, and the summary is kept.
  EXPECT_THAT(errores(l.resultado, t.ruta()),
              ElementsAre("pt4.txt: linea 2: importe no valido",
                          "pt4-blanco.txt: linea 1: no es un resumen de torneo de PT4",
                          "pt4-puesto.txt: torneo 800007, linea 3: premio sin puesto (jugador omitido)",
                          "wmx.txt: torneo 1, linea 2: duracion no valida: \xC2\xABYou played 1m\xC2\xBB",
                          "rota.xml: linea 4: XML no valido: expected 'general' tag, not 'session' at 4:3"));
  // A summary's failures are apart from the hands', and a finisher left out of a summary that is kept is
  // apart from a summary refused whole.
  std::vector<ClaseError> clases;
  for (const auto& e : l.resultado.errores) clases.push_back(e.clase);
  EXPECT_THAT(clases, ElementsAre(ClaseError::resumen, ClaseError::resumen, ClaseError::jugador_omitido,
                                  ClaseError::resumen, ClaseError::fallo));
  // Two summaries out of five files that opened as one: the one with only a number, and the one
  // that lost its finisher but keeps its tournament number.
  ASSERT_EQ(l.resultado.resumenes.size(), 2u);
  EXPECT_EQ(l.resultado.resumenes[0].id_torneo, "9");
  EXPECT_EQ(l.resultado.resumenes[1].id_torneo, "800007");
  EXPECT_THAT(l.resultado.ilegibles, IsEmpty());
}

// A failure quotes a short excerpt of what it could not read, whatever the file holds: an amount of a
// million digits, a line of a million letters, a tag name as long.
TEST(LeerHistoriales, UnFalloCitaSoloUnExtracto) {
  // Each of the three files puts a million characters in a different place: an attribute's value,
  // a whole line and a tag's name. They reach the message by different paths, so each needs its
  // own limit tested.
  const std::string largo(1'000'000, '7');
  const std::string letras(1'000'000, 'x');
  CarpetaTemporal t;
  t.escribir("importe.xml",
             "<session>\n<general><gametype>Holdem NL $0.05/$0.10</gametype></general>\n"
             "<game gamecode=\"1\"><general><startdate>2024-01-01 10:00:00</startdate><players><player "
             "seat=\"1\" name=\"A\" chips=\"$" +
                 largo + "\"/></players></general></game>\n</session>\n");
  t.escribir(
      "linea.txt",
      "PokerStars Hand #1:  Hold'em No Limit ($0.05/$0.10 USD) - 2024/03/10 9:05:00 ET\n" + letras + "\n");
  t.escribir(
      "etiqueta.xml",
      "<session>\n<general><gametype>Holdem NL $0.05/$0.10</gametype><tablesize>6</tablesize></general>\n"
      "<game gamecode=\"2\"><general><startdate>2024-01-01 10:00:00</startdate><players>"
      "<player seat=\"1\" name=\"A\" chips=\"$1\" dealer=\"1\" win=\"$0\" bet=\"$0\"/>"
      "<player seat=\"2\" name=\"B\" chips=\"$1\" dealer=\"0\" win=\"$0\" bet=\"$0\"/>"
      "</players></general><round no=\"0\"><" +
          letras + "/></round></game>\n</session>\n");
  const auto l = leer({t.ruta() / "importe.xml", t.ruta() / "linea.txt", t.ruta() / "etiqueta.xml"});
  ASSERT_EQ(l.resultado.errores.size(), 3u);
  for (const auto& e : l.resultado.errores) {
    SCOPED_TRACE(e.ruta.filename().string());
    // The limit is in bytes, and the ellipsis takes three in UTF-8, so a message may reach 403.
    EXPECT_LE(e.mensaje.size(), 400u + std::string_view("\u2026").size());
    EXPECT_THAT(e.mensaje, ::testing::HasSubstr("\u2026"));
  }
  // The quoted value is cut at 120 characters: the dollar sign and 119 sevens, then the ellipsis
  // inside the quotation marks.
  EXPECT_EQ(l.resultado.errores[0].mensaje,
            "mano 1, linea 3: stack no valido: \u00ab$" + std::string(119, '7') + "\u2026\u00bb");
}

const std::string kManoWinamax =
    "Winamax Poker - CashGame - HandId: #7-1 - Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC\n"
    "Table: 'Paris' 2-max (real money) Seat #1 is the button\n"
    "Seat 1: A (100)\nSeat 2: B (100)\n"
    "*** ANTE/BLINDS ***\nA posts small blind 1\nB posts big blind 2\n*** PRE-FLOP ***\nA calls 1\nB checks\n"
    "B collected 4 from pot\n*** SUMMARY ***\nTotal pot 4 | No rake\n";

// Every byte that is not UTF-8 is Windows-1252, whatever the room, and every UTF-8 character of the same
// file stays as written; a UTF-8 file whose last character is cut short is still UTF-8 (its client is
// writing it), its complete hands read as they are.
TEST(LeerHistoriales, LoQueNoEsUtf8EsWindows1252) {
  struct Caso {
    const char* nombre;
    std::string jugador;  // as written in the file
    std::string leido;
  };
  // Bytes and the text expected from them. 0xE9 alone is "é" in Windows-1252, 0x80 is the euro
  // sign and 0x9F is "Ÿ"; 0x81 has no character there and is kept as the control code of the same
  // number. The last two look like UTF-8 sequences but are not valid ones, an overlong form and a
  // surrogate half, so every byte is converted by itself: C0 AF becomes "À" and the macron.
  const Caso casos[] = {
      {"Utf8", "Jos\xC3\xA9", "Jos\xC3\xA9"},
      {"Windows1252", "Jos\xE9", "Jos\xC3\xA9"},
      {"ZonaDeControl", "\x80\x9F\x81", "\xE2\x82\xAC\xC5\xB8\xC2\x81"},
      {"SobrelargoNoEsUtf8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"SustitutoNoEsUtf8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CarpetaTemporal t;
    std::string mano = kManoWinamax;
    // The search is for the nick with the words around it, since a lone "A" or "B" also occurs in
    // other words. Seat line and action lines must all change, so that the hand names the same
    // player throughout.
    mano.replace(mano.find("Seat 1: A"), 9, "Seat 1: " + c.jugador);
    mano.replace(mano.find("A posts"), 1, c.jugador);
    mano.replace(mano.find("A calls"), 1, c.jugador);
    // The other player's nick is UTF-8 in every file.
    const std::string elo = "\xC3\x89lo";
    mano.replace(mano.find("Seat 2: B"), 9, "Seat 2: " + elo);
    mano.replace(mano.find("B posts"), 1, elo);
    mano.replace(mano.find("B checks"), 1, elo);
    mano.replace(mano.find("B collected"), 1, elo);
    const auto l = leer({t.escribir("a.txt", mano)});
    EXPECT_THAT(l.resultado.errores, IsEmpty());
    ASSERT_EQ(l.resultado.manos.size(), 1u);
    EXPECT_EQ(l.resultado.manos[0].jugadores[0].nombre, c.leido);
    EXPECT_EQ(l.resultado.manos[0].jugadores[1].nombre, elo);
  }

  CarpetaTemporal t;
  const auto l =
      leer({t.escribir("a.txt", kManoWinamax + "\nWinamax Poker - CashGame - HandId: #7-2 \xC3\xA9\xE2\x82")});
  ASSERT_EQ(l.resultado.manos.size(), 1u);
  EXPECT_EQ(l.resultado.manos[0].id_mano, "7-1");
  EXPECT_THAT(errores(l.resultado, t.ruta()), ElementsAre("a.txt: linea 15: cabecera incompleta"));
}

TEST(LeerHistoriales, ManosRepetidasErroresDeManoYDescuadres) {
  CarpetaTemporal t;
  std::string descuadrada = kManoWinamax;
  descuadrada.replace(descuadrada.find("#7-1"), 4, "#7-3");
  descuadrada.replace(descuadrada.find("collected 4"), 11, "collected 5");
  t.escribir("a.txt", kManoWinamax + "\n" + "Winamax Poker - CashGame - HandId: #7-2 - x\n\n" + descuadrada);
  t.escribir("b.txt", "\xEF\xBB\xBF" + kManoWinamax);

  const auto l = leer({t.ruta() / "a.txt", t.ruta() / "b.txt"});
  const auto& r = l.resultado;
  EXPECT_THAT(errores(r, t.ruta()), ElementsAre("a.txt: mano 7-2, linea 15: falta la fecha"));
  ASSERT_EQ(r.manos.size(), 2u);
  EXPECT_EQ(r.manos[0].id_mano, "7-1");
  EXPECT_EQ(r.manos[1].id_mano, "7-3");
  EXPECT_EQ(r.repetidas, 1u);
  // Both hands come from the first file: of the repeated 7-1 the first copy read is the one kept,
  // and that of "b.txt", recognised despite its byte-order mark, only adds to `repetidas`.
  EXPECT_THAT(r.archivo_de_mano, ElementsAre(0, 0));
  ASSERT_EQ(r.descuadres.size(), 1u);
  EXPECT_EQ(r.descuadres[0].ruta, t.ruta() / "a.txt");
  EXPECT_EQ(r.descuadres[0].id_mano, "7-3");
  ASSERT_EQ(r.descuadres[0].descuadres.size(), 1u);
  EXPECT_EQ(r.descuadres[0].descuadres[0].codigo, kGanadoNoEsBote);
  // Amounts are held in hundredths, so the 5 collected is 500 and the pot of 4 without rake is
  // 400. The finding does not reject the hand, which is still in `manos`.
  EXPECT_EQ(r.descuadres[0].descuadres[0].valor_a, 500);
  EXPECT_EQ(r.descuadres[0].descuadres[0].valor_b, 400);
}

// Without blank lines between hands, a hand's header still starts a new hand: the hand cut short before it
// fails alone, located, and the next one is read.
TEST(LeerHistoriales, UnaManoSinTerminarNoOcultaLasSiguientes) {
  const std::string ipoker = leer_archivo("testdata/ipoker_texto.txt");
  struct Caso {
    std::string sala;
    std::string mano;  // one whole hand, numbered `numero`
    std::string numero;
  };
  const Caso casos[] = {
      {"pokerstars",
       "PokerStars Hand #71: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:00:00 ET\n"
       "Table 'Beta' 6-max Seat #1 is the button\nSeat 1: A ($2 in chips)\nSeat 2: B ($2 in chips)\n"
       "A: posts small blind $0.01\nB: posts big blind $0.02\n*** HOLE CARDS ***\nA: folds\n"
       "Uncalled bet ($0.01) returned to B\nB collected $0.02 from pot\n*** SUMMARY ***\n"
       "Total pot $0.02 | Rake $0\n",
       "71"},
      {"winamax", kManoWinamax, "7-1"},
      {"ipoker", ipoker.substr(0, ipoker.find("\n\n") + 1), "5001"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.sala);
    auto numerada = [&](const std::string& numero) {
      std::string mano = caso.mano;
      // Only the first occurrence is replaced, the one in the header, and the new number is one
      // character longer than the old.
      mano.replace(mano.find(caso.numero), caso.numero.size(), numero);
      return mano;
    };
    const std::string primera = numerada(caso.numero + "1");
    // The +1 makes up for that extra character: the position is searched in the unnumbered hand,
    // and "71" has become "712". The cut therefore falls exactly before the summary line, which
    // leaves the hand without its pot.
    const std::string cortada = numerada(caso.numero + "2").substr(0, caso.mano.find("*** SUMMARY ***") + 1);
    CarpetaTemporal t;
    t.escribir("manos.txt", primera + cortada + numerada(caso.numero + "3"));
    const auto l = leer({t.ruta() / "manos.txt"});
    const auto ultima_de_la_cortada = std::ranges::count(primera + cortada, '\n');
    EXPECT_THAT(errores(l.resultado, t.ruta()),
                ElementsAre("manos.txt: mano " + caso.numero + "2, linea " +
                            std::to_string(ultima_de_la_cortada) + ": falta el bote"));
    ASSERT_EQ(l.resultado.manos.size(), 2u);
    EXPECT_EQ(l.resultado.manos[0].id_mano, caso.numero + "1");
    EXPECT_EQ(l.resultado.manos[1].id_mano, caso.numero + "3");
    EXPECT_THAT(l.resultado.descuadres, IsEmpty());
  }
}

// Two files joined with cat (the second starting with a byte-order mark), or the NUL bytes a crash left
// after a hand cut short and the hands its client appended later: a header after them starts its hand as at
// the start of a line; the hand before ends there, alone at fault when it is cut short.
TEST(LeerHistoriales, UnaCabeceraTrasNulosOMarcaDeOrdenEmpiezaSuMano) {
  const std::string pokerstars =
      "PokerStars Hand #71: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:00:00 ET\n"
      "Table 'Beta' 6-max Seat #1 is the button\nSeat 1: A ($2 in chips)\nSeat 2: B ($2 in chips)\n"
      "A: posts small blind $0.01\nB: posts big blind $0.02\n*** HOLE CARDS ***\nA: folds\n"
      "Uncalled bet ($0.01) returned to B\nB collected $0.02 from pot\n*** SUMMARY ***\n"
      "Total pot $0.02 | Rake $0\n";
  struct Sala {
    std::string nombre;
    std::string mano;  // one whole hand, numbered `numero`
    std::string numero;
  };
  const Sala salas[] = {{"pokerstars", pokerstars, "71"}, {"winamax", kManoWinamax, "7-1"}};
  const std::string bom = "\xEF\xBB\xBF";
  // Built from a count and a character, because a literal of NUL bytes turned into a string would
  // stop at the first one.
  const std::string nulos(40, '\0');
  for (const Sala& sala : salas) {
    SCOPED_TRACE(sala.nombre);
    auto numerada = [&](const std::string& numero) {
      std::string mano = sala.mano;
      mano.replace(mano.find(sala.numero), sala.numero.size(), numero);
      return mano;
    };
    const std::string primera = numerada(sala.numero + "1");
    const std::string segunda = numerada(sala.numero + "2");
    // Cut at the end of the line before its summary.
    const std::string cortada = segunda.substr(0, segunda.find("\n*** SUMMARY ***"));
    const std::string tercera = numerada(sala.numero + "3");
    // The cut hand ends without a line break here, so the line it stops on is one more than the
    // breaks counted: for PokerStars 12 + 9 + 1 = 22. The NUL bytes after it add no line.
    const std::string linea_del_corte = std::to_string(std::ranges::count(primera + cortada, '\n') + 1);
    struct Caso {
      const char* nombre;
      std::string texto;
      std::vector<std::string> leidas;
      std::vector<std::string> errores;
    };
    const Caso casos[] = {
        {"MarcaDeOrdenTrasUnaLineaVacia", primera + "\n" + bom + segunda, {"1", "2"}, {}},
        {"MarcaDeOrdenSinLineaVacia", primera + bom + segunda, {"1", "2"}, {}},
        {"NulosYMarcaDeOrden", primera + nulos + bom + nulos + segunda, {"1", "2"}, {}},
        {"NulosTrasUnaManoCortada", primera + cortada + nulos + tercera, {"1", "3"},
         {"manos.txt: mano " + sala.numero + "2, linea " + linea_del_corte + ": falta el bote"}},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      CarpetaTemporal t;
      const auto l = leer({t.escribir("manos.txt", c.texto)});
      EXPECT_THAT(errores(l.resultado, t.ruta()), ElementsAreArray(c.errores));
      std::vector<std::string> leidas;
      // Leaves just the digit `numerada` added, so "711" and "7-11" both become "1" and one table
      // of expectations serves both rooms.
      for (const Mano& mano : l.resultado.manos) leidas.push_back(mano.id_mano.substr(sala.numero.size()));
      EXPECT_EQ(leidas, c.leidas);
      // The cut hand is not the last of its file: a header follows it, so the text did not end
      // inside it and it counts as an ordinary failure.
      EXPECT_EQ(l.resultado.sin_terminar, 0u);
    }
  }
}

// The last hand of a text file fails either because the text ends inside it (its client is still writing
// it, the file was copied half written): a game left for when the file is complete; or because it is not
// read, a failure like any other. The rooms end every hand they finish with an empty line.
TEST(LeerHistoriales, UnaUltimaManoCortadaQuedaSinTerminar) {
  std::string segunda = kManoWinamax;
  segunda.replace(segunda.find("#7-1"), 4, "#7-2");
  // Ends after a complete line but before the summary, so the text stops inside the hand though no
  // line is broken.
  const std::string sin_resumen = segunda.substr(0, segunda.find("*** SUMMARY ***"));
  std::string con_linea_rara = segunda;
  // This hand has its summary, so the fault lies in a line that cannot be read and the end of the
  // text has nothing to do with it.
  con_linea_rara.insert(con_linea_rara.find("B checks"), "B dances\n");
  std::string en_cr = kManoWinamax + "\n" + sin_resumen;
  std::ranges::replace(en_cr, '\n', '\r');
  struct Caso {
    const char* nombre;
    std::string texto;  // the whole file
    ClaseError clase;   // of its one error, the last hand's
  };
  // What decides is how the text ends. The same cut hand is `sin_terminar` at the end of the text
  // but `fallo` when an empty line follows it, and also `fallo` when the lines end in a lone CR. A
  // last block without a header is not a game begun. A game of another kind stays `otro_juego`
  // even when only its header is there. The first 40 characters reach just past the hand number.
  const Caso casos[] = {
      {"TrasUnSaltoDeLinea", kManoWinamax + "\n" + sin_resumen, ClaseError::sin_terminar},
      {"AMediaLinea", kManoWinamax + "\n" + segunda.substr(0, segunda.find(" from pot")),
       ClaseError::sin_terminar},
      {"SoloLaCabecera", kManoWinamax + "\n" + segunda.substr(0, 40), ClaseError::sin_terminar},
      {"SeguidaDeUnaLineaVacia", kManoWinamax + "\n" + sin_resumen + "\n", ClaseError::fallo},
      {"FalloAntesDelFinal", kManoWinamax + "\n" + con_linea_rara, ClaseError::fallo},
      {"FinesDeLineaCr", en_cr, ClaseError::fallo},
      {"UltimoBloqueSinCabecera", kManoWinamax + "\nSeat 9: Zed (100)", ClaseError::fallo},
      {"UnicaCabeceraConMarcaDeOrden", "\xEF\xBB\xBF" + segunda.substr(0, 40), ClaseError::sin_terminar},
      {"OtroJuegoCortado",
       kManoWinamax +
           "\nWinamax Poker - CashGame - HandId: #7-2 - Omaha pot limit (1/2) - 2014/05/01 20:15:00 UTC\n",
       ClaseError::otro_juego},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CarpetaTemporal t;
    const auto l = leer({t.escribir("a.txt", c.texto)});
    ASSERT_EQ(l.resultado.errores.size(), 1u);
    EXPECT_EQ(l.resultado.errores[0].clase, c.clase) << l.resultado.errores[0].mensaje;
    // Each counter has to agree with the class of the error: one for its own class and zero for
    // the rest, so that no failure is counted twice.
    EXPECT_EQ(l.resultado.sin_terminar, c.clase == ClaseError::sin_terminar ? 1u : 0u);
    EXPECT_EQ(l.resultado.otros_juegos, c.clase == ClaseError::otro_juego ? 1u : 0u);
  }
}

// A file past 512 MiB (sparse, so no disk is used) is refused before anything is allocated for it; the
// files beside it are read.
TEST(LeerHistoriales, UnArchivoDemasiadoGrandeEsIlegibleYElRestoSeLee) {
  CarpetaTemporal t;
  t.escribir("a.txt", kManoWinamax);
  fs::resize_file(t.escribir("enorme.txt", ""), std::uintmax_t{1} << 40);
  // One byte over the limit, so a file of exactly 512 MiB is on the other side of it. The operand
  // is made 64 bits wide before the shift, as is the 1 shifted by 40 above.
  fs::resize_file(t.escribir("justo-encima.xml", ""), (std::uintmax_t{512} << 20) + 1);

  const auto l = leer({t.ruta() / "enorme.txt", t.ruta() / "a.txt", t.ruta() / "justo-encima.xml"});
  const auto& r = l.resultado;
  EXPECT_THAT(errores(r, t.ruta()),
              ElementsAre("enorme.txt: no se puede leer: archivo demasiado grande",
                          "justo-encima.xml: no se puede leer: archivo demasiado grande"));
  EXPECT_THAT(r.ilegibles, ElementsAre(t.ruta() / "enorme.txt", t.ruta() / "justo-encima.xml"));
  ASSERT_EQ(r.manos.size(), 1u);
  // The index counts every path of the input, so the refused file before it still holds place 0
  // and the hand comes from file 1.
  EXPECT_THAT(r.archivo_de_mano, ElementsAre(1));
  EXPECT_EQ(r.archivos, 3u);
}

// ---- Slices of a long list ----

// A text of Winamax hands numbered 7-desde, 7-desde+1, ...
std::string manos_winamax(int desde, int cuantas) {
  std::string texto;
  for (int n = desde; n < desde + cuantas; ++n) {
    std::string mano = kManoWinamax;
    mano.replace(mano.find("#7-1"), 4, "#7-" + std::to_string(n));
    texto += mano + "\n";
  }
  return texto;
}

// Slices close before the file that would take them past a bound, a file past a bound is a slice alone, the
// bytes bound waits for the slice's minimum of hands (the hands bound does not), a hand repeated inside a
// slice is kept once (in another slice it is read again), and "lectura" counts the files of the whole list
// whatever the slices.
TEST(LecturaPorTandas, PartesDentroDeSusLimitesSinPartirArchivos) {
  CarpetaTemporal t;
  // Hands per file are 2, 5, 1, 1 and 3. The third and fourth files hold the same hand, 7-8, so
  // whether it shows as repeated tells whether the two fell in one slice.
  const std::vector<fs::path> rutas = {
      t.escribir("a.txt", manos_winamax(1, 2)), t.escribir("b.txt", manos_winamax(3, 5)),
      t.escribir("c.txt", manos_winamax(8, 1)), t.escribir("d.txt", manos_winamax(8, 1)),
      t.escribir("e.txt", manos_winamax(9, 3)),
  };
  // Two hands with numbers of one digit, just what the third and fourth files hold together. They
  // fill this bound to the byte and still share a slice: reaching a bound is allowed, and only
  // passing it closes.
  const std::uint64_t bytes_a = fs::file_size(rutas[0]);
  struct Caso {
    const char* nombre;
    LimitesTanda limites;
    std::vector<std::string> tandas;  // per slice: its files, its hands (by the file they came from)
  };
  constexpr auto kSin = std::numeric_limits<std::uint64_t>::max();
  // With a bound of three hands, 2 + 5 passes it, so the first file goes alone; the second is over
  // by itself and goes alone too; 1 + 1 fits, and the last file would pass it. With one byte and a
  // minimum of three hands, the first file's 2 are too few to close, so the second joins it. With
  // a minimum of five, the hands bound of three still closes after the first file.
  const Caso casos[] = {
      {"SinLimites", {}, {"5: 7-1@0 7-2@0 7-3@1 7-4@1 7-5@1 7-6@1 7-7@1 7-8@2 7-9@4 7-10@4 7-11@4 rep 1"}},
      {"TresManos",
       {3, kSin},
       {"1: 7-1@0 7-2@0 rep 0", "1: 7-3@1 7-4@1 7-5@1 7-6@1 7-7@1 rep 0", "2: 7-8@2 rep 1",
        "1: 7-9@4 7-10@4 7-11@4 rep 0"}},
      {"UnByte",
       {kSin, 1},
       {"1: 7-1@0 7-2@0 rep 0", "1: 7-3@1 7-4@1 7-5@1 7-6@1 7-7@1 rep 0", "1: 7-8@2 rep 0", "1: 7-8@3 rep 0",
        "1: 7-9@4 7-10@4 7-11@4 rep 0"}},
      {"LosBytesDelPrimero",
       {kSin, bytes_a},
       {"1: 7-1@0 7-2@0 rep 0", "1: 7-3@1 7-4@1 7-5@1 7-6@1 7-7@1 rep 0", "2: 7-8@2 rep 1",
        "1: 7-9@4 7-10@4 7-11@4 rep 0"}},
      {"UnByteHastaTresManos",
       {kSin, 1, 3},
       {"2: 7-1@0 7-2@0 7-3@1 7-4@1 7-5@1 7-6@1 7-7@1 rep 0", "3: 7-8@2 7-9@4 7-10@4 7-11@4 rep 1"}},
      {"TresManosAunqueFaltenManosMinimas",
       {3, 1, 5},
       {"1: 7-1@0 7-2@0 rep 0", "1: 7-3@1 7-4@1 7-5@1 7-6@1 7-7@1 rep 0", "2: 7-8@2 rep 1",
        "1: 7-9@4 7-10@4 7-11@4 rep 0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<std::string> progreso;
    EmisorProgreso::Instante ahora{};
    EmisorProgreso emisor(
        [&](const Progreso& p) {
          progreso.push_back(std::to_string(p.hechos) + "/" + std::to_string(p.total));
        },
        [&] { return ahora += std::chrono::milliseconds{100}; });
    LecturaPorTandas lectura(rutas, emisor);
    std::vector<std::string> tandas;
    // The limits are passed on each call, so they belong to the slice asked for and not to the
    // reader. Each slice is written as its number of files, its hands with the file index of each,
    // and its repeats.
    while (!lectura.terminada()) {
      const ResultadoLectura r = lectura.siguiente_tanda(c.limites);
      std::string tanda = std::to_string(r.archivos) + ":";
      for (std::size_t i = 0; i < r.manos.size(); ++i)
        tanda += " " + r.manos[i].id_mano + "@" + std::to_string(r.archivo_de_mano[i]);
      tandas.push_back(tanda + " rep " + std::to_string(r.repetidas));
    }
    EXPECT_EQ(tandas, c.tandas);
    // One event at the start and one per file, the same for every set of limits: a new slice
    // neither restarts the count nor sends an event of its own.
    EXPECT_THAT(progreso, ElementsAre("0/5", "1/5", "2/5", "3/5", "4/5", "5/5"));
    // Asking again after the end is allowed and gives a slice without files.
    EXPECT_EQ(lectura.siguiente_tanda(c.limites).archivos, 0u);
  }
}

// ---- A whole folder, as an import reads it ----

// Every slice of the result, one line each, with paths relative to `base`.
std::string informe(const ResultadoLectura& r, const std::vector<fs::path>& rutas, const fs::path& base) {
  std::string texto = "archivos " + std::to_string(r.archivos) + "\n";
  for (std::size_t i = 0; i < r.manos.size(); ++i) {
    const Mano& m = r.manos[i];
    // `rutas` must be the very list that was read, in the same order, since `archivo_de_mano`
    // holds positions in it.
    texto += "mano " + rutas[r.archivo_de_mano[i]].lexically_relative(base).string() + " " +
             std::string(palabra_sala(m.sala)) + " " + m.id_mano + " jugadores " +
             std::to_string(m.jugadores.size()) + " bote " + std::to_string(m.bote) + "\n";
  }
  for (const auto& t : r.resumenes) {
    // A time the summary does not give is written as -1, so that its absence shows in the expected
    // text.
    texto += "resumen " + t.sala + " " + t.id_torneo + " buyin " + std::to_string(t.buyin) + "+" +
             std::to_string(t.fee) + " inicio " + std::to_string(t.inicio_utc.value_or(-1)) + " fin " +
             std::to_string(t.fin_utc.value_or(-1)) + ":";
    for (const auto& j : t.jugadores) {
      texto += " " + j.jugador + " " + std::to_string(j.puesto) + " " + std::to_string(j.premio);
    }
    texto += "\n";
  }
  for (const auto& e : r.errores) {
    texto += "error " + std::string(palabra_clase(e.clase)) + " " +
             e.ruta.lexically_relative(base).string() + ": " + e.mensaje + "\n";
  }
  for (const auto& ruta : r.ilegibles) texto += "ilegible " + ruta.lexically_relative(base).string() + "\n";
  for (const auto& d : r.descuadres) {
    texto += "descuadre " + d.ruta.lexically_relative(base).string() + " " + d.id_mano + ":";
    for (const auto& h : d.descuadres) {
      texto += " [" + std::to_string(h.codigo) + " " + std::to_string(h.valor_a) + " " +
               std::to_string(h.valor_b) + "]";
    }
    texto += "\n";
  }
  // The counters are written even when they are zero, so a count that goes wrong shows as a
  // changed line.
  texto += "repetidas " + std::to_string(r.repetidas) + "\n";
  texto += "otros juegos " + std::to_string(r.otros_juegos) + "\n";
  texto += "sin terminar " + std::to_string(r.sin_terminar) + "\n";
  texto += "no jugadas " + std::to_string(r.no_jugadas) + "\n";
  return texto;
}

TEST(LeerHistoriales, CarpetaDeTodosLosFormatos) {
  CarpetaTemporal t;
  const auto carpeta = t.ruta() / "historiales";
  // The folder is copied because links are added to it next, and the stored samples must stay as
  // they are. The path is relative, so the tests have to run from the folder that holds
  // `testdata`.
  fs::copy("testdata/lote/historiales", carpeta, fs::copy_options::recursive);
  // Links are made here rather than kept in the repository: one back to an ancestor, one broken.
  fs::create_directory_symlink("../..", carpeta / "anidada" / "mas" / "arriba");
  fs::create_symlink("falta.txt", carpeta / "roto.txt");

  const auto lista = listar_historiales(carpeta);
  ASSERT_TRUE(lista.ok()) << lista.error();
  std::vector<fs::path> rutas;
  // The order of the listing is the order of reading, and so the order of the lines in the report.
  for (const auto& archivo : *lista) rutas.push_back(archivo.ruta);
  const auto l = leer(rutas);

  // The whole report is compared as one text, so any change in a message, an order or a count of
  // the batch has to be matched in the stored file.
  EXPECT_EQ(informe(l.resultado, rutas, carpeta), leer_archivo("testdata/lote/esperado.txt"));
}
}  // namespace
}  // namespace talvex
