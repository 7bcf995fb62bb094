/*
 * Tests the writer of hands against DuckDB databases, nearly all of them in memory. One small
 * example hand, whose amounts can be checked by hand, is copied under different ids, and a stub
 * calculation supplies its statistics rows, so a failure can be planted at the hand with id
 * "roto". The fixture sends hands, stub and a recording progress emitter through the writer, then
 * reads the tables back as text or counts. The refusal cases check that a failed write leaves the
 * four hand tables as they were, whether the calculation or the database failed.
 */
#include "engine/importacion/escritor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "engine/analisis/posiciones.h"
#include "engine/bd/esquema.h"
#include "engine/bd/resumen_jugadores.h"
#include "engine/bd/tablas_manos.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using Evento = std::tuple<std::string, std::uint64_t, std::uint64_t>;

// Collects the progress events; its clock moves 100 ms per call, so the emitter drops none.
struct Eventos {
  std::vector<Evento> lista;
  // Test time: it starts at the clock's epoch and moves only when the emitter asks for it.
  std::chrono::steady_clock::time_point ahora{};
  // Both lambdas hold `this`, so an Eventos has to stay where it was built: a copy or a move would
  // go on recording into the first object. The phase is copied into a string because the event
  // outlives the callback.
  EmisorProgreso emisor{
      [this](const Progreso& p) { lista.emplace_back(std::string(p.fase), p.hechos, p.total); },
      [this] { return ahora += std::chrono::milliseconds(100); }};

  // The events without the polls of "calculo" between its first and its last, whose number depends on
  // timing.
  std::vector<Evento> sin_sondeos() const {
    std::vector<Evento> r;
    bool primero = true;
    for (const auto& [fase, hechos, total] : lista) {
      // Keeps the first "calculo" event and those with hechos equal to total. For 1001 hands, (0,
      // 1001) stays as the first, (340, 1001) would be dropped and (1001, 1001) stays; events of
      // other phases pass untouched.
      if (fase == "calculo" && !primero && hechos != total) continue;
      if (fase == "calculo") primero = false;
      r.emplace_back(fase, hechos, total);
    }
    return r;
  }
};

// `jugador` is an index into the hand's `jugadores`, not the seat number. `importe` is what the
// action adds and `total` what the player then has in on that street.
Accion accion(std::size_t jugador, TipoAccion tipo, std::int64_t importe, std::int64_t total,
              Calle calle = Calle::preflop) {
  Accion a;
  a.jugador = jugador;
  a.tipo = tipo;
  a.importe = importe;
  a.total_calle = total;
  a.calle = calle;
  return a;
}

// Three seats of 1000 (BTN, SB, BB): BTN raises to 30, SB folds, BB calls; on the flop BB checks,
// BTN bets 40, BB calls; BTN wins. The hero is the big blind.
Mano mano_ejemplo(std::string id, Sala sala = Sala::pokerstars) {
  Mano m;
  m.sala = sala;
  m.id_mano = std::move(id);
  m.mesa = "Mesa 'uno'";
  m.inicio_utc = 1700000000;
  m.max_jugadores = 6;
  m.sb = 5;
  m.bb = 10;
  // The amounts agree with one another: contributions 70 + 5 + 70 = 145, and the winner takes 145
  // - 5 of rake = 140, a net of 70. Changing one of them means changing the others and the
  // expected rows below.
  m.bote = 145;
  m.rake = 5;
  m.boton = 0;
  m.heroe = 2;
  m.jugadores = {{"ana", 1000, 1}, {"bea", 1000, 3}, {"carla", 1000, 5}};
  m.cartas = {ParCartas{Carta{3, 14}, Carta{3, 13}}, ParCartas{kCartaDesconocida, kCartaDesconocida},
              ParCartas{Carta{1, 9}, kCartaDesconocida}};
  m.board = {Carta{0, 2}, Carta{1, 10}, Carta{2, 11}};
  // The big blind shows how the two amounts differ: it posts 10, then its call adds 20 to reach 30
  // on the street. On the flop the street totals start again from 0.
  m.acciones = {accion(1, TipoAccion::sb, 5, 5),
                accion(2, TipoAccion::bb, 10, 10),
                accion(0, TipoAccion::raise, 30, 30),
                accion(1, TipoAccion::fold, 0, 5),
                accion(2, TipoAccion::call, 20, 30),
                accion(2, TipoAccion::check, 0, 0, Calle::flop),
                accion(0, TipoAccion::bet, 40, 40, Calle::flop),
                accion(2, TipoAccion::call, 40, 40, Calle::flop)};
  m.aportado = {70, 5, 70};
  m.devuelto = {0, 0, 0};
  m.ganado = {140, 0, 0};
  m.mostro = {1, 0, 0};
  return m;
}

// Rows with recognisable values instead of the real analysis, which has its own tests.
Resultado<std::vector<Fila>> filas_de_prueba(const Mano& m) {
  // One position per seat, read with the same index as the players. Without a button the positions
  // come out empty, which the tournament test relies on.
  const auto posiciones = asignar_posiciones(m);
  std::vector<Fila> filas(m.jugadores.size());
  for (std::size_t j = 0; j < filas.size(); ++j) {
    Fila& f = filas[j];
    f.posicion = posiciones[j];
    // 100, 101 and 102 rather than the true stack in big blinds, so that a row stored under the
    // wrong seat shows.
    f.stack_bb = 100.0 + static_cast<double>(j);
    f.neto = m.ganado[j] - m.aportado[j];
    f.linea = j == 0 ? "R/B" : "";
    f.resp_preflop = Respuesta::call;
    f.bote_preflop = BotePreflop::subido;
    // Larger than a signed 32-bit integer holds; the stored value is expected to stop at
    // 2147483647 instead of wrapping round.
    f.agr_flop = 3000000000u;
    // Only the third seat gets the optional values, so the other two rows show how missing ones
    // are stored.
    if (j == 2) {
      f.equity_allin = 0.25;
      f.frente_flop = Frente::bet;
      // List 1 is stored as "frente_flop" and list 4 as "frente_preflop_ult". The values added are
      // player indexes, so these three calls give the three responder rows of each hand: ana once,
      // then ana and bea.
      f.rivales[1].anadir(0);
      f.rivales[4].anadir(0);
      f.rivales[4].anadir(1);
      // Counter 7 is the one stored in the 3bet columns. The opportunity is set but not the action
      // itself, so op_3bet is expected true and tres_bet false.
      auto& tres_bet = f.contadores[7];
      tres_bet.poner_op(true);
      tres_bet.poner_bp(-1.5);
      tres_bet.poner_vh(true);
      tres_bet.poner_da(TipoAccion::call);
    }
  }
  return filas;
}

// Failure by returned error. Like the three stubs that follow, it misbehaves only for the hand
// "roto", so a single bad hand can be placed among good ones.
Resultado<std::vector<Fila>> filas_que_fallan(const Mano& m) {
  if (m.id_mano == "roto") return Fallo{"invariante"};
  return filas_de_prueba(m);
}

// Failure by exception, which has to end as an error result of the write and not escape from a
// worker thread.
Resultado<std::vector<Fila>> filas_que_lanzan(const Mano& m) {
  if (m.id_mano == "roto") throw std::logic_error("invariante");
  return filas_de_prueba(m);
}

// A calculation that reports success but returns two rows for three seats.
Resultado<std::vector<Fila>> filas_de_menos(const Mano& m) {
  auto filas = filas_de_prueba(m);
  if (m.id_mano == "roto") filas->pop_back();
  return filas;
}

// The number of rows is right, but one names player index 9 in a hand of three.
Resultado<std::vector<Fila>> rival_fuera(const Mano& m) {
  auto filas = filas_de_prueba(m);
  if (m.id_mano == "roto") (*filas)[0].rivales[0].anadir(9);
  return filas;
}

// Each test gets a fresh in-memory database. `con_` is optional so that a test can replace it with
// a database prepared differently. `eventos_` gathers the events of all writes in a test, so its
// list is cleared before a later write is checked.
class Escritor : public ::testing::Test {
 protected:
  void SetUp() override { con_.emplace(prueba::base_en_memoria()); }

  Resultado<ManosGuardadas> guardar(const std::vector<Mano>& manos, CalculoFilas calcular = filas_de_prueba) {
    return guardar_manos(*con_, manos, eventos_.emisor, calcular);
  }

  // A failed query is recorded as a test failure and gives -1, a value no count can equal.
  std::int64_t numero(const std::string& sql) {
    auto r = con_->consultar(sql);
    EXPECT_TRUE(r.ok()) << r.error();
    return r ? r->entero(0, 0) : -1;
  }

  std::vector<std::string> filas(const std::string& sql) { return prueba::filas(*con_, sql); }

  // Covers the four tables of a hand's own rows; the per-player summaries are not counted.
  // Comparing it before and after a write shows whether anything was left behind.
  std::int64_t total_filas() {
    return numero(
        "SELECT (SELECT count(*) FROM hands) + (SELECT count(*) FROM hand_players) + "
        "(SELECT count(*) FROM actions) + (SELECT count(*) FROM respondedores)");
  }

  std::optional<Conexion> con_;
  Eventos eventos_;
};

TEST_F(Escritor, EscribeManoJugadoresAccionesYRespondedores) {
  auto r = guardar({mano_ejemplo("101")});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->escritas, 1u);
  EXPECT_EQ(r->omitidas, 0u);

  // The key joins room and id. The blinds are left out of the street sequences, so five preflop
  // actions give three entries, and streets without action are empty strings. The quotes in the
  // table name must come back unchanged.
  EXPECT_THAT(
      filas("SELECT * FROM hands"),
      ElementsAre("pokerstars:101|pokerstars|101|cash|1700000000|NULL|Mesa 'uno'|6|3|5|10|0|2cTdJh|145|5|"
                  "BTN:R SB:F BB:C|BB:X BTN:B BB:C||"));
  // The single line "R/B" is split by street into linea_preflop "R" and linea_flop "B". Values
  // that the stub leaves unset come back as NULL, while an empty line stays an empty string.
  EXPECT_THAT(
      filas("SELECT jugador, es_heroe, asiento, stack, ganado, posicion, cartas, mano169, stack_bb, neto, "
            "equity_allin, linea, linea_preflop, linea_flop, resp_preflop, frente_flop, bote_preflop, "
            "op_3bet, tres_bet, bp_tres_bet, vh_tres_bet, da_tres_bet, da_vpip, agr_flop, fold_river "
            "FROM hand_players"),
      ElementsAre("ana|false|1|1000|140|BTN|AsKs|NULL|100.0|70|NULL|R/B|R|B|call||subido|false|false|NULL|"
                  "false|NULL|NULL|2147483647|0",
                  "bea|false|3|1000|0|SB|NULL|NULL|101.0|-5|NULL||||call||subido|false|false|NULL|false|NULL|"
                  "NULL|2147483647|0",
                  "carla|true|5|1000|0|BB|9d??|NULL|102.0|-70|0.25||||call|bet|subido|true|false|-1.5|true|"
                  "C|NULL|2147483647|0"));
  EXPECT_THAT(
      filas("SELECT * FROM respondedores"),
      ElementsAre("pokerstars:101|carla|frente_flop|ana", "pokerstars:101|carla|frente_preflop_ult|ana",
                  "pokerstars:101|carla|frente_preflop_ult|bea"));
  // The worked example of the derived action values, row for row.
  EXPECT_THAT(filas("SELECT * FROM actions ORDER BY orden"),
              ElementsAre("pokerstars:101|0|preflop|bea|sb|5|5|false|0|0|1000|3|true|false|NULL",
                          "pokerstars:101|1|preflop|carla|bb|10|10|false|5|0|1000|3|true|false|NULL",
                          "pokerstars:101|2|preflop|ana|raise|30|30|false|15|10|1000|3|true|true|NULL",
                          "pokerstars:101|3|preflop|bea|fold|0|5|false|45|30|995|3|true|true|NULL",
                          "pokerstars:101|4|preflop|carla|call|20|30|false|45|30|990|3|true|true|NULL",
                          "pokerstars:101|5|flop|carla|check|0|0|false|65|0|970|2|true|false|oop",
                          "pokerstars:101|6|flop|ana|bet|40|40|false|65|0|970|2|true|true|agresor",
                          "pokerstars:101|7|flop|carla|call|40|40|false|105|40|970|2|false|true|oop"));
  EXPECT_THAT(eventos_.sin_sondeos(), ElementsAre(Evento{"calculo", 0, 1}, Evento{"calculo", 1, 1},
                                                  Evento{"guardado", 0, 1}, Evento{"guardado", 1, 1}));
}

TEST_F(Escritor, ManosDeTorneoSinBotonYSinCartas) {
  Mano m = mano_ejemplo("7");
  m.sala = Sala::winamax;
  m.torneo = true;
  m.id_torneo = "T-9";
  m.boton.reset();
  m.board.clear();
  // Keeps the five preflop actions, in step with the empty board, so the flop sequence is expected
  // to be empty.
  m.acciones.resize(5);
  ASSERT_TRUE(guardar({m}).ok());
  // Without a button no position can be named, so the sequence shows "?" for each player.
  EXPECT_THAT(filas("SELECT hand_key, tipo_juego, id_torneo, board, sec_preflop, sec_flop FROM hands"),
              ElementsAre("winamax:7|torneo|T-9||?:R ?:F ?:C|"));
  EXPECT_EQ(numero("SELECT count(*) FROM hand_players WHERE posicion IS NULL"), 3);
}

TEST_F(Escritor, ManosGuardadasYRepetidasSeOmiten) {
  ASSERT_TRUE(guardar({mano_ejemplo("1")}).ok());
  eventos_.lista.clear();
  // One hand is already stored and one is repeated within the list: two omitted and four written.
  // The same id in another room is a different hand, and so are ids that differ only in letter
  // case.
  auto r = guardar({mano_ejemplo("1"), mano_ejemplo("2"), mano_ejemplo("2"), mano_ejemplo("1", Sala::winamax),
                    mano_ejemplo("ab"), mano_ejemplo("AB")});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->escritas, 4u);
  EXPECT_EQ(r->omitidas, 2u);
  EXPECT_THAT(filas("SELECT hand_key FROM hands ORDER BY hand_key"),
              ElementsAre("pokerstars:1", "pokerstars:2", "pokerstars:AB", "pokerstars:ab", "winamax:1"));
  // Five hands in all: 5 x 3 seats and 5 x 8 actions. A repeated hand that slipped through would
  // raise both counts.
  EXPECT_EQ(numero("SELECT count(*) FROM hand_players"), 15);
  EXPECT_EQ(numero("SELECT count(*) FROM actions"), 40);
}

TEST_F(Escritor, ListaVaciaOYaGuardada) {
  auto r = guardar({});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->escritas, 0u);
  EXPECT_EQ(r->omitidas, 0u);
  // With nothing to write the phases are still reported, with a total of 0. The total counts the
  // hands to be written, not those received, so a list of stored hands gives the same events
  // further down.
  EXPECT_THAT(eventos_.lista,
              ElementsAre(Evento{"calculo", 0, 0}, Evento{"calculo", 0, 0}, Evento{"guardado", 0, 0}));

  ASSERT_TRUE(guardar({mano_ejemplo("1"), mano_ejemplo("2")}).ok());
  eventos_.lista.clear();
  r = guardar({mano_ejemplo("2"), mano_ejemplo("1")});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->escritas, 0u);
  EXPECT_EQ(r->omitidas, 2u);
  EXPECT_THAT(eventos_.lista,
              ElementsAre(Evento{"calculo", 0, 0}, Evento{"calculo", 0, 0}, Evento{"guardado", 0, 0}));
}

TEST_F(Escritor, MilUnaManosEnVariosBloques) {
  std::vector<Mano> manos;
  for (int i = 0; i < 1001; ++i) manos.push_back(mano_ejemplo(std::to_string(i)));
  auto r = guardar(manos);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->escritas, 1001u);
  // "guardado" advances in steps of 500 hands and closes with the exact total, here one hand past
  // the last step.
  EXPECT_THAT(eventos_.sin_sondeos(),
              ElementsAre(Evento{"calculo", 0, 1001}, Evento{"calculo", 1001, 1001},
                          Evento{"guardado", 0, 1001}, Evento{"guardado", 500, 1001},
                          Evento{"guardado", 1000, 1001}, Evento{"guardado", 1001, 1001}));
  EXPECT_EQ(numero("SELECT count(*) FROM hands"), 1001);
  EXPECT_EQ(numero("SELECT count(*) FROM hand_players"), 3003);
  EXPECT_EQ(numero("SELECT count(*) FROM actions"), 8008);
  EXPECT_EQ(numero("SELECT count(*) FROM respondedores"), 3003);
  // Rows stay with their own hand across chunk boundaries.
  EXPECT_EQ(numero("SELECT count(*) FROM hand_players p JOIN hands h USING (hand_key) "
                   "WHERE (p.jugador = 'carla') <> p.es_heroe OR p.stack <> 1000"),
            0);
  // Order 7 is the last of the eight actions, the big blind's call on the flop. 1001 distinct keys
  // show that each hand kept its own.
  EXPECT_EQ(numero("SELECT count(DISTINCT hand_key) FROM actions WHERE orden = 7 AND agresor = 'oop'"), 1001);
}

// Each write adds its seats to the per-player summary: after writes in pieces, with hands repeated, it holds
// what all the seats summed at once hold.
TEST_F(Escritor, ElResumenSumaCadaEscrituraComoTodasLasManosJuntas) {
  // The second and third calls each repeat a stored hand, which must not be summed again. That
  // leaves four pokerstars hands and one winamax cash hand for each player.
  ASSERT_TRUE(guardar({mano_ejemplo("1"), mano_ejemplo("2")}).ok());
  ASSERT_TRUE(guardar({mano_ejemplo("2"), mano_ejemplo("3"), mano_ejemplo("1", Sala::winamax)}).ok());
  ASSERT_TRUE(guardar({mano_ejemplo("4"), mano_ejemplo("3")}).ok());
  // Two hands of one tournament, in two writes: each player sat in it once.
  for (const char* id : {"8", "9"}) {
    Mano m = mano_ejemplo(id, Sala::winamax);
    m.torneo = true;
    m.id_torneo = "T-9";
    ASSERT_TRUE(guardar({m}).ok());
  }
  // ganado_heroe is in big blinds: the hero loses 70 to ana at a big blind of 10, so 7.0 a hand
  // and 28.0 over four. The hero's own rows have 0 in manos_contigo.
  EXPECT_THAT(filas("SELECT jugador, sala, tipo_juego, heroe, manos, op_3bet, tres_bet, manos_contigo, "
                    "ganado_heroe FROM resumen_jugadores ORDER BY ALL"),
              ElementsAre("ana|pokerstars|cash|0|4|0|0|4|28.0", "ana|winamax|cash|0|1|0|0|1|7.0",
                          "ana|winamax|torneo|0|2|0|0|2|14.0", "bea|pokerstars|cash|0|4|0|0|4|0.0",
                          "bea|winamax|cash|0|1|0|0|1|0.0", "bea|winamax|torneo|0|2|0|0|2|0.0",
                          "carla|pokerstars|cash|4|4|4|0|0|0.0", "carla|winamax|cash|1|1|1|0|0|0.0",
                          "carla|winamax|torneo|2|2|2|0|0|0.0"));
  EXPECT_THAT(
      filas("SELECT jugador, sala, tipo_juego, posicion, manos FROM resumen_posiciones WHERE jugador = "
            "'ana' ORDER BY ALL"),
      ElementsAre("ana|pokerstars|cash|BTN|4", "ana|winamax|cash|BTN|1", "ana|winamax|torneo|BTN|2"));
  EXPECT_THAT(filas("SELECT jugador, sala, tipo_juego, id_torneo FROM resumen_torneos ORDER BY ALL"),
              ElementsAre("ana|winamax|torneo|T-9", "bea|winamax|torneo|T-9", "carla|winamax|torneo|T-9"));
  EXPECT_THAT(
      filas("SELECT jugador, sala, tipo_juego, posicion, jugadores, sum(manos), sum(neto), sum(op_3bet), "
            "sum(tres_bet) FROM resumen_heroe GROUP BY ALL ORDER BY ALL"),
      ElementsAre("carla|pokerstars|cash|BB|3|4|-280.0|4|0", "carla|winamax|cash|BB|3|1|-70.0|1|0",
                  "carla|winamax|torneo|BB|3|2|-140.0|2|0"));
  // The hero seats' summary is appended to: a key may lie on several rows, whose sums are the key's.
  const auto leer = [&](std::string_view tabla) {
    const std::string t(tabla);
    // Summing by key makes the hero table comparable however many rows a key is spread over. The
    // other tables are compared row by row, so a key split in two there would show as a
    // difference.
    return filas(
        tabla == kTablaResumenHeroe
            ? "SELECT jugador, sala, tipo_juego, posicion, jugadores, sum(COLUMNS(* EXCLUDE (jugador, "
              "sala, tipo_juego, posicion, jugadores))) FROM " +
                  t + " GROUP BY ALL ORDER BY ALL"
            : "SELECT * FROM " + t + " ORDER BY ALL");
  };
  std::vector<std::vector<std::string>> escrito;
  for (std::string_view tabla : kTablasResumen) escrito.push_back(leer(tabla));
  // Rebuilds the summaries from the stored hands; the copies read just before hold what the
  // separate writes had added up.
  ASSERT_TRUE(rehacer_resumen(*con_).ok());
  for (std::size_t t = 0; t < std::size(kTablasResumen); ++t) {
    SCOPED_TRACE(kTablasResumen[t]);
    EXPECT_EQ(leer(kTablasResumen[t]), escrito[t]);
  }
  // Past its bound the hero seats' summary is compacted to one row per key, its sums kept.
  const std::string copias = "INSERT INTO resumen_heroe SELECT h.* FROM resumen_heroe h, range(" +
                             std::to_string(kFilasCompactarHeroe) + ")";
  // Adds kFilasCompactarHeroe copies of every row, so the table is sure to pass the bound and each
  // sum becomes that number plus one times what it was.
  ASSERT_TRUE(con_->ejecutar(copias).ok());
  const auto antes = leer(kTablaResumenHeroe);
  ASSERT_TRUE(compactar_resumen_heroe(*con_).ok());
  // One row for each key of the hero: pokerstars cash, winamax cash and winamax tournament.
  EXPECT_EQ(numero("SELECT count(*) FROM resumen_heroe"), 3);
  EXPECT_EQ(leer(kTablaResumenHeroe), antes);
  // The hero played 4 + 1 + 2 = 7 hands, times the original and its copies.
  EXPECT_THAT(filas("SELECT sum(manos) FROM resumen_heroe"),
              ElementsAre(std::to_string(7 * (kFilasCompactarHeroe + 1))));
}

TEST_F(Escritor, UnCalculoQueFallaNoEscribeNada) {
  ASSERT_TRUE(guardar({mano_ejemplo("1")}).ok());
  const std::int64_t antes = total_filas();
  // The four ways a calculation can go wrong must end alike: same error text and no rows.
  for (CalculoFilas calcular : {filas_que_fallan, filas_que_lanzan, filas_de_menos, rival_fuera}) {
    // The first write left "guardado" events in the list, which would break the check at the end
    // of this loop.
    eventos_.lista.clear();
    std::vector<Mano> manos;
    for (int i = 2; i < 40; ++i) manos.push_back(mano_ejemplo(std::to_string(i)));
    // The bad hand sits in the middle, with good hands computed on both sides of it.
    manos.insert(manos.begin() + 20, mano_ejemplo("roto"));
    auto r = guardar(manos, calcular);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "el calculo de una mano no puede fallar");
    EXPECT_EQ(total_filas(), antes);
    // The writing phase is reported only once every row is computed, so a failed calculation shows
    // no "guardado" event, not even its start.
    for (const auto& e : eventos_.lista) EXPECT_EQ(std::get<0>(e), "calculo");
  }
  // A hand whose seat lists or action seats do not match its players never reaches the row builders.
  Mano sin_ganado = mano_ejemplo("8");
  // Two winnings for three players, though filas_de_prueba reads one for each player.
  sin_ganado.ganado.pop_back();
  Mano accion_fuera = mano_ejemplo("9");
  // Player index 5 in a hand whose valid indexes are 0 to 2.
  accion_fuera.acciones.push_back(accion(5, TipoAccion::check, 0, 0, Calle::turn));
  for (const Mano& m : {sin_ganado, accion_fuera}) {
    auto r = guardar({m});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "el calculo de una mano no puede fallar");
  }
  EXPECT_EQ(total_filas(), antes);
}

// The rows are computed while hands and actions are written, and each hand_players piece waits for its
// hands: a hand that cannot be computed deep in an import written in small pieces still ends it, with
// nothing stored and no thread left waiting; without it the same hands are all stored.
TEST_F(Escritor, UnCalculoQueFallaConLaEscrituraEnMarchaNoEscribeNada) {
  ASSERT_TRUE(guardar({mano_ejemplo("1")}).ok());
  const std::int64_t antes = total_filas();
  std::vector<Mano> manos;
  // 1998 hands, ids 2 to 1999; with the one already stored they make the 1999 counted at the end.
  for (int i = 2; i < 2000; ++i) manos.push_back(mano_ejemplo(std::to_string(i)));
  std::vector<Mano> con_rota = manos;
  con_rota.insert(con_rota.begin() + 1500, mano_ejemplo("roto"));
  // {7} sets the rows a thread claims at a time, so the write is cut into hundreds of pieces and
  // the bad hand at index 1500 comes up with many of them under way.
  auto r = guardar_manos(*con_, con_rota, eventos_.emisor, filas_que_fallan, {7});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "el calculo de una mano no puede fallar");
  EXPECT_EQ(total_filas(), antes);

  // Same connection and same stub after the failure: this also shows that the refused write left
  // nothing that blocks the next one.
  r = guardar_manos(*con_, manos, eventos_.emisor, filas_que_fallan, {7});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(numero("SELECT count(*) FROM hand_players"), 3 * 1999);
  EXPECT_EQ(numero("SELECT count(*) FROM respondedores"), 3 * 1999);
  EXPECT_EQ(numero("SELECT count(*) FROM hand_players p JOIN hands h USING (hand_key) "
                   "WHERE (p.jugador = 'carla') <> p.es_heroe OR p.stack <> 1000"),
            0);
}

// hand_players refuses a row deep in an import written in small pieces by several threads while rows are
// still being computed: the write ends with the database's error, stores nothing and leaves no thread
// waiting.
TEST_F(Escritor, UnJugadorRechazadoAMitadDeLaEscrituraNoDejaHilosEsperando) {
  auto c = abrir_en_memoria();
  ASSERT_TRUE(c.ok());
  con_.emplace(std::move(*c));
  // The table is created before the schema is prepared, and preparar_esquema has to leave an
  // existing table as it is for the added check to survive.
  std::string crear = texto_crear_tabla(tabla_hand_players());
  // The last parenthesis closes the column list, so the constraint goes in as its final entry. It
  // refuses just the rows of hand 2500 out of 3000.
  crear.insert(crear.rfind(')'), ", CHECK (hand_key <> 'pokerstars:2500')");
  ASSERT_TRUE(con_->ejecutar(crear).ok());
  ASSERT_TRUE(preparar_esquema(*con_).ok());
  std::vector<Mano> manos;
  for (int i = 0; i < 3000; ++i) manos.push_back(mano_ejemplo(std::to_string(i)));
  auto r = guardar_manos(*con_, manos, eventos_.emisor, filas_de_prueba, {7});
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error(), StartsWith("base de datos: "));
  EXPECT_EQ(total_filas(), 0);
}

TEST_F(Escritor, UnFalloAlEscribirDejaLasTablasComoEstaban) {
  // A database whose actions table refuses a NULL agresor: the failure comes at the actions flush, after
  // hands and players were appended and with responder rows still held by their appender.
  auto c = abrir_en_memoria();
  ASSERT_TRUE(c.ok());
  con_.emplace(std::move(*c));
  ASSERT_TRUE(
      con_->ejecutar("CREATE TABLE actions (hand_key VARCHAR NOT NULL, orden INTEGER NOT NULL, calle VARCHAR "
                     "NOT NULL, jugador VARCHAR NOT NULL, tipo VARCHAR NOT NULL, importe BIGINT NOT NULL, "
                     "total_calle BIGINT NOT NULL, all_in BOOLEAN NOT NULL, bote_previo BIGINT NOT NULL, "
                     "nivel_previo BIGINT NOT NULL, restante BIGINT NOT NULL, jugadores_calle INTEGER NOT "
                     "NULL, primera BOOLEAN NOT NULL, ultima BOOLEAN NOT NULL, agresor VARCHAR NOT NULL)")
          .ok());
  ASSERT_TRUE(preparar_esquema(*con_).ok());
  // A row from before the write, under a key that none of the new hands has. The final total of 1
  // then tells a rollback of this write from an emptied table.
  ASSERT_TRUE(
      con_->ejecutar("INSERT INTO hands SELECT 'ipoker:0', 'ipoker', '0', 'cash', 0, NULL, 'm', 2, 2, 1, 2, "
                     "0, '', 3, 0, '', '', '', ''")
          .ok());
  std::vector<Mano> manos;
  for (int i = 0; i < 3000; ++i) manos.push_back(mano_ejemplo(std::to_string(i)));
  auto r = guardar(manos);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error(), StartsWith("base de datos: "));
  EXPECT_EQ(total_filas(), 1);
  // The event for the full total would announce a finished write, so it must not appear when the
  // write is refused.
  for (const auto& e : eventos_.lista) EXPECT_NE(e, (Evento{"guardado", 3000, 3000}));
  // The connection is usable and not left inside a transaction.
  EXPECT_FALSE(con_->ejecutar("COMMIT").ok());
}

TEST_F(Escritor, UnaTablaDeOtraFormaSeRechaza) {
  // The replacement keeps the table's name and column names but gives `columna` another type, so
  // the shape check has to look beyond names. The table must exist for total_filas to be able to
  // count it.
  ASSERT_TRUE(con_->ejecutar("DROP TABLE respondedores; CREATE TABLE respondedores (hand_key VARCHAR, sujeto "
                             "VARCHAR, columna INTEGER, rival VARCHAR)")
                  .ok());
  auto r = guardar({mano_ejemplo("1")});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "base de datos: la tabla respondedores no tiene las columnas esperadas");
  EXPECT_EQ(total_filas(), 0);
}

TEST_F(Escritor, LaConexionRecuperaSusAjustesTrasEscribir) {
  // The write caps DuckDB's memory and lets rows go in any order only while it runs: the connection's later
  // statements get the settings they had, whether the write went in or was refused.
  const std::string ajustes =
      "SELECT current_setting('memory_limit'), current_setting('preserve_insertion_order')";
  // Read from the connection itself, so the test does not depend on the machine's default memory
  // limit.
  const auto antes = filas(ajustes);
  ASSERT_TRUE(guardar({mano_ejemplo("1")}).ok());
  EXPECT_EQ(filas(ajustes), antes);
  // This one-column table makes the next write fail, which covers the path where the settings are
  // restored after an error.
  ASSERT_TRUE(con_->ejecutar("DROP TABLE respondedores; CREATE TABLE respondedores (x INTEGER)").ok());
  ASSERT_FALSE(guardar({mano_ejemplo("2")}).ok());
  EXPECT_EQ(filas(ajustes), antes);
}

TEST(EscritorArchivo, UnaBaseDeSoloLecturaDaErrorYNoCambia) {
  // Declared before the connections and so destroyed after them: the folder outlives every use of
  // the database file.
  CarpetaTemporal dir;
  const auto ruta = dir.ruta() / "tracker.duckdb";
  {
    // The inner block destroys this writing connection before the same file is opened again as
    // read-only.
    auto con = abrir_base_datos(ruta);
    ASSERT_TRUE(con.ok());
    ASSERT_TRUE(preparar_esquema(*con).ok());
    Eventos eventos;
    ASSERT_TRUE(
        guardar_manos(*con, std::vector<Mano>{mano_ejemplo("1")}, eventos.emisor, filas_de_prueba).ok());
  }
  auto con = abrir_base_datos(ruta, {{"access_mode", "READ_ONLY"}});
  ASSERT_TRUE(con.ok()) << con.error();
  Eventos eventos;
  // Hand 2 is new, so the call has something to write; hand 1 is already in the file.
  auto r = guardar_manos(*con, std::vector<Mano>{mano_ejemplo("2"), mano_ejemplo("1")}, eventos.emisor,
                         filas_de_prueba);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error(), StartsWith("base de datos: "));
  auto n = con->consultar(
      "SELECT (SELECT count(*) FROM hands), (SELECT count(*) FROM hand_players), "
      "(SELECT count(*) FROM actions), (SELECT count(*) FROM respondedores)");
  ASSERT_TRUE(n.ok());
  // The counts are those of the one hand stored earlier: 1 hand, 3 players, 8 actions and 3
  // responders.
  EXPECT_EQ(n->entero(0, 0), 1);
  EXPECT_EQ(n->entero(1, 0), 3);
  EXPECT_EQ(n->entero(2, 0), 8);
  EXPECT_EQ(n->entero(3, 0), 3);
}

}  // namespace
}  // namespace talvex
