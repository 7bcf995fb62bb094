/*
 * Checks calcular_hud against figures worked out by other statements over the same fixture
 * database. One helper runs a LIMIT query per player, the other numbers the passing hands in a
 * window; both give a map from player to text, and the rows under test are put in the same form,
 * so the order of the returned groups does not matter. The suite shares one state, so a test that
 * changes data has to undo it. The helpers that read the database take the connection's lock
 * themselves, so tests release theirs first.
 */
#include "engine/informes/hud.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/informes/prueba_informes.h"
#include "pruebas/base_memoria.h"

// g++ 12 at -O3 takes the FiltroHud vectors of the designated-initialised case tables below for
// uninitialised (a false positive: each is built in place), which stops the release build of the tests.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace talvex {
namespace {

class Hud : public ::testing::Test {
 protected:
  // release() passes ownership to the raw pointer, so TearDownTestSuite has to delete it after the
  // last test.
  static void SetUpTestSuite() { estado_ = prueba::estado_informes().release(); }
  static void TearDownTestSuite() { delete estado_; }

  // Holds the lock for the whole call, which calcular_hud asks of its caller. By default any game
  // type counts and the filter is empty.
  static Resultado<std::vector<FilaHud>> hud(const std::vector<std::string>& jugadores,
                                             const std::vector<std::string>& codigos, std::uint8_t modo = 2,
                                             const FiltroHud& filtro = {}) {
    auto g = estado_->conexion_bd.bloquear();
    return calcular_hud((*g)->conexion, jugadores, codigos, modo, filtro);
  }

  // The same figures by an independent road: each player's newest hands through ORDER BY ... LIMIT.
  static std::map<std::string, std::string> esperado(const std::vector<std::string>& jugadores,
                                                     const std::string& condiciones, std::int64_t limite) {
    auto g = estado_->conexion_bd.bloquear();
    std::map<std::string, std::string> salida;
    for (const auto& j : jugadores) {
      // The columns come in the order obtenido writes them: six fixed figures, the pairs for vpip
      // and 3bet, then their vh_ pairs. The result therefore matches a request for exactly those
      // two codes in that order.
      const auto filas = prueba::filas(
          (*g)->conexion,
          "SELECT count(*), coalesce(sum(neto_bb), 0), coalesce(sum(agresivas_post), 0), "
          "coalesce(sum(calls_post), 0), coalesce(sum(neto) FILTER (showdown), 0), "
          "coalesce(sum(neto) FILTER (NOT showdown), 0), count_if(vpip), count_if(op_vpip), "
          "count_if(tres_bet), count_if(op_3bet), count_if(vh_vpip AND vpip), count_if(vh_vpip), "
          "count_if(vh_tres_bet AND tres_bet), count_if(vh_tres_bet) FROM (SELECT p.* FROM hand_players p "
          "JOIN hands h USING (hand_key) WHERE p.jugador = '" +
              j + "'" + condiciones + " ORDER BY h.inicio_utc DESC, p.hand_key LIMIT " +
              std::to_string(limite) + ")");
      // An aggregate without GROUP BY returns a row even when no hand passes, and its text then
      // starts with "0|". calcular_hud gives such a player no row, so he is left out; a count of
      // 10 starts with "10|" and stays.
      if (!filas.empty() && filas[0].rfind("0|", 0) != 0) salida[j] = filas[0];
    }
    return salida;
  }

  static std::map<std::string, std::string> obtenido(const std::vector<FilaHud>& filas) {
    std::map<std::string, std::string> salida;
    for (const FilaHud& f : filas) {
      // neto_sd and neto_nosd are summed as reals here but without a cast in esperado, so rounding
      // them gives whole numbers written alike, 5 rather than 5.0.
      std::string t = std::to_string(f.manos) + "|" + texto_real(f.neto_bb) + "|" +
                      std::to_string(f.agresivas_post) + "|" + std::to_string(f.calls_post) + "|" +
                      std::to_string(std::llround(f.neto_sd)) + "|" + std::to_string(std::llround(f.neto_nosd));
      for (const auto& [h, o] : f.contadores) t += "|" + std::to_string(h) + "|" + std::to_string(o);
      for (const auto& [h, o] : f.contra_heroe) t += "|" + std::to_string(h) + "|" + std::to_string(o);
      salida[f.jugador] = t;
    }
    return salida;
  }

  // The rows of the plain statement, each player's passing hands numbered newest first inside one window,
  // keyed by player (rows come in no order) and written as the command writes them.
  static std::map<std::string, std::string> numeradas(const std::vector<std::string>& jugadores,
                                                      const std::vector<std::string>& codigos,
                                                      const std::string& condiciones, ParametrosSql valores,
                                                      std::int64_t limite) {
    // The columns must come in the order calcular_hud selects them, since leer_filas_hud reads
    // both statements by position: a pair per code first, then a vh_ pair per code.
    std::string columnas;
    for (const auto& codigo : codigos) {
      const Estadistica* e = buscar_estadistica(codigo);
      columnas +=
          ", count_if(p." + std::string(e->columna) + "), count_if(p." + std::string(e->clave_op) + ")";
    }
    for (const auto& codigo : codigos) {
      const std::string c(buscar_estadistica(codigo)->columna);
      columnas += ", count_if(p.vh_" + c + " AND p." + c + "), count_if(p.vh_" + c + ")";
    }
    std::string marcas = "?";
    for (std::size_t i = 1; i < jugadores.size(); ++i) marcas += ", ?";
    // The conditions filter inside `base`, before the outer query applies the limit, so a limit of
    // 2 means the two newest passing hands. A name repeated in the IN list does not repeat its
    // rows.
    const std::string sql =
        "WITH base AS (SELECT p.*, row_number() OVER (PARTITION BY p.jugador ORDER BY h.inicio_utc DESC, "
        "p.hand_key) AS orden_hud FROM hand_players p JOIN hands h USING (hand_key) WHERE p.jugador IN (" +
        marcas + ")" + condiciones +
        ") SELECT p.jugador, count(*), coalesce(sum(p.neto_bb), 0), coalesce(sum(p.agresivas_post), "
        "0)::BIGINT, "
        "coalesce(sum(p.calls_post), 0)::BIGINT, coalesce(sum(CASE WHEN p.showdown THEN p.neto END), "
        "0)::DOUBLE, "
        "coalesce(sum(CASE WHEN p.showdown THEN 0 ELSE p.neto END), 0)::DOUBLE" +
        columnas + " FROM base p WHERE p.orden_hud <= ? GROUP BY p.jugador";
    ParametrosSql parametros(jugadores.begin(), jugadores.end());
    parametros.insert(parametros.end(), valores.begin(), valores.end());
    parametros.emplace_back(limite);
    auto g = estado_->conexion_bd.bloquear();
    auto r = ejecutar_consulta((*g)->conexion, sql, parametros);
    // ASSERT_ macros need a function returning void, so a failure is recorded with EXPECT_ and the
    // map comes back empty.
    EXPECT_TRUE(r.ok()) << r.error();
    std::map<std::string, std::string> salida;
    if (!r.ok()) return salida;
    auto filas = leer_filas_hud(*r, codigos.size());
    EXPECT_TRUE(filas.ok()) << filas.error();
    if (!filas.ok()) return salida;
    for (const FilaHud& f : *filas) salida[f.jugador] = serializar_filas_hud({f});
    return salida;
  }

  static std::map<std::string, std::string> escritas(const std::vector<FilaHud>& filas) {
    std::map<std::string, std::string> salida;
    for (const FilaHud& f : filas) salida[f.jugador] = serializar_filas_hud({f});
    return salida;
  }

  static Estado* estado_;
};

Estado* Hud::estado_ = nullptr;

// Each case against the per-player LIMIT query with the same conditions.
TEST_F(Hud, CuentaLasUltimasManosDeCadaJugadorComoUnaConsultaIndependiente) {
  const std::vector<std::string> jugadores = {"Heroe", "Ana", "Ines", "Nadie"};
  struct Caso {
    const char* nombre;
    std::uint8_t modo;
    FiltroHud filtro;
    std::string condiciones;
  };
  // The largest value a 32-bit limit can hold, used as LIMIT where the case sets none; it acts as
  // no limit while a player has fewer hands.
  const std::int64_t sin_limite = 4294967295;
  // `condiciones` repeats by hand what `modo` and `filtro` ask for, apart from `ultimas`, which
  // reaches esperado as its limit. The upper stack bound is excluded, hence `<` beside `>=`.
  const Caso casos[] = {
      {"todo", 2, {}, ""},
      {"ultimas 3", 2, {.ultimas = 3}, ""},
      {"cash", 0, {}, " AND h.tipo_juego = 'cash'"},
      {"torneo", 1, {}, " AND h.tipo_juego = 'torneo'"},
      {"mesas 9 y 2", 2, {.jugadores_mesa = {9, 2}}, " AND h.jugadores IN (9, 2)"},
      {"desde", 2, {.desde_utc = 1709997000}, " AND h.inicio_utc >= 1709997000"},
      {"stacks", 2, {.stack_min = 8, .stack_max = 100}, " AND p.stack_bb >= 8 AND p.stack_bb < 100"},
      {"ultimas 2 de cash en mesas de 9",
       0,
       {.jugadores_mesa = {9}, .ultimas = 2},
       " AND h.tipo_juego = 'cash' AND h.jugadores = 9"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto filas = hud(jugadores, {"vpip", "3bet"}, c.modo, c.filtro);
    ASSERT_TRUE(filas.ok()) << filas.error();
    const auto limite = c.filtro.ultimas ? static_cast<std::int64_t>(*c.filtro.ultimas) : sin_limite;
    const auto e = esperado(jugadores, c.condiciones, limite);
    // Two empty maps would compare equal, so a case that matches no hand must fail here.
    EXPECT_FALSE(e.empty());
    EXPECT_EQ(obtenido(*filas), e);
  }
  // A player named twice counts each of his hands once, with or without a hand limit.
  for (const std::optional<std::uint32_t> ultimas :
       {std::optional<std::uint32_t>{}, std::optional<std::uint32_t>{3}}) {
    // esperado gets the names once: list_contains tests whether a row's player is in the list, so
    // the second "Heroe" adds no rows.
    auto dos_veces = hud({"Heroe", "Ana", "Heroe"}, {"vpip", "3bet"}, 2, {.ultimas = ultimas});
    ASSERT_TRUE(dos_veces.ok()) << dos_veces.error();
    EXPECT_EQ(obtenido(*dos_veces), esperado({"Heroe", "Ana"}, "", ultimas.value_or(sin_limite)));
  }
}

// The shorter statements (players checked inside the scan, the newest hands picked by row id before the
// counters are read, by a top-N per player or, for a long limit, by numbering) answer byte for byte what
// the plain numbered statement answers.
TEST_F(Hud, IgualQueLaConsultaNumerada) {
  const std::vector<std::string> jugadores = {"Heroe", "Ana", "Ines", "Nadie", "Ana"};
  const std::vector<std::string> codigos = {"vpip", "pfr", "3bet", "cbet_f", "wtsd", "vpip"};
  struct Caso {
    const char* nombre;
    std::uint8_t modo;
    FiltroHud filtro;
    std::string condiciones;
    ParametrosSql valores;
  };
  // The limits fall on both sides of kMaxTopN: 999999 still takes the top-N statement, while
  // 1000000 and 2000000 number the rows. `valores` follows the marks in `condiciones`: game type,
  // table sizes, start, then the stack bounds.
  const Caso casos[] = {
      {"todo", 2, {}, "", {}},
      {"ultimas 1", 2, {.ultimas = 1}, "", {}},
      {"ultimas 999999", 2, {.ultimas = 999999}, "", {}},
      {"cash, ultimas 1 entre dos manos del mismo segundo",
       0,
       {.ultimas = 1},
       " AND h.tipo_juego = ?",
       {std::string("cash")}},
      {"ultimas 1000000, numeradas", 2, {.ultimas = 1000000}, "", {}},
      {"cash en mesas de 9 y 2, ultimas 2",
       0,
       {.jugadores_mesa = {9, 2}, .ultimas = 2},
       " AND h.tipo_juego = ? AND h.jugadores IN (?, ?)",
       {std::string("cash"), std::int32_t{9}, std::int32_t{2}}},
      {"desde y stacks, ultimas 3",
       2,
       {.desde_utc = 1709997000, .ultimas = 3, .stack_min = 8, .stack_max = 100},
       " AND h.inicio_utc >= ? AND p.stack_bb >= ? AND p.stack_bb < ?",
       {std::int64_t{1709997000}, 8.0, 100.0}},
      {"torneo numeradas", 1, {.ultimas = 2000000}, " AND h.tipo_juego = ?", {std::string("torneo")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto filas = hud(jugadores, codigos, c.modo, c.filtro);
    ASSERT_TRUE(filas.ok()) << filas.error();
    const auto esperadas =
        numeradas(jugadores, codigos, c.condiciones, c.valores, c.filtro.ultimas.value_or(4294967295u));
    EXPECT_FALSE(esperadas.empty());
    EXPECT_EQ(escritas(*filas), esperadas);
  }
}

// The newest hands are first looked for in the last days before the newest stored hand; with the fixture's
// first day moved a month back, a player can have all, some or none of his newest hands in those days.
TEST_F(Hud, LasUltimasManosConManosAntiguasIgualQueLaConsultaNumerada) {
  // Rolls back from its destructor, so the shared fixture is restored even when an ASSERT_ leaves
  // the test early. It takes the lock itself, so no guard may be held when it is destroyed.
  struct Deshacer {
    ~Deshacer() {
      auto g = estado_->conexion_bd.bloquear();
      EXPECT_TRUE((*g)->conexion.ejecutar("ROLLBACK").ok());
    }
  };
  {
    auto g = estado_->conexion_bd.bloquear();
    ASSERT_TRUE((*g)->conexion.ejecutar("BEGIN TRANSACTION").ok());
  }
  // Created after BEGIN has succeeded, so a failed start does not lead to a ROLLBACK without a
  // transaction.
  const Deshacer deshacer;
  {
    auto g = estado_->conexion_bd.bloquear();
    // Hands that start more than 12 hours before the newest move back 30 days, well beyond the 7
    // days calcular_hud looks at first. The newest hand itself stays, so the window still ends at
    // the same second.
    ASSERT_TRUE((*g)->conexion
                    .ejecutar("UPDATE hands SET inicio_utc = inicio_utc - 30 * 86400 WHERE inicio_utc < "
                              "(SELECT max(inicio_utc) FROM hands) - 12 * 3600")
                    .ok());
    // Makes sure the split happened: the hero needs hands on both sides of the last day, or the
    // loop below would not cover a player whose newest hands are partly old.
    ASSERT_EQ(
        prueba::filas((*g)->conexion,
                      "SELECT count(*) FILTER (inicio_utc < (SELECT max(inicio_utc) FROM hands) - 86400) "
                      "> 0 AND count(*) FILTER (inicio_utc >= (SELECT max(inicio_utc) FROM hands) - "
                      "86400) > 0 FROM hand_players JOIN hands USING (hand_key) WHERE jugador = 'Heroe'"),
        std::vector<std::string>{"true"});
  }
  const std::vector<std::string> jugadores = {"Heroe", "Ana", "Ines"};
  const std::vector<std::string> codigos = {"vpip", "pfr", "3bet", "wtsd"};
  // Once n exceeds a player's recent passing hands, he moves from `llenos` to `resto` and is
  // joined over his whole history.
  for (std::uint32_t n = 1; n <= 14; ++n) {
    for (const bool cash : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (cash ? " cash, stack de 8 o mas" : ""));
      FiltroHud filtro{.ultimas = n};
      // The stack bound is on p.stack_bb, so it is tested in `recientes` and again after `resto`,
      // which has to carry that column along.
      if (cash) filtro.stack_min = 8;
      auto filas = hud(jugadores, codigos, cash ? 0 : 2, filtro);
      ASSERT_TRUE(filas.ok()) << filas.error();
      const auto esperadas = cash ? numeradas(jugadores, codigos, " AND h.tipo_juego = ? AND p.stack_bb >= ?",
                                              {std::string("cash"), 8.0}, n)
                                  : numeradas(jugadores, codigos, "", {}, n);
      EXPECT_FALSE(esperadas.empty());
      EXPECT_EQ(escritas(*filas), esperadas);
    }
  }
}

// Hands 10 (net 0) and 11 (net +5) start at the same second and are the hero's newest cash hands.
TEST_F(Hud, EntreDosManosDelMismoSegundoCuentaLaDeClaveMenor) {
  auto filas = hud({"Heroe"}, {}, 0, {.ultimas = 1});
  ASSERT_TRUE(filas.ok()) << filas.error();
  ASSERT_EQ(filas->size(), 1u);
  EXPECT_EQ(filas->at(0).manos, 1);
  EXPECT_EQ(filas->at(0).neto_nosd, 0);
  EXPECT_EQ(serializar_filas_hud(*filas),
            R"([{"jugador":"Heroe","manos":1,"netoBb":0.0,"agresivasPost":0,"callsPost":0,"netoSd":0.0,)"
            R"("netoNosd":0.0,"contadores":[],"contraHeroe":[]}])");
}

TEST_F(Hud, BordesDeLaPeticion) {
  // The lower bound is included and the upper one is not, so 20 to 20 admits no stack; that is an
  // empty answer and no error.
  auto vacio = hud({"Heroe"}, {"vpip"}, 2, {.stack_min = 20, .stack_max = 20});
  ASSERT_TRUE(vacio.ok());
  EXPECT_TRUE(vacio->empty());

  auto doble = hud({"Heroe"}, {"pfr", "vpip", "pfr"});
  ASSERT_TRUE(doble.ok());
  const FilaHud& f = doble->at(0);
  EXPECT_EQ(f.contadores[0], f.contadores[2]);
  EXPECT_EQ(f.contra_heroe[0], f.contra_heroe[2]);
  auto g = estado_->conexion_bd.bloquear();
  // A hand's net goes to neto_sd when it has a showdown and to neto_nosd otherwise, so the two
  // must add up to the plain sum.
  EXPECT_EQ(prueba::filas((*g)->conexion, "SELECT sum(neto) FROM hand_players WHERE jugador = 'Heroe'"),
            std::vector<std::string>{std::to_string(std::llround(f.neto_sd + f.neto_nosd))});
}

TEST_F(Hud, ErroresEnSuOrden) {
  const std::vector<std::string> once(11, "Heroe");
  const std::vector<std::string> desconocidos(41, "nada");
  struct Caso {
    const char* nombre;
    std::vector<std::string> jugadores, codigos;
    FiltroHud filtro;
    std::string error;  // empty: an empty answer
  };
  // The checks run in this order: no players, too many players or codes, unknown code, table size,
  // stacks. An empty player list thus answers before the 41 codes are looked at, and "x" is
  // reported before the table of 1.
  const Caso casos[] = {
      {"sin jugadores", {}, desconocidos, {}, ""},
      {"once jugadores", once, {"vpip"}, {}, "filtro: busqueda de jugadores no valida"},
      {"41 codigos",
       {"Heroe"},
       std::vector<std::string>(41, "vpip"),
       {},
       "filtro: busqueda de jugadores no valida"},
      {"codigo desconocido", {"Heroe"}, {"vpip", "VPIP"}, {}, "filtro: estadistica desconocida: VPIP"},
      {"mesa de 1", {"Heroe"}, {"vpip"}, {.jugadores_mesa = {1}}, "filtro: busqueda de jugadores no valida"},
      {"mesa de 11",
       {"Heroe"},
       {"vpip"},
       {.jugadores_mesa = {11}},
       "filtro: busqueda de jugadores no valida"},
      {"stack negativo", {"Heroe"}, {"vpip"}, {.stack_min = -1}, "filtro: busqueda de jugadores no valida"},
      {"stack infinito",
       {"Heroe"},
       {"vpip"},
       {.stack_max = INFINITY},
       "filtro: busqueda de jugadores no valida"},
      {"desconocido antes que la mesa",
       {"Heroe"},
       {"x"},
       {.jugadores_mesa = {1}},
       "filtro: estadistica desconocida: x"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto r = hud(c.jugadores, c.codigos, 2, c.filtro);
    if (c.error.empty()) {
      ASSERT_TRUE(r.ok()) << r.error();
      EXPECT_TRUE(r->empty());
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error(), c.error);
    }
  }
  // -0.0 < 0 is false, so negative zero passes the check and works as a bound of zero, which lets
  // the hero's 13 hands through.
  auto cero_negativo = hud({"Heroe"}, {"vpip"}, 2, {.stack_min = -0.0});
  ASSERT_TRUE(cero_negativo.ok()) << cero_negativo.error();
  EXPECT_EQ(cero_negativo->at(0).manos, 13);
}

}  // namespace
}  // namespace talvex
