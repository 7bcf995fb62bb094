/*
 * Tests the custom-statistics report in three ways. The statement of one worked request is
 * compared with its full expected text and values; the counts by groups, bars and views are
 * compared with separate queries over the rows of a shared fixture; and the moved and correlated
 * forms of the action conditions are run on a generated corpus and must give equal rows. The
 * helpers build filters from JSON, so the requests go through reading, conversion and compilation.
 * The fixture's helpers take the connection's lock for one call each, and the fixture's test
 * bodies hold none themselves.
 */
#include "engine/informes/informe_propias.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/analisis/calculo_filas.h"
#include "engine/bd/esquema.h"
#include "engine/filtros/compilador.h"
#include "engine/importacion/importacion.h"
#include "engine/informes/prueba_informes.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"
#include "tools/generador.h"

namespace talvex {
namespace {

FiltroManos filtro(std::string_view texto) {
  auto dto = leer_filtro_dto(Json::parse(texto));
  EXPECT_TRUE(dto.ok()) << dto.error();
  auto convertido = convertir_condiciones(std::move(*dto));
  EXPECT_TRUE(convertido.ok()) << convertido.error();
  return std::move(*convertido);
}

FiltroSql filtro_principal(std::string_view texto) {
  auto sql = compilar_filtro(filtro(texto));
  EXPECT_TRUE(sql.ok()) << sql.error();
  return std::move(*sql);
}

// A custom statistic from the two filters' conditions, written without the player.
PropiaConvertida propia(std::string_view oportunidad, std::string_view hecho) {
  // Each fragment follows the player's member, so it starts with a comma: `,"showdown":true` gives
  // `{"jugador":"","showdown":true}`.
  return {filtro(R"({"jugador":"")" + std::string(oportunidad) + "}"),
          filtro(R"({"jugador":"")" + std::string(hecho) + "}")};
}

std::string sin_blancos(std::string texto) {
  // Runs of blanks become one space first, so that the next pattern needs to look for only one
  // space beside a bracket or comma: `f( a , b )` ends as `f(a,b)`.
  texto = std::regex_replace(texto, std::regex("\\s+"), " ");
  texto = std::regex_replace(texto, std::regex(" ?([(),]) ?"), "$1");
  return texto;
}

// The opportunity condition appears in both filters and is registered once, as c0, a column of
// base0. The action condition gets position 1 and moves to acc_ as e1, coming back as c1. Done is
// thus `c0 AND c1` and opportunity `c0`.
TEST(SentenciaPropias, EjemploResuelto) {
  const FiltroSql principal = filtro_principal(R"({"jugador":"Hero"})");
  const std::vector<PropiaConvertida> propias{
      propia(R"(,"estadisticas":[{"codigo":"cbet_f","estado":"oportunidad"}])",
             R"(,"estadisticas":[{"codigo":"cbet_f","estado":"oportunidad"}],
                 "acciones":[{"calle":1,"rival":false,"tipos":["bet"],"hace":true}])")};
  auto sentencia = sentencia_propias(principal, ExpresionGrupo{"p.posicion", {}}, propias,
                                     {{0, ColumnaClasificacion::valor_flop}});
  ASSERT_TRUE(sentencia.ok()) << sentencia.error();
  std::string barras;
  // The 15 words are written out by hand, so a change in the order of `VALORES_BARRA` or in a word
  // makes the test fail.
  for (std::string_view v :
       {"trash", "kq_kj_qj", "ace_high", "overcards", "gutshot", "draw", "draw_pair", "low_pockets",
        "low_pair", "middle_pair", "tpwk", "tpgk", "overpair", "set", "two_pair_plus"}) {
    barras += ", coalesce(count_if(c0 AND c1 AND valor_flop_ = '" + std::string(v) + "'), 0)";
  }
  const std::string esperada =
      "WITH base0 AS (SELECT p.posicion AS grupo_, p.hand_key AS hk_, p.jugador AS jg_, h.sala || '|' || "
      "h.id_torneo AS tor_, p.valor_flop AS valor_flop_, (p.op_cbet_f) AS c0 " +
      principal.texto +
      "),\n"
      "acc_ AS (SELECT b.hk_, b.jg_\n, bool_or((a.calle = ? AND a.jugador = b.jg_ AND a.tipo IN (?))) AS e1 "
      "FROM (SELECT DISTINCT hk_, jg_ FROM base0) b\n"
      "JOIN actions a ON a.hand_key = b.hk_\n"
      "LEFT JOIN hand_players ap ON ap.hand_key = a.hand_key AND ap.jugador = a.jugador\n"
      "GROUP BY b.hk_, b.jg_),\n"
      "base AS (SELECT base0.*, coalesce(x.e1, FALSE) AS c1 FROM base0 LEFT JOIN acc_ x ON x.hk_ = base0.hk_ "
      "AND x.jg_ = base0.jg_)\n"
      "SELECT grouping(grupo_), grupo_, coalesce(count_if(c0 AND c1), 0), coalesce(count_if(c0), 0), "
      "count(DISTINCT tor_)" +
      barras + " FROM base GROUP BY GROUPING SETS ((grupo_), ())";
  EXPECT_EQ(sin_blancos(sentencia->texto), sin_blancos(esperada));
  // The group and c0 bring no values, so the filter's come first and those of the action test
  // last, as acc_ follows base0 in the text. Street 1 is bound as "flop".
  ParametrosSql valores = principal.parametros;
  valores.push_back(std::string("flop"));
  valores.push_back(std::string("bet"));
  EXPECT_EQ(sentencia->parametros, valores);
}

// The report fixture, checked against independent queries over its rows.
class InformePropias : public ::testing::Test {
 protected:
  // One state serves the whole suite: built once, owned through a raw pointer and deleted at the
  // end. The tests only read from it.
  static void SetUpTestSuite() { estado_ = prueba::estado_informes().release(); }
  static void TearDownTestSuite() { delete estado_; }

  static std::vector<std::string> filas(const std::string& sql) {
    auto g = estado_->conexion_bd.bloquear();
    return prueba::filas((*g)->conexion, sql);
  }

  static Resultado<std::vector<FilaPropias>> informe(std::string_view agrupacion,
                                                     const std::vector<PropiaConvertida>& propias,
                                                     const std::vector<BarraPropia>& barras,
                                                     std::string_view principal = R"({"jugador":"Heroe"})") {
    auto g = estado_->conexion_bd.bloquear();
    return calcular_informe_propias((*g)->conexion, filtro(principal), *leer_agrupacion(agrupacion), propias,
                                    barras);
  }

  static Estado* estado_;
};

Estado* InformePropias::estado_ = nullptr;

TEST_F(InformePropias, TotalSinPropiasNiBarrasCuentaLosTorneos) {
  // Counts the tournaments straight from the tables first; the literal 1 shows that the fixture
  // does hold one for this player, so the report's 1 is not compared with an empty result.
  const auto torneos = filas(
      "SELECT count(DISTINCT h.sala || '|' || h.id_torneo) FROM hand_players p JOIN hands h USING (hand_key) "
      "WHERE p.jugador = 'Heroe'");
  ASSERT_EQ(torneos, std::vector<std::string>{"1"});
  auto solo = informe("total", {}, {});
  ASSERT_TRUE(solo.ok()) << solo.error();
  ASSERT_EQ(solo->size(), 1u);
  EXPECT_FALSE(solo->front().grupo.has_value());
  EXPECT_TRUE(solo->front().contadores.empty());
  EXPECT_TRUE(solo->front().barras.empty());
  EXPECT_EQ(solo->front().torneos, 1);

  // No hand passes: still the one total row, all counts 0.
  auto nada = informe("posicion", {propia("", R"(,"showdown":true)")},
                      {{0, ColumnaClasificacion::valor_river}}, R"({"jugador":"Nadie"})");
  // The empty grouping set yields a row even when no row passes the filter. It is flagged as the
  // total, and the coalesced counts keep its 2 + 15 counters at 0 rather than null.
  ASSERT_TRUE(nada.ok()) << nada.error();
  ASSERT_EQ(nada->size(), 1u);
  EXPECT_FALSE(nada->front().grupo.has_value());
  EXPECT_EQ(nada->front().contadores, (std::vector<ParContadores>{{0, 0}}));
  EXPECT_EQ(nada->front().torneos, 0);
  EXPECT_EQ(nada->front().barras, (std::vector<std::array<std::int64_t, 15>>{{}}));
}

TEST_F(InformePropias, ParDelVpipEnCadaGrupoYElTotalAlFinal) {
  const std::vector<PropiaConvertida> vpip{
      propia(R"(,"estadisticas":[{"codigo":"vpip","estado":"oportunidad"}])",
             R"(,"estadisticas":[{"codigo":"vpip","estado":"hecho"}])")};
  for (std::string_view agrupacion : {"posicion", "jugadores", "linea_flop", "total"}) {
    SCOPED_TRACE(agrupacion);
    auto informe_propias = informe(agrupacion, vpip, {});
    ASSERT_TRUE(informe_propias.ok()) << informe_propias.error();
    const std::string grupo = expresion_agrupacion(*leer_agrupacion(agrupacion)).value_or("NULL::VARCHAR");
    std::vector<std::string> esperadas = filas(
        "SELECT coalesce(" + grupo +
        ", '?') || ':' || count_if(p.vpip) || '/' || count_if(p.op_vpip) FROM hand_players p JOIN hands h "
        "USING (hand_key) WHERE p.jugador = 'Heroe' GROUP BY " +
        grupo + " ORDER BY 1");
    // Without a grouping expression the query above gives one '?' row, but the report has no group
    // rows, only the total.
    if (agrupacion == "total") esperadas.clear();
    const auto total = filas(
        "SELECT 'total:' || count_if(vpip) || '/' || count_if(op_vpip) FROM hand_players WHERE jugador = "
        "'Heroe'");
    std::vector<std::string> grupos;
    for (const auto& fila : *informe_propias) {
      grupos.push_back(fila.grupo.value_or("total") + ":" + std::to_string(fila.contadores[0].first) + "/" +
                       std::to_string(fila.contadores[0].second));
    }
    ASSERT_FALSE(grupos.empty());
    // The total must be last; it is checked and removed before sorting, because the order of the
    // groups is the database's.
    EXPECT_EQ(grupos.back(), total[0]);
    grupos.pop_back();
    std::sort(grupos.begin(), grupos.end());
    EXPECT_EQ(grupos, esperadas);
  }
  // The hand whose cards are not known is the group "?".
  auto por_mano = informe("mano", vpip, {});
  ASSERT_TRUE(por_mano.ok());
  // A null group name on a row that is not the total is read as "?", so it is not mistaken for the
  // total, whose `grupo` is empty.
  EXPECT_EQ(
      std::count_if(por_mano->begin(), por_mano->end(), [](const FilaPropias& f) { return f.grupo == "?"; }),
      1);
}

// A done row counts only where it is also an opportunity; the bar spreads the done rows by class.
TEST_F(InformePropias, BarrasDeLasFilasHechasPorClase) {
  // The first statistic's done filter does not mention `vioFlop`, so its count matches `vpip AND
  // vio_flop` only if the opportunity is added to it.
  const std::vector<PropiaConvertida> propias{
      propia(R"(,"vioFlop":true)", R"(,"estadisticas":[{"codigo":"vpip","estado":"hecho"}])"),
      propia("", R"(,"showdown":true)"),
  };
  // The third bar repeats the first: base0 must define valor_flop_ once, and both bars must still
  // get their own 15 counts.
  const std::vector<BarraPropia> barras{{0, ColumnaClasificacion::valor_flop},
                                        {1, ColumnaClasificacion::valor_river},
                                        {0, ColumnaClasificacion::valor_flop}};
  auto total = informe("total", propias, barras);
  ASSERT_TRUE(total.ok()) << total.error();
  ASSERT_EQ(total->size(), 1u);
  const FilaPropias& fila = total->front();

  const auto pares = filas(
      "SELECT count_if(vpip AND vio_flop) || '/' || count_if(vio_flop), count_if(showdown) || '/' || "
      "count(*) "
      "FROM hand_players WHERE jugador = 'Heroe'");
  ASSERT_EQ(pares.size(), 1u);
  EXPECT_EQ(std::to_string(fila.contadores[0].first) + "/" + std::to_string(fila.contadores[0].second) + "|" +
                std::to_string(fila.contadores[1].first) + "/" + std::to_string(fila.contadores[1].second),
            pares[0]);

  // Builds the expected bar from a GROUP BY on the class column. Each row comes as text such as
  // `draw|3`, split at the '|' into class and count.
  const auto cuentas = [&](const std::string& columna, const std::string& hecho) {
    std::map<std::string, std::int64_t> por_valor;
    for (const auto& f : filas("SELECT " + columna +
                               " || '|' || count(*) FROM hand_players WHERE jugador = "
                               "'Heroe' AND " +
                               hecho + " GROUP BY " + columna)) {
      por_valor[f.substr(0, f.find('|'))] = std::stoll(f.substr(f.find('|') + 1));
    }
    std::array<std::int64_t, 15> esperadas{};
    for (std::size_t v = 0; v < VALORES_BARRA.size(); ++v) {
      // A class without rows is not in the map, and `operator[]` then inserts it with 0, which is
      // the count the report gives.
      esperadas[v] = por_valor[std::string(palabra(VALORES_BARRA[v]))];
    }
    return esperadas;
  };
  ASSERT_EQ(fila.barras.size(), 3u);
  EXPECT_EQ(fila.barras[0], cuentas("valor_flop", "vpip AND vio_flop"));
  EXPECT_EQ(fila.barras[1], cuentas("valor_river", "showdown"));
  EXPECT_EQ(fila.barras[2], fila.barras[0]);
  // Guards against a comparison of zeros with zeros: at least one done row must fall in a class.
  std::int64_t sumadas = 0;
  for (const auto n : fila.barras[1]) sumadas += n;
  EXPECT_GT(sumadas, 0);
}

// An empty `error` marks a case that must succeed. The other cases stop either at the limits, all
// with one message, or in the compilation of the statistic's own filters, with a message that
// names the problem.
TEST_F(InformePropias, LimitesYFiltrosRechazadosAntesDeContar) {
  const std::vector<PropiaConvertida> una{propia("", "")};
  const std::string busqueda = "filtro: busqueda de jugadores no valida";
  struct Caso {
    std::string nombre;
    std::vector<PropiaConvertida> propias;
    std::vector<BarraPropia> barras;
    std::string error;
  };
  // The 250 bars are exactly at the limit and make 3 + 2 + 15 * 250 = 3755 columns. With one
  // statistic the index 1 is already out of range, and with none the index 0 is.
  const Caso casos[] = {
      {"251 barras", una, std::vector<BarraPropia>(251, {0, ColumnaClasificacion::valor_flop}), busqueda},
      {"250 barras", una, std::vector<BarraPropia>(250, {0, ColumnaClasificacion::valor_flop}), ""},
      {"251 propias", std::vector<PropiaConvertida>(251, una[0]), {}, busqueda},
      {"propia fuera", una, {{1, ColumnaClasificacion::valor_flop}}, busqueda},
      {"sin propias", {}, {{0, ColumnaClasificacion::valor_turn}}, busqueda},
      {"tam_flop", una, {{0, ColumnaClasificacion::tam_flop}}, busqueda},
      {"linea_preflop", una, {{0, ColumnaClasificacion::linea_preflop}}, busqueda},
      {"respuesta",
       {propia("", R"(,"respuesta":{"columna":"frente_flop","valor":"bet"})")},
       {},
       "filtro: respuesta de los rivales no valida"},
      {"estadistica",
       {propia(R"(,"estadisticas":[{"codigo":"vpipp","estado":"hecho"}])", "")},
       {},
       "filtro: estadistica desconocida: vpipp"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto r = informe("posicion", caso.propias, caso.barras);
    if (caso.error.empty()) {
      EXPECT_TRUE(r.ok()) << r.error();
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error(), caso.error);
    }
  }
}

// Each row in the first view it passes, "?" for the rows in none, the total row last; the counts of
// each view against an independent query.
TEST_F(InformePropias, PorVistas) {
  const std::vector<PropiaConvertida> vpip{
      propia(R"(,"estadisticas":[{"codigo":"vpip","estado":"oportunidad"}])",
             R"(,"estadisticas":[{"codigo":"vpip","estado":"hecho"}])")};
  // The third view lies wholly inside the first, so it never gets a row: a CO hand takes number 0,
  // and no group "2" may appear. A BTN hand that reaches showdown likewise counts in view 0 and
  // not in view 1.
  const std::vector<FiltroManos> vistas{filtro(R"({"jugador":"","posiciones":["BTN","CO"]})"),
                                        filtro(R"({"jugador":"","showdown":true})"),
                                        filtro(R"({"jugador":"","posiciones":["CO"]})")};
  auto filas_vistas = calcular_propias_vistas(*estado_, filtro(R"({"jugador":"Heroe"})"), vistas, vpip, {});
  ASSERT_TRUE(filas_vistas.ok()) << filas_vistas.error();
  ASSERT_FALSE(filas_vistas->empty());
  EXPECT_FALSE(filas_vistas->back().grupo.has_value());
  std::vector<std::string> grupos;
  for (const auto& fila : *filas_vistas) {
    grupos.push_back(fila.grupo.value_or("total") + ":" + std::to_string(fila.contadores[0].first) + "/" +
                     std::to_string(fila.contadores[0].second));
  }
  std::sort(grupos.begin(), grupos.end());
  // The UNION ALL adds a second copy of every row under the name 'total', so groups and total can
  // be compared as one sorted list.
  EXPECT_EQ(grupos,
            filas("SELECT g || ':' || count_if(vpip) || '/' || count_if(op_vpip) FROM (SELECT "
                  "coalesce(CASE WHEN posicion IN ('BTN', 'CO') THEN '0' WHEN showdown THEN '1' END, '?') "
                  "AS g, vpip, op_vpip FROM hand_players WHERE jugador = 'Heroe' UNION ALL SELECT "
                  "'total', vpip, op_vpip FROM hand_players WHERE jugador = 'Heroe') GROUP BY g ORDER BY 1"));
  EXPECT_EQ(std::count_if(filas_vistas->begin(), filas_vistas->end(),
                          [](const FilaPropias& f) { return f.grupo == "?"; }),
            1);

  const std::string busqueda = "filtro: busqueda de jugadores no valida";
  const auto error = [&](const std::vector<FiltroManos>& v, const std::vector<BarraPropia>& barras) {
    auto r = calcular_propias_vistas(*estado_, filtro(R"({"jugador":"Heroe"})"), v, vpip, barras);
    return r.ok() ? std::string("ok") : r.error();
  };
  EXPECT_EQ(error({}, {}), busqueda);
  // 33 views are one past `kMaxVistas`; 32 equal views pass, though only the first can match.
  EXPECT_EQ(error(std::vector<FiltroManos>(33, vistas[0]), {}), busqueda);
  EXPECT_EQ(error(std::vector<FiltroManos>(32, vistas[0]), {}), "ok");
  EXPECT_EQ(error(vistas, {{0, ColumnaClasificacion::valor_river}, {1, ColumnaClasificacion::valor_river}}),
            busqueda);
  EXPECT_EQ(error({filtro(R"({"jugador":"","respuesta":{"columna":"frente_flop","valor":"bet"}})")}, {}),
            "filtro: respuesta de los rivales no valida");
}

// Every action and quick-filter shape counts the same moved to acc_ as kept in base0, on a synthetic
// corpus with rivals of every kind: a later condition that cannot be moved cannot change the counts.
TEST(AccionesMovidas, CuentanComoLasCorrelacionadas) {
  // Uses its own in-memory database, filled by importing generated files, so nothing here depends
  // on the rows of the report fixture.
  CarpetaTemporal carpeta;
  auto rutas = escribir_corpus(CorpusSintetico(7, 800), carpeta.ruta(), 2);
  ASSERT_TRUE(rutas) << rutas.error();
  std::vector<ArchivoImportar> archivos;
  for (const auto& r : *rutas) archivos.push_back({r, std::nullopt});
  Estado estado("/datos", prueba::base_en_memoria(), false);
  EmisorProgreso emisor([](const Progreso&) {});
  ASSERT_TRUE(importar_archivos(estado, std::move(archivos), emisor, calcular_filas_mano));
  // Held to the end of the test, since `con` refers to the locked connection; the queries below
  // therefore take the connection itself and not the fixture's helpers.
  auto g = estado.conexion_bd.bloquear();
  Conexion& con = (*g)->conexion;
  const auto heroe = prueba::filas(
      con, "SELECT jugador FROM hand_players WHERE es_heroe GROUP BY 1 ORDER BY count(*) DESC LIMIT 1");
  ASSERT_EQ(heroe.size(), 1u);

  // Each entry varies a part of the action test: own or rival action, done or not done, positions,
  // size, times, stack, all-in, players on the street, aggressor and moment. What matters is that
  // moving a condition leaves its count unchanged.
  const std::string acciones[] = {
      R"({"calle":0,"rival":false,"tipos":["raise"],"hace":true})",
      R"({"calle":0,"rival":false,"tipos":["raise"],"hace":false})",
      R"({"calle":1,"rival":true,"tipos":["bet","raise"],"hace":true})",
      R"({"calle":1,"rival":true,"tipos":["bet"],"hace":false})",
      R"({"calle":0,"rival":true,"tipos":["call"],"hace":true,"posiciones":["BTN","CO"]})",
      R"({"calle":0,"rival":false,"tipos":["call","raise"],"hace":false,"posiciones":["BB"]})",
      R"({"calle":1,"rival":false,"tipos":["bet"],"hace":true,"tamanoMin":30,"tamanoMax":80})",
      R"({"calle":0,"rival":false,"tipos":["raise"],"hace":true,"vecesMin":2,"vecesMax":4})",
      R"({"calle":2,"rival":false,"tipos":["bet","raise"],"hace":true,"stackMin":10,"stackMax":100})",
      R"({"calle":0,"rival":false,"tipos":["raise"],"hace":true,"allIn":true})",
      R"({"calle":1,"rival":true,"tipos":["check"],"hace":true,"jugadoresCalle":[2,3]})",
      R"({"calle":1,"rival":false,"tipos":["bet"],"hace":true,"agresor":"ip"})",
      R"({"calle":0,"rival":false,"tipos":["fold","call"],"hace":true,"momento":"primera"})",
      R"({"calle":3,"rival":true,"tipos":["bet"],"hace":true,"momento":"ultima"})",
  };
  std::vector<PropiaConvertida> propias;
  for (const auto& accion : acciones) {
    propias.push_back(propia(R"(,"vioFlop":true)", R"(,"acciones":[)" + accion + "]"));
  }
  for (std::string_view rapido : {"gana", "gana_algo", "pierde", "allin_preflop", "allin_flop",
                                  "fold_antes_sd", "primera_mano", "eliminado", "ultima_sesion"}) {
    propias.push_back(propia("", R"(,"rapidos":[")" + std::string(rapido) + R"("])"));
  }
  const FiltroSql principal = filtro_principal(R"({"jugador":")" + heroe[0] + R"("})");
  auto leer = [&](bool mover) {
    auto sentencia = sentencia_propias(principal, ExpresionGrupo{"p.posicion", {}}, propias, {}, mover);
    EXPECT_TRUE(sentencia.ok());
    // Makes sure the two runs use different statements: if nothing were moved, the test would
    // compare a statement with itself.
    EXPECT_EQ(mover, sentencia->texto.find("acc_") != std::string::npos);
    // The two statements may return their groups in different orders; sorting by the grouping mark
    // and then the name puts the total last in both.
    auto preparada = con.preparar(sentencia->texto + " ORDER BY 1, 2");
    EXPECT_TRUE(preparada.ok()) << preparada.error();
    vincular_parametros(*preparada, sentencia->parametros);
    auto r = preparada->ejecutar();
    EXPECT_TRUE(r.ok()) << r.error();
    std::vector<std::string> filas;
    for (std::uint64_t f = 0; f < r->filas(); ++f) {
      std::string fila;
      for (std::uint64_t c = 0; c < r->columnas(); ++c) fila += r->texto(c, f).value_or("NULL") + " ";
      filas.push_back(fila);
    }
    return filas;
  };
  const auto movidas = leer(true);
  // More than two rows means the total and at least two positions, so the equality below cannot be
  // met by two empty results.
  EXPECT_GT(movidas.size(), 2u);
  EXPECT_EQ(movidas, leer(false));
}

}  // namespace
}  // namespace talvex
