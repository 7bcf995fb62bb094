// talvex-dev importar, sql and cmd, run as a developer runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bd/errores.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The result of one run of the tool, built whole by `ejecutar`. The code stays -1 when the shell
// did not exit normally, so such a run matches none of the codes 0, 1 or 2 that the tests expect.
struct Ejecucion {
  int codigo = -1;
  std::vector<std::string> lineas;  // standard output
  std::string error;                // standard error
};

// Reads in binary so that the bytes can be compared exactly, as the untouched database test does.
// A file that cannot be opened gives an empty string, not a failure.
std::string leer_entero(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Wraps an argument in single quotes for the shell. Nothing can be escaped inside them, so a quote
// in the text closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
// The SQL passed by the tests is full of such quotes.
std::string comillas(const std::string& arg) {
  std::string r = "'";
  for (char c : arg) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

class Herramienta : public ::testing::Test {
 protected:
  // Builds one shell command, runs it to its end and collects both streams through files in the
  // test's folder. Each call is a new process, so whatever a later call sees has gone through the
  // database file or the disk.
  Ejecucion ejecutar(const std::vector<std::string>& args) {
    // The prefix goes in unquoted, because the shell must read it as an assignment. Whoever sets
    // it quotes the value and ends it with a space.
    std::string orden = entorno_ + TALVEX_DEV;
    for (const auto& a : args) orden += " " + comillas(a);
    // The same two files serve each run and are overwritten by the next, so they are read back
    // before returning.
    const auto salida = dir_.ruta() / "salida", error = dir_.ruta() / "error";
    orden += " >" + comillas(salida) + " 2>" + comillas(error);
    Ejecucion e;
    const int estado = std::system(orden.c_str());
    // std::system gives a wait status, not the exit code: the code has to be taken out of it, and
    // exists only if the process exited normally.
    e.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    std::istringstream texto(leer_entero(salida));
    // getline drops the line ends, and a final newline adds no empty line. An output with nothing
    // in it leaves the vector empty, which is why callers check before touching the first or last
    // line.
    for (std::string linea; std::getline(texto, linea);) e.lineas.push_back(linea);
    e.error = leer_entero(error);
    return e;
  }

  Ejecucion importar(const std::string& carpeta) { return ejecutar({"importar", "--db", base(), carpeta}); }

  // The rows of a query, without its header line.
  std::vector<std::string> sql(const std::string& consulta) {
    // A failed query is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The run goes on, so the erase below must cope with no lines at all.
    auto e = ejecutar({"sql", "--db", base(), consulta});
    EXPECT_EQ(e.codigo, 0) << e.error;
    if (!e.lineas.empty()) e.lineas.erase(e.lineas.begin());
    return e.lineas;
  }

  // No test creates this file itself: the first command that opens it does, be it an import or a
  // plain query.
  std::string base() const { return (dir_.ruta() / "tracker.duckdb").string(); }

  // GoogleTest builds a new fixture for each test, so no test sees the database or the output
  // files of another.
  CarpetaTemporal dir_;
  std::string entorno_;  // variables put before the tool's name, as a shell takes them
};

// Progress as it reached the output, without the events between the first and the last of a phase (their
// number depends on timing) and without repeats of the same event.
std::vector<std::string> sin_intermedios(const std::vector<std::string>& lineas) {
  // Keeps a progress line if its "hechos" is 0 or equals its "total"; any other line, such as the
  // summary, passes untouched. With hechos 3 and total 8 the texts "3" and "8" differ and the line
  // is dropped; 8 of 8 stays.
  std::vector<std::string> r;
  for (const auto& l : lineas) {
    if (l.starts_with("importacion-progreso") && l.find("\"hechos\":0,") == std::string::npos) {
      // The offsets 9 and 8 are the lengths of the two keys with their quotes and colon. The first
      // number ends at a comma and the second at the closing brace, so "total" has to remain the
      // last field of the event.
      const auto hechos = l.substr(l.find("\"hechos\":") + 9);
      const auto total = l.substr(l.find("\"total\":") + 8);
      if (hechos.substr(0, hechos.find(',')) != total.substr(0, total.find('}'))) continue;
    }
    // Only neighbours are compared. A phase with nothing to do has a first and a last event with
    // the same text, 0 of 0, and they become one line here.
    if (r.empty() || r.back() != l) r.push_back(l);
  }
  return r;
}

// The path is relative, so the tests must be run from the folder that makes it resolve, as with
// the testdata paths below.
const std::string kCarpeta = "../engine/importacion/testdata/importacion";
// Both imports of the folder must give these errors, in this order: one is a whole file that was
// not recognised, the other a single hand that was read but refused.
const std::string kErrores = R"("primerosErrores":["desconocido.txt: formato de historial desconocido",)"
                             R"("mano 109681344066: el bote no cuadra"])";

TEST_F(Herramienta, ImportarUnaCarpetaDosVeces) {
  auto e = importar(kCarpeta);
  ASSERT_EQ(e.codigo, 0) << e.error;
  // The numbers fit together: 14 hands are read, the one whose pot does not balance is left out,
  // and the other 13 are the total of both later phases and the count of new hands. The two errors
  // are that hand and the unknown file.
  EXPECT_THAT(sin_intermedios(e.lineas),
              ElementsAre(R"(importacion-progreso {"fase":"lectura","hechos":0,"total":8})",
                          R"(importacion-progreso {"fase":"lectura","hechos":8,"total":8})",
                          R"(importacion-progreso {"fase":"calculo","hechos":0,"total":13})",
                          R"(importacion-progreso {"fase":"calculo","hechos":13,"total":13})",
                          R"(importacion-progreso {"fase":"guardado","hechos":0,"total":13})",
                          R"(importacion-progreso {"fase":"guardado","hechos":13,"total":13})",
                          R"({"archivos":8,"manosLeidas":14,"nuevas":13,"repetidas":0,"errores":2,)" +
                              kErrores + R"(,"torneosNuevos":1})"));
  // One hand_players row per seat of every hand.
  EXPECT_THAT(sql("SELECT count(*) FROM hands h WHERE jugadores <> (SELECT count(*) FROM hand_players p "
                  "WHERE p.hand_key = h.hand_key)"),
              ElementsAre("0"));
  // Guards the check above, which would also give 0 on empty tables: there are 13 hands with 93
  // seats between them.
  EXPECT_THAT(sql("SELECT count(*), sum(jugadores) FROM hands"), ElementsAre("13|93"));

  // The second import finds the same 13 hands in the database and counts them as repeated. The two
  // errors come back, so a file or hand that failed is looked at again and not passed over in
  // silence.
  e = importar(kCarpeta);
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_EQ(e.lineas.back(), R"({"archivos":8,"manosLeidas":14,"nuevas":0,"repetidas":13,"errores":2,)" +
                                 kErrores + R"(,"torneosNuevos":0})");
  // With no new hand to store, the saving phase still announces itself, with a total of 0.
  EXPECT_THAT(sin_intermedios(e.lineas),
              ::testing::Contains(R"(importacion-progreso {"fase":"guardado","hechos":0,"total":0})"));
}

TEST_F(Herramienta, UnArchivoEnormeEsUnErrorYElRestoSeImporta) {
  const auto carpeta = dir_.ruta() / "carpeta";
  std::filesystem::copy("testdata/ejemplo_acciones", carpeta);
  // 1 << 40 bytes is 1 TiB. Growing an empty file this way writes no data on file systems with
  // sparse files, so the size is there without the disk space. The shift needs the wide type,
  // since 40 is beyond the bits of an int.
  std::filesystem::resize_file(dir_.escribir("carpeta/enorme.txt", ""), std::uintmax_t{1} << 40);
  auto e = importar(carpeta.string());
  ASSERT_EQ(e.codigo, 0) << e.error;
  // The refused file counts in both "archivos" and "errores", while the sample's single hand is
  // still stored and the exit code stays 0.
  EXPECT_EQ(
      e.lineas.back(),
      R"({"archivos":2,"manosLeidas":1,"nuevas":1,"repetidas":0,"errores":1,)"
      R"("primerosErrores":["enorme.txt: no se puede leer: archivo demasiado grande"],"torneosNuevos":0})");
}

TEST_F(Herramienta, ColumnasDeHandPlayers) {
  ASSERT_EQ(importar("testdata/ejemplo_acciones").codigo, 0);
  // Count and highest position are both 379, so the positions have no gaps.
  EXPECT_THAT(sql("SELECT count(*), max(ordinal_position) FROM information_schema.columns "
                  "WHERE table_name = 'hand_players'"),
              ElementsAre("379|379"));
  // Pins a column near the start and the last one, so that a column added, removed or moved before
  // either of them shows up even if the total were to stay the same.
  EXPECT_THAT(sql("SELECT ordinal_position, column_name FROM information_schema.columns WHERE table_name = "
                  "'hand_players' AND column_name IN ('op_vpip', 'fold_river') ORDER BY 1"),
              ElementsAre("53|op_vpip", "379|fold_river"));
}

// The worked example of the derived action values, from a history file of that hand.
TEST_F(Herramienta, EjemploDeAccionesFilaAFila) {
  ASSERT_EQ(importar("testdata/ejemplo_acciones").codigo, 0);
  // The pot, level and remaining stack are those before the action. Boton's raise to 30 sees a pot
  // of 15 (5 + 10) and a level of 10. The pot is then 45, and Grande calls with 20 to reach 30,
  // having 990 left after the blind of 10. The flop starts with 45 + 20 = 65, a level of 0 and
  // stacks of 970. The last column is NULL before the flop; on the flop the preflop raiser has
  // "agresor" and the other player "oop".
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
  // The same hand as text per street, by position: posted blinds are left out, and R, F, C, X and
  // B stand for the raise, fold, call, check and bet of the rows above.
  EXPECT_THAT(sql("SELECT sec_preflop, sec_flop FROM hands"), ElementsAre("BTN:R SB:F BB:C|BB:X BTN:B BB:C"));
}

TEST_F(Herramienta, UnaVersionAnteriorConservaNotasYEtiquetas) {
  ASSERT_EQ(importar(kCarpeta).codigo, 0);
  // The note, the label and the link are written by plain SQL. The link relies on the new label
  // having got the id 1.
  sql("INSERT INTO notas (jugador, texto, creada, cambiada) VALUES ('H6U5r', 'paga mucho', 1, 1)");
  sql("INSERT INTO etiquetas (nombre, color) VALUES ('farol', '#fff')");
  sql("INSERT INTO manos_etiquetas VALUES ('pokerstars:109681289672', 1)");
  // This goes last, so that the next start of the program is the one that finds the older version.
  // The number must stay below `kVersionEsquema` for the test to mean anything.
  sql("UPDATE meta SET valor = '24' WHERE clave = 'version'");

  // A path that does not exist is passed on as a file that cannot be read, so this import adds no
  // hands. The empty tables below are therefore due to opening the old database, and the exit code
  // is still 0.
  auto e = importar("testdata/vacia-que-no-existe");
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_THAT(
      sql("SELECT (SELECT count(*) FROM hands), (SELECT count(*) FROM hand_players), (SELECT count(*) FROM "
          "tournaments), (SELECT count(*) FROM archivos_importados)"),
      ElementsAre("0|0|0|0"));
  // The label link survives although its hand is gone: it holds the hand's key as text, so it fits
  // again once that hand is imported anew. The stored version has moved up to the current one.
  EXPECT_THAT(sql("SELECT (SELECT texto FROM notas), (SELECT nombre FROM etiquetas), (SELECT hand_key FROM "
                  "manos_etiquetas), (SELECT valor FROM meta WHERE clave = 'version')"),
              ElementsAre("paga mucho|farol|pokerstars:109681289672|" + std::to_string(kVersionEsquema)));
}

TEST_F(Herramienta, UnaVersionPosteriorNoSeToca) {
  ASSERT_EQ(importar(kCarpeta).codigo, 0);
  sql("UPDATE meta SET valor = '" + std::to_string(kVersionEsquema + 1) + "' WHERE clave = 'version'");
  // Moves the changes from DuckDB's write-ahead log into the database file. Otherwise the bytes
  // read next might lack the new version, and a later opening could alter the file just by
  // applying the log.
  sql("CHECKPOINT");
  const std::string antes = leer_entero(base());
  auto e = importar(kCarpeta);
  // The refusal comes from opening the database, which happens before any path is looked at, hence
  // no progress line on the output.
  EXPECT_EQ(e.codigo, 1);
  EXPECT_EQ(e.error, "la base de datos es de la version " + std::to_string(kVersionEsquema + 1) +
                         " y esta app usa la " + std::to_string(kVersionEsquema) + "\n");
  EXPECT_TRUE(e.lineas.empty());
  // Compares the file byte by byte, which is stricter than counting rows: even a rewrite with the
  // same content would fail.
  EXPECT_EQ(leer_entero(base()), antes);
}

TEST_F(Herramienta, UnaEscrituraFallidaDejaCadaTablaComoEstaba) {
  ASSERT_EQ(importar("../engine/importacion/testdata/misma_numeracion").codigo, 0);
  // One row with the size of each table an import fills, plus the hands added up in the player
  // totals, so that a partial write in any of them changes the text.
  const std::string cuentas =
      "SELECT (SELECT count(*) FROM hands), (SELECT count(*) FROM hand_players), (SELECT count(*) FROM "
      "actions), "
      "(SELECT count(*) FROM respondedores), (SELECT count(*) FROM tournaments), (SELECT count(*) FROM "
      "tournament_players), (SELECT count(*) FROM archivos_importados), (SELECT sum(manos) FROM "
      "resumen_jugadores)";
  // Actions refuse every row from now on: the failure comes after hands and players were appended.
  sql("CREATE TABLE copia AS SELECT * FROM actions; DROP TABLE actions; CREATE TABLE actions (hand_key "
      "VARCHAR "
      "CHECK (hand_key LIKE '%7001'), orden INTEGER, calle VARCHAR, jugador VARCHAR, tipo VARCHAR, importe "
      "BIGINT, "
      "total_calle BIGINT, all_in BOOLEAN, bote_previo BIGINT, nivel_previo BIGINT, restante BIGINT, "
      "jugadores_calle INTEGER, primera BOOLEAN, ultima BOOLEAN, agresor VARCHAR); "
      "INSERT INTO actions SELECT * FROM copia; DROP TABLE copia");
  // Taken after the table was replaced, so that the only thing between the two readings is the
  // failed import. The rows copied back had to satisfy the new CHECK themselves, which is why this
  // test starts from its own small folder.
  const auto antes = sql(cuentas);
  auto e = importar(kCarpeta);
  EXPECT_EQ(e.codigo, 1);
  EXPECT_THAT(e.error, StartsWith("base de datos: "));
  // Makes sure the import failed on the planted constraint and not for some other reason, such as
  // a table with the wrong columns.
  EXPECT_THAT(e.error, HasSubstr("CHECK"));
  EXPECT_EQ(sql(cuentas), antes);
}

TEST_F(Herramienta, UnTorneoConDiezFinalistasReescribeElDeNueve) {
  ASSERT_EQ(importar(kCarpeta).codigo, 0);
  EXPECT_THAT(sql("SELECT count(*) FROM tournament_players"), ElementsAre("9"));
  auto e = importar("../engine/importacion/testdata/torneo_diez");
  ASSERT_EQ(e.codigo, 0) << e.error;
  // The tournament's key is already there, so it does not count as new although its rows are
  // replaced.
  EXPECT_THAT(e.lineas.back(), ::testing::EndsWith(R"("torneosNuevos":0})"));
  // Ten rows show a replacement: adding the new finalists to the old nine would give 19. The 20 is
  // the tournament's own number of players, which is not the number of finalists stored.
  EXPECT_THAT(
      sql("SELECT t.torneo_key, t.jugadores, count(*) FROM tournaments t JOIN tournament_players p USING "
          "(torneo_key) GROUP BY ALL"),
      ElementsAre("pokerstars:3000111222|20|10"));
}

TEST_F(Herramienta, SqlMuestraCabeceraYFilasOElError) {
  auto e = ejecutar({"sql", "--db", base(), "SELECT 1 AS uno, NULL AS nada, 'a|b' AS texto"});
  EXPECT_EQ(e.codigo, 0);
  // Values are joined with a bar and not escaped, so the text a|b looks like two columns. Queries
  // whose rows are split again must avoid values with a bar.
  EXPECT_THAT(e.lineas, ElementsAre("uno|nada|texto", "1|NULL|a|b"));
  e = ejecutar({"sql", "--db", base(), "SELECT * FROM no_existe"});
  EXPECT_EQ(e.codigo, 1);
  EXPECT_THAT(e.error, StartsWith("base de datos: "));
  // Wrong usage gives 2, apart from the 1 of a database error: here the database is not named, and
  // in the next line there is no path to import.
  EXPECT_EQ(ejecutar({"sql", "SELECT 1"}).codigo, 2);
  EXPECT_EQ(ejecutar({"importar", "--db", base()}).codigo, 2);
}

// The annotation commands through `talvex-dev cmd`, each call a new start of the program on a generated
// corpus imported into its data folder.
class AnotacionesEnCorpus : public Herramienta {
 protected:
  void SetUp() override {
    // Sends `cmd`, which takes no database argument, to a data folder inside the test's own
    // directory, so that it never opens the developer's real one.
    entorno_ = "XDG_DATA_HOME=" + comillas((dir_.ruta() / "datos").string()) + " ";
    std::filesystem::create_directories(dir_.ruta() / "datos/com.talvex.tracker");
    const std::string corpus = (dir_.ruta() / "corpus").string();
    // The fixed seed gives each test the same hands, on which the checks for "every type occurs"
    // depend.
    ASSERT_EQ(ejecutar({"generar", "--manos", "300", "--semilla", "5", corpus}).codigo, 0);
    auto e = ejecutar({"importar", "--db", datos(), corpus});
    ASSERT_EQ(e.codigo, 0) << e.error;
    // The hero account with most hands: the first answer of the account search for heroes.
    const auto heroe = sql_datos(
        "SELECT h.sala, p.jugador, count(*) FROM hand_players p JOIN hands h USING (hand_key) GROUP BY 1, 2 "
        "HAVING bool_or(es_heroe) ORDER BY 3 DESC, 2, 1 LIMIT 1");
    // Stops before the first row is read when there is none. A fatal failure in SetUp also keeps
    // the test body from running.
    ASSERT_EQ(heroe.size(), 1u);
    std::istringstream campos(heroe[0]);
    // Splits the row in the order of the query: room, player, hands. The last field has no bar
    // after it and runs to the end of the text.
    std::getline(campos, sala_heroe_, '|');
    std::getline(campos, heroe_, '|');
    std::getline(campos, manos_heroe_, '|');
  }

  // The file `cmd` finds through the data folder, not the one of `base()`. Tests of this class
  // query it with `sql_datos`; the inherited `sql` would look at another database.
  std::string datos() const { return (dir_.ruta() / "datos/com.talvex.tracker/tracker.duckdb").string(); }
  std::vector<std::string> sql_datos(const std::string& consulta) {
    auto e = ejecutar({"sql", "--db", datos(), consulta});
    EXPECT_EQ(e.codigo, 0) << e.error;
    if (!e.lineas.empty()) e.lineas.erase(e.lineas.begin());
    return e.lineas;
  }
  // The command's answer, or its error text.
  std::string cmd(const std::string& comando, const std::string& argumentos = "{}") {
    // The answer and the error share one return value, so a test tells success from failure by the
    // text it expects. Only the trailing newlines of an error are cut; an empty one gives npos +
    // 1, which is 0, and so an empty text.
    auto e = ejecutar({"cmd", comando, argumentos});
    if (e.codigo != 0) return e.error.substr(0, e.error.find_last_not_of('\n') + 1);
    return e.lineas.empty() ? "" : e.lineas.back();
  }

  std::string sala_heroe_, heroe_, manos_heroe_;
};

TEST_F(AnotacionesEnCorpus, DefectosSembradosUnaVezYPersistentes) {
  EXPECT_EQ(cmd("listar_tipos_marcador"),
            R"([{"codigo":"reg","nombre":null,"color":"#4f8fe8","regular":true,"jugadores":0},)"
            R"({"codigo":"lag","nombre":null,"color":"#a46be0","regular":true,"jugadores":0},)"
            R"({"codigo":"nit","nombre":null,"color":"#9aa3ad","regular":true,"jugadores":0},)"
            R"({"codigo":"fish","nombre":null,"color":"#3fb37f","regular":false,"jugadores":0},)"
            R"({"codigo":"whale","nombre":null,"color":"#2bb5c9","regular":false,"jugadores":0},)"
            R"({"codigo":"maniaco","nombre":null,"color":"#e8574f","regular":false,"jugadores":0}])");
  const std::string etiquetas = R"([{"id":1,"nombre":"Error","color":"#e8574f","manos":0},)"
                                R"({"id":2,"nombre":"Revisar con solver","color":"#4f8fe8","manos":0},)"
                                R"({"id":3,"nombre":"Preguntar al coach","color":"#a46be0","manos":0},)"
                                R"({"id":4,"nombre":"Bien jugada","color":"#3fb37f","manos":0},)"
                                R"({"id":5,"nombre":"Interesante","color":"#e8b84f","manos":0}])";
  EXPECT_EQ(cmd("listar_etiquetas"), etiquetas);
  // The repeat is deliberate: it is a second start of the program, which must not add the default
  // labels again.
  EXPECT_EQ(cmd("listar_etiquetas"), etiquetas);
  // Differs from label 1 only in spaces and case, and is refused as a duplicate of it.
  EXPECT_EQ(cmd("guardar_etiqueta", R"({"nombre":" error ","color":"#000000"})"),
            "filtro: etiqueta no valida");
  EXPECT_EQ(cmd("borrar_etiqueta", R"({"id":1})"), "null");
  // The deleted default stays deleted at the next start. The expected list is the old one cut at
  // id 2, with its opening bracket put back.
  EXPECT_EQ(cmd("listar_etiquetas"), "[" + etiquetas.substr(etiquetas.find("{\"id\":2")));
  EXPECT_EQ(cmd("guardar_tipo_marcador", R"({"nombre":"Loose","color":"#aabbcc","regular":false})"),
            R"("p1")");
}

// Every player's type equals what an independent reading of the rule gives from his own totals.
TEST_F(AnotacionesEnCorpus, ClasificacionComoDiceElSql) {
  // Marks the hero by hand, so that one player meets two rules at once: the mark has to win over
  // being a hero.
  EXPECT_EQ(cmd("marcar_jugador", R"({"jugador":")" + heroe_ + R"(","marcador":"fish"})"), "null");
  EXPECT_EQ(cmd("guardar_criterio_regular", R"({"criterio":{"manosMin":50,"vpipMax":30.5,"difMax":8}})"),
            "null");
  // The limits come back as decimals, 8 as 8.0, while the database keeps the text "8".
  EXPECT_EQ(cmd("criterio_regular"), R"({"manosMin":50,"vpipMax":30.5,"difMax":8.0})");
  EXPECT_EQ(cmd("guardar_criterio_regular", R"({"criterio":{"manosMin":50,"vpipMax":100.5,"difMax":8}})"),
            "filtro: busqueda de jugadores no valida");
  // Still the values saved first: the refused criterion, with a limit above 100 percent, changed
  // nothing.
  EXPECT_THAT(sql_datos("SELECT valor FROM meta WHERE clave LIKE 'reg_%' ORDER BY clave"),
              ElementsAre("8", "50", "30.5"));
  // Thresholds inside the generated players' spread, so that both sides of each test occur.
  EXPECT_EQ(cmd("guardar_criterio_regular", R"({"criterio":[20,35,18]})"), "null");

  // The order of the cases is the rule: the manual mark, then hero, then fewer than 20 hands, and
  // only then the percentages. With 100 chances each, vpip 30 and pfr 15 give 30 <= 35 and 15 <=
  // 18, so "reg"; with pfr 10 the difference is 20, so "fish". The three numbers repeat the
  // criterion saved just above and must change with it.
  const auto esperado = sql_datos(
      "SELECT '{\"jugador\":\"' || jugador || '\",\"tipo\":\"' || CASE WHEN jugador = '" + heroe_ +
      "' THEN 'fish' WHEN bool_or(es_heroe) THEN 'heroe' WHEN count(*) < 20 THEN 'nuevo' "
      "WHEN count_if(op_vpip) > 0 AND count_if(vpip) * 100.0 / count_if(op_vpip) <= 35 "
      "AND (count_if(vpip) * 100.0 / count_if(op_vpip)) - (count_if(pfr) * 100.0 / count_if(op_pfr)) <= 18 "
      "THEN 'reg' ELSE 'fish' END || '\",\"marcador\":' || CASE WHEN jugador = '" +
      heroe_ +
      "' THEN '\"fish\"' ELSE 'null' END || '}' FROM hand_players GROUP BY jugador ORDER BY jugador");
  std::string nombres, lista;
  for (const auto& fila : esperado) {
    // Twelve is the length of {"jugador":" at the start of each row, so the name runs from there
    // to the next quote.
    const auto jugador = fila.substr(12, fila.find('"', 12) - 12);
    nombres += (nombres.empty() ? "\"" : ",\"") + jugador + "\"";
    lista += (lista.empty() ? "" : ",") + fila;
  }
  ASSERT_GT(esperado.size(), 10u);
  // "nadie" has no hands and must be absent from the answer. The others are asked for and expected
  // in name order, as the query sorts them.
  EXPECT_EQ(cmd("tipos_jugadores", "{\"jugadores\":[" + nombres + ",\"nadie\"]}"), "[" + lista + "]");
  EXPECT_NE(lista.find("\"nuevo\""), std::string::npos);
  EXPECT_NE(lista.find("\"reg\""), std::string::npos);
  // Looks for a "fish" without a mark, since the hero's marked row alone would satisfy a plain
  // search for the type.
  EXPECT_NE(lista.find(R"("tipo":"fish","marcador":null)"), std::string::npos);
}

TEST_F(AnotacionesEnCorpus, AliasYCuentasComoDiceElSql) {
  const auto cuentas = sql_datos(
      "SELECT h.sala, p.jugador FROM hand_players p JOIN hands h USING (hand_key) "
      "GROUP BY 1, 2 HAVING NOT bool_or(es_heroe) ORDER BY count(*) DESC, 2 LIMIT 2");
  ASSERT_EQ(cuentas.size(), 2u);
  std::string miembros;
  for (const auto& c : cuentas) {
    // Each member is written as a [room, player] pair. The trailing comma is needed because the
    // hero's entries follow in the request.
    miembros += "[\"" + c.substr(0, c.find('|')) + "\",\"" + c.substr(c.find('|') + 1) + "\"],";
  }
  // The hero is given twice, once as an object and once as a pair, which tests both accepted forms
  // and that duplicates are merged. The spaces around the name are dropped, as the listing shows.
  EXPECT_EQ(cmd("guardar_alias", R"({"nombre":" Yo ","miembros":[)" + miembros + R"({"sala":")" +
                                     sala_heroe_ + R"(","jugador":")" + heroe_ + R"("},[")" + sala_heroe_ +
                                     R"(",")" + heroe_ + R"("]]})"),
            "1");
  // Names of aliases clash regardless of case.
  EXPECT_EQ(cmd("guardar_alias", R"({"nombre":"YO","miembros":[]})"),
            "filtro: ya hay un alias con ese nombre");
  EXPECT_THAT(cmd("listar_alias"), ::testing::StartsWith(R"([{"id":1,"nombre":"Yo","miembros":[{"sala":")"));

  const auto esperado = sql_datos(
      "SELECT '{\"sala\":\"' || h.sala || '\",\"jugador\":\"' || p.jugador || '\",\"manos\":' || count(*) || "
      "',\"heroe\":' || bool_or(es_heroe) || '}' FROM hand_players p JOIN hands h USING (hand_key) "
      "JOIN alias_miembros m ON m.sala = h.sala AND m.jugador = p.jugador GROUP BY h.sala, p.jugador "
      "ORDER BY h.sala, p.jugador");
  std::string lista;
  for (const auto& fila : esperado) lista += (lista.empty() ? "" : ",") + fila;
  // Two accounts plus the hero: the four members sent leave three rows.
  ASSERT_EQ(esperado.size(), 3u);
  EXPECT_EQ(cmd("listar_alias"), R"([{"id":1,"nombre":"Yo","miembros":[)" + lista + "]}]");

  // An empty text matches any account, and a limit of 0 still returns one row: the hero with most
  // hands, the same that SetUp chose.
  EXPECT_EQ(cmd("buscar_cuentas", R"({"texto":"","soloHeroes":true,"limite":0})"),
            R"([{"sala":")" + sala_heroe_ + R"(","jugador":")" + heroe_ + R"(","manos":)" + manos_heroe_ +
                R"(,"heroe":true}])");
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

// Every dialog answers the path given; the error stream shows what each dialog offered.
TEST_F(Herramienta, CmdElegirAnswersEveryDialogWithItsPath) {
  entorno_ = "XDG_DATA_HOME=" + comillas((dir_.ruta() / "datos").string()) + " ";
  // Ends in a real newline, while the request carries it as an escape. The file must receive the
  // decoded text, not the JSON string.
  const std::string documento = "{\"formato\": \"talvex-tracker-hud\"}\n";
  const auto destino = dir_.ruta() / "mi.json";
  auto e = ejecutar({"cmd", "--elegir", destino.string(), "exportar_hud",
                     R"({"contenido":"{\"formato\": \"talvex-tracker-hud\"}\n","nombre":"Mi HUD: 6-max"})"});
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_THAT(e.lineas, ElementsAre("true"));
  // The suggested name loses its colon, which not every file system accepts, and gains the
  // extension.
  EXPECT_THAT(e.error, HasSubstr(R"(dialogo guardar {"filtro":"HUD de Talvex Tracker","extensiones":["json"],)"
                                 R"("nombre":"Mi HUD 6-max.talvex-hud.json"})"
                                 "\n"));
  // The content went to the path chosen in the dialog, not to the suggested name.
  EXPECT_EQ(leer_entero(destino), documento);

  // Opens the file just written, so the answer must be the exported text again, now encoded as a
  // JSON string.
  e = ejecutar({"cmd", "--elegir", destino.string(), "importar_hud"});
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_THAT(e.lineas, ElementsAre(R"("{\"formato\": \"talvex-tracker-hud\"}\n")"));
  EXPECT_THAT(e.error, HasSubstr(R"(dialogo abrir {"filtro":"HUD de Talvex Tracker","extensiones":["json"],)"
                                 R"("nombre":""})"));

  // Without --elegir nobody answers: the dialog counts as cancelled.
  e = ejecutar({"cmd", "importar_hud"});
  // Cancelling is not an error: the command ends with 0 and answers null.
  ASSERT_EQ(e.codigo, 0) << e.error;
  EXPECT_THAT(e.lineas, ElementsAre("null"));
}

}  // namespace
}  // namespace talvex
