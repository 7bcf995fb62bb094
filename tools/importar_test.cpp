// talvex-dev importar and sql, run as a developer runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/lectores/carpeta_temporal.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Ejecucion {
  int codigo = -1;
  std::vector<std::string> lineas;  // standard output
  std::string error;                // standard error
};

std::string leer(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::string comillas(const std::string& arg) {
  std::string r = "'";
  for (char c : arg) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

class Herramienta : public ::testing::Test {
 protected:
  Ejecucion ejecutar(const std::vector<std::string>& args) {
    std::string orden = TALVEX_DEV;
    for (const auto& a : args) orden += " " + comillas(a);
    const auto salida = dir_.ruta() / "salida", error = dir_.ruta() / "error";
    orden += " >" + comillas(salida) + " 2>" + comillas(error);
    Ejecucion e;
    const int estado = std::system(orden.c_str());
    e.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    std::istringstream texto(leer(salida));
    for (std::string linea; std::getline(texto, linea);) e.lineas.push_back(linea);
    e.error = leer(error);
    return e;
  }

  Ejecucion importar(const std::string& carpeta) { return ejecutar({"importar", "--db", base(), carpeta}); }

  // The rows of a query, without its header line.
  std::vector<std::string> sql(const std::string& consulta) {
    auto e = ejecutar({"sql", "--db", base(), consulta});
    EXPECT_EQ(e.codigo, 0) << e.error;
    if (!e.lineas.empty()) e.lineas.erase(e.lineas.begin());
    return e.lineas;
  }

  std::string base() const { return (dir_.ruta() / "tracker.duckdb").string(); }

  CarpetaTemporal dir_;
};

// Progress as it reached the output, without the events between the first and the last of a phase (their
// number depends on timing) and without repeats of the same event.
std::vector<std::string> sin_intermedios(const std::vector<std::string>& lineas) {
  std::vector<std::string> r;
  for (const auto& l : lineas) {
    if (l.starts_with("importacion-progreso") && l.find("\"hechos\":0,") == std::string::npos) {
      const auto hechos = l.substr(l.find("\"hechos\":") + 9);
      const auto total = l.substr(l.find("\"total\":") + 8);
      if (hechos.substr(0, hechos.find(',')) != total.substr(0, total.find('}'))) continue;
    }
    if (r.empty() || r.back() != l) r.push_back(l);
  }
  return r;
}

const std::string kCarpeta = "../engine/importacion/testdata/importacion";
const std::string kErrores =
    R"("primerosErrores":["desconocido.txt: formato de historial desconocido",)"
    R"("latin1.txt: no se puede leer: stream did not contain valid UTF-8",)"
    R"("ps_varias.txt: mano 109674128046, linea 43: linea no reconocida: )"
    R"(«YurNas will be allowed to play after the button»",)"
    R"("ps_varias.txt: mano 109674148786, linea 92: linea no reconocida: «YurNas: sits out»",)"
    R"("ps_varias.txt: mano 109673572373, linea 276: linea no reconocida: «EASSA leaves the table»",)"
    R"("ps_varias.txt: mano 109673589735, linea 313: linea no reconocida: )"
    R"(«friendzdrt joins the table at seat #7»",)"
    R"("ps_varias.txt: mano 109673602306, linea 347: linea no reconocida: «friendzdrt: sits out»",)"
    R"("ps_varias.txt: mano 109673610680, linea 385: linea no reconocida: «Carster: is sitting out»",)"
    R"("mano 109681344066: el bote no cuadra"])";

TEST_F(Herramienta, ImportarUnaCarpetaDosVeces) {
  auto e = importar(kCarpeta);
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_THAT(sin_intermedios(e.lineas),
              ElementsAre(R"(importacion-progreso {"fase":"lectura","hechos":0,"total":8})",
                          R"(importacion-progreso {"fase":"lectura","hechos":8,"total":8})",
                          R"(importacion-progreso {"fase":"calculo","hechos":0,"total":7})",
                          R"(importacion-progreso {"fase":"calculo","hechos":7,"total":7})",
                          R"(importacion-progreso {"fase":"guardado","hechos":0,"total":7})",
                          R"(importacion-progreso {"fase":"guardado","hechos":7,"total":7})",
                          R"({"archivos":8,"manosLeidas":8,"nuevas":7,"repetidas":0,"errores":9,)" +
                              kErrores + R"(,"torneosNuevos":1})"));
  // One hand_players row per seat of every hand.
  EXPECT_THAT(sql("SELECT count(*) FROM hands h WHERE jugadores <> (SELECT count(*) FROM hand_players p "
                  "WHERE p.hand_key = h.hand_key)"),
              ElementsAre("0"));
  EXPECT_THAT(sql("SELECT count(*), sum(jugadores) FROM hands"), ElementsAre("7|47"));

  e = importar(kCarpeta);
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_EQ(e.lineas.back(), R"({"archivos":8,"manosLeidas":8,"nuevas":0,"repetidas":7,"errores":9,)" +
                                 kErrores + R"(,"torneosNuevos":0})");
  EXPECT_THAT(sin_intermedios(e.lineas),
              ::testing::Contains(R"(importacion-progreso {"fase":"guardado","hechos":0,"total":0})"));
}

TEST_F(Herramienta, ColumnasDeHandPlayers) {
  ASSERT_EQ(importar("testdata/ejemplo_acciones").codigo, 0);
  EXPECT_THAT(sql("SELECT count(*), max(ordinal_position) FROM information_schema.columns "
                  "WHERE table_name = 'hand_players'"),
              ElementsAre("379|379"));
  EXPECT_THAT(sql("SELECT ordinal_position, column_name FROM information_schema.columns WHERE table_name = "
                  "'hand_players' AND column_name IN ('op_vpip', 'fold_river') ORDER BY 1"),
              ElementsAre("53|op_vpip", "379|fold_river"));
}

// The worked example of the derived action values, from a history file of that hand.
TEST_F(Herramienta, EjemploDeAccionesFilaAFila) {
  ASSERT_EQ(importar("testdata/ejemplo_acciones").codigo, 0);
  EXPECT_THAT(
      sql("SELECT orden, calle, jugador, tipo, importe, total_calle, bote_previo, nivel_previo, restante, "
          "jugadores_calle, primera, ultima, agresor FROM actions WHERE orden < 8 ORDER BY orden"),
      ElementsAre("0|preflop|Ciega|sb|5|5|0|0|1000|3|true|false|NULL",
                  "1|preflop|Grande|bb|10|10|5|0|1000|3|true|false|NULL",
                  "2|preflop|Boton|raise|30|30|15|10|1000|3|true|true|NULL",
                  "3|preflop|Ciega|fold|0|5|45|30|995|3|true|true|NULL",
                  "4|preflop|Grande|call|20|30|45|30|990|3|true|true|NULL",
                  "5|flop|Grande|check|0|0|65|0|970|2|true|false|oop",
                  "6|flop|Boton|bet|40|40|65|0|970|2|true|true|agresor",
                  "7|flop|Grande|call|40|40|105|40|970|2|false|true|oop"));
  EXPECT_THAT(sql("SELECT sec_preflop, sec_flop FROM hands"), ElementsAre("BTN:R SB:F BB:C|BB:X BTN:B BB:C"));
}

TEST_F(Herramienta, UnaVersionAnteriorConservaNotasYEtiquetas) {
  ASSERT_EQ(importar(kCarpeta).codigo, 0);
  sql("INSERT INTO notas (jugador, texto, creada, cambiada) VALUES ('H6U5r', 'paga mucho', 1, 1)");
  sql("INSERT INTO etiquetas (nombre, color) VALUES ('farol', '#fff')");
  sql("INSERT INTO manos_etiquetas VALUES ('pokerstars:109681289672', 1)");
  sql("UPDATE meta SET valor = '24' WHERE clave = 'version'");

  auto e = importar("testdata/vacia-que-no-existe");
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_THAT(
      sql("SELECT (SELECT count(*) FROM hands), (SELECT count(*) FROM hand_players), (SELECT count(*) FROM "
          "tournaments), (SELECT count(*) FROM archivos_importados)"),
      ElementsAre("0|0|0|0"));
  EXPECT_THAT(sql("SELECT (SELECT texto FROM notas), (SELECT nombre FROM etiquetas), (SELECT hand_key FROM "
                  "manos_etiquetas), (SELECT valor FROM meta WHERE clave = 'version')"),
              ElementsAre("paga mucho|farol|pokerstars:109681289672|25"));
}

TEST_F(Herramienta, UnaVersionPosteriorNoSeToca) {
  ASSERT_EQ(importar(kCarpeta).codigo, 0);
  sql("UPDATE meta SET valor = '26' WHERE clave = 'version'");
  sql("CHECKPOINT");
  const std::string antes = leer(base());
  auto e = importar(kCarpeta);
  EXPECT_EQ(e.codigo, 1);
  EXPECT_EQ(e.error, "la base de datos es de la version 26 y esta app usa la 25\n");
  EXPECT_TRUE(e.lineas.empty());
  EXPECT_EQ(leer(base()), antes);
}

TEST_F(Herramienta, UnaEscrituraFallidaDejaCadaTablaComoEstaba) {
  ASSERT_EQ(importar("../engine/importacion/testdata/misma_numeracion").codigo, 0);
  const std::string cuentas =
      "SELECT (SELECT count(*) FROM hands), (SELECT count(*) FROM hand_players), (SELECT count(*) FROM "
      "actions), "
      "(SELECT count(*) FROM respondedores), (SELECT count(*) FROM tournaments), (SELECT count(*) FROM "
      "tournament_players), (SELECT count(*) FROM archivos_importados)";
  // Actions refuse every row from now on: the failure comes after hands and players were appended.
  sql("CREATE TABLE copia AS SELECT * FROM actions; DROP TABLE actions; CREATE TABLE actions (hand_key "
      "VARCHAR "
      "CHECK (hand_key LIKE '%7001'), orden INTEGER, calle VARCHAR, jugador VARCHAR, tipo VARCHAR, importe "
      "BIGINT, "
      "total_calle BIGINT, all_in BOOLEAN, bote_previo BIGINT, nivel_previo BIGINT, restante BIGINT, "
      "jugadores_calle INTEGER, primera BOOLEAN, ultima BOOLEAN, agresor VARCHAR); "
      "INSERT INTO actions SELECT * FROM copia; DROP TABLE copia");
  const auto antes = sql(cuentas);
  auto e = importar(kCarpeta);
  EXPECT_EQ(e.codigo, 1);
  EXPECT_THAT(e.error, StartsWith("base de datos: "));
  EXPECT_THAT(e.error, HasSubstr("CHECK"));
  EXPECT_EQ(sql(cuentas), antes);
}

TEST_F(Herramienta, UnTorneoConDiezFinalistasReescribeElDeNueve) {
  ASSERT_EQ(importar(kCarpeta).codigo, 0);
  EXPECT_THAT(sql("SELECT count(*) FROM tournament_players"), ElementsAre("9"));
  auto e = importar("../engine/importacion/testdata/torneo_diez");
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_THAT(e.lineas.back(), ::testing::EndsWith(R"("torneosNuevos":0})"));
  EXPECT_THAT(
      sql("SELECT t.torneo_key, t.jugadores, count(*) FROM tournaments t JOIN tournament_players p USING "
          "(torneo_key) GROUP BY ALL"),
      ElementsAre("pokerstars:3000111222|20|10"));
}

TEST_F(Herramienta, SqlMuestraCabeceraYFilasOElError) {
  auto e = ejecutar({"sql", "--db", base(), "SELECT 1 AS uno, NULL AS nada, 'a|b' AS texto"});
  EXPECT_EQ(e.codigo, 0);
  EXPECT_THAT(e.lineas, ElementsAre("uno|nada|texto", "1|NULL|a|b"));
  e = ejecutar({"sql", "--db", base(), "SELECT * FROM no_existe"});
  EXPECT_EQ(e.codigo, 1);
  EXPECT_THAT(e.error, StartsWith("base de datos: "));
  EXPECT_EQ(ejecutar({"sql", "SELECT 1"}).codigo, 2);
  EXPECT_EQ(ejecutar({"importar", "--db", base()}).codigo, 2);
}

}  // namespace
}  // namespace talvex
