/*
 * Runs the report calculation against one small imported database and checks its rows in three
 * ways: figures worked out by hand, sums across groups, and a second query written separately in
 * SQL. The fixture holds the imported state in a static pointer shared by its tests, and its
 * helpers take the connection lock, run one calculation and return plain rows. Two formatters turn
 * rows into short strings, one keeping the row order and one sorting, so a test picks whether
 * order matters. The last test covers the errors of view lists without a database.
 */
#include "engine/informes/informe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"
#include "engine/informes/prueba_informes.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;

// Gives the position of a statistic in the per-row arrays (contadores, beneficios, dispersiones,
// netos). The key must exist in the catalogue, because the lookup result is dereferenced
// unchecked.
std::size_t indice(std::string_view clave) { return buscar_estadistica(clave)->indice; }

class Informe : public ::testing::Test {
 protected:
  // The fixture only reads, so one import serves every test.
  static void SetUpTestSuite() { estado_ = prueba::estado_informes().release(); }
  // SetUpTestSuite took the state out of its owner with release(), so it has to be freed by hand
  // here.
  static void TearDownTestSuite() { delete estado_; }

  // The raw form: `desde` is SQL text and `valores` must hold one value for each placeholder in
  // it. The defaults belong together, since kDesdeHeroe expects exactly the hero's name.
  static Resultado<std::vector<FilaInforme>> informe(
      Agrupacion agrupacion, const std::string& desde = prueba::kDesdeHeroe,
      const std::vector<ValorSql>& valores = {std::string(prueba::kHeroe)},
      const AgrupacionVistas* vistas = nullptr) {
    // The guard lives until the function returns, so the rows are already built when the lock is
    // released.
    auto g = estado_->conexion_bd.bloquear();
    return calcular_informe_sql((*g)->conexion, desde, valores, agrupacion, vistas);
  }
  static Resultado<std::vector<FilaInforme>> informe(std::string_view agrupacion) {
    return informe(*leer_agrupacion(agrupacion));
  }

  // "label:hands:net:vpip done/offered" per row, the total as "(total)", in label order.
  static std::vector<std::string> cifras(const std::vector<FilaInforme>& filas) {
    std::vector<std::string> salida;
    for (const auto& f : filas) {
      salida.push_back(f.grupo.value_or("(total)") + ":" + std::to_string(f.manos) + ":" +
                       std::to_string(std::llround(f.neto)) + ":" + std::to_string(f.contadores[0].first) + "/" +
                       std::to_string(f.contadores[0].second));
    }
    // Sorting as text drops the report's own row order, which lets the result be compared with a
    // query that has no ORDER BY.
    std::sort(salida.begin(), salida.end());
    return salida;
  }

  // The same figures from an independent query whose columns are label (NULL for the total), hands, net,
  // vpip done and offered.
  static std::vector<std::string> cifras_sql(const std::string& sql) {
    auto g = estado_->conexion_bd.bloquear();
    auto r = (*g)->conexion.consultar(sql);
    EXPECT_TRUE(r.ok()) << r.error() << "\n" << sql;
    std::vector<std::string> salida;
    // The function returns a value, so it can't use ASSERT_TRUE; this early exit keeps a failed
    // result from being read.
    if (!r.ok()) return salida;
    LectorFilas l(*r);
    while (l.siguiente()) {
      const auto grupo = l.texto_opcional(0);
      const auto manos = l.entero(1);
      // A SELECT without GROUP BY yields one row even when nothing matches, while the report
      // yields none. Dropping zero counts makes the two agree for an empty selection.
      if (manos == 0) continue;
      salida.push_back(grupo.value_or("(total)") + ":" + std::to_string(manos) + ":" +
                       std::to_string(l.entero(2)) + ":" + std::to_string(l.entero(3)) + "/" +
                       std::to_string(l.entero(4)));
    }
    EXPECT_TRUE(l.fin().ok());
    std::sort(salida.begin(), salida.end());
    return salida;
  }

  // Goes through the filter compiler instead of raw SQL, so a filter that does not compile comes
  // back as an error here.
  static Resultado<std::vector<FilaInforme>> informe(const FiltroManos& filtro, std::string_view agrupacion) {
    auto g = estado_->conexion_bd.bloquear();
    return calcular_informe((*g)->conexion, filtro, *leer_agrupacion(agrupacion));
  }
  // The views split the hero's hands only: the base filter fixes the player and the views need not
  // repeat it.
  static Resultado<std::vector<FilaInforme>> informe_vistas(const std::vector<FiltroManos>& vistas) {
    auto g = estado_->conexion_bd.bloquear();
    return calcular_informe_vistas((*g)->conexion, del_heroe(), vistas);
  }

  static FiltroManos del_heroe() {
    FiltroManos f;
    f.jugador = prueba::kHeroe;
    return f;
  }

  // Unlike cifras, this keeps the rows in the order received, so comparing its output also checks
  // the ordering.
  static std::vector<std::string> grupos(const std::vector<FilaInforme>& filas) {
    std::vector<std::string> salida;
    for (const auto& f : filas) salida.push_back(f.grupo.value_or("(total)") + ":" + std::to_string(f.manos));
    return salida;
  }

  static Estado* estado_;
};

Estado* Informe::estado_ = nullptr;

// The nine-player hand whose marked button is on no seat takes its button from the blinds: the hero is MP.
TEST_F(Informe, PorPosicionLasNuevePosicionesYElTotal) {
  auto filas = informe("posicion");
  ASSERT_TRUE(filas.ok()) << filas.error();
  // Positions come in table order, not alphabetical. The counts add up to the total:
  // 1+1+1+2+1+1+3+1+2 = 13. Later tests rely on this order when they pick rows 5 and 6 by number.
  EXPECT_THAT(grupos(*filas), ElementsAre("UTG:1", "UTG+1:1", "UTG+2:1", "MP:2", "HJ:1", "CO:1", "BTN:3",
                                          "SB:1", "BB:2", "(total):13"));
}

// The button: an open raise to 0.30 that takes the blinds (+0.15, 1.5 bb), then two folds when it is
// folded round, at a ten-player table and in the tournament.
TEST_F(Informe, LasCifrasDelBotonHechasAMano) {
  auto filas = informe("posicion");
  ASSERT_TRUE(filas.ok()) << filas.error();
  const FilaInforme& b = filas->at(6);
  // Stops the test if the order of positions changes, since the figures below belong to the button
  // alone.
  ASSERT_EQ(b.grupo, "BTN");
  EXPECT_EQ(b.manos, 3);
  // Net is in hundredths: +0.15 is 15, and 1.5 bb puts the big blind at 10.
  EXPECT_EQ(b.neto, 15);
  EXPECT_EQ(b.neto_bb, 1.5);
  EXPECT_EQ(b.neto_ev, 15);
  EXPECT_EQ(b.ganadas, 1);
  EXPECT_EQ(b.showdowns, 0);
  EXPECT_EQ(b.agresivas_post + b.calls_post + b.agr_flop + b.fold_river, 0);
  const auto rfi = indice("rfi");
  // The pair is times done and times offered: one open in three chances.
  EXPECT_EQ(b.contadores[rfi], ParContadores(1, 3));
  EXPECT_EQ(b.beneficios[rfi].first, 1.5);
  // The second member covers the chances not taken, here the two folds, which cost nothing. It
  // would be empty, not 0.0, if no chance had been declined.
  EXPECT_EQ(b.beneficios[rfi].second, 0.0);
  EXPECT_EQ(b.dispersiones[rfi], std::nullopt);  // done once
  EXPECT_EQ(b.netos[rfi], std::make_pair(1.5, 1.5));
  EXPECT_EQ(b.contra_heroe[rfi], ParContadores(0, 0));
  const auto fbb = indice("fbb_robo");  // never offered on the button
  EXPECT_EQ(b.contadores[fbb], ParContadores(0, 0));
  EXPECT_EQ(b.beneficios[fbb], FilaInforme::ParOpcional());
  EXPECT_EQ(b.dispersiones[fbb], std::nullopt);
  // netos is not optional: with nothing offered it stays at 0.0, while beneficios and dispersiones
  // are empty.
  EXPECT_EQ(b.netos[fbb], std::make_pair(0.0, 0.0));
}

// The cut-off: open, c-bet called, check behind on the turn, call a river bet and win at showdown.
TEST_F(Informe, ElCortePasaPorLasCuatroCalles) {
  auto filas = informe("posicion");
  ASSERT_TRUE(filas.ok()) << filas.error();
  const FilaInforme& co = filas->at(5);
  ASSERT_EQ(co.grupo, "CO");
  EXPECT_EQ(co.neto, 125);
  EXPECT_EQ(co.neto_bb, 12.5);
  // The flop c-bet is the one aggressive action after the flop came and the river call the one
  // call; the turn check adds to neither. The next tuple places the same two actions by street.
  EXPECT_EQ(std::make_tuple(co.showdowns, co.ganadas_showdown, co.agresivas_post, co.calls_post),
            std::make_tuple(1, 1, 1, 1));
  EXPECT_EQ(std::make_tuple(co.agr_flop, co.call_flop, co.fold_flop, co.agr_turn, co.call_turn, co.agr_river,
                            co.call_river),
            std::make_tuple(1, 0, 0, 0, 0, 0, 1));
  const auto cbet = indice("cbet_f");
  EXPECT_EQ(co.contadores[cbet], ParContadores(1, 1));
  EXPECT_EQ(co.beneficios[cbet].first, 15.5);  // from the flop bet on: 2.45 back for 1.00 more in
  // The single chance was taken, so the not-done side has no value.
  EXPECT_EQ(co.beneficios[cbet].second, std::nullopt);
}

// A grouping must put each hand in one group and lose none, so the group rows have to add up to
// the total row.
TEST_F(Informe, ElTotalSumaLosGrupos) {
  for (std::string_view nombre :
       {"posicion", "mano", "dia", "jugadores", "stack", "linea_preflop", "valor_river"}) {
    SCOPED_TRACE(nombre);
    auto filas = informe(nombre);
    ASSERT_TRUE(filas.ok()) << filas.error();
    // At least one group plus the total; with the total alone the sums below would prove nothing.
    ASSERT_GE(filas->size(), 2u);
    const FilaInforme& total = filas->back();
    EXPECT_EQ(total.grupo, std::nullopt);
    std::int64_t manos = 0, vpip = 0;
    double neto = 0;
    // Stops one short of the end because the last row is the total itself.
    for (std::size_t i = 0; i + 1 < filas->size(); ++i) {
      manos += (*filas)[i].manos;
      neto += (*filas)[i].neto;
      // Adds the times vpip was offered, not the times it was done.
      vpip += (*filas)[i].contadores[0].second;
    }
    EXPECT_EQ(manos, 13);
    EXPECT_EQ(total.manos, 13);
    // Exact equality on doubles works as long as the nets are whole numbers, which add without
    // rounding.
    EXPECT_EQ(total.neto, neto);
    EXPECT_EQ(total.contadores[0].second, vpip);
  }
}

TEST_F(Informe, GruposDeStackJugadoresManoYDia) {
  struct Caso {
    std::string_view agrupacion;
    std::vector<std::string> grupos;
  };
  // Each grouping has its own order. Table sizes go by number, since as text "10" would come
  // before "2". Hand classes go by count, largest first, and ties by label: "98s", "?", "QJo",
  // "T4o".
  const Caso casos[] = {
      {"stack", {"8-12:1", "25+:12", "(total):13"}},  // 8.0 bb heads-up
      {"jugadores", {"2:1", "9:11", "10:1", "(total):13"}},
      {"mano", {"72o:7", "AKo:2", "98s:1", "?:1", "QJo:1", "T4o:1", "(total):13"}},  // "?" sorts byte-wise
      {"dia", {"2024-03-09:9", "2024-03-10:3", "2024-03-11:1", "(total):13"}},
      {"total", {"(total):13"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.agrupacion);
    auto filas = informe(c.agrupacion);
    ASSERT_TRUE(filas.ok()) << filas.error();
    EXPECT_EQ(grupos(*filas), c.grupos);
  }
}

// With no matching hands even the total row is absent, so callers must not expect a last row to
// exist.
TEST_F(Informe, UnFiltroSinManosNoDaFilasEnNingunaAgrupacion) {
  // Builds the codes directly from 0 up to kStack, so a grouping with a higher code would not be
  // covered until the bound is raised.
  for (std::uint8_t codigo = 0; codigo <= Agrupacion::kStack; ++codigo) {
    SCOPED_TRACE(codigo);
    auto filas = informe(Agrupacion{codigo}, prueba::kDesdeHeroe, {std::string("nadie")});
    ASSERT_TRUE(filas.ok()) << filas.error();
    EXPECT_TRUE(filas->empty());
  }
}

TEST_F(Informe, LasVistasVanAntesQueElFiltroYSeOrdenanPorEtiqueta) {
  // View 0 takes the button, view 1 every hand with more than two players (so not the button's ones).
  const AgrupacionVistas vistas{"CASE WHEN (p.posicion = ?) THEN '0' WHEN (h.jugadores > ?) THEN '1' END",
                                {std::string("BTN"), std::int32_t{2}}};
  auto filas =
      informe(Agrupacion{Agrupacion::kTotal}, prueba::kDesdeHeroe, {std::string(prueba::kHeroe)}, &vistas);
  ASSERT_TRUE(filas.ok()) << filas.error();
  // The heads-up hand fits neither view: the CASE yields NULL and the row is labelled "?". 3+9+1 =
  // 13.
  EXPECT_THAT(grupos(*filas), ElementsAre("0:3", "1:9", "?:1", "(total):13"));
}

TEST_F(Informe, UnFalloDeLaBaseNoDevuelveFilas) {
  // A column that does not exist makes the database reject the statement; only the start of its
  // message is compared.
  auto filas =
      informe(Agrupacion{Agrupacion::kPosicion}, prueba::kDesdeHeroe + std::string(" AND p.no_existe"));
  ASSERT_FALSE(filas.ok());
  EXPECT_THAT(filas.error(), ::testing::StartsWith("base de datos: Binder Error"));
  // The filter text needs one value and gets none, which is reported with both counts.
  auto mal_contado = informe(Agrupacion{Agrupacion::kPosicion}, prueba::kDesdeHeroe, {});
  ASSERT_FALSE(mal_contado.ok());
  EXPECT_EQ(mal_contado.error(), "base de datos: la consulta espera 1 valores y recibe 0");
}

// The compiled filter selects the rows an independent query selects, group by group and in total.
TEST_F(Informe, ElFiltroEligeLasFilasDeUnaConsultaIndependiente) {
  // The columns follow the order cifras_sql reads after the label, and the text ends in WHERE so
  // that a condition can be appended. The coalesce turns the NULL sum of an empty selection into
  // 0.
  const std::string cifras_independientes =
      ", count(*), coalesce(sum(p.neto), 0)::BIGINT, count_if(p.vpip), count_if(p.op_vpip) FROM hand_players "
      "p "
      "JOIN hands h ON h.hand_key = p.hand_key WHERE ";
  struct Caso {
    const char* nombre;
    std::function<void(FiltroManos&)> preparar;
    std::string_view agrupacion;
    std::string donde;  // the independent condition
    std::string grupo;  // the independent grouping expression
  };
  const Caso casos[] = {
      {"cash por posicion", [](FiltroManos& f) { f.modo = kModoCash; }, "posicion",
       "p.jugador = 'Heroe' AND h.tipo_juego = 'cash'", "p.posicion"},
      {"boton y ciega grande por jugadores",
       [](FiltroManos& f) {
         // Positions are numbered in table order from UTG = 0, so 6 is the button and 8 the big
         // blind.
         f.posiciones = {6, 8};
       },
       "jugadores", "p.jugador = 'Heroe' AND p.posicion IN ('BTN', 'BB')", "CAST(h.jugadores AS VARCHAR)"},
      {"dos manos por mano",
       [](FiltroManos& f) {
         // Loose spellings on purpose: they must select the same hands as 'AKo' and '72o'.
         f.manos169 = {"a k o", "27o"};
       },
       "mano", "p.jugador = 'Heroe' AND p.mano169 IN ('AKo', '72o')", "p.mano169"},
      {"todos los jugadores de nueve por stack",
       [](FiltroManos& f) {
         // With the player cleared, the rows of everyone at the table count, as in the condition
         // below, which names no player.
         f.jugador.clear();
         f.grupo = GrupoDto{};
         f.jugadores_mesa = {9};
       },
       "stack", "h.jugadores = 9",
       "CASE WHEN p.stack_ef_bb < 8 THEN '0-8' WHEN p.stack_ef_bb < 12 THEN '8-12' WHEN p.stack_ef_bb < 16 "
       "THEN '12-16' WHEN p.stack_ef_bb < 20 THEN '16-20' WHEN p.stack_ef_bb < 25 THEN '20-25' ELSE '25+' "
       "END"},
      {"nadie", [](FiltroManos& f) { f.jugador = "nadie"; }, "dia", "p.jugador = 'nadie'", "'x'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    FiltroManos f = del_heroe();
    c.preparar(f);
    auto filas = informe(f, c.agrupacion);
    ASSERT_TRUE(filas.ok()) << filas.error();
    // Gives rows without a group the same "?" label the report uses.
    const std::string e = "coalesce(" + c.grupo + ", '?')";
    // The condition is used twice, once grouped and once for the total, whose NULL label reads
    // back as "(total)".
    EXPECT_EQ(cifras(*filas), cifras_sql("SELECT " + e + cifras_independientes + c.donde + " GROUP BY " + e +
                                         " UNION ALL SELECT NULL" + cifras_independientes + c.donde));
  }
}

// The "filtro:" prefix shows that the error comes from compiling and not from the database.
TEST_F(Informe, UnFiltroQueNoCompilaNoConsulta) {
  FiltroManos f = del_heroe();
  f.manos169 = {"AKx"};
  auto filas = informe(f, "posicion");
  ASSERT_FALSE(filas.ok());
  EXPECT_EQ(filas.error(), "filtro: mano no valida: AKx");
}

// Each hand counts in the first view it matches; an empty view matches all.
TEST_F(Informe, LasVistasCompiladasEligenComoUnCaseIndependiente) {
  std::vector<FiltroManos> vistas(3);
  vistas[0].posiciones = {6};      // the button
  vistas[1].jugadores_mesa = {9};  // nine players, two of the buttons taken by view 0
  vistas[2].modo = kModoTorneo;    // the tournament, a button: empty
  const std::string donde =
      "CASE WHEN p.posicion = 'BTN' THEN '0' WHEN h.jugadores = 9 THEN '1' WHEN h.tipo_juego = 'torneo' THEN "
      "'2' END";
  const std::string independiente =
      ", count(*), coalesce(sum(p.neto), 0)::BIGINT, count_if(p.vpip), "
      "count_if(p.op_vpip) FROM hand_players p JOIN hands h ON h.hand_key = "
      "p.hand_key WHERE p.jugador = 'Heroe'";
  auto filas = informe_vistas(vistas);
  ASSERT_TRUE(filas.ok()) << filas.error();
  EXPECT_THAT(grupos(*filas), ElementsAre("0:3", "1:9", "?:1", "(total):13"));
  EXPECT_EQ(cifras(*filas), cifras_sql("SELECT coalesce(" + donde + ", '?')" + independiente +
                                       " GROUP BY 1 UNION ALL SELECT NULL" + independiente));

  // Without a player of its own it still sees only the hero's hands, and takes the one that was
  // "?" before.
  vistas.push_back(FiltroManos{});  // matches what no view before it took
  filas = informe_vistas(vistas);
  ASSERT_TRUE(filas.ok()) << filas.error();
  EXPECT_THAT(grupos(*filas), ElementsAre("0:3", "1:9", "3:1", "(total):13"));
}

// Labels sort as text, so "10" and "11" stand between "1" and "2".
TEST_F(Informe, DoceVistasSeOrdenanPorEtiqueta) {
  std::vector<FiltroManos> vistas(12);
  for (std::uint8_t i = 0; i < 9; ++i) {
    vistas[i].posiciones = {i};
    vistas[i].jugadores_mesa = {9};
    // Needed because the tournament hand also has nine players and the hero on the button: without
    // it view 6 would take that hand before view 10.
    vistas[i].modo = kModoCash;
  }
  vistas[9].jugadores_mesa = {10};
  vistas[10].modo = kModoTorneo;
  vistas[11].jugadores_mesa = {2};
  auto filas = informe_vistas(vistas);
  ASSERT_TRUE(filas.ok()) << filas.error();
  EXPECT_THAT(grupos(*filas), ElementsAre("0:1", "1:1", "10:1", "11:1", "2:1", "3:2", "4:1", "5:1", "6:1",
                                          "7:1", "8:1", "9:1", "(total):13"));
}

TEST(AgrupacionVistas, LosErroresDeLasVistas) {
  FiltroManos respuesta;
  respuesta.respuesta = RespuestaRivales{8, "fold"};
  FiltroManos mala;
  mala.estadisticas = {{"x", kEstadoHecho}};
  struct Caso {
    const char* nombre;
    std::vector<FiltroManos> vistas;
    std::string error;
  };
  // Views are checked in order and the first bad one decides the error, as the last two cases show
  // by swapping the same two filters. A list of 0 or 33 views is rejected for its length.
  const Caso casos[] = {
      {"ninguna", {}, "filtro: busqueda de jugadores no valida"},
      {"33", std::vector<FiltroManos>(33), "filtro: busqueda de jugadores no valida"},
      {"respuesta", {FiltroManos{}, respuesta, mala}, "filtro: respuesta de los rivales no valida"},
      {"no compila", {FiltroManos{}, mala, respuesta}, "filtro: estadistica desconocida: x"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto g = agrupacion_vistas(c.vistas);
    ASSERT_FALSE(g.ok());
    EXPECT_EQ(g.error(), c.error);
  }
  // 32 is the largest length accepted. Empty filters contribute no values, so the parameter list
  // stays empty.
  auto treinta_y_dos = agrupacion_vistas(std::vector<FiltroManos>(32));
  ASSERT_TRUE(treinta_y_dos.ok()) << treinta_y_dos.error();
  EXPECT_TRUE(treinta_y_dos->parametros.empty());
}

}  // namespace
}  // namespace talvex
