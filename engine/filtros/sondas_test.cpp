// Compiled filters against independent queries on an imported synthetic corpus.
#include "engine/filtros/sondas.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/lectores/listado.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/bd/consulta.h"
#include "engine/bd/esquema.h"
#include "engine/filtros/compilador.h"
#include "engine/importacion/importacion.h"
#include "pruebas/carpeta_temporal.h"
#include "tools/generador.h"

namespace talvex {
namespace {

class SondasFiltro : public ::testing::Test {
 protected:
  // Builds a new database for each test: the corpus is written to a temporary folder, imported
  // into an in-memory connection with its computed rows, and from then on the tests read only the
  // database. The schema has to exist before the import. A failed ASSERT leaves con_ or heroe_
  // unset.
  void SetUp() override {
    CarpetaTemporal carpeta;
    auto rutas = escribir_corpus(CorpusSintetico(5, 1500), carpeta.ruta(), 2);
    ASSERT_TRUE(rutas) << rutas.error();
    std::vector<ArchivoImportar> archivos;
    for (const auto& r : *rutas) archivos.push_back({r, std::nullopt});
    auto con = abrir_en_memoria();
    ASSERT_TRUE(con);
    ASSERT_TRUE(preparar_esquema(*con));
    estado_.emplace("/datos", std::move(*con), false);
    EmisorProgreso emisor([](const Progreso&) {});
    auto resumen = importar_archivos(*estado_, std::move(archivos), emisor, calcular_filas_mano);
    ASSERT_TRUE(resumen) << resumen.error();
    auto bd = estado_->conexion_bd.bloquear();
    con_ = &(*bd)->conexion;
    // The hero account with the most rows, which del_heroe() puts in the filters.
    heroe_ = texto(
        "SELECT jugador FROM hand_players WHERE es_heroe GROUP BY jugador ORDER BY count(*) DESC LIMIT 1");
  }

  // The first cell as text. A query without rows fails the test, but a null cell only gives an
  // empty text, so callers that need a value check for it.
  std::string texto(const std::string& sql) {
    auto r = con_->consultar(sql);
    EXPECT_TRUE(r && r->filas() > 0) << sql;
    return r && r->filas() > 0 ? r->texto(0, 0).value_or("") : "";
  }

  // Gives the two counts as "players/rows", for example "1/250", the same form as contar(), so one
  // comparison covers both numbers.
  std::string dos_enteros(const std::string& sql) {
    auto r = con_->consultar(sql);
    EXPECT_TRUE(r) << r.error() << "\n" << sql;
    return r ? std::to_string(r->entero(0, 0)) + "/" + std::to_string(r->entero(1, 0)) : "";
  }

  // Takes the whole path under test: compile the filter, then run the probe on its SQL. The SQL is
  // printed when the query fails.
  std::string contar(const FiltroManos& f) {
    auto sql = compilar_filtro(f);
    EXPECT_TRUE(sql) << sql.error();
    if (!sql) return "";
    auto n = contar_jugadores_filtro(*con_, *sql);
    EXPECT_TRUE(n) << n.error() << "\n" << sql->texto;
    return n ? std::to_string(n->jugadores) + "/" + std::to_string(n->filas) : "";
  }

  FiltroManos del_heroe() {
    FiltroManos f;
    f.jugador = heroe_;
    return f;
  }

  std::string comillas(const std::string& t) { return "'" + t + "'"; }

  std::optional<Estado> estado_;
  // Points inside estado_, so it is valid only while estado_ keeps its value.
  Conexion* con_ = nullptr;
  std::string heroe_;
};

TEST_F(SondasFiltro, ContarJugadoresComoUnaConsultaIndependiente) {
  ASSERT_FALSE(heroe_.empty());
  const std::string h = comillas(heroe_);
  const std::string base =
      "SELECT count(DISTINCT p.jugador), count(*) FROM hand_players p JOIN hands h ON "
      "h.hand_key = p.hand_key WHERE ";
  // Some hands of the hero carry a tag and a note; one alias joins him and another account.
  const std::string otro =
      texto("SELECT jugador FROM hand_players WHERE NOT es_heroe ORDER BY jugador LIMIT 1");
  // An alias member is a pair of sala and player, so the other account needs a sala where it
  // really has a hand.
  const std::string sala_otro = texto(
      "SELECT h.sala FROM hand_players p JOIN hands h USING (hand_key) WHERE p.jugador = " + comillas(otro) +
      " LIMIT 1");
  // In hand_key order the hero's first 7 hands get tag 1, his last 3 get tag 2 and his first 4 get
  // a note. Alias 1 receives one row for each sala the hero played in, plus the other account in a
  // single sala.
  ASSERT_TRUE(
      con_->ejecutar("INSERT INTO manos_etiquetas SELECT hand_key, 1 FROM hand_players WHERE jugador = " + h +
                     " ORDER BY hand_key LIMIT 7; INSERT INTO manos_etiquetas SELECT hand_key, 2 FROM "
                     "hand_players WHERE jugador = " +
                     h +
                     " ORDER BY hand_key DESC LIMIT 3; INSERT INTO notas_mano SELECT hand_key, 'n', 0 FROM "
                     "hand_players WHERE "
                     "jugador = " +
                     h +
                     " ORDER BY hand_key LIMIT 4; INSERT INTO alias_miembros SELECT DISTINCT 1, h.sala, "
                     "p.jugador FROM hand_players p JOIN hands h USING (hand_key) WHERE p.jugador = " +
                     h + "; INSERT INTO alias_miembros VALUES (1, " + comillas(sala_otro) + ", " +
                     comillas(otro) + "), (2, 'nadie', 'x')"));
  // Takes the hero's commonest frente_flop value among hands with a recorded responder, ties by
  // value, so the case built on it has rows to find.
  const std::string respuesta = texto(
      "SELECT s.frente_flop FROM hand_players s JOIN respondedores x ON x.hand_key = s.hand_key AND x.sujeto "
      "= "
      "s.jugador AND x.columna = 'frente_flop' WHERE s.jugador = " +
      h + " GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
  ASSERT_FALSE(respuesta.empty());

  struct Caso {
    const char* nombre;
    std::function<void(FiltroManos&)> preparar;
    std::string independiente;
  };
  // Each case changes the hero's filter and pairs it with SQL written by hand from the tables, so
  // the expected counts do not pass through the compiler.
  const Caso casos[] = {
      {"posiciones, cash y gana",
       [](FiltroManos& f) {
         f.posiciones = {6, 5};
         f.modo = kModoCash;
         f.rapidos = {0};
       },
       base + "p.jugador = " + h +
           " AND p.posicion IN ('BTN', 'CO') AND h.tipo_juego = 'cash' AND p.neto > 0"},
      {"grupo con vpip no hecho",
       [](FiltroManos& f) {
         // The player is cleared so that the group alone chooses the names. The 40 is a percentage
         // of opportunities: 30 of 80 passes, as 3000 <= 3200, and 33 of 80 does not. Players
         // without opportunities need their own exclusion, because 0 <= 0 would let them in.
         f.jugador = "";
         f.grupo = GrupoDto{100, true, false, {{"vpip", std::nullopt, 40.0}}};
         f.estadisticas = {{"vpip", kEstadoNo}};
       },
       base +
           "p.jugador IN (SELECT jugador FROM hand_players GROUP BY jugador HAVING count(*) >= 100 AND NOT "
           "bool_or(es_heroe) AND sum(vpip::INT) * 100.0 <= 40 * sum(op_vpip::INT) AND sum(op_vpip::INT) > "
           "0) "
           "AND p.op_vpip AND NOT p.vpip"},
      {"un rival apuesta o sube en el flop",
       [](FiltroManos& f) {
         // The expected query reads these fields as street 'flop', a player other than the hero,
         // and IN instead of NOT IN.
         CondicionAccion a;
         a.calle = 1;
         a.tipos = {"bet", "raise"};
         a.rival = true;
         a.hace = true;
         f.acciones = {a};
       },
       base + "p.jugador = " + h +
           " AND p.hand_key IN (SELECT hand_key FROM actions WHERE calle = 'flop' AND tipo IN ('bet', "
           "'raise') AND "
           "jugador <> " +
           h + ")"},
      {"alias",
       [](FiltroManos& f) {
         // The name left in jugador must have no effect once an alias is set: the expected query
         // does not mention it.
         f.jugador = "nadie";
         f.alias = 1;
       },
       base + "(h.sala, p.jugador) IN (SELECT (sala, jugador) FROM alias_miembros WHERE alias_id = 1)"},
      {"respuesta de los rivales",
       [&](FiltroManos& f) {
         // The rows counted here are the rivals' own, joined through respondedores, and not the
         // hero's; one hero hand may give several.
         f.respuesta = RespuestaRivales{9, respuesta};
       },
       "SELECT count(DISTINCT r.jugador), count(*) FROM hand_players s JOIN respondedores x ON x.hand_key = "
       "s.hand_key AND x.sujeto = s.jugador AND x.columna = 'frente_flop' JOIN hand_players r ON r.hand_key "
       "= "
       "x.hand_key AND r.jugador = x.rival WHERE s.jugador = " +
           h + " AND s.frente_flop = " + comillas(respuesta)},
      {"etiqueta 2", [](FiltroManos& f) { f.etiquetas = {2}; },
       base + "p.jugador = " + h +
           " AND p.hand_key IN (SELECT hand_key FROM manos_etiquetas WHERE etiqueta_id = 2)"},
      {"marcadas", [](FiltroManos& f) { f.marcadas = true; },
       base + "p.jugador = " + h + " AND p.hand_key IN (SELECT hand_key FROM manos_etiquetas)"},
      {"con nota", [](FiltroManos& f) { f.con_nota = true; },
       base + "p.jugador = " + h + " AND p.hand_key IN (SELECT hand_key FROM notas_mano)"},
      {"sin coincidencias", [](FiltroManos& f) { f.jugador = "nadie"; }, base + "FALSE"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Starts from a new filter each time, so no case inherits the conditions of the one before.
    auto f = del_heroe();
    c.preparar(f);
    EXPECT_EQ(contar(f), dos_enteros(c.independiente));
  }
  EXPECT_NE(contar(del_heroe()), "1/0");

  // Complements: some rival is a fish, or none is; won, lost or neither.
  auto tipo = [&](std::uint8_t codigo) {
    auto f = del_heroe();
    f.rivales_tipo = codigo;
    return contar(f);
  };
  const auto total = dos_enteros(base + "p.jugador = " + h);
  // Takes the number after the slash: "1/250" gives 250.
  const auto filas = [](const std::string& n) { return std::stoll(n.substr(n.find('/') + 1)); };
  EXPECT_EQ(filas(tipo(1)) + filas(tipo(2)), filas(total));
  // Only upper bounds are checked for codes 3 and 0: the rows of 3 cannot outnumber those of 2,
  // nor the rows of 0 the hero's total.
  EXPECT_LE(filas(tipo(3)), filas(tipo(2)));
  EXPECT_LE(filas(tipo(0)), filas(total));
}

TEST_F(SondasFiltro, ProbarGruposYCategoriasComoSql) {
  const std::string h = comillas(heroe_);
  auto grupo = del_heroe();
  // One block with one condition on street 1; its two values are alternatives, which the expected
  // SQL writes as IN over fuerza_flop.
  grupo.grupos_mano = {GrupoMano{{{CondicionMano{kManoFuerza, {"top", "overpair"}, false}}}, 1}};
  auto sql = compilar_filtro(grupo);
  ASSERT_TRUE(sql);
  auto manos = probar_manos_filtro(*con_, *sql, 3);
  ASSERT_TRUE(manos) << manos.error();
  const std::string donde =
      " FROM hand_players p WHERE p.jugador = " + h + " AND p.fuerza_flop IN ('top', 'overpair')";
  EXPECT_EQ(std::to_string(manos->manos), texto("SELECT count(*)" + donde));
  ASSERT_EQ(manos->ejemplos.size(), 3u);
  std::string ejemplos;
  for (const auto& e : manos->ejemplos) ejemplos += e.texto + ":" + std::to_string(e.manos) + " ";
  // The inner query picks the three commonest codes, and string_agg needs its own ORDER BY because
  // it does not inherit the inner order. The joined text therefore checks codes, counts and order
  // at once.
  EXPECT_EQ(ejemplos,
            texto("SELECT string_agg(m || ':' || n || ' ', '' ORDER BY n DESC, m) FROM (SELECT mano169 AS m, "
                  "count(*) AS n" +
                  donde + " AND mano169 <> '' GROUP BY 1 ORDER BY 2 DESC, 1 LIMIT 3)"));

  auto boards = del_heroe();
  // A 3 here asks for three flop cards of one suit. The board text uses two characters a card, so
  // the expected SQL compares characters 2, 4 and 6, the suits in a flop such as AhKh7h.
  boards.boards = {CategoriaBoard{{{CondicionBoard{CondicionPalos{{3}}}}}, 1}};
  sql = compilar_filtro(boards);
  ASSERT_TRUE(sql);
  auto flops = probar_boards_filtro(*con_, *sql, 1, 2);
  ASSERT_TRUE(flops) << flops.error();
  const std::string monocolor = " FROM hand_players p JOIN hands h USING (hand_key) WHERE p.jugador = " + h +
                                " AND length(h.board) >= 6 AND substr(h.board, 2, 1) = substr(h.board, 4, 1) "
                                "AND substr(h.board, 4, 1) = "
                                "substr(h.board, 6, 1)";
  EXPECT_EQ(std::to_string(flops->manos), texto("SELECT count(*)" + monocolor));
  ASSERT_EQ(flops->ejemplos.size(), 2u);
  EXPECT_EQ(flops->ejemplos[0].texto.size(), 6u);
  EXPECT_EQ(flops->ejemplos[0].texto + ":" + std::to_string(flops->ejemplos[0].manos),
            texto("SELECT substr(h.board, 1, 6) || ':' || count(*)" + monocolor +
                  " GROUP BY substr(h.board, 1, 6) "
                  "ORDER BY count(*) DESC, 1 LIMIT 1"));
  // A river category: its examples are whole boards; limit 0 gives none, and no more than 100 are given.
  boards.boards[0].calle = 3;
  // The compiled SQL does not follow later changes to the filter, so it is built again for the new
  // street.
  sql = compilar_filtro(boards);
  ASSERT_TRUE(sql);
  auto rios = probar_boards_filtro(*con_, *sql, 3, 0);
  ASSERT_TRUE(rios);
  EXPECT_GT(rios->manos, 0);
  EXPECT_TRUE(rios->ejemplos.empty());
  // Asks for more than the cap to show that the limit is lowered to kMaxEjemplos instead of being
  // refused.
  auto muchos = probar_boards_filtro(*con_, *sql, 3, 250);
  ASSERT_TRUE(muchos);
  EXPECT_FALSE(muchos->ejemplos.empty());
  EXPECT_LE(muchos->ejemplos.size(), kMaxEjemplos);
  for (const auto& e : muchos->ejemplos) EXPECT_EQ(e.texto.size(), 10u);
}

TEST_F(SondasFiltro, LasFilasSinCodigoDeManoCuentanPeroNoSeListan) {
  // A player group's rows include rivals without known hole cards, whose hand169 code is empty.
  auto grupo = del_heroe();
  grupo.jugador = "";
  // One hand is enough, with no hero rule and no ranges, so every player with a row belongs to the
  // group.
  grupo.grupo = GrupoDto{1, false, false, {}};
  auto sql = compilar_filtro(grupo);
  ASSERT_TRUE(sql);
  auto todas = probar_manos_filtro(*con_, *sql, 250);
  ASSERT_TRUE(todas);
  // The total is counted without the condition on mano169 and the examples with it, so rows with
  // an empty code enter only the total.
  std::int64_t listadas = 0;
  for (const auto& e : todas->ejemplos) listadas += e.manos;
  EXPECT_LT(listadas, todas->manos);
}

}  // namespace
}  // namespace talvex
