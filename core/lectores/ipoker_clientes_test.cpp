// Sessions as the iPoker clients write them: blinds in the session's game type or only in the posts, no
// table size, the uncalled part in the wins, actions grouped by player, other date and number forms,
// several sessions in a file, sessions still being written, tournaments without a code, no button marked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lectores/ipoker_xml.h"
#include "pruebas/textos_mano.h"

namespace talvex {
namespace {

using prueba::leer_archivo;
using prueba::textos_acciones;
using prueba::textos_cartas;
using ::testing::ElementsAre;

std::string jugador(int asiento, const std::string& nombre, const std::string& fichas, bool boton,
                    const std::string& gana) {
  return "<player seat=\"" + std::to_string(asiento) + "\" name=\"" + nombre + "\" chips=\"" + fichas +
         "\" dealer=\"" + (boton ? "1" : "0") + "\" win=\"" + gana + "\" bet=\"0\" rebuy=\"0\" addon=\"0\" />";
}

std::string accion(int no, const std::string& jugador, const std::string& tipo, const std::string& suma) {
  return "<action no=\"" + std::to_string(no) + "\" player=\"" + jugador + "\" type=\"" + tipo + "\" sum=\"" +
         suma + "\" cards=\"\" />";
}

std::string ronda_xml(int numero, const std::string& contenido) {
  return "<round no=\"" + std::to_string(numero) + "\">" + contenido + "</round>";
}

std::string pocket(const std::string& jugador, const std::string& cartas) {
  return "<cards type=\"Pocket\" player=\"" + jugador + "\">" + cartas + "</cards>";
}

std::string juego(const std::string& codigo, const std::string& jugadores, const std::string& rondas,
                  const std::string& fecha = "2014-01-06 17:09:38") {
  return "  <game gamecode=\"" + codigo + "\">\n    <general>\n      <startdate>" + fecha +
         "</startdate>\n      <players>" + jugadores + "</players>\n    </general>\n    " + rondas +
         "\n  </game>\n";
}

const std::string kCash =
    "<mode>real</mode><gametype>Holdem NL $0.05/$0.10</gametype><tablename>Oslo, 817196375</tablename>"
    "<startdate>2014-01-06 17:05:34</startdate><nickname>Ann</nickname>";

std::string sesion(const std::string& general, const std::string& juegos) {
  return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"0\">\n  <general>" +
         general + "</general>\n" + juegos + "</session>\n";
}

// Ann on the button posts the small blind, Bob the big blind; Ann folds.
const std::string kDosJugadores = jugador(1, "Ann", "$10", true, "$0") + jugador(2, "Bob", "$10", false, "$0.15");
const std::string kCiegasYFold =
    ronda_xml(0, accion(1, "Ann", "1", "$0.05") + accion(2, "Bob", "2", "$0.10")) +
    ronda_xml(1, accion(3, "Ann", "0", "$0"));

Mano leer_una(const std::string& texto) {
  SesionIpoker leida = leer_sesion_ipoker_xml(texto);
  EXPECT_EQ(leida.manos.size(), 1u);
  if (leida.manos.empty()) return Mano{};
  if (auto* error = std::get_if<ErrorLectura>(&leida.manos[0])) {
    ADD_FAILURE() << error->mensaje << "\n" << texto;
    return Mano{};
  }
  return std::get<Mano>(leida.manos[0]);
}

std::string error_sesion(const std::string& texto) {
  SesionIpoker leida = leer_sesion_ipoker_xml(texto);
  if (leida.manos.size() != 1 || !std::holds_alternative<ErrorLectura>(leida.manos[0])) return "se leyo";
  return std::get<ErrorLectura>(leida.manos[0]).mensaje;
}

std::string errores_y_manos(const SesionIpoker& leida) {
  std::string texto;
  for (const auto& m : leida.manos) {
    if (const auto* mano = std::get_if<Mano>(&m)) {
      texto += "mano " + mano->id_mano + "; ";
    } else {
      const auto& error = std::get<ErrorLectura>(m);
      texto += "error " + error.id_mano.value_or("-") + " " + std::to_string(error.linea) + " " +
               error.mensaje + "; ";
    }
  }
  return texto + std::to_string(leida.resumenes.size()) + " resumenes";
}

// A cash hand of an older client, read whole: the blinds of the session's game type, a table as large as
// its most players seated, a player sitting out, actions grouped by player, and the uncalled part of the
// big blind in its win.
TEST(SesionDeCliente, ManoDeCashEntera) {
  const std::string texto = sesion(
      kCash, juego("5384035083",
                   jugador(4, "Cid", "$10.18", false, "$0.19") + jugador(5, "Ann", "$9.61", true, "$0") +
                       jugador(6, "Dan", "$10", false, "$0") + jugador(7, "", "$0", false, "$0"),
                   ronda_xml(0, accion(2, "Cid", "15", "$0.02") + accion(4, "Cid", "2", "$0.10") +
                                    accion(1, "Ann", "15", "$0.02") + accion(3, "Ann", "1", "$0.05")) +
                       ronda_xml(1, pocket("Cid", "X X") + pocket("Ann", "SA HK") +
                                        accion(5, "Ann", "0", "$0") + accion(6, "Dan", "8", "$0"))));
  const Mano mano = leer_una(texto);
  EXPECT_EQ(mano.id_mano, "5384035083");
  EXPECT_FALSE(mano.torneo);
  EXPECT_EQ(mano.id_torneo, std::nullopt);
  EXPECT_EQ(mano.mesa, "Oslo");
  EXPECT_EQ(mano.numero_mesa, "817196375");
  EXPECT_EQ(mano.sb, 5);
  EXPECT_EQ(mano.bb, 10);
  EXPECT_EQ(mano.ante, 2);
  EXPECT_EQ(mano.max_jugadores, 9);  // seat 4: no six-max table has it
  EXPECT_EQ(mano.inicio_utc, 1389028178);
  // Dan sits out: no cards, no post, nothing won; he still counts for the table's size.
  ASSERT_EQ(mano.jugadores.size(), 2u);
  EXPECT_EQ(mano.jugadores[0].nombre, "Cid");
  EXPECT_EQ(mano.jugadores[1].nombre, "Ann");
  EXPECT_EQ(mano.boton, 1u);
  EXPECT_EQ(mano.heroe, 1u);
  EXPECT_THAT(textos_cartas(mano), ElementsAre("????", "AsKh"));
  EXPECT_THAT(textos_acciones(mano), ElementsAre("1 ante 2 0 preflop", "0 ante 2 0 preflop", "1 sb 5 5 preflop",
                                                 "0 bb 10 10 preflop", "1 fold 0 5 preflop"));
  EXPECT_THAT(mano.aportado, ElementsAre(12, 7));
  EXPECT_THAT(mano.devuelto, ElementsAre(5, 0));
  EXPECT_THAT(mano.ganado, ElementsAre(14, 0));
  EXPECT_EQ(mano.bote, 14);
  EXPECT_EQ(mano.rake, 0);
}

TEST(SesionDeCliente, CiegasDeLaSesionODeLosPosts) {
  struct Caso {
    const char* nombre;
    std::string gametype;
    std::string ciegas_propias;  // the game's own <smallblind> and <bigblind>
    std::string jugadores;
    std::string rondas;
    std::int64_t sb, bb;
  };
  const std::string torneo = jugador(1, "Ann", "1,500", true, "0") + jugador(2, "Bob", "1,500", false, "30");
  const std::string posts_torneo = ronda_xml(0, accion(1, "Ann", "1", "10") + accion(2, "Bob", "2", "20")) +
                                   ronda_xml(1, accion(3, "Ann", "0", "0"));
  const Caso casos[] = {
      {"Dolares", "Holdem NL $0.05/$0.10", "", kDosJugadores, kCiegasYFold, 5, 10},
      {"Euros", "Holdem NL \u20ac0.05/\u20ac0.10", "", kDosJugadores, kCiegasYFold, 5, 10},
      {"Libras", "Holdem NL \u00a30.05/\u00a30.10", "", kDosJugadores, kCiegasYFold, 5, 10},
      {"SinSigno", "Holdem NL 0.05/0.10", "", kDosJugadores, kCiegasYFold, 5, 10},
      {"Miles", "Holdem NL $1,000/$2,000", "", kDosJugadores, kCiegasYFold, 100000, 200000},
      {"LasDelJuegoGanan", "Holdem NL $1/$2", "<smallblind>$0.05</smallblind><bigblind>$0.10</bigblind>",
       jugador(1, "Ann", "$10", true, "$0") + jugador(2, "Bob", "$10", false, "$0.10"), kCiegasYFold, 5, 10},
      {"TorneoPorLosPosts", "Holdem NL", "", torneo, posts_torneo, 1000, 2000},
      {"SinCiegaPequena", "Holdem NL", "",
       jugador(1, "Ann", "1,500", true, "0") + jugador(2, "Bob", "1,500", false, "20"),
       ronda_xml(0, accion(2, "Bob", "2", "20")) + ronda_xml(1, accion(3, "Ann", "0", "0")), 1000, 2000},
      {"GrandeCortaAllIn", "Holdem NL", "",
       jugador(1, "Ann", "1,500", true, "0") + jugador(2, "Bob", "15", false, "25"),
       ronda_xml(0, accion(1, "Ann", "1", "10") + accion(2, "Bob", "2", "15")) +
           ronda_xml(1, accion(3, "Ann", "0", "0")),
       1000, 2000},
      {"PequenaCortaAllIn", "Holdem NL", "",
       jugador(1, "Ann", "5", true, "0") + jugador(2, "Bob", "1,500", false, "25"),
       ronda_xml(0, accion(1, "Ann", "1", "5") + accion(2, "Bob", "2", "20")) +
           ronda_xml(1, accion(3, "Ann", "0", "0")),
       1000, 2000},
      // A blind is short against what the ante left: Bob antes 10 and posts his last 40 as the big blind.
      {"GrandeCortaTrasElAnte", "Holdem NL", "",
       jugador(1, "Ann", "1,500", true, "60") + jugador(2, "Bob", "50", false, "100"),
       ronda_xml(0, accion(1, "Ann", "15", "10") + accion(2, "Bob", "15", "10") +
                        accion(3, "Ann", "1", "100") + accion(4, "Bob", "2", "40")),
       10000, 20000},
      {"PequenaCortaTrasElAnte", "Holdem NL", "",
       jugador(1, "Ann", "60", true, "120") + jugador(2, "Bob", "1,500", false, "150"),
       ronda_xml(0, accion(1, "Ann", "15", "10") + accion(2, "Bob", "15", "10") +
                        accion(3, "Ann", "1", "50") + accion(4, "Bob", "2", "200")),
       10000, 20000},
      // Blinds below what the ante left are whole, even when the ante is posted after them.
      {"EnterasConAnte", "Holdem NL", "",
       jugador(1, "Ann", "1,500", true, "0") + jugador(2, "Bob", "1,500", false, "320"),
       ronda_xml(0, accion(1, "Ann", "1", "100") + accion(2, "Bob", "2", "200") +
                        accion(3, "Ann", "15", "10") + accion(4, "Bob", "15", "10")) +
           ronda_xml(1, accion(5, "Ann", "0", "0")),
       10000, 20000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string texto = sesion("<gametype>" + c.gametype + "</gametype><tablename>T, 1</tablename>",
                                     "<game gamecode=\"1\"><general><startdate>2014-01-06 17:09:38</startdate>" +
                                         c.ciegas_propias + "<players>" + c.jugadores + "</players></general>" +
                                         c.rondas + "</game>");
    const Mano mano = leer_una(texto);
    EXPECT_EQ(mano.sb, c.sb);
    EXPECT_EQ(mano.bb, c.bb);
  }
  // Neither the session nor the posts tell them.
  EXPECT_EQ(error_sesion(sesion("<gametype>Holdem NL</gametype>",
                                juego("1", torneo,
                                      ronda_xml(0, accion(1, "Ann", "1", "1,500")) +
                                          ronda_xml(1, accion(3, "Bob", "0", "0"))))),
            "faltan las ciegas");
}

// Ann (the button, small blind), Bob (big blind) and players who take no part, on the seats given.
std::string en_asientos(const std::vector<int>& asientos) {
  std::string jugadores;
  for (std::size_t i = 0; i < asientos.size(); ++i) {
    jugadores += jugador(asientos[i], i == 0 ? "Ann" : i == 1 ? "Bob" : "P" + std::to_string(i), "$10", i == 0,
                         i == 1 ? "$0.15" : "$0");
  }
  return jugadores;
}

// One session's games on the seats given, one after another.
std::string juegos_en(const std::vector<std::vector<int>>& asientos, int primero = 1) {
  std::string juegos;
  for (std::size_t i = 0; i < asientos.size(); ++i) {
    juegos += juego(std::to_string(primero + static_cast<int>(i)), en_asientos(asientos[i]), kCiegasYFold);
  }
  return juegos;
}

std::vector<int> tamanos_de(const SesionIpoker& leida) {
  std::vector<int> tamanos;
  for (const auto& leido : leida.manos) {
    if (const auto* error = std::get_if<ErrorLectura>(&leido)) {
      ADD_FAILURE() << error->mensaje;
      tamanos.push_back(-1);
    } else {
      tamanos.push_back(std::get<Mano>(leido).max_jugadores);
    }
  }
  return tamanos;
}

// The table's size: the size the session states (`tablesize`, else `maxplayers`), else what the table's or
// the tournament's name states, else the smallest iPoker table that has every seat the table's games
// took; all of a table's games get one size.
TEST(SesionDeCliente, TamanoDeMesa) {
  const auto cash = [](const std::string& mesa, const std::string& mas = "") {
    return "<mode>real</mode><gametype>Holdem NL $0.05/$0.10</gametype><tablename>" + mesa +
           "</tablename><startdate>2014-01-06 17:05:34</startdate>" + mas;
  };
  const auto torneo = [](const std::string& nombre) {
    return "<gametype>Holdem NL</gametype><tablename>Mesa, 3</tablename><tournamentname>" + nombre +
           "</tournamentname><startdate>2014-01-06 17:05:34</startdate>";
  };
  struct Caso {
    const char* nombre;
    std::string general;
    std::vector<std::vector<int>> asientos;  // of each game, in order
    std::vector<int> tamanos;
  };
  const std::vector<int> uno_a_seis = {1, 2, 3, 4, 5, 6};
  const Caso casos[] = {
      // What the session states wins over every inference, as long as it holds the players.
      {"Tablesize", cash("Oslo", "<tablesize>6</tablesize>"), {{1, 2}, {1, 2, 3}}, {6, 6}},
      {"Maxplayers", cash("Oslo", "<maxplayers>6</maxplayers>"), {{1, 2}, {1, 2, 3}}, {6, 6}},
      {"TablesizeAntesQueMaxplayers", cash("Oslo", "<maxplayers>6</maxplayers><tablesize>9</tablesize>"),
       {{1, 2}, {1, 2, 3}}, {9, 9}},
      {"DichoAntesQueLosAsientos", cash("Oslo", "<tablesize>4</tablesize>"), {{1, 3, 5}}, {4}},
      {"DichoAntesQueElNombre", cash("Oslo 6-max", "<tablesize>9</tablesize>"), {{1, 2}}, {9}},
      // A stated size that does not hold the players: by the seats, here numbered 1 to 3.
      {"DichoQueNoCabe", cash("Oslo", "<maxplayers>2</maxplayers>"), {{1, 2}, {1, 2, 3}}, {6, 6}},
      // The name, on tables converted from other networks, which number their seats 1 to N.
      {"Seater", cash("6 Seater #8407"), {uno_a_seis}, {6}},
      {"Handed", cash("Sit &amp; Go [6 handed], 77"), {uno_a_seis}, {6}},
      {"Max", cash("Oslo 6-max, 817196375"), {{1, 2}}, {6}},
      {"MaxSinGuion", cash("Turbo 9 max"), {{3, 8}}, {9}},
      {"HeadsUp", cash("Heads up"), {{1, 2}}, {2}},
      {"HU", cash("Hyper HU, 12"), {{1, 2}}, {2}},
      {"AsteriscoDelTorneo", torneo("'Super Turbo' 20c Double Up*4"), {{1, 2, 3, 4}}, {4}},
      {"NombreQueNoCabe", cash("Heads up"), {{1, 2}, {1, 2, 3}}, {6, 6}},
      {"SeisPlayer", torneo("6 Player Sit n Go"), {{3, 8}}, {6}},
      {"ZonePoker", cash("Zone Poker"), {{1, 2}, {1, 3, 4, 5}}, {6, 6}},
      // Without a name, by its seats numbered 1 to N: as large as its highest seat taken.
      {"ConvertidaSinNombre", cash("Oslo"), {{1, 2}}, {2}},
      {"ConvertidaDeSeis", cash("Oslo"), {{1, 2, 3}, {4, 5, 6}}, {6, 6}},
      {"ConvertidaDeNueve", cash("Oslo"), {{1, 2, 3, 4, 5, 6, 7, 8, 9}}, {9}},
      {"ConvertidaConUnHueco", cash("Oslo"), {{1, 2, 4}}, {9}},
      // iPoker's own seats.
      {"DosJugadores", cash("Oslo"), {{3, 8}}, {2}},
      {"TresJugadores", cash("Oslo"), {{3, 6, 10}, {6, 10}}, {3, 3}},
      {"CuatroJugadores", cash("Oslo"), {{2, 4, 7, 9}, {2, 9}}, {4, 4}},
      {"Seis", cash("Oslo"), {{5, 6}, {1, 3, 5, 6, 8, 10}}, {6, 6}},
      {"Nueve", cash("Oslo"), {{3, 8}, {1, 2, 8, 10}, {3, 8}}, {9, 9, 9}},
      {"Diez", cash("Oslo"), {{7, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {10, 10}},
      // Seat 7, first taken in the fifth game, puts every game of the table on ten seats.
      {"UnaMesaUnTamano", cash("Oslo"), {{1, 8}, {1, 2, 8}, {1, 2, 3, 8}, {2, 3, 8}, {1, 7, 8}},
       {10, 10, 10, 10, 10}},
      {"MasAllaDeDiez", cash("Oslo"), {{1, 12, 14}, {1, 12}}, {3, 3}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(tamanos_de(leer_sesion_ipoker_xml(sesion(c.general, juegos_en(c.asientos)))), c.tamanos);
  }
}

// Three players on 3, 6 and 10 sit as iPoker seats three or six: the games of the table whose hands were
// refused settle it too.
TEST(SesionDeCliente, TamanoPorLosAsientosDeJuegosRechazados) {
  const std::string cash = "<mode>real</mode><gametype>Holdem NL $0.05/$0.10</gametype><tablename>Oslo, 1"
                           "</tablename><startdate>2014-01-06 17:05:34</startdate>";
  const std::string rechazado = juego("9", en_asientos({1, 5, 8}), "<round no=\"x\"/>");
  for (const auto& [texto, tamano] : {std::pair{sesion(cash, juegos_en({{3, 6, 10}})), 3},
                                      std::pair{sesion(cash, juegos_en({{3, 6, 10}}) + rechazado), 6},
                                      std::pair{sesion(cash, rechazado) + sesion(cash, juegos_en({{3, 6, 10}})), 6}}) {
    SesionIpoker leida = leer_sesion_ipoker_xml(texto);
    std::vector<int> tamanos;
    for (const auto& m : leida.manos) {
      if (const auto* mano = std::get_if<Mano>(&m)) tamanos.push_back(mano->max_jugadores);
    }
    EXPECT_THAT(tamanos, ElementsAre(tamano)) << texto;
  }
}

// Sessions of one table in one file (a client that opens the table again appends a session) share its
// size; another table of the file has its own.
TEST(SesionDeCliente, TamanoDeUnaMesaEnVariasSesiones) {
  const auto cash = [](const std::string& mesa) {
    return "<mode>real</mode><gametype>Holdem NL $0.05/$0.10</gametype><tablename>" + mesa +
           "</tablename><startdate>2014-01-06 17:05:34</startdate>";
  };
  const std::string texto = sesion(cash("Oslo, 1"), juegos_en({{1, 2}, {3, 8}}, 1)) +
                            sesion(cash("Lima, 2"), juegos_en({{3, 8}}, 3)) +
                            sesion(cash("Oslo, 1"), juegos_en({{1, 7}}, 4));
  EXPECT_THAT(tamanos_de(leer_sesion_ipoker_xml(texto)), ElementsAre(10, 10, 2, 10));
}

// Bob bets 0.50 on the flop and Ann folds: 0.50 go back to Bob. Older clients pay them in his win, in
// every hand; newer ones say in the session whether they do.
TEST(SesionDeCliente, LoNoIgualadoEnLaGanancia) {
  struct Caso {
    const char* nombre;
    std::string general;
    std::string ciegas_propias;
    std::string gana_bob;
    std::string resultado;  // "ganado rake", or the error
  };
  const std::string torneo = "<gametype>Holdem NL</gametype><tournamentname>Turbo</tournamentname>"
                             "<startdate>2014-01-06 17:05:34</startdate>";
  const std::string propias = "<smallblind>$0.05</smallblind><bigblind>$0.10</bigblind>";
  const std::string aparte = kCash + "<uncalled_bet_enabled>true</uncalled_bet_enabled>";
  const std::string dentro = kCash + "<uncalled_bet_enabled>false</uncalled_bet_enabled>";
  const std::string no_incluye = "la ganancia de Bob no incluye lo que se le devuelve";
  const Caso casos[] = {
      {"CashSinRake", kCash, "", "$0.70", "20 0"},
      {"CashConRake", kCash, "", "$0.69", "19 1"},
      // A win no larger than the pot still holds what went back: never read as won.
      {"CashComoElPote", kCash, "", "$0.20", no_incluye},
      {"TorneoExacto", torneo, "", "$0.70", "20 0"},
      {"TorneoNoExacto", torneo, "", "$0.69", "el bote del torneo no se reparte entero"},
      {"MasQueLoDevuelto", kCash, "", "$0.71", "se reparte mas de lo que hay en el bote"},
      // A game writing its own blinds in a session that does not say pays only the pot.
      {"ConCiegasPropias", kCash, propias, "$0.70", "se reparte mas de lo que hay en el bote"},
      {"ConCiegasPropiasElPote", kCash, propias, "$0.20", "20 0"},
      // What the session says wins over the game's blinds.
      {"AparteConCiegasPropias", aparte, propias, "$0.20", "20 0"},
      {"AparteSinCiegasPropias", aparte, "", "$0.20", "20 0"},
      {"ApartePeroDentro", aparte, "", "$0.70", "se reparte mas de lo que hay en el bote"},
      {"DentroConCiegasPropias", dentro, propias, "$0.70", "20 0"},
      {"DentroConRake", dentro, propias, "$0.68", "18 2"},
      {"DentroPeroAparte", dentro, propias, "$0.20", no_incluye},
      {"DentroEnMayusculas", kCash + "<uncalled_bet_enabled>False</uncalled_bet_enabled>", propias, "$0.70",
       "20 0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string texto =
        sesion(c.general, "<game gamecode=\"1\"><general><startdate>2014-01-06 17:09:38</startdate>" +
                              c.ciegas_propias + "<players>" + jugador(1, "Ann", "$10", true, "$0") +
                              jugador(2, "Bob", "$10", false, c.gana_bob) + "</players></general>" +
                              ronda_xml(0, accion(1, "Ann", "1", "$0.05") + accion(2, "Bob", "2", "$0.10")) +
                              ronda_xml(1, accion(3, "Ann", "3", "$0.05") + accion(4, "Bob", "4", "$0")) +
                              ronda_xml(2, "<cards type=\"Flop\" player=\"\">D7 C4 CJ</cards>" +
                                               accion(5, "Bob", "5", "$0.50") + accion(6, "Ann", "0", "$0")) +
                              "</game>");
    SesionIpoker leida = leer_sesion_ipoker_xml(texto);
    ASSERT_EQ(leida.manos.size(), 1u);
    if (const auto* mano = std::get_if<Mano>(&leida.manos[0])) {
      EXPECT_EQ(std::to_string(mano->ganado[1]) + " " + std::to_string(mano->rake), c.resultado);
      EXPECT_THAT(mano->devuelto, ElementsAre(0, 50));
      EXPECT_EQ(mano->bote, 20);
    } else {
      EXPECT_EQ(std::get<ErrorLectura>(leida.manos[0]).mensaje, c.resultado);
    }
  }
}

TEST(SesionDeCliente, AccionesEnElOrdenDeSuNumero) {
  const auto con_rondas = [](const std::string& gana_cid, const std::string& rondas) {
    return sesion(
        kCash, juego("1",
                     jugador(1, "Ann", "$10", true, "$0") + jugador(2, "Bob", "$10", false, "$0") +
                         jugador(3, "Cid", "$10", false, gana_cid),
                     ronda_xml(0, accion(1, "Ann", "1", "$0.05") + accion(2, "Bob", "2", "$0.10")) + rondas));
  };
  // Grouped by player as the clients write them.
  const Mano mano = leer_una(con_rondas(
      "$0.65",
      ronda_xml(
          1, accion(3, "Cid", "23", "$0.30") + accion(5, "Bob", "3", "$0.20") + accion(4, "Ann", "0", "$0")) +
          ronda_xml(2, "<cards type=\"Flop\" player=\"\">D7 C4 CJ</cards>" + accion(7, "Cid", "5", "$0.50") +
                           accion(6, "Bob", "4", "$0") + accion(8, "Bob", "0", "$0"))));
  EXPECT_THAT(textos_acciones(mano),
              ElementsAre("0 sb 5 5 preflop", "1 bb 10 10 preflop", "2 raise 30 30 preflop", "0 fold 0 5 preflop",
                          "1 call 20 30 preflop", "1 check 0 0 flop", "2 bet 50 50 flop", "1 fold 0 0 flop"));

  // Without numbers, in document order: Cid raises before Ann and Bob fold.
  const Mano sin_numeros = leer_una(con_rondas(
      "$0.25",
      ronda_xml(1,
                "<action player=\"Cid\" type=\"23\" sum=\"$0.30\"/><action player=\"Ann\" type=\"0\" "
                "sum=\"$0\"/><action player=\"Bob\" type=\"0\" sum=\"$0\"/>")));
  EXPECT_THAT(textos_acciones(sin_numeros), ElementsAre("0 sb 5 5 preflop", "1 bb 10 10 preflop",
                                                        "2 raise 30 30 preflop", "0 fold 0 5 preflop",
                                                        "1 fold 0 10 preflop"));

  EXPECT_EQ(error_sesion(
                con_rondas("$0.15", ronda_xml(1, accion(4, "Cid", "0", "$0") + accion(4, "Ann", "0", "$0")))),
            "numero de accion repetido: 4");
  EXPECT_EQ(error_sesion(
                con_rondas("$0.15", ronda_xml(1, "<action no=\"x\" player=\"Cid\" type=\"0\" sum=\"$0\"/>"))),
            "numero de accion no valido: x");

  // Some numbered and some not: no order to trust, where document order would book Ann's fold before the
  // raise it answered. The error names the hand and the line of its game.
  const std::string mezcla =
      con_rondas("$0.25", ronda_xml(1, "<action player=\"Ann\" type=\"0\" sum=\"$0\"/>" +
                                           accion(3, "Cid", "23", "$0.30") + accion(5, "Bob", "0", "$0")));
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(mezcla)),
            "error 1 4 accion sin numero en la ronda 1; 0 resumenes");
  EXPECT_EQ(
      error_sesion(con_rondas("$0.15", ronda_xml(1, accion(3, "Ann", "0", "$0") +
                                                        "<action player=\"Cid\" type=\"0\" sum=\"$0\"/>"))),
      "accion sin numero en la ronda 1");
}

// Names of the game, dates and chip amounts as other clients write them.
TEST(SesionDeCliente, NombresFechasEImportes) {
  struct Caso {
    const char* nombre;
    std::string gametype;
    std::string fecha;
    std::string fichas;
    std::string resultado;  // "inicio stack", or the error
  };
  const Caso casos[] = {
      {"Ingles", "Holdem NL", "2012-06-24 19:56:10", "1,500", "1340567770 150000"},
      {"Espanol", "Holdem SL", "24/06/2012 19:56", "1.500", "1340567760 150000"},
      {"Ruso", "Holdem \xD0\x91\xD0\x9B", "24.06.2012 19:56:10", "1500", "1340567770 150000"},
      {"MesEnLetras", "Holdem NL", "24-Jun-2012 19:56:10", "12.500.000", "1340567770 1250000000"},
      {"DiaPrimeroConSegundos", "Holdem NL", "05/06/2012 19:56:10", "1,500", "1338926170 150000"},
      {"FechaImposible", "Holdem NL", "06/24/2012 19:56:10", "1,500", "fecha no valida"},
      {"AnioDeDosCifras", "Holdem NL", "03/04/13 20:00:00", "1,500", "fecha no valida"},
      {"AnioDeDosCifrasPrimero", "Holdem NL", "13-04-03 20:00:00", "1,500", "fecha no valida"},
      {"OtroJuego", "Holdem PL", "2012-06-24 19:56:10", "1,500", "solo se lee Hold'em No Limit"},
      {"Omaha", "Omaha SL", "2012-06-24 19:56:10", "1,500", "solo se lee Hold'em No Limit"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SesionIpoker leida = leer_sesion_ipoker_xml(
        sesion("<gametype>" + c.gametype +
                   "</gametype><tournamentname>Turbo</tournamentname>"
                   "<startdate>2012-06-24 19:50:00</startdate>",
               juego("1", jugador(1, "Ann", c.fichas, true, "0") + jugador(2, "Bob", c.fichas, false, "30"),
                     ronda_xml(0, accion(1, "Ann", "1", "10") + accion(2, "Bob", "2", "20")) +
                         ronda_xml(1, accion(3, "Ann", "0", "0")),
                     c.fecha)));
    ASSERT_EQ(leida.manos.size(), 1u);
    if (const auto* mano = std::get_if<Mano>(&leida.manos[0])) {
      EXPECT_EQ(std::to_string(mano->inicio_utc) + " " + std::to_string(mano->jugadores[0].stack), c.resultado);
    } else {
      EXPECT_EQ(std::get<ErrorLectura>(leida.manos[0]).mensaje, c.resultado);
    }
  }
}

TEST(SesionDeCliente, QuienNoJuegaSeSalta) {
  const auto con = [](const std::string& extra) {
    return sesion(
        kCash,
        juego("1", kDosJugadores + jugador(3, "Cid", "$10", false, "$0") + jugador(4, "", "", false, ""),
              ronda_xml(0, accion(1, "Ann", "1", "$0.05") + accion(2, "Bob", "2", "$0.10")) +
                  ronda_xml(1, extra + accion(3, "Ann", "0", "$0"))));
  };
  // Cid sits out, seated but no player of the hand.
  const Mano mano = leer_una(con(accion(4, "Cid", "9", "$0")));
  ASSERT_EQ(mano.jugadores.size(), 2u);
  EXPECT_EQ(mano.jugadores[1].nombre, "Bob");
  EXPECT_THAT(textos_acciones(mano), ElementsAre("0 sb 5 5 preflop", "1 bb 10 10 preflop", "0 fold 0 5 preflop"));
  EXPECT_EQ(error_sesion(con(accion(4, "Cid", "8", "$0.10"))), "accion desconocida: tipo 8");
  EXPECT_EQ(error_sesion(con(accion(4, "Cid", "6", "$0"))), "accion desconocida: tipo 6");
}

// Chips went in and nobody took them: not a hand a room writes.
TEST(SesionDeCliente, NadieGanaElBote) {
  EXPECT_EQ(
      error_sesion(sesion(
          kCash, juego("1", jugador(1, "Ann", "$10", true, "$0") + jugador(2, "Bob", "$10", false, "$0"),
                       kCiegasYFold))),
      "nadie gana el bote");
}

// A hand read by the clients' rules passes every check any other hand does.
TEST(SesionDeCliente, LasComprobacionesSiguen) {
  struct Caso {
    std::string mensaje;
    std::string jugadores;
    std::string rondas;
  };
  const std::string tres = kDosJugadores + jugador(3, "Cid", "$10", false, "$0");
  const Caso casos[] = {
      {"se reparte mas de lo que hay en el bote",
       jugador(1, "Ann", "$10", true, "$0") + jugador(2, "Bob", "$10", false, "$0.16"), kCiegasYFold},
      {"asiento repetido o sin nombre: 2", kDosJugadores + jugador(2, "Cid", "$10", false, "$0"),
       kCiegasYFold},
      {"las cartas del jugador no coinciden", kDosJugadores,
       kCiegasYFold + ronda_xml(4, pocket("Ann", "SA HK") + pocket("Ann", "SK HK"))},
      {"accion de un jugador sin asiento", kDosJugadores,
       kCiegasYFold + ronda_xml(1, accion(9, "Zed", "0", "$0"))},
      {"raise que no sube: hasta 10", kDosJugadores,
       ronda_xml(0, accion(1, "Ann", "1", "$0.05") + accion(2, "Bob", "2", "$0.10")) +
           ronda_xml(1, accion(3, "Ann", "23", "$0.10"))},
      {"board con cartas tapadas", tres,
       kCiegasYFold + ronda_xml(2, "<cards type=\"Flop\" player=\"\">X X X</cards>")},
      {"stack no valido: \xC2\xAB"
       "1.50.0\xC2\xBB",
       jugador(1, "Ann", "1.50.0", true, "$0") + jugador(2, "Bob", "$10", false, "$0.15"), kCiegasYFold},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    EXPECT_EQ(error_sesion(sesion(kCash, juego("1", c.jugadores, c.rondas))), c.mensaje);
  }
}

// Sessions appended one after another in one file, each with its declaration; and a file its client is
// still writing, cut after a game, inside one or inside a tag: its complete games, nothing for the rest.
TEST(SesionDeCliente, VariasSesionesYSesionesSinAcabar) {
  const std::string dos = sesion(kCash, juego("1", kDosJugadores, kCiegasYFold)) +
                          sesion(kCash, juego("2", kDosJugadores, kCiegasYFold) +
                                            juego("3", kDosJugadores, "<round no=\"x\"/>"));
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(dos)), "mano 1; mano 2; error 3 22 ronda no valida; 0 resumenes");
  const SesionIpoker escribiendose = leer_sesion_ipoker_xml(dos + "<session>\n<game>");
  EXPECT_EQ(errores_y_manos(escribiendose), "mano 1; mano 2; error 3 22 ronda no valida; 0 resumenes");
  EXPECT_EQ(escribiendose.sin_terminar.size(), 1u);
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(dos + "\n<other/>")),
            "mano 1; mano 2; error 3 22 ronda no valida; error - 0 no es una sesion de iPoker; 0 resumenes");
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(dos + "junk")),
            "mano 1; mano 2; error 3 22 ronda no valida; error - 30 XML no valido: unknown token at 30:1; 0 resumenes");

  const std::string completa = sesion(kCash, juego("1", kDosJugadores, kCiegasYFold) +
                                                  juego("2", kDosJugadores, kCiegasYFold));
  struct Corte {
    std::string hasta;
    std::string leidas;
    std::string sin_terminar;  // the game being written, left for later: its number and its line's message
  };
  const Corte cortes[] = {
      {"<game gamecode=\"2\">", "mano 1; 0 resumenes", "2 partida sin terminar"},
      {"<startdate>2014-01", "mano 1; 0 resumenes", "2 partida sin terminar"},
      {"<action no=\"3\" pla", "mano 1; 0 resumenes", "2 partida sin terminar"},
      {"</game>\n", "mano 1; mano 2; 0 resumenes", ""},
  };
  for (const auto& [hasta, leidas, sin_terminar] : cortes) {
    SCOPED_TRACE(hasta);
    const auto donde = completa.find(hasta, completa.find("<game gamecode=\"2\">"));
    ASSERT_NE(donde, std::string::npos);
    const SesionIpoker cortada = leer_sesion_ipoker_xml(completa.substr(0, donde + hasta.size()));
    EXPECT_EQ(errores_y_manos(cortada), leidas);
    std::string visto;
    for (const ErrorLectura& juego : cortada.sin_terminar)
      visto += juego.id_mano.value_or("-") + " " + juego.mensaje;
    EXPECT_EQ(visto, sin_terminar);
  }
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(completa)), "mano 1; mano 2; 0 resumenes");
  EXPECT_TRUE(leer_sesion_ipoker_xml(completa).sin_terminar.empty());
}

// A tournament session without a tournament number: its hands are tournament hands of a tournament named
// after the session's start, table and name, and the owner's result is a summary once the session ends.
TEST(SesionDeCliente, TorneoSinCodigo) {
  const auto torneo = [](const std::string& inicio, const std::string& ultima_ronda,
                         const std::string& gana_ann, const std::string& gana_bob) {
    return sesion(
        "<gametype>Holdem NL</gametype><tablename>Turbo \u20ac5, 987654321</tablename>" + inicio +
            "<nickname>Ann</nickname><tournamentname>Turbo \u20ac5</tournamentname><place>2</place>"
            "<buyin>\u20ac4.60+\u20ac0.40</buyin><win>\u20ac9</win>",
        juego("1", jugador(1, "Ann", "1,500", true, "0") + jugador(2, "Bob", "1,500", false, "30"),
              ronda_xml(0, accion(1, "Ann", "1", "10") + accion(2, "Bob", "2", "20")) +
                  ronda_xml(1, accion(3, "Ann", "0", "0")),
              "24/06/2012 19:57:00") +
            juego("2",
                  jugador(1, "Ann", "1,500", false, gana_ann) + jugador(2, "Bob", "1,500", true, gana_bob),
                  ronda_xml(0, accion(1, "Bob", "1", "10") + accion(2, "Ann", "2", "20")) + ultima_ronda,
                  "24/06/2012 19:58:00"));
  };
  const std::string all_in = ronda_xml(1, accion(3, "Bob", "23", "1,500") + accion(4, "Ann", "7", "1,480")) +
                             ronda_xml(2, "<cards type=\"Flop\" player=\"\">D7 C4 CJ</cards>") +
                             ronda_xml(3, "<cards type=\"Turn\" player=\"\">S8</cards>") +
                             ronda_xml(4, "<cards type=\"River\" player=\"\">H2</cards>");
  const std::string inicio = "<startdate>24/06/2012 19:56</startdate>";

  SesionIpoker perdida = leer_sesion_ipoker_xml(torneo(inicio, all_in, "0", "3,000"));
  EXPECT_EQ(errores_y_manos(perdida), "mano 1; mano 2; 1 resumenes");
  for (const auto& leida : perdida.manos) {
    const Mano& mano = std::get<Mano>(leida);
    EXPECT_TRUE(mano.torneo);
    EXPECT_EQ(mano.id_torneo, "20120624195600-987654321-Turbo \u20ac5");
    EXPECT_EQ(mano.buyin, 500);
    EXPECT_EQ(mano.sb, 1000);
    EXPECT_EQ(mano.bb, 2000);
    EXPECT_EQ(mano.max_jugadores, 2);  // seats numbered 1 and 2: as large as its highest seat
  }
  const ResumenTorneo& resumen = perdida.resumenes.at(0);
  EXPECT_EQ(resumen.id_torneo, "20120624195600-987654321-Turbo \u20ac5");
  EXPECT_EQ(resumen.sala, "iPoker");
  EXPECT_EQ(resumen.tipo_mesa, "Turbo \u20ac5");
  EXPECT_EQ(resumen.inicio_utc, 1340567760);
  EXPECT_EQ(resumen.fin_utc, 1340567880);
  EXPECT_EQ(resumen.buyin, 460);
  EXPECT_EQ(resumen.fee, 40);
  ASSERT_EQ(resumen.jugadores.size(), 1u);
  EXPECT_EQ(resumen.jugadores[0].jugador, "Ann");
  EXPECT_EQ(resumen.jugadores[0].puesto, 2u);
  EXPECT_EQ(resumen.jugadores[0].premio, 900);

  // Everyone else lost his chips: the tournament ended here too.
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(torneo(inicio, all_in, "3,000", "0"))),
            "mano 1; mano 2; 1 resumenes");
  // The tournament ended with both holding chips (a double-up): the session states the owner's result
  // all the same. Which table of a multi-table tournament keeps its result is the store's choice.
  const std::string fold = ronda_xml(1, accion(3, "Bob", "0", "0"));
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(torneo(inicio, fold, "30", "0"))), "mano 1; mano 2; 1 resumenes");
  // A session still being written has no result yet.
  const std::string completa = torneo(inicio, all_in, "0", "3,000");
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(completa.substr(0, completa.rfind("</session>")))),
            "mano 1; mano 2; 0 resumenes");
  // Without the session's start, the first game's names the tournament.
  SesionIpoker sin_inicio = leer_sesion_ipoker_xml(torneo("", all_in, "0", "3,000"));
  EXPECT_EQ(std::get<Mano>(sin_inicio.manos.at(0)).id_torneo, "20120624195700-987654321-Turbo \u20ac5");
  EXPECT_EQ(sin_inicio.resumenes.at(0).id_torneo, "20120624195700-987654321-Turbo \u20ac5");
}


// A broken game of a tournament without a code still tells the owner's way through the table where its
// seats and chips read; where they do not, the games that read tell it, and its error says so.
TEST(SesionDeCliente, PasoPorLaMesaConUnaPartidaRota) {
  const std::string general = "<gametype>Holdem NL</gametype><tablename>Turbo, 4</tablename>"
                              "<startdate>2012-06-24 19:56:00</startdate><nickname>Ann</nickname>"
                              "<tournamentname>Turbo</tournamentname>";
  // Ann posts 10 and folds to Bob's 20.
  const auto jugada = [](const std::string& codigo, const std::string& fichas_ann, const std::string& fecha,
                         const std::string& rota_en_jugadores = "", const std::string& rota_en_ronda = "") {
    return juego(codigo,
                 jugador(1, "Ann", fichas_ann, true, "0") + rota_en_jugadores + jugador(2, "Bob", "1,500", false, "30"),
                 ronda_xml(0, accion(1, "Ann", "1", "10") + accion(2, "Bob", "2", "20")) +
                     ronda_xml(1, accion(3, "Ann", "0", "0") + rota_en_ronda),
                 fecha);
  };
  const std::string nota = "; su paso por la mesa se toma de las partidas que se leen";
  struct Caso {
    const char* nombre;
    std::string rota;  // the second game
    std::string error;
    std::int64_t juegos, ultima_minuto, al_irse;
  };
  const Caso casos[] = {
      {"TrasSusAcciones", jugada("2", "1,490", "2012-06-24 19:58:00", "", "<x>&nada;</x>"),
       "XML no valido: unknown entity reference 'nada' at 16:214", 2, 58, 148000},
      {"EnSusJugadores", jugada("2", "1,490", "2012-06-24 19:58:00", "<x a=\"&nada;\"/>"),
       "XML no valido: unknown entity reference '' at 14:107" + nota, 2, 57, 149000},
      {"AntesDeSusJugadores", jugada("2", "1,490", "2012-06-24 19:58:00&nada;"),
       "XML no valido: unknown entity reference 'nada' at 13:37" + nota, 1, 57, 149000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const SesionIpoker leida =
        leer_sesion_ipoker_xml(sesion(general, jugada("1", "1,500", "2012-06-24 19:57:00") + c.rota));
    ASSERT_EQ(leida.manos.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<ErrorLectura>(leida.manos[1]));
    EXPECT_EQ(std::get<ErrorLectura>(leida.manos[1]).mensaje, c.error);
    ASSERT_EQ(leida.pasos.size(), 1u);
    const PasoPorMesa& paso = leida.pasos[0];
    EXPECT_EQ(paso.juegos, c.juegos);
    EXPECT_EQ(paso.al_llegar, 150000);
    EXPECT_EQ((paso.ultima - paso.primera) / 60 + 57, c.ultima_minuto);
    EXPECT_EQ(paso.al_irse, c.al_irse);
  }
}

// A client that crashes leaves its session without an end, and appends the next one to the same file; a
// fault in the middle of a session breaks only what it is in. Every complete game of every session is
// read, and the broken part is one error in its place: the game it broke, else the fault's line.
TEST(SesionDeCliente, UnaParteRotaNoOcultaLoQueSigue) {
  const std::string torneo = "<gametype>Holdem NL</gametype><tournamentcode>77</tournamentcode>"
                             "<nickname>Ann</nickname><buyin>$1+$0.10</buyin><place>2</place><win>$1.80</win>";
  const auto dos_juegos = [&](const std::string& general, const std::string& primero, const std::string& segundo,
                              const std::string& tercero = "") {
    return sesion(general, juego(primero, kDosJugadores, kCiegasYFold) + juego(segundo, kDosJugadores, kCiegasYFold) +
                               tercero);
  };
  const std::string caida = dos_juegos(kCash, "1", "2");
  const std::string siguientes =
      sesion(kCash, juego("3", kDosJugadores, kCiegasYFold)) + dos_juegos(torneo, "4", "5");
  const auto cortada_en = [&](const std::string& hasta) {
    const auto donde = caida.find(hasta, caida.find("<game gamecode=\"2\">"));
    EXPECT_NE(donde, std::string::npos) << hasta;
    return caida.substr(0, donde + hasta.size());
  };
  struct Caso {
    const char* nombre;
    std::string texto;
    std::string leido;
  };
  const Caso casos[] = {
      {"CaidaEnUnJuego", cortada_en("<action no=\"2\" player=\"Bob\"") + "\n" + siguientes,
       "mano 1; error 2 11 XML no valido: unknown token at 17:1; mano 3; mano 4; mano 5; 1 resumenes"},
      {"CaidaEnUnaEtiqueta", cortada_en("<action no=\"2\" pla") + "\n" + siguientes,
       "mano 1; error 2 11 XML no valido: unknown token at 17:1; mano 3; mano 4; mano 5; 1 resumenes"},
      {"CaidaEntreJuegos", cortada_en("</game>\n") + siguientes,
       "mano 1; mano 2; error - 18 XML no valido: expected '</session>' at 18:2; mano 3; mano 4; mano 5; "
       "1 resumenes"},
      {"RotaEnMedio", dos_juegos(torneo, "1", "2", juego("3", kDosJugadores, kCiegasYFold)),
       "mano 1; mano 2; mano 3; 1 resumenes"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(c.texto)), c.leido) << c.texto;
  }

  // A game broken in the middle of a session: the games around it, and the session's result.
  std::string rota = dos_juegos(torneo, "1", "2", juego("3", kDosJugadores, kCiegasYFold));
  const std::string abre_2 = "<game gamecode=\"2\">\n    <general>";
  rota.insert(rota.find(abre_2) + abre_2.size(), "</players>");
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(rota)),
            "mano 1; error 2 11 XML no valido: expected 'general' tag, not 'players' at 12:16; mano 3; 1 resumenes");
  // Its <general> broken: nothing of that session can be read right, the next ones are.
  std::string general_rota = sesion(torneo + "<place>", juego("1", kDosJugadores, kCiegasYFold)) + siguientes;
  EXPECT_EQ(errores_y_manos(leer_sesion_ipoker_xml(general_rota)),
            "error - 3 XML no valido: expected 'place' tag, not 'general' at 3:165; mano 3; mano 4; mano 5; "
            "1 resumenes");
  // A text cut short inside a game after a broken part: that game is one its client is still writing.
  std::string cortada = rota.substr(0, rota.find("<game gamecode=\"3\">") + 30);
  SesionIpoker leida = leer_sesion_ipoker_xml(cortada);
  EXPECT_EQ(errores_y_manos(leida),
            "mano 1; error 2 11 XML no valido: expected 'general' tag, not 'players' at 12:16; 0 resumenes");
  EXPECT_EQ(leida.sin_terminar.size(), 1u);
}

// Files as crashes, copies and joins leave them: each complete game is read, each damaged part is one
// located error, and the reading takes every session after it.
TEST(SesionDeCliente, ArchivosDanados) {
  const auto j = [](const std::string& codigo, const std::string& rondas = kCiegasYFold) {
    return juego(codigo, kDosJugadores, rondas);
  };
  // A session takes three lines before its games, a game seven. A game whose client crashed after one of
  // its elements, and one that broke (the second game of a session breaks at line 17, column 4).
  const auto sin_fin = [](std::string juego_entero) { return juego_entero.erase(juego_entero.find("</game>"), 7); };
  const std::string rota = kCiegasYFold + "\n<x>&nada;</x>";
  const auto sin_fin_de_sesion = [](std::string entera) { return entera.erase(entera.rfind("</session>")); };
  const auto sin_declaracion = [](std::string entera) { return entera.substr(entera.find("<session")); };
  const std::string torneo = "<gametype>Holdem NL</gametype><tournamentcode>77</tournamentcode>"
                             "<nickname>Ann</nickname><buyin>$1+$0.10</buyin><place>2</place><win>$1.80</win>";
  const std::string nulos(64, '\0');
  std::string profundo;
  for (int i = 0; i < 300; ++i) profundo = "<a>" + profundo + "</a>";
  std::string con_doctype = sesion(kCash, j("1"));
  con_doctype.insert(con_doctype.find("<session"), "<!DOCTYPE session>\n");
  const std::string escribiendose =
      sin_fin_de_sesion(sesion(kCash, j("1"))) + sin_declaracion(sesion(kCash, j("2") + j("3")));
  const std::string cortada_en_etiqueta = j("2").substr(0, j("2").find("<action no=\"2\" pla") + 18);

  struct Caso {
    const char* nombre;
    std::string texto;
    std::string leido;
    std::uint64_t sin_terminar = 0;
  };
  const Caso casos[] = {
      {"JuegoSinFinAntesDelSiguiente", sesion(torneo, j("1") + sin_fin(j("2")) + j("3")),
       "mano 1; error 2 11 XML no valido: expected '</game>' at 18:3; mano 3; 1 resumenes"},
      {"JuegoCortadoEnUnaEtiquetaAntesDelSiguiente", sesion(torneo, j("1") + cortada_en_etiqueta + "\n" + j("3")),
       "mano 1; error 2 11 XML no valido: expected '</game>' at 17:3; mano 3; 1 resumenes"},
      {"SesionSinFinYOtraSinDeclaracion",
       sin_fin_de_sesion(sesion(kCash, j("1"))) + sin_declaracion(sesion(kCash, j("2"))),
       "mano 1; error - 11 XML no valido: expected '</session>' at 11:1; mano 2; 0 resumenes"},
      {"SesionSinFinYOtraConDeclaracion", sin_fin_de_sesion(sesion(kCash, j("1"))) + sesion(kCash, j("2")),
       "mano 1; error - 11 XML no valido: expected '</session>' at 11:2; mano 2; 0 resumenes"},
      {"JuegoSinFinYOtraSesionSinDeclaracion",
       sin_fin_de_sesion(sesion(kCash, j("1") + sin_fin(j("2")))) + sin_declaracion(sesion(kCash, j("3"))),
       "mano 1; error 2 11 XML no valido: expected '</game>' at 18:1; mano 3; 0 resumenes"},
      {"SesionesSinYConDeclaracion",
       sesion(kCash, j("1")) + sin_declaracion(sesion(kCash, j("2"))) + sesion(kCash, j("3")),
       "mano 1; mano 2; mano 3; 0 resumenes"},
      {"NulosEntreSesiones", sesion(kCash, j("1")) + nulos + sesion(kCash, j("2")) + nulos,
       "mano 1; error - 12 XML no valido: unknown token at 12:1; mano 2; "
       "error - 23 XML no valido: unknown token at 23:1; 0 resumenes"},
      {"NulosTrasUnaSesionSinFin", sin_fin_de_sesion(sesion(kCash, j("1"))) + nulos + sesion(kCash, j("2")),
       "mano 1; error - 11 XML no valido: unknown token at 11:1; mano 2; 0 resumenes"},
      {"NulosEnUnJuegoSinFin",
       sin_fin_de_sesion(sesion(kCash, j("1") + j("2").substr(0, j("2").find("<players>") + 9))) + nulos +
           sesion(kCash, j("3")),
       "mano 1; error 2 11 XML no valido: unknown token at 14:16; mano 3; 0 resumenes"},
      {"BasuraEntreSesiones", sesion(kCash, j("1")) + "basura\n" + sesion(kCash, j("2")),
       "mano 1; error - 12 XML no valido: unknown token at 12:1; mano 2; 0 resumenes"},
      {"JuegoEnUnComentarioTrasUnaParteRota",
       sesion(torneo, j("1") + j("2", rota) + "<!--" + j("9") + "-->" + j("3")),
       "mano 1; error 2 11 XML no valido: unknown entity reference 'nada' at 17:4; mano 3; 1 resumenes"},
      {"JuegoEnCdataTrasUnaParteRota",
       sesion(torneo, j("1") + j("2", rota) + "<![CDATA[" + j("9") + "]]>" + j("3")),
       "mano 1; error 2 11 XML no valido: unknown entity reference 'nada' at 17:4; mano 3; 1 resumenes"},
      // A comment or CDATA section a crash left open ends where the next session begins: one error at its
      // line, and every session appended after it read.
      {"ComentarioSinFinYOtraSesion",
       sin_fin_de_sesion(sesion(kCash, j("1") + "<!-- " + j("9"))) + sesion(kCash, j("2")) + sesion(kCash, j("3")),
       "mano 1; error - 11 XML no valido: expected '-->' at 18:2; mano 2; mano 3; 0 resumenes"},
      {"CdataSinFinYOtraSesionSinDeclaracion",
       sin_fin_de_sesion(sesion(kCash, j("1") + "<![CDATA[" + j("9"))) + sin_declaracion(sesion(kCash, j("2"))) +
           sesion(kCash, j("3")),
       "mano 1; error - 11 XML no valido: expected ']]>' at 18:1; mano 2; mano 3; 0 resumenes"},
      {"ComentarioSinFinEntreSesiones", sesion(kCash, j("1")) + "<!-- " + sesion(kCash, j("2")),
       "mano 1; error - 12 XML no valido: expected '-->' at 12:7; mano 2; 0 resumenes"},
      {"ComentarioSinFinEnUnJuego",
       sin_fin_de_sesion(sesion(kCash, j("1") + sin_fin(j("2", kCiegasYFold + "<!--")))) + sesion(kCash, j("3")),
       "mano 1; error 2 11 XML no valido: expected '-->' at 18:2; mano 3; 0 resumenes"},
      {"VariasPartesRotasEnUnaSesion",
       sesion(torneo, j("1") + j("2", rota) + j("3") + sin_fin(j("4")) + j("5") + j("6", kCiegasYFold + nulos) +
                          j("7")),
       "mano 1; error 2 11 XML no valido: unknown entity reference 'nada' at 17:4; mano 3; "
       "error 4 26 XML no valido: expected '</game>' at 33:3; mano 5; "
       "error 6 40 XML no valido: unknown token at 45:226; mano 7; 1 resumenes"},
      {"ProfundidadEnUnaSesion",
       sesion(kCash, j("1") + j("2", kCiegasYFold + profundo) + j("3")) + sesion(kCash, j("4")),
       "mano 1; error 2 11 XML no valido: nodes limit reached; mano 4; 0 resumenes"},
      {"DoctypeEnUnaSesion", con_doctype + sesion(kCash, j("2")),
       "error - 2 XML no valido: XML with DTD detected; mano 2; 0 resumenes"},
      {"OtraSesionSinFinQueSeEscribe", escribiendose.substr(0, escribiendose.find("<game gamecode=\"3\">") + 30),
       "mano 1; error - 11 XML no valido: expected '</session>' at 11:1; mano 2; 0 resumenes", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const SesionIpoker leida = leer_sesion_ipoker_xml(c.texto);
    EXPECT_EQ(errores_y_manos(leida), c.leido);
    EXPECT_EQ(leida.sin_terminar.size(), c.sin_terminar);
  }
}

// A tournament without a code is named after its session's start, its table and the tournament's name:
// two tournaments that start in the same second on tables with the same number stay two, and a session
// read while it is being written names it as it will once complete.
TEST(SesionDeCliente, IdentidadDeTorneoSinCodigo) {
  const auto con_nombre = [](const std::string& nombre, const std::string& juegos) {
    return sesion("<gametype>Holdem NL</gametype><tablename>Mesa, 1</tablename>"
                  "<startdate>2024-03-10 20:00:00</startdate><tournamentname>" +
                      nombre + "</tournamentname>",
                  juegos);
  };
  const std::string juegos = juego("1", kDosJugadores, kCiegasYFold) + juego("2", kDosJugadores, kCiegasYFold);
  const auto torneo_de = [](const std::string& texto) {
    SesionIpoker leida = leer_sesion_ipoker_xml(texto);
    std::string ids;
    for (const auto& m : leida.manos) ids += std::get<Mano>(m).id_torneo.value_or("-") + ";";
    return ids;
  };
  const std::string turbo = con_nombre("Turbo $1", juegos);
  EXPECT_EQ(torneo_de(turbo), "20240310200000-1-Turbo $1;20240310200000-1-Turbo $1;");
  EXPECT_EQ(torneo_de(con_nombre("Double Up $1", juegos)),
            "20240310200000-1-Double Up $1;20240310200000-1-Double Up $1;");
  EXPECT_EQ(torneo_de(turbo.substr(0, turbo.find("<game gamecode=\"2\">") + 40)), "20240310200000-1-Turbo $1;");
}

// The owner's result as the session states it, whatever the money's language or form: decimal commas, a
// buy-in split only in `totalbuyin`, re-buys and add-ons in `totalbuyin`, buy-ins that are not money.
TEST(SesionDeCliente, ResultadoDelTorneo) {
  struct Caso {
    const char* nombre;
    std::string piezas;     // <buyin>, <totalbuyin>, <place> and <win>
    std::string resultado;  // "buy-in fee place prize; buy-in of the hands", or "sin resumen; ..."
  };
  const Caso casos[] = {
      {"PrimeroSinPremio", "<buyin>$1+$0.10</buyin><place>1</place><win>$0.00</win>", "100 10 1 0; 110"},
      {"ComaDecimal", "<buyin>\u20ac0,45+\u20ac0,05</buyin><place>2</place><win>\u20ac1,80</win>", "45 5 2 180; 50"},
      {"DesgloseEnElTotal",
       "<buyin>\u20ac0,50</buyin><totalbuyin>Iscriviti[ \u20ac0,40 + \u20ac0,10 ]</totalbuyin><place>3</place>"
       "<win>\u20ac0,00</win>",
       "40 10 3 0; 50"},
      {"DesgloseQueNoSuma",
       "<buyin>\u20ac0,50</buyin><totalbuyin>[ \u20ac0,40 + \u20ac0,20 ]</totalbuyin><place>3</place>"
       "<win>\u20ac0</win>",
       "50 0 3 0; 50"},
      {"UnSoloImporte", "<buyin>$5</buyin><place>3</place><win>$0</win>", "500 0 3 0; 500"},
      {"ConRecompras", "<buyin>$5+$0.50</buyin><totalbuyin>$15.50</totalbuyin><place>1</place><win>$101.70</win>",
       "1500 50 1 10170; 1550"},
      {"TotalIgual", "<buyin>$5+$0.50</buyin><totalbuyin>$5.50</totalbuyin><place>4</place><win>$0</win>",
       "500 50 4 0; 550"},
      {"TotalMenor", "<buyin>$5+$0.50</buyin><totalbuyin>$5</totalbuyin><place>4</place><win>$0</win>",
       "500 50 4 0; 550"},
      {"ConBounty", "<buyin>$5+$0.50+$2</buyin><totalbuyin>$7.50</totalbuyin><place>4</place><win>$2</win>",
       "700 50 4 200; 750"},
      {"Puntos", "<buyin>Pts 11.00+Pts 0.00</buyin><place>5</place><win>$1.25</win>", "0 0 5 125; 0"},
      {"Invitacion", "<buyin>Invitational</buyin><place>2</place><win>$10</win>", "0 0 2 1000; 0"},
      {"CodigoDeMoneda", "<buyin>4.60 EUR+0.40 EUR</buyin><place>2</place><win>\u20ac9</win>", "460 40 2 900; 500"},
      {"MarcasMalPuestas", "<buyin>\u20ac1,5,0+\u20ac0,10</buyin><place>2</place><win>\u20ac3</win>",
       "sin resumen; -"},
      {"PremioMalPuesto", "<buyin>\u20ac1+\u20ac0,10</buyin><place>2</place><win>\u20ac1,50.00,1</win>",
       "sin resumen; 110"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SesionIpoker leida = leer_sesion_ipoker_xml(
        sesion("<gametype>Holdem NL</gametype><tournamentcode>42</tournamentcode><nickname>Ann</nickname>" + c.piezas,
               juego("1", jugador(1, "Ann", "1.500", true, "0") + jugador(2, "Bob", "1.500", false, "30"),
                     ronda_xml(0, accion(1, "Ann", "1", "10") + accion(2, "Bob", "2", "20")) +
                         ronda_xml(1, accion(3, "Ann", "0", "0")))));
    ASSERT_EQ(leida.manos.size(), 1u);
    const auto buyin_mano = std::get<Mano>(leida.manos[0]).buyin;
    std::string resultado = "sin resumen";
    if (!leida.resumenes.empty()) {
      const ResumenTorneo& r = leida.resumenes[0];
      resultado = std::to_string(r.buyin) + " " + std::to_string(r.fee) + " " +
                  std::to_string(r.jugadores.at(0).puesto) + " " + std::to_string(r.jugadores.at(0).premio);
    }
    EXPECT_EQ(resultado + "; " + (buyin_mano ? std::to_string(*buyin_mano) : "-"), c.resultado);
  }
}

// A one-amount buy-in of €0.50 split only in `totalbuyin`, as clients of several languages write it: a word
// before the brackets, a code after an amount. A split that does not read leaves it all buy-in.
TEST(SesionDeCliente, DesgloseDelTotalDelBuyin) {
  struct Caso {
    const char* total;
    const char* coste;  // "buy-in fee" of the summary
  };
  const Caso casos[] = {
      {"Iscriviti[ \u20ac0,40 + \u20ac0,10 N334011FCCAB81EL ] <br/>", "40 10"},
      {"Iscriviti[ \u20ac0,40 N334011FCCAB81EL + \u20ac0,10 N334011FCCAB81EL ]", "40 10"},
      {"Inscription[ 0,40 EUR + 0,10 EUR ]", "40 10"},
      {"Anmelden[\u20ac0.40+\u20ac0.10]", "40 10"},
      {"[ \u20ac0,30 + \u20ac0,10 + \u20ac0,10 ]", "40 10"},
      {"\u20ac0,40 + \u20ac0,10", "40 10"},
      {"Iscriviti[ \u20ac0,40 + \u20ac0,10 codice ]", "50 0"},
      {"Iscriviti[ \u20ac0,40 + \u20ac0,10 12345 ]", "50 0"},
      {"Iscriviti[ \u20ac0,40 + \u20ac0,10 N3340 X ]", "50 0"},
      {"Iscriviti[ \u20ac0,40 + \u20ac0,10", "50 0"},
      {"Iscriviti[ \u20ac0,40 + ]", "50 0"},
      {"Iscriviti[ \u20ac0,40 + \u20ac0,20 N334011FCCAB81EL ]", "50 0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.total);
    SesionIpoker leida = leer_sesion_ipoker_xml(
        sesion(std::string("<gametype>Holdem NL</gametype><tournamentcode>42</tournamentcode><nickname>Ann"
                           "</nickname><buyin>\u20ac0,50</buyin><totalbuyin>") +
                   c.total + "</totalbuyin><place>3</place><win>\u20ac0,00</win>",
               juego("1", jugador(1, "Ann", "1.500", true, "0") + jugador(2, "Bob", "1.500", false, "30"),
                     ronda_xml(0, accion(1, "Ann", "1", "10") + accion(2, "Bob", "2", "20")) +
                         ronda_xml(1, accion(3, "Ann", "0", "0")))));
    ASSERT_EQ(leida.resumenes.size(), 1u);
    EXPECT_EQ(std::to_string(leida.resumenes[0].buyin) + " " + std::to_string(leida.resumenes[0].fee),
              c.coste);
    EXPECT_EQ(std::get<Mano>(leida.manos.at(0)).buyin, 50);
  }
}

// Real hands of older clients (amounts with and without a sign) where the player a bet went back to lost
// at showdown: the uncalled part in his win is no gain, also where it is no larger than the rake. And a
// newer client's session that says it pays that part apart.
TEST(SesionDeCliente, LoDevueltoAlQuePierdeYLaSesionQueLoPagaAparte) {
  struct Caso {
    const char* archivo;
    std::size_t mano;
    std::vector<std::int64_t> aportado, devuelto, ganado;
    std::int64_t bote, rake;
  };
  const Caso casos[] = {
      // £6.50 into an all-in of £6.04, win="£0.46": a net of -£6.04, not -£5.58.
      {"testdata/ipoker_devuelto_libras.xml", 0, {0, 604, 650}, {0, 0, 46}, {0, 1148, 0}, 1208, 60},
      // win="0.15" with a rake of 0.15, and win="0.23" under a rake of 0.43.
      {"testdata/ipoker_devuelto_sin_signo.xml", 0, {150, 135}, {15, 0}, {0, 255}, 270, 15},
      {"testdata/ipoker_devuelto_sin_signo.xml", 1, {500, 477, 0}, {23, 0, 0}, {0, 911, 0}, 954, 43},
      // A €0.06 bet nobody calls, bet="€0.08" win="€0.10" from a €0.10 pot.
      {"testdata/ipoker_devuelto_aparte.xml", 0, {2, 8, 2, 2, 2}, {0, 6, 0, 0, 0}, {0, 10, 0, 0, 0}, 10, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.archivo) + " " + std::to_string(c.mano));
    SesionIpoker leida = leer_sesion_ipoker_xml(leer_archivo(c.archivo));
    ASSERT_GT(leida.manos.size(), c.mano);
    const auto* mano = std::get_if<Mano>(&leida.manos[c.mano]);
    ASSERT_NE(mano, nullptr) << std::get<ErrorLectura>(leida.manos[c.mano]).mensaje;
    EXPECT_EQ(mano->aportado, c.aportado);
    EXPECT_EQ(mano->devuelto, c.devuelto);
    EXPECT_EQ(mano->ganado, c.ganado);
    EXPECT_EQ(mano->bote, c.bote);
    EXPECT_EQ(mano->rake, c.rake);
  }
}

// A game that marks no seat as the button has it in the seat before the small blind's among those who
// play, in the order of the seats; heads-up, the small blind's; with no small blind, the seat before the big
// blind's.
TEST(SesionDeCliente, BotonDeLasCiegasSinDealer) {
  struct Caso {
    const char* nombre;
    std::string rondas;
    std::string gana;  // the big blind, who takes the posts
    std::optional<std::size_t> boton;
    bool ann_boton = false;
    std::string ganancia = "$0.15";  // with what nobody called, inside the win
  };
  const auto ciegas = [](const std::string& sb, const std::string& bb) {
    return ronda_xml(0, accion(1, sb, "1", "$0.05") + accion(2, bb, "2", "$0.10"));
  };
  const auto folds = [](const std::vector<std::string>& quienes) {
    std::string acciones;
    int no = 3;
    for (const std::string& quien : quienes) acciones += accion(no++, quien, "0", "$0");
    return ronda_xml(1, acciones);
  };
  const Caso casos[] = {
      {"AntesDeLaPequena", ciegas("Cid", "Dan") + folds({"Ann", "Bob", "Cid"}), "Dan", 1},
      {"DaLaVuelta", ciegas("Ann", "Bob") + folds({"Cid", "Dan", "Ann"}), "Bob", 3},
      {"SaltaAQuienNoJuega",
       ciegas("Cid", "Dan") + ronda_xml(1, accion(3, "Ann", "0", "$0") + accion(4, "Bob", "8", "$0") +
                                               accion(5, "Cid", "0", "$0")),
       "Dan", 0},
      // Bob and Dan take no part, so Cid is the second of the two players.
      {"CaraACara", ciegas("Cid", "Ann") + folds({"Cid"}), "Ann", 1},
      {"SinCiegaPequena", ronda_xml(0, accion(1, "Dan", "2", "$0.10")) + folds({"Ann", "Bob", "Cid"}), "Dan",
       2, false, "$0.10"},
      {"ElMarcadoSeQueda", ciegas("Cid", "Dan") + folds({"Ann", "Bob", "Cid"}), "Dan", 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto gana = [&](const std::string& quien) { return quien == c.gana ? c.ganancia : "$0"; };
    const Mano mano = leer_una(sesion(kCash, juego("1",
                                                   jugador(2, "Ann", "$10", c.ann_boton, gana("Ann")) +
                                                       jugador(4, "Bob", "$10", false, gana("Bob")) +
                                                       jugador(7, "Cid", "$10", false, gana("Cid")) +
                                                       jugador(9, "Dan", "$10", false, gana("Dan")),
                                                   c.rondas)));
    EXPECT_EQ(mano.boton, c.boton);
  }
}

}  // namespace
}  // namespace talvex
