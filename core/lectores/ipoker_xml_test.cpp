/*
 * Tests the iPoker session reader from its text input to the hands, errors and tournament
 * summaries it returns. Two routes feed it: fixture files under testdata for whole sessions and
 * document faults, and a small session built in memory from replaceable pieces, which the game
 * tests change one detail at a time. Both end in leer_sesion_ipoker_xml, so a game test also
 * passes through the session facts and the XML parser; leer_datos_sesion alone is called directly
 * on a parsed node. Expected amounts are whole hundredths (€0.02 is 2), and an expected error is a
 * message, a hand number and a line together, so a changed wording breaks tests here.
 */
#include "core/lectores/ipoker_xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/lectores/ipoker_juego.h"
#include "pruebas/textos_mano.h"

namespace talvex {
namespace {

using prueba::leer_archivo;
using prueba::texto_accion;
using prueba::texto_board;
using prueba::textos_acciones;
using prueba::textos_cartas;

using ::testing::ElementsAre;

void esperar_error(const std::variant<Mano, ErrorLectura>& leida, const std::string& mensaje,
                   std::optional<std::string> id_mano, std::uint64_t linea) {
  // A failed ASSERT returns from this helper alone, before std::get could throw on a hand; the
  // calling test goes on with its next check.
  ASSERT_TRUE(std::holds_alternative<ErrorLectura>(leida)) << "se esperaba: " << mensaje;
  const auto& error = std::get<ErrorLectura>(leida);
  EXPECT_EQ(error.mensaje, mensaje);
  EXPECT_EQ(error.id_mano, id_mano) << mensaje;
  EXPECT_EQ(error.linea, linea) << mensaje;
}

// The fixture holds three games, one readable and two refused, so the test also shows that a
// refused game keeps its place among the hands and does not cost the session its summary.
TEST(LeerSesionIpokerXml, LeeUnaSesionDeTorneoConSusFallosYSuResumen) {
  SesionIpoker sesion = leer_sesion_ipoker_xml(leer_archivo("testdata/ipoker_sesion_torneo.xml"));
  ASSERT_EQ(sesion.manos.size(), 3u);

  ASSERT_TRUE(std::holds_alternative<Mano>(sesion.manos[0]))
      << std::get<ErrorLectura>(sesion.manos[0]).mensaje;
  const Mano& mano = std::get<Mano>(sesion.manos[0]);
  EXPECT_EQ(mano.id_mano, "1001");
  EXPECT_EQ(mano.mesa, "Sunday Special");
  EXPECT_EQ(mano.numero_mesa, "3");
  EXPECT_EQ(mano.id_torneo, "555123");
  EXPECT_TRUE(mano.torneo);
  // Buy-in and fee together, 450 + 50; the summary below gives the same two amounts apart.
  EXPECT_EQ(mano.buyin, 500);
  EXPECT_EQ(mano.sala, Sala::ipoker);
  EXPECT_EQ(mano.inicio_utc, 1710095400);
  EXPECT_EQ(mano.max_jugadores, 6);
  EXPECT_EQ(mano.sb, 1000);
  EXPECT_EQ(mano.bb, 2000);
  EXPECT_EQ(mano.ante, 200);
  // Listed as seats 5, 2, 4: indices follow the seats.
  ASSERT_EQ(mano.jugadores.size(), 3u);
  // Seat order makes Hero index 0, Bob 1 and Villain 2. The button, the hero, the cards, the
  // actions and the per-player amounts below all use these indices.
  EXPECT_EQ(mano.jugadores[0].nombre, "Hero");
  EXPECT_EQ(mano.jugadores[0].asiento, 2);
  EXPECT_EQ(mano.jugadores[0].stack, 100000);
  EXPECT_EQ(mano.jugadores[1].nombre, "Bob");
  EXPECT_EQ(mano.jugadores[2].nombre, "Villain");
  EXPECT_EQ(mano.jugadores[2].stack, 150000);
  EXPECT_EQ(mano.boton, 0u);
  EXPECT_EQ(mano.heroe, 0u);
  EXPECT_THAT(textos_cartas(mano), ElementsAre("AhKs", "????", "JdJh"));
  EXPECT_EQ(texto_board(mano), "7d4cJc8s2h");
  // Rounds written as 2, 0, 4, 1, 3 are read in their order.
  EXPECT_THAT(textos_acciones(mano),
              ElementsAre("0 ante 200 0 preflop", "1 ante 200 0 preflop", "2 ante 200 0 preflop",
                          "1 sb 1000 1000 preflop", "2 bb 2000 2000 preflop", "0 raise 6000 6000 preflop",
                          "1 fold 0 1000 preflop", "2 call 4000 6000 preflop", "2 check 0 0 flop",
                          "0 bet 10000 10000 flop", "2 raise 143800 143800 flop all-in",
                          "0 call 83800 93800 flop all-in"));
  // Each total is the sum of that player's actions. Hero: 200 + 6000 + 10000 + 83800 = 100000, his
  // whole stack. Bob: 200 + 1000 = 1200. Villain: 200 + 2000 + 4000 + 143800 = 150000.
  EXPECT_THAT(mano.aportado, ElementsAre(100000, 1200, 150000));
  // Villain put in 150000 against Hero's 100000, so the 50000 nobody matched goes back to him and
  // stays out of the pot.
  EXPECT_THAT(mano.devuelto, ElementsAre(0, 0, 50000));
  EXPECT_THAT(mano.ganado, ElementsAre(0, 0, 201200));
  EXPECT_THAT(mano.mostro, ElementsAre(1, 0, 1));
  // 100000 + 1200 + 150000 put in, less the 50000 returned, is 201200. Villain wins exactly that,
  // which leaves a rake of 0.
  EXPECT_EQ(mano.bote, 201200);
  EXPECT_EQ(mano.rake, 0);

  // Errors found inside a well-formed game carry its number too, so the message can be traced to
  // one hand of the file.
  esperar_error(sesion.manos[1], "ganancia no valido: «n/a»", "1002", 60);
  esperar_error(sesion.manos[2], "se reparte mas de lo que hay en el bote", "1003", 71);

  ASSERT_EQ(sesion.resumenes.size(), 1u);
  const ResumenTorneo& resumen = sesion.resumenes[0];
  EXPECT_EQ(resumen.inicio_utc, 1710093600);
  // leer_juego notes a game's start before it reads the hand, so a refused game still moves the
  // end forward: here to 900 seconds after the start of the one hand that reads, 1710095400.
  EXPECT_EQ(resumen.fin_utc, 1710096300);  // the latest game start, of a game that failed
  EXPECT_EQ(resumen.sala, "iPoker");
  EXPECT_EQ(resumen.juego, "Holdem");
  EXPECT_EQ(resumen.id_torneo, "555123");
  // The summary takes the tournament's name whole, while the hand above takes the table's name
  // without its number.
  EXPECT_EQ(resumen.tipo_mesa, "Sunday Special €5");
  EXPECT_EQ(resumen.tipo_torneo, "");
  // A session tells only its owner's result, so Hero is the one player listed although three sat
  // at the table.
  ASSERT_EQ(resumen.jugadores.size(), 1u);
  EXPECT_EQ(resumen.jugadores[0].jugador, "Hero");
  EXPECT_EQ(resumen.jugadores[0].premio, 1200);
  EXPECT_EQ(resumen.jugadores[0].puesto, 3u);
  EXPECT_EQ(resumen.buyin, 450);
  EXPECT_EQ(resumen.fee, 50);
  EXPECT_EQ(resumen.bote, 9000);
  EXPECT_EQ(resumen.fichas_iniciales, 0);
  // The table's six seats are no field: the session does not give it.
  EXPECT_EQ(resumen.num_jugadores, 0u);
}

void esperar_error_de_archivo(const SesionIpoker& sesion, const std::string& mensaje) {
  ASSERT_EQ(sesion.manos.size(), 1u);
  esperar_error(sesion.manos[0], mensaje, std::nullopt, 0);
  EXPECT_TRUE(sesion.resumenes.empty());
}

TEST(LeerSesionIpokerXml, FallaEntero) {
  // A document type declaration ends its session, at its line.
  SesionIpoker doctype = leer_sesion_ipoker_xml(leer_archivo("testdata/ipoker_doctype.xml"));
  ASSERT_EQ(doctype.manos.size(), 1u);
  esperar_error(doctype.manos[0], "XML no valido: XML with DTD detected", std::nullopt, 2);
  // The root's name must match in full: one more letter than "session" is enough to refuse the
  // document.
  esperar_error_de_archivo(leer_sesion_ipoker_xml("<sessions/>"), "no es una sesion de iPoker");
}

// A fault is an error where it is: in the game it broke, else on its line.
TEST(LeerSesionIpokerXml, UnaParteRotaEsUnErrorEnSuSitio) {
  // The fault breaks no open game, so the error has no hand number and its line is that of the
  // fault, 4, the same as in the message.
  SesionIpoker entidad = leer_sesion_ipoker_xml(leer_archivo("testdata/ipoker_entidad.xml"));
  ASSERT_EQ(entidad.manos.size(), 1u);
  esperar_error(entidad.manos[0], "XML no valido: unknown entity reference 'eacute' at 4:19", std::nullopt, 4);
  // The two positions differ on purpose. The message points at 3:3, the name in the end tag that
  // does not match, while the error's line is 2, where the broken game begins, because
  // juego_abierto finds that game still open.
  SesionIpoker juego = leer_sesion_ipoker_xml("<session>\n<game gamecode=\"1\">\n</session>");
  ASSERT_EQ(juego.manos.size(), 1u);
  esperar_error(juego.manos[0], "XML no valido: expected 'game' tag, not 'session' at 3:3", "1", 2);
}

// None of these sessions has a game or a <general>, so an empty result means the text was
// accepted: any refusal would add an entry to `manos`. The cases cover a namespace prefix on the
// root, repeated byte-order marks and a root split over two lines.
TEST(LeerSesionIpokerXml, AceptaUnaRaizConPrefijoYMarcasDeOrden) {
  for (std::string texto : {"<ip:session xmlns:ip=\"urn:ipoker\"/>",
                            "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF<session/>", "<session>\n</session>"}) {
    SesionIpoker sesion = leer_sesion_ipoker_xml(texto);
    EXPECT_TRUE(sesion.manos.empty()) << texto;
    EXPECT_TRUE(sesion.resumenes.empty());
  }
}

// Checks both sides of the limit: a text of exactly 64 MiB is read, and one byte more is refused.
TEST(LeerSesionIpokerXml, RechazaAntesDeLeerLoQuePasaDelTamanoMaximo) {
  const std::string abre = "<session><!--";
  const std::string cierra = "--></session>";
  std::string texto;
  // Room for the extra byte is reserved now, so that the push_back below does not have to copy 64
  // MiB.
  texto.reserve(kTamanoMaximoSesionXml + 1);
  // The filler is the limit less the 13 bytes before it and the 13 after it. It sits inside a
  // comment, so the session stays well-formed and has no games.
  texto.append(abre).append(kTamanoMaximoSesionXml - abre.size() - cierra.size(), 'x').append(cierra);
  // The size is written out instead of using the constant, so changing the limit makes this test
  // fail until it is changed too.
  ASSERT_EQ(texto.size(), std::size_t{64} << 20);
  SesionIpoker justo = leer_sesion_ipoker_xml(texto);
  EXPECT_TRUE(justo.manos.empty());
  // A line break after the root is harmless in itself, which leaves the size as the only reason to
  // refuse the text.
  texto.push_back('\n');
  esperar_error_de_archivo(leer_sesion_ipoker_xml(texto), "archivo XML demasiado grande");
}

xml::Documento documento(const std::string& texto) {
  auto doc = xml::leer_xml(texto);
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_TRUE(doc.ok()) << doc.error();
  return std::move(*doc);
}

TEST(LeerDatosSesion, PartenElNombreDeMesaYLeenTamanoYJuego) {
  struct Caso {
    std::string general;
    std::string mesa;
    std::optional<std::string> numero_mesa;
    std::optional<std::uint8_t> max_jugadores;
    bool holdem_nl;
  };
  // The table's name is cut at the last ", " and only when digits alone follow: "A, B, 7" gives
  // "A, B" and "7", while "Mesa, 7b" stays whole. Sizes accept a plus sign and a leading zero; 256
  // does not fit in eight bits, and "-6" and "6 max" are no numbers, so all three give none.
  // "holdem NL" shows that the game's name is matched with its capitals.
  const Caso casos[] = {
      {"<tablename>Table, 12345</tablename><gametype>Holdem NL 0.01/0.02</gametype>", "Table", "12345",
       std::nullopt, true},
      {"<tablename>A, B, 7</tablename><tablesize>+9</tablesize>", "A, B", "7", 9, false},
      {"<tablename>, 7</tablename><tablesize>09</tablesize>", "", "7", 9, false},
      {"<tablename>Table 12345</tablename><tablesize>256</tablesize><gametype>Holdem PL</gametype>",
       "Table 12345", std::nullopt, std::nullopt, false},
      {"<tablename>Mesa, 7b</tablename><tablesize>-6</tablesize><gametype>holdem NL</gametype>", "Mesa, 7b",
       std::nullopt, std::nullopt, false},
      // The text is trimmed before it is cut.
      {"<tablename>Mesa, </tablename><tablesize>6 max</tablesize>", "Mesa,", std::nullopt, std::nullopt,
       false},
  };
  for (const auto& c : casos) {
    xml::Documento doc = documento("<general>" + c.general + "</general>");
    DatosSesion datos = leer_datos_sesion(doc.raiz());
    EXPECT_EQ(datos.mesa, c.mesa) << c.general;
    EXPECT_EQ(datos.numero_mesa, c.numero_mesa) << c.general;
    EXPECT_EQ(datos.max_jugadores, c.max_jugadores) << c.general;
    EXPECT_EQ(datos.holdem_nl, c.holdem_nl) << c.general;
  }
  // Without a <general> the facts keep their defaults, so a session that lacks one is no
  // tournament and no Hold'em, and its games are refused for their type.
  DatosSesion nada = leer_datos_sesion(std::nullopt);
  EXPECT_FALSE(nada.nick || nada.id_torneo || nada.torneo || nada.holdem_nl);
}

// A two-seat session whose only game can be varied piece by piece.
struct Juego {
  std::string general_sesion =
      "<gametype>Holdem NL €0.01/€0.02</gametype><tablename>Rome, 7</tablename>"
      "<nickname>Ann</nickname><tablesize>6</tablesize>";
  std::string atributos = "gamecode=\"9\"";
  // Goes inside the game's own <general>, before its players. Tests append to it to add an element
  // such as the ante, or replace it to drop one.
  std::string cabecera =
      "<startdate>2024-01-01 10:00:00</startdate><smallblind>€0.01</smallblind><bigblind>€0.02</bigblind>";
  // Bob's win is exactly the pot of the default hand: Ann folds her 1, Bob's 2 is matched only up
  // to 1, so the pot is 2. A win of €0.03 is already more than there is to share.
  std::string jugadores =
      "<player seat=\"1\" name=\"Ann\" chips=\"€1\" dealer=\"1\" win=\"€0\"/>"
      "<player seat=\"2\" name=\"Bob\" chips=\"€1\" dealer=\"0\" win=\"€0.02\"/>";
  // Round 0 holds the posts and round 1 the preflop actions, so the default hand is two blinds and
  // a fold by Ann.
  std::string rondas =
      "<round no=\"0\"><action player=\"Ann\" type=\"1\" sum=\"€0.01\"/>"
      "<action player=\"Bob\" type=\"2\" sum=\"€0.02\"/></round>"
      "<round no=\"1\"><action player=\"Ann\" type=\"0\" sum=\"€0\"/></round>";

  // When false, the game loses its header and its players together, since both are written inside
  // that element.
  bool con_general = true;

  std::string texto() const {
    std::string general =
        con_general ? "<general>" + cabecera + "<players>" + jugadores + "</players></general>" : "";
    return "<session><general>" + general_sesion + "</general>\n<game " + atributos + ">" + general + rondas +
           "</game></session>";
  }
  std::variant<Mano, ErrorLectura> leer() const {
    SesionIpoker sesion = leer_sesion_ipoker_xml(texto());
    EXPECT_EQ(sesion.manos.size(), 1u);
    // at() throws when there is no entry, so a session that gives nothing ends the test instead of
    // reading beyond the vector.
    return sesion.manos.at(0);
  }
};

// The same posts as in the default rounds, for tests that write their own later rounds but still
// need the blinds paid.
const std::string kCiegas =
    "<round no=\"0\"><action player=\"Ann\" type=\"1\" sum=\"€0.01\"/>"
    "<action player=\"Bob\" type=\"2\" sum=\"€0.02\"/></round>";

std::string ronda(int numero, const std::string& contenido) {
  return "<round no=\"" + std::to_string(numero) + "\">" + contenido + "</round>";
}

// The codes used in these tests read as 0 fold, 1 small blind, 2 big blind, 3 call, 4 check, 7
// all-in, 15 ante and 23 raise to an amount. All three parameters are strings, so swapped
// arguments compile and only show up as a different error.
std::string accion(const std::string& jugador, const std::string& tipo, const std::string& suma) {
  return "<action player=\"" + jugador + "\" type=\"" + tipo + "\" sum=\"" + suma + "\"/>";
}

void reemplazar(std::string& texto, const std::string& de, const std::string& a) {
  // Only the first match changes: replacing "€1" alters Ann's chips and leaves Bob's. A piece that
  // is not found fails the test, since otherwise the case would run on an unchanged game and prove
  // nothing.
  auto donde = texto.find(de);
  ASSERT_NE(donde, std::string::npos) << de;
  texto.replace(donde, de.size(), a);
}

// Board cards are written with an empty player; pocket cards need the name of someone seated.
std::string cartas(const std::string& tipo, const std::string& jugador, const std::string& texto) {
  return "<cards type=\"" + tipo + "\" player=\"" + jugador + "\">" + texto + "</cards>";
}

// Each case spoils a valid game and names the message it must give. Where a case has more than one
// fault, the expected message also fixes which check comes first.
TEST(LeerJuegoIpokerXml, DaElMensajeDelPasoQueFalla) {
  struct Caso {
    std::string mensaje;
    Juego juego;
    // Most games are number 9. A missing or empty number gives none, while a malformed one such as
    // "12a" is still reported as written, so that the game can be found.
    std::optional<std::string> id_mano = "9";
  };
  // Starts from a fresh valid game for each case, so no change leaks into the next one.
  auto con = [](auto cambio) {
    Juego j;
    cambio(j);
    return j;
  };
  // Added after the default players it takes seat 2 a second time, which is what the repeated-seat
  // case needs.
  const std::string dos_jugadores_cualesquiera =
      "<player seat=\"2\" name=\"Bob\" chips=\"€1\" dealer=\"0\" win=\"€0\"/>";
  const Caso casos[] = {
      {"solo se lee Hold'em No Limit", con([](Juego& j) { j.general_sesion = "<tablesize>6</tablesize>"; })},
      {"solo se lee Hold'em No Limit", con([](Juego& j) {
         // Both the game type and the number are gone, yet the error is about the game type: that
         // check comes before the one for the number.
         j.general_sesion = "";
         j.atributos = "";
       }),
       std::nullopt},
      {"falta «gamecode» en <game>", con([](Juego& j) { j.atributos = ""; }), std::nullopt},
      {"numero de mano no valido", con([](Juego& j) { j.atributos = "gamecode=\"12a\""; }), "12a"},
      {"numero de mano no valido", con([](Juego& j) { j.atributos = "gamecode=\"\""; }), std::nullopt},
      {"mano sin <general>", con([](Juego& j) { j.con_general = false; })},
      {"fecha no valida", con([](Juego& j) {
         j.cabecera = "<startdate>2024/01/01 10:00:00 GMT</startdate><smallblind>1</smallblind>";
       })},
      {"fecha no valida", con([](Juego& j) { j.cabecera = "<smallblind>1</smallblind>"; })},
      {"ciega pequena no valido: «abc»", con([](Juego& j) {
         j.cabecera = "<startdate>2024-01-01 10:00:00</startdate><smallblind>abc</smallblind>";
       })},
      // Neither the session's game type nor a post gives the small blind.
      {"faltan las ciegas", con([](Juego& j) {
         j.general_sesion = "<gametype>Holdem NL</gametype><tablesize>6</tablesize>";
         j.cabecera = "<startdate>2024-01-01 10:00:00</startdate><bigblind>2</bigblind>";
         j.rondas = ronda(1, accion("Ann", "0", "€0"));
       })},
      {"ante no valido: «x»", con([](Juego& j) { j.cabecera += "<ante>x</ante>"; })},
      {"menos de dos jugadores", con([](Juego& j) {
         j.jugadores = "";
         // The rounds go as well, because their actions name Ann and Bob, who no longer have a
         // seat.
         j.rondas = "";
       })},
      {"numero de asiento no valido",
       con([](Juego& j) { reemplazar(j.jugadores, "seat=\"2\"", "seat=\"256\""); })},
      {"numero de asiento no valido",
       con([](Juego& j) { reemplazar(j.jugadores, "seat=\"2\"", "seat=\"-1\""); })},
      {"falta «seat» en <player>", con([](Juego& j) { reemplazar(j.jugadores, "seat=\"2\"", ""); })},
      {"falta «name» en <player>", con([](Juego& j) { reemplazar(j.jugadores, "name=\"Bob\"", ""); })},
      {"stack no valido: «lots»", con([](Juego& j) { reemplazar(j.jugadores, "€1", "lots"); })},
      {"asiento repetido o sin nombre: 2", con([&](Juego& j) { j.jugadores += dos_jugadores_cualesquiera; })},
      {"ronda desconocida: 5", con([](Juego& j) { j.rondas += ronda(5, ""); })},
      {"ronda no valida", con([](Juego& j) { j.rondas += "<round no=\"x\"/>"; })},
      {"falta «no» en <round>", con([](Juego& j) { j.rondas += "<round/>"; })},
      {"board fuera de su ronda", con([](Juego& j) { j.rondas = ronda(1, cartas("Flop", "", "D7 C4 CJ")); })},
      {"board con cartas tapadas", con([](Juego& j) { j.rondas = ronda(2, cartas("Flop", "", "X X X")); })},
      {"board incoherente en el Turn", con([](Juego& j) { j.rondas = ronda(3, cartas("Turn", "", "S8")); })},
      {"cartas no validas: [S1 HK]",
       con([](Juego& j) { j.rondas = ronda(1, cartas("Pocket", "Ann", "S1 HK")); })},
      {"cartas de tipo desconocido: Foo",
       con([](Juego& j) { j.rondas = ronda(1, cartas("Foo", "Ann", "SA")); })},
      {"falta «type» en <cards>", con([](Juego& j) { j.rondas = ronda(1, "<cards>SA HK</cards>"); })},
      {"cartas para un jugador sin asiento",
       con([](Juego& j) { j.rondas = ronda(1, cartas("Pocket", "Zed", "SA HK")); })},
      {"no son dos cartas", con([](Juego& j) { j.rondas = ronda(1, cartas("Pocket", "Ann", "SA")); })},
      {"las cartas del jugador no coinciden", con([](Juego& j) {
         // The same player is dealt two different hands, ace-king and then a pair of kings, and no
         // card is hidden to explain the difference.
         j.rondas = ronda(1, cartas("Pocket", "Ann", "SA HK") + cartas("Pocket", "Ann", "SK HK"));
       })},
      {"elemento desconocido en la ronda: <note>", con([](Juego& j) { j.rondas = ronda(1, "<note/>"); })},
      {"accion de un jugador sin asiento",
       con([](Juego& j) { j.rondas = ronda(1, accion("Zed", "0", "0")); })},
      {"importe no valido: «n/a»", con([](Juego& j) { j.rondas = ronda(1, accion("Ann", "0", "n/a")); })},
      {"accion de tipo 1 en la ronda 1",
       con([](Juego& j) { j.rondas = ronda(1, accion("Ann", "1", "€0.01")); })},
      {"accion de tipo 3 en la ronda 0",
       con([](Juego& j) { j.rondas = ronda(0, accion("Ann", "3", "€0.01")); })},
      {"accion de tipo 6 en la ronda 0",
       con([](Juego& j) { j.rondas = ronda(0, accion("Ann", "6", "€0.01")); })},
      {"accion desconocida: tipo 6", con([](Juego& j) { j.rondas = ronda(1, accion("Ann", "6", "€0.01")); })},
      {"raise que no sube: hasta 2",
       con([](Juego& j) { j.rondas = kCiegas + ronda(1, accion("Ann", "23", "€0.02")); })},
      {"importe no valido", con([](Juego& j) { j.rondas = ronda(1, accion("Ann", "3", "€0")); })},
      {"se reparte mas de lo que hay en el bote",
       con([](Juego& j) { reemplazar(j.jugadores, "win=\"€0.02\"", "win=\"€0.03\""); })},
  };
  for (const auto& c : casos) {
    // Adds the whole session text to a failure, which would otherwise only point inside
    // esperar_error and not tell which case it was.
    SCOPED_TRACE(c.juego.texto());
    esperar_error(c.juego.leer(), c.mensaje, c.id_mano, 2);
  }
}

// Reads a game that must succeed. On an error it records the failure with the session text and
// returns an empty hand, so the caller goes on, and a check on the number of players there can
// stop it before it indexes them.
Mano leer_bien(const Juego& juego) {
  auto leida = juego.leer();
  if (auto* error = std::get_if<ErrorLectura>(&leida))
    ADD_FAILURE() << error->mensaje << "\n" << juego.texto();
  return std::holds_alternative<Mano>(leida) ? std::get<Mano>(std::move(leida)) : Mano{};
}

TEST(LeerJuegoIpokerXml, OrdenaAsientosYEligeBotonYHeroe) {
  Juego j;
  // Listed as seats 5, 2 and 9, which become indices 1, 0 and 2. "+2" checks that a signed seat
  // number reads as 2.
  j.jugadores =
      "<player seat=\"5\" name=\"Cid\" chips=\"€1\" dealer=\"1\" win=\"€0\"/>"
      "<player seat=\"+2\" name=\"Ann\" chips=\"€1\" dealer=\"0\" win=\"€0\"/>"
      "<player seat=\"9\" name=\"Bob\" chips=\"€1\" dealer=\"1\" win=\"€0.02\"/>";
  // The owner's cards stay hidden: he is not the hero. Cid is dealt in, and so is a player.
  j.rondas = kCiegas + ronda(1, cartas("Pocket", "Ann", "X X") + cartas("Pocket", "Cid", "X X") +
                                    accion("Ann", "0", "€0"));
  Mano mano = leer_bien(j);
  ASSERT_EQ(mano.jugadores.size(), 3u);
  EXPECT_EQ(mano.jugadores[0].asiento, 2);
  EXPECT_EQ(mano.jugadores[1].nombre, "Cid");
  EXPECT_EQ(mano.jugadores[2].asiento, 9);
  EXPECT_THAT(mano.ganado, ElementsAre(0, 0, 2));
  EXPECT_EQ(mano.boton, 2u);  // of two "1", the higher seat
  EXPECT_EQ(mano.heroe, std::nullopt);
  EXPECT_EQ(mano.mesa, "Rome");
  EXPECT_EQ(mano.numero_mesa, "7");
  // The session is a cash one, so the hand has no buy-in at all, which is not the same as a buy-in
  // of 0.
  EXPECT_EQ(mano.buyin, std::nullopt);
  EXPECT_FALSE(mano.torneo);
  EXPECT_EQ(mano.ante, 0);
}

TEST(LeerJuegoIpokerXml, ReservaRondasYCartas) {
  Juego j;
  j.jugadores =
      "<player seat=\"1\" name=\"Ann\" chips=\"€1\" dealer=\"1\" win=\"€0\"/>"
      "<player seat=\"2\" name=\"Bob\" chips=\"€0.50\" dealer=\"0\" win=\"€0.40\"/>";
  // Each player's cards arrive in two parts: Ann's hidden in round 1 and shown in round 4, Bob's
  // one card at a time. The hand must join them, hidden cards giving way to known ones. The nine
  // of spades is written in rounds 3 and 4 but stands once on the board.
  j.rondas =
      kCiegas +
      ronda(1, cartas("Pocket", "Ann", "X X") + cartas("Pocket", "Bob", "SA X") +
                   accion("Ann", "3", "€0.01") + accion("Bob", "4", "€0")) +
      ronda(2, cartas("Flop", "", "D7 C4 CJ") + accion("Bob", "7", "€0.48") + accion("Ann", "7", "€0.20")) +
      // The street of a board comes from the round's number, not from its word.
      ronda(3, cartas("Flop", "", "S8") + cartas("Turn", "", "S9")) +
      ronda(4,
            cartas("River", "", "S9") + cartas("Pocket", "Ann", "SK HK") + cartas("Pocket", "Bob", "X HA"));
  Mano mano = leer_bien(j);
  EXPECT_EQ(texto_board(mano), "7d4cJc8s9s");
  // Type 7 becomes a bet or a call according to what it faces. Bob's 48 opens the flop and uses up
  // his 50. Ann's 20 answers it and is marked all-in on the file's word, although 78 of her 100
  // remain.
  EXPECT_THAT(textos_acciones(mano),
              ElementsAre("0 sb 1 1 preflop", "1 bb 2 2 preflop", "0 call 1 2 preflop", "1 check 0 2 preflop",
                          "1 bet 48 48 flop all-in", "0 call 20 20 flop all-in"));
  EXPECT_THAT(textos_cartas(mano), ElementsAre("KsKh", "AsAh"));
  EXPECT_EQ(mano.heroe, 0u);
  EXPECT_THAT(mano.mostro, ElementsAre(1, 1));
  // Ann matches 20 of Bob's 48, so 28 goes back to him. Each then has 22 in the pot, 44 in all,
  // and Bob's win of 40 leaves a rake of 4.
  EXPECT_THAT(mano.devuelto, ElementsAre(0, 28));
  EXPECT_EQ(mano.bote, 44);
  EXPECT_EQ(mano.rake, 4);
}

TEST(LeerJuegoIpokerXml, MarcaAllInLasCiegasQueVacianElStack) {
  Juego j;
  j.cabecera += "<ante>€0.02</ante>";
  // Ann's 3 covers the ante of 2 and the small blind of 1 and nothing more.
  j.jugadores =
      "<player seat=\"1\" name=\"Ann\" chips=\"€0.03\" dealer=\"1\" win=\"€0\"/>"
      "<player seat=\"2\" name=\"Bob\" chips=\"€1\" dealer=\"0\" win=\"€0.06\"/>";
  j.rondas = ronda(0, accion("Ann", "15", "€0.02") + accion("Bob", "15", "€0.02") +
                          accion("Ann", "1", "€0.01") + accion("Bob", "2", "€0.02")) +
             ronda(1, cartas("Pocket", "Ann", "SA X"));
  Mano mano = leer_bien(j);
  // Both of Ann's posts are marked all-in, the ante too, though 1 was left after it. An ante shows
  // 0 as the street's total because it does not count towards the bet to match.
  EXPECT_THAT(textos_acciones(mano), ElementsAre("0 ante 2 0 preflop all-in", "1 ante 2 0 preflop",
                                                 "0 sb 1 1 preflop all-in", "1 bb 2 2 preflop"));
  EXPECT_EQ(mano.ante, 2);
  EXPECT_THAT(mano.mostro, ElementsAre(0, 0));  // one card hidden; the other never shown
  // One known card of the owner is enough to make Ann the hero, unlike the case where both stay
  // hidden.
  EXPECT_EQ(mano.heroe, 0u);
  // Ann put in 3 and Bob 4. Bob's unmatched 1 is returned, so the pot is 6, the same as his win.
  EXPECT_EQ(mano.bote, 6);
}

TEST(LeerJuegoIpokerXml, NadieMuestraCuandoLosDemasFoldean) {
  Juego j;
  // Both hands are known from the file, but Ann folds and Bob wins without a showdown, so knowing
  // the cards must not count as showing them.
  j.rondas = kCiegas + ronda(1, cartas("Pocket", "Ann", "C2 D3") + cartas("Pocket", "Bob", "SA HK") +
                                    accion("Ann", "0", "€0"));
  Mano mano = leer_bien(j);
  EXPECT_THAT(mano.mostro, ElementsAre(0, 0));
  EXPECT_EQ(mano.bote, 2);
  EXPECT_EQ(mano.rake, 0);
}

TEST(LeerSesionIpokerXml, SoloHayResumenConTodasSusPiezas) {
  // The number 42 makes this a tournament with an identity, and with the nickname gives a summary
  // all it needs but the cost, the place and the prize, which the cases supply.
  const std::string torneo =
      "<gametype>Holdem NL</gametype><tablesize>6</tablesize><tournamentcode>42</tournamentcode>"
      "<nickname>Ann</nickname>";
  struct Caso {
    std::string general;
    bool hay_resumen;
    // 450 + 50, with or without a third part of 0. It is none where the buy-in itself does not
    // read, as with "€-4.50".
    std::optional<std::int64_t> buyin_mano = 500;  // of the hand, for a tournament
  };
  // A place of 0 or above 2147483647, a nickname of 101 letters, or a prize that does not read
  // takes the summary away but leaves the hand's buy-in. The huge prize would still fit in 64 bits
  // as hundredths, so it is the tournament amounts' own range that refuses it. An empty tournament
  // number with no tournament name means no tournament at all.
  const Caso casos[] = {
      {torneo + "<buyin>€4.50+€0.50+€0</buyin><place>3</place><win>€12.00</win>", true},
      {torneo + "<buyin>€4.50+€0.50</buyin><place>3</place><win>€12.00</win>", true},
      {torneo + "<buyin>€4.50+€0.50+€0</buyin><place>0</place><win>€12.00</win>", false},
      {torneo + "<buyin>€4.50+€0.50+€0</buyin><win>€12.00</win>", false},
      {torneo + "<buyin>€4.50+€0.50+€0</buyin><place>3</place><win>n/a</win>", false},
      {"<gametype>Holdem NL</gametype><tablesize>6</tablesize><tournamentcode>42</tournamentcode>"
       "<nickname>" + std::string(101, 'a') + "</nickname><buyin>€4.50+€0.50+€0</buyin><place>3</place>"
       "<win>€12.00</win>",
       false},
      // Values the tournaments cannot hold, and signed amounts.
      {torneo + "<buyin>€4.50+€0.50+€0</buyin><place>2147483647</place><win>€12.00</win>", true},
      {torneo + "<buyin>€4.50+€0.50+€0</buyin><place>2147483648</place><win>€12.00</win>", false},
      {torneo + "<buyin>€4.50+€0.50+€0</buyin><place>3</place><win>-€12.00</win>", false},
      {torneo + "<buyin>€4.50+€0.50+€0</buyin><place>3</place><win>€92233720368547758</win>", false},
      {torneo + "<buyin>€-4.50+€0.50+€0</buyin><place>3</place><win>€12.00</win>", false, std::nullopt},
      {"<gametype>Holdem NL</gametype><tablesize>6</tablesize><tournamentcode></tournamentcode>"
       "<nickname>Ann</nickname><buyin>€4.50+€0.50+€0</buyin><place>3</place><win>€12.00</win>",
       false},
  };
  for (const auto& c : casos) {
    Juego j;
    j.general_sesion = c.general;
    SesionIpoker sesion = leer_sesion_ipoker_xml(j.texto());
    EXPECT_EQ(sesion.resumenes.size(), c.hay_resumen ? 1u : 0u) << c.general;
    ASSERT_EQ(sesion.manos.size(), 1u);
    // std::get throws on an error, so each case also requires the hand to read: a missing summary
    // must not cost the game.
    const Mano& mano = std::get<Mano>(sesion.manos[0]);
    // Outside a tournament the buy-in is not taken even when the session writes one, as in the
    // case with the empty number.
    EXPECT_EQ(mano.buyin, mano.torneo ? c.buyin_mano : std::nullopt) << c.general;
  }
}

}  // namespace
}  // namespace talvex
