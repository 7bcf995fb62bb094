/*
 * Checks goal values in three ways: against numbers worked out by hand, against the same request
 * sent alone, and against plain SQL written separately for each metric. The tests share one
 * database state, which is built and altered once for the suite and then only read, so no test
 * depends on another having run. The batch tests cross every metric and game type with several
 * periods, because grouping could hand a request the value of another period, column or branch.
 * Each call to the tested functions is made with the connection's lock held.
 */
#include "engine/informes/objetivos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/escritor_json.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"
#include "engine/informes/prueba_informes.h"

namespace talvex {
namespace {

// In UTC this lies 12800 seconds into a day, so the moved hands, up to kT + 6000, share one day
// and "dias" expects 1.
constexpr std::int64_t kT = 2000000000;

// The fixture with four of the hero's cash hands moved to kT, kT + 100, kT + 5000 and kT + 5030; the last
// one raked 1.00 of a 10.00 pot to which the hero put 2.50. The tournament hand is at kT + 6000, and its
// tournament (buy-in 10.00 + 1.00) paid the hero 30.00 for first place.
class Objetivos : public ::testing::Test {
 protected:
  // Runs once before the first test. The raw pointer takes ownership from release() and is deleted
  // in TearDownTestSuite. The lock taken here ends with the function, so the tests can take it
  // again.
  static void SetUpTestSuite() {
    estado_ = prueba::estado_informes().release();
    auto g = estado_->conexion_bd.bloquear();
    Conexion& con = (*g)->conexion;
    // Amounts are stored in hundredths: rake 100 is 1.00 and bote 1000 is 10.00. The hero's other
    // actions in the raked hand are set to 0, so that his contribution adds up to exactly 250.
    const std::string cambios[] = {
        "UPDATE hands SET inicio_utc = " + std::to_string(kT) + " WHERE hand_key = 'pokerstars:300000006'",
        "UPDATE hands SET inicio_utc = " + std::to_string(kT + 100) +
            " WHERE hand_key = 'pokerstars:300000007'",
        "UPDATE hands SET inicio_utc = " + std::to_string(kT + 5000) +
            " WHERE hand_key = 'pokerstars:300000008'",
        "UPDATE hands SET inicio_utc = " + std::to_string(kT + 5030) +
            ", rake = 100, bote = 1000 WHERE hand_key = 'pokerstars:300000009'",
        "UPDATE actions SET importe = CASE WHEN tipo = 'raise' THEN 250 ELSE 0 END WHERE hand_key = "
        "'pokerstars:300000009' AND jugador = 'Heroe'",
        "UPDATE hands SET inicio_utc = " + std::to_string(kT + 6000) +
            " WHERE hand_key = 'pokerstars:300000013'",
        "INSERT INTO tournaments VALUES ('pokerstars:3900001', 'PokerStars', '3900001', " +
            std::to_string(kT) + ", " + std::to_string(kT + 9000) +
            ", 1000, 100, 5000, 9, 'normal', 'normal')",
        "INSERT INTO tournament_players VALUES ('pokerstars:3900001', 'Heroe', 1, 3000)",
    };
    for (const auto& c : cambios) ASSERT_TRUE(con.ejecutar(c).ok()) << c;
  }
  static void TearDownTestSuite() { delete estado_; }

  // Computes one goal alone, with defaults that cover every moved hand. It takes the lock itself,
  // so tests that already hold it call progreso_objetivo directly.
  static Resultado<double> valor(MetricaObjetivo metrica, std::uint8_t tipo = 2, std::int64_t hueco = 1800,
                                 std::int64_t desde = kT, std::int64_t hasta = kT + 10000) {
    PeticionObjetivo p;
    p.metrica = metrica;
    p.tipo_juego = tipo;
    p.hueco_sesion = hueco;
    p.desde_utc = desde;
    p.hasta_utc = hasta;
    // Set for every metric, but looked up only for Estadistica.
    p.estadistica = "vpip";
    auto g = estado_->conexion_bd.bloquear();
    return progreso_objetivo((*g)->conexion, p);
  }

  static Estado* estado_;
};

Estado* Objetivos::estado_ = nullptr;

TEST_F(Objetivos, ValoresDelPeriodo) {
  using M = MetricaObjetivo;
  struct Caso {
    const char* nombre;
    M metrica;
    std::uint8_t tipo;
    std::int64_t hueco;
    double valor;
  };
  // The cash hands are 100, 4900 and 30 seconds apart. With a gap of 1800 only 4900 splits them: 2
  // sessions and (100 + 30) / 3600 hours. With 60, the 100 splits them too: 3 sessions and 30 /
  // 3600 hours. A gap of 30 is raised to 60. Rake is 100 * 250 / 1000 = 25 hundredths, or 0.25,
  // and the tournament fee adds 1.00 when both game types are asked for. Tournament profit is 3000
  // - 1000 - 100 = 1900 hundredths, or 19.0, and bb100 is 100 * 14 / 4 = 350.
  const Caso casos[] = {
      {"manos", M::Manos, 2, 1800, 5.0},
      {"manos cash", M::Manos, 0, 1800, 4.0},
      {"sesiones cash", M::Sesiones, 0, 1800, 2.0},
      {"horas cash", M::Horas, 0, 1800, 0.03611111111111111},
      {"sesiones cash hueco 60", M::Sesiones, 0, 60, 3.0},
      {"horas cash hueco 60", M::Horas, 0, 60, 0.008333333333333333},
      {"hueco 30 es 60", M::Sesiones, 0, 30, 3.0},
      {"dias", M::Dias, 2, 1800, 1.0},
      {"rake cash", M::Rake, 0, 1800, 0.25},
      {"rake ambos", M::Rake, 2, 1800, 1.25},
      {"beneficio torneo", M::Beneficio, 1, 1800, 19.0},
      {"beneficio ambos", M::Beneficio, 2, 1800, 20.4},
      {"chips", M::Chips, 2, 1800, 1.4},
      {"ganancia_bb", M::GananciaBb, 0, 1800, 14.0},
      {"bb100", M::Bb100, 0, 1800, 350.0},
      {"torneos", M::Torneos, 2, 1800, 1.0},
      {"torneos cash", M::Torneos, 0, 1800, 0.0},
      {"torneos ganados", M::TorneosGanados, 2, 1800, 1.0},
      {"itm", M::Itm, 1, 1800, 100.0},
      {"roi", M::Roi, 2, 1800, 100.0 * 1900 / 1100},
      {"roi cash", M::Roi, 0, 1800, 0.0},
      {"estadistica: folds the small blind, a walk in the big blind, two opens", M::Estadistica, 0, 1800,
       100.0 * 2 / 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto v = valor(c.metrica, c.tipo, c.hueco);
    ASSERT_TRUE(v.ok()) << v.error();
    // The comparison is exact, so even reordering the arithmetic in a metric's SQL may show up
    // here as a difference in the last digit.
    EXPECT_EQ(*v, c.valor);
  }
  // The period [1, 2) holds no hands, so the grouped statement returns no row for it and the value
  // stays at its initial 0.0.
  for (const M m : {M::Manos, M::Horas, M::Sesiones, M::Dias, M::GananciaBb, M::Bb100, M::Estadistica}) {
    auto v = valor(m, 2, 1800, 1, 2);
    ASSERT_TRUE(v.ok()) << v.error();
    EXPECT_EQ(*v, 0.0);
  }
}

// A tournament counts where its first hand under the conditions lies, and only there.
TEST_F(Objetivos, TorneoFueraDelPeriodoYErrores) {
  // The period starts one second after the tournament hand at kT + 6000, so the tournament's first
  // hand lies outside it.
  auto v = valor(MetricaObjetivo::Torneos, 1, 1800, kT + 6001, kT + 10000);
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(*v, 0.0);

  PeticionObjetivo p;
  p.metrica = MetricaObjetivo::Estadistica;
  p.desde_utc = 0;
  p.hasta_utc = kT;
  p.hueco_sesion = 60;
  // Catalogue keys are case-sensitive: "vpip" is accepted elsewhere, while this spelling must be
  // refused and repeated in the message.
  p.estadistica = "VPIP";
  auto g = estado_->conexion_bd.bloquear();
  auto desconocida = progreso_objetivo((*g)->conexion, p);
  ASSERT_FALSE(desconocida.ok());
  EXPECT_EQ(desconocida.error(), "filtro: estadistica desconocida: VPIP");
  // The unknown statistic stays in the request, yet the error expected is now the one about the
  // response: within a request, conditions are checked before the statistic.
  p.condiciones = FiltroManos{};
  p.condiciones->respuesta = RespuestaRivales{};
  auto respuesta = progreso_objetivo((*g)->conexion, p);
  ASSERT_FALSE(respuesta.ok());
  EXPECT_EQ(respuesta.error(), "filtro: respuesta de los rivales no valida");
}

// Requests that differ only in period share one statement: each answer must be the one it gets alone,
// with nested, overlapping, empty and repeated periods, for every metric and game type.
TEST_F(Objetivos, EnGrupoComoCadaUnaSola) {
  // The limits fall on hands on purpose. {0, kT + 100} ends exactly on the second hand, which the
  // exclusive end leaves out, while {kT + 5000, kT + 6001} starts on the third, which is included.
  // The last period repeats the first, so both requests must read the same slot of the result.
  const std::pair<std::int64_t, std::int64_t> periodos[] = {{kT, kT + 10000},       {kT + 50, kT + 5020},
                                                            {kT + 5000, kT + 6001}, {1, 2},
                                                            {0, kT + 100},          {kT, kT + 10000}};
  std::vector<PeticionObjetivo> peticiones;
  for (std::uint8_t tipo = 0; tipo < 3; ++tipo) {
    // 17 is the number of metrics in MetricaObjetivo; a metric added at its end is covered only if
    // this limit grows with it.
    for (std::uint8_t m = 0; m < 17; ++m) {
      for (const auto& [desde, hasta] : periodos) {
        PeticionObjetivo p;
        p.metrica = static_cast<MetricaObjetivo>(m);
        p.tipo_juego = tipo;
        // Horas, code 2, gets 60 and Sesiones, code 3, gets 1800, so both gap lengths take part in
        // the batch.
        p.hueco_sesion = m % 2 == 0 ? 60 : 1800;
        p.desde_utc = desde;
        p.hasta_utc = hasta;
        p.estadistica = "vpip";
        peticiones.push_back(std::move(p));
      }
    }
  }
  // Two requests with conditions, which must not join the groups without them.
  FiltroManos sin_showdown;
  sin_showdown.showdown = false;
  for (const MetricaObjetivo m : {MetricaObjetivo::Manos, MetricaObjetivo::Sesiones}) {
    // The copy keeps the first request's cash type, full period and 60 second gap; only the metric
    // and the conditions change.
    PeticionObjetivo p = peticiones.front();
    p.metrica = m;
    p.condiciones = sin_showdown;
    peticiones.push_back(std::move(p));
  }
  auto g = estado_->conexion_bd.bloquear();
  auto juntas = progreso_objetivos((*g)->conexion, peticiones);
  ASSERT_TRUE(juntas.ok()) << juntas.error();
  ASSERT_EQ(juntas->size(), peticiones.size());
  std::size_t distintos_de_cero = 0;
  for (std::size_t i = 0; i < peticiones.size(); ++i) {
    SCOPED_TRACE(i);
    auto sola = progreso_objetivo((*g)->conexion, peticiones[i]);
    ASSERT_TRUE(sola.ok()) << sola.error();
    // Equality is that of the text texto_real gives for each value.
    EXPECT_EQ(texto_real(juntas->at(i)), texto_real(*sola));
    if (*sola != 0.0) ++distintos_de_cero;
  }
  // Equal answers would prove little if nearly all were zero. With 3 * 17 * 6 + 2 = 308 requests,
  // more than 102 must be nonzero.
  EXPECT_GT(distintos_de_cero, peticiones.size() / 3);

  // The first invalid request in order is the answer, whichever group it falls in.
  std::vector<PeticionObjetivo> con_errores(peticiones.begin(), peticiones.begin() + 3);
  // Three valid requests come first, then the unknown statistic at index 3 and the refused
  // response at index 4. Checking all conditions before all statistics would report index 4
  // instead.
  con_errores.push_back(peticiones.front());
  con_errores.back().metrica = MetricaObjetivo::Estadistica;
  con_errores.back().estadistica = "zz";
  con_errores.push_back(peticiones.front());
  con_errores.back().condiciones = FiltroManos{};
  con_errores.back().condiciones->respuesta = RespuestaRivales{};
  auto error = progreso_objetivos((*g)->conexion, con_errores);
  ASSERT_FALSE(error.ok());
  EXPECT_EQ(error.error(), "filtro: estadistica desconocida: zz");
}

// A goal computed the plain way, one request by itself: a statement per metric (two for profit and rake
// with both game types) straight over the tables, rows of the period only.
double valor_llano(Conexion& con, const PeticionObjetivo& p) {
  // An aggregate without GROUP BY gives one row even when nothing matches, so a missing row is a
  // failure, while a NULL counts as 0.0 as in the batch. EXPECT is used because ASSERT needs a
  // function returning void.
  const auto consultar_valor = [&](const std::string& sql, const ParametrosSql& parametros) {
    auto r = ejecutar_consulta(con, sql, parametros);
    EXPECT_TRUE(r.ok()) << r.error() << "\n" << sql;
    if (!r.ok()) return 0.0;
    LectorFilas l(*r);
    EXPECT_TRUE(l.siguiente()) << sql;
    return l.real_opcional(0).value_or(0.0);
  };
  // The period's two marks must stay first: the Torneos case below finds this exact text and drops
  // the first two values.
  std::string condicion = "p.es_heroe AND h.inicio_utc >= ? AND h.inicio_utc < ?";
  ParametrosSql de_manos = {p.desde_utc, p.hasta_utc};
  if (p.tipo_juego < 2) {
    condicion += " AND h.tipo_juego = ?";
    de_manos.emplace_back(std::string(p.tipo_juego == 0 ? "cash" : "torneo"));
  }
  if (p.condiciones) {
    auto c = compilar_condiciones(*p.condiciones);
    EXPECT_TRUE(c.ok());
    // An empty text would leave " AND ()", which is not valid SQL.
    if (c.ok() && !c->texto.empty()) {
      condicion += " AND (" + c->texto + ")";
      de_manos.insert(de_manos.end(), c->parametros.begin(), c->parametros.end());
    }
  }
  const std::string manos = "FROM hand_players p JOIN hands h USING (hand_key) WHERE " + condicion;
  const std::string torneos =
      "FROM tournament_players tp JOIN tournaments t USING (torneo_key) WHERE tp.jugador IN (SELECT DISTINCT "
      "jugador FROM hand_players WHERE es_heroe) AND t.inicio_utc >= ? AND t.inicio_utc < ?";
  const ParametrosSql periodo = {p.desde_utc, p.hasta_utc};
  const auto de_torneos = [&](const std::string& expresion) {
    return p.tipo_juego == 0 ? 0.0 : consultar_valor("SELECT " + expresion + " " + torneos, periodo);
  };
  const auto sesiones = [&](const std::string& expresion) {
    // The gap's mark stands in the SELECT expression, ahead of those in the WHERE clause, so its
    // value has to come first.
    ParametrosSql parametros = {std::max<std::int64_t>(p.hueco_sesion, 60)};
    parametros.insert(parametros.end(), de_manos.begin(), de_manos.end());
    return consultar_valor(
        "SELECT " + expresion +
            " FROM (SELECT inicio - lag(inicio) OVER (ORDER BY inicio) AS hueco FROM (SELECT "
            "DISTINCT h.inicio_utc AS inicio " +
            manos + "))",
        parametros);
  };
  // With game type 2, `manos` has no condition on the type, so the one appended here keeps
  // tournament chips out of the cash part. Its mark is the last in the text, and so is its value.
  const auto dinero = [&](const std::string& cash, const std::string& torneo) {
    double v = 0.0;
    if (p.tipo_juego != 1) {
      ParametrosSql parametros = de_manos;
      parametros.emplace_back(std::string("cash"));
      v += consultar_valor("SELECT " + cash + " / 100.0 " + manos + " AND h.tipo_juego = ?", parametros);
    }
    if (p.tipo_juego != 0) v += consultar_valor("SELECT " + torneo + " / 100.0 " + torneos, periodo);
    return v;
  };
  const auto de_manos_solo = [&](const std::string& expresion) {
    return consultar_valor("SELECT " + expresion + " " + manos, de_manos);
  };
  using M = MetricaObjetivo;
  switch (p.metrica) {
    case M::Manos:
      return de_manos_solo("count(*)::DOUBLE");
    case M::Torneos: {
      if (p.tipo_juego == 0) return 0.0;
      std::string fuente = manos;
      // The 38 characters of the period condition are removed so that a tournament's first hand is
      // sought over all time and only then tested. With hands at 90 and 110 and the period [100,
      // 200), filtering first would find 110 and wrongly count a tournament that began at 90.
      fuente.replace(fuente.find("h.inicio_utc >= ? AND h.inicio_utc < ?"), 38, "TRUE");
      ParametrosSql parametros(de_manos.begin() + 2, de_manos.end());
      parametros.insert(parametros.end(), periodo.begin(), periodo.end());
      return consultar_valor(
          "SELECT count(*)::DOUBLE FROM (SELECT min(h.inicio_utc) AS inicio " + fuente +
              " AND h.id_torneo IS NOT NULL GROUP BY h.sala, h.id_torneo) WHERE inicio >= ? "
              "AND inicio < ?",
          parametros);
    }
    case M::Horas:
      return sesiones("coalesce(sum(CASE WHEN hueco <= ? THEN hueco ELSE 0 END), 0) / 3600.0");
    case M::Sesiones:
      return sesiones("count_if(hueco IS NULL OR hueco > ?)::DOUBLE");
    case M::Dias:
      return de_manos_solo("count(DISTINCT strftime(to_timestamp(h.inicio_utc), '%Y-%m-%d'))::DOUBLE");
    case M::GananciaBb:
      return de_manos_solo("sum(p.neto_bb)");
    case M::Beneficio:
      return dinero("sum(p.neto)", "sum(tp.premio - t.buyin - t.fee)");
    case M::Rake:
      // The contribution is summed by a subquery per hand, where the batch joins a table summed
      // beforehand. A pot of 0 becomes NULL, which the sum skips.
      return dinero(
          "sum(h.rake * (SELECT coalesce(sum(a.importe), 0) FROM actions a WHERE a.hand_key = p.hand_key AND "
          "a.jugador = p.jugador) / nullif(h.bote, 0))",
          "sum(t.fee)");
    case M::GananciaEvBb:
      return de_manos_solo("sum(p.neto_ev_bb)");
    case M::Bb100:
      return de_manos_solo("100.0 * sum(p.neto_bb) / nullif(count(*), 0)");
    case M::Bb100Ev:
      return de_manos_solo("100.0 * sum(p.neto_ev_bb) / nullif(count(*), 0)");
    case M::Chips:
      return de_manos_solo("sum(p.neto) / 100.0");
    case M::ChipsEv:
      return de_manos_solo("sum(p.neto_ev) / 100.0");
    case M::TorneosGanados:
      return de_torneos("count_if(tp.puesto = 1)::DOUBLE");
    case M::Itm:
      return de_torneos("100.0 * count_if(tp.premio > 0) / nullif(count(*), 0)");
    case M::Roi:
      return de_torneos("100.0 * sum(tp.premio - t.buyin - t.fee) / nullif(sum(t.buyin + t.fee), 0)");
    case M::Estadistica: {
      const Estadistica* e = buscar_estadistica(p.estadistica.value_or(""));
      return de_manos_solo("100.0 * count_if(p." + std::string(e->columna) + ") / nullif(count_if(p." +
                           std::string(e->clave_op) + "), 0)");
    }
  }
  // Every metric returns inside the switch, so only a value outside the enum gets here.
  return 0.0;
}

// All requests answered by one statement, each hand condition's rows read once, give what each request
// gives the plain way: every metric and game type, under no conditions and under two different ones
// (one of them leaving only the raked hand), over nested, overlapping, empty and repeated periods.
TEST_F(Objetivos, JuntasComoLlanas) {
  const std::pair<std::int64_t, std::int64_t> periodos[] = {{kT, kT + 10000},       {kT + 50, kT + 5020},
                                                            {kT + 5000, kT + 6001}, {1, 2},
                                                            {0, kT + 100},          {kT, kT + 10000}};
  FiltroManos sin_showdown;
  sin_showdown.showdown = false;
  FiltroManos con_showdown;
  con_showdown.showdown = true;
  // Each entry compiles to its own conditions, so the 918 requests are spread over separate
  // families whose rows must not mix.
  const std::optional<FiltroManos> condiciones[] = {std::nullopt, sin_showdown, con_showdown};
  std::vector<PeticionObjetivo> peticiones;
  for (const auto& c : condiciones) {
    for (std::uint8_t tipo = 0; tipo < 3; ++tipo) {
      for (std::uint8_t m = 0; m < 17; ++m) {
        for (const auto& [desde, hasta] : periodos) {
          PeticionObjetivo p;
          p.condiciones = c;
          p.metrica = static_cast<MetricaObjetivo>(m);
          p.tipo_juego = tipo;
          p.hueco_sesion = m % 2 == 0 ? 60 : 1800;
          p.desde_utc = desde;
          p.hasta_utc = hasta;
          p.estadistica = m % 3 == 0 ? "pfr" : "vpip";
          peticiones.push_back(std::move(p));
        }
      }
    }
  }
  auto g = estado_->conexion_bd.bloquear();
  Conexion& con = (*g)->conexion;
  auto juntas = progreso_objetivos(con, peticiones);
  // Stopping here on failure matters for the loop below: once the batch has succeeded, the
  // statistic that valor_llano looks up is known to be in the catalogue.
  ASSERT_TRUE(juntas.ok()) << juntas.error();
  ASSERT_EQ(juntas->size(), peticiones.size());
  // Records whether some cash rake request gave more than zero; otherwise the rake comparison
  // could pass on zeros alone.
  bool rake = false;
  for (std::size_t i = 0; i < peticiones.size(); ++i) {
    SCOPED_TRACE(i);
    const double llano = valor_llano(con, peticiones[i]);
    EXPECT_EQ(texto_real(juntas->at(i)), texto_real(llano));
    rake = rake ||
           (peticiones[i].metrica == MetricaObjetivo::Rake && peticiones[i].tipo_juego == 0 && llano > 0);
  }
  EXPECT_TRUE(rake);
}

}  // namespace
}  // namespace talvex
