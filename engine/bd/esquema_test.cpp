/*
 * Runs the schema step against databases whose stored version has been overwritten, to see which
 * way each version goes: kept, migrated, rebuilt or refused. The usual pattern is to start once to
 * create the tables, insert rows as markers, stamp another version and start again. The surviving
 * rows and the returned flag then tell which path ran. Most tests work on a database from
 * base_vacia; the refusal of a newer version uses a real file so its bytes can be compared.
 */
#include "engine/bd/esquema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/bd/errores.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

// A failed query is recorded without ending the test, and -999 comes back so that a comparison
// with an expected count fails too.
std::int64_t numero(Conexion& con, const std::string& sql) {
  auto r = con.consultar(sql);
  EXPECT_TRUE(r.ok()) << sql << ": " << r.error();
  return r ? r->entero(0, 0) : -999;
}

// A missing row and a null value both give an empty text.
std::string version(Conexion& con) {
  auto r = con.consultar("SELECT valor FROM meta WHERE clave = 'version'");
  EXPECT_TRUE(r.ok());
  return r->filas() ? r->texto(0, 0).value_or("") : "";
}

// The schema and version steps as start-up runs them.
Resultado<bool> arrancar(Conexion& con) {
  // The version is stamped only after the schema step succeeds, so a refused database keeps the
  // version it had.
  auto reiniciada = preparar_esquema(con);
  if (!reiniciada) return reiniciada;
  if (auto v = fijar_version(con); !v) return std::move(v).fallo();
  return reiniciada;
}

// The text is pasted into the statement, so it must not contain a single quote. A failed assertion
// here leaves only this helper, and the calling test goes on.
void sellar(Conexion& con, const std::string& v) {
  ASSERT_TRUE(con.ejecutar("INSERT OR REPLACE INTO meta VALUES ('version', '" + v + "')").ok());
}

TEST(Esquema, UnArchivoNuevoTieneTodoElEsquema) {
  auto con = prueba::base_vacia();
  auto r = arrancar(con);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_FALSE(*r);
  // The one place the number is written: every other test takes it from the constant.
  EXPECT_EQ(kVersionEsquema, 30);
  EXPECT_EQ(version(con), std::to_string(kVersionEsquema));
  // The count includes `meta`, which is created apart from the rest of the schema.
  EXPECT_EQ(numero(con, "SELECT count(*) FROM duckdb_tables() WHERE schema_name = 'main'"), 22);
  EXPECT_EQ(numero(con,
                   "SELECT count(*) FROM duckdb_sequences() WHERE sequence_name IN "
                   "('etiqueta_id_seq', 'nota_id_seq', 'marcador_id_seq', 'alias_id_seq')"),
            4);
  // Primary keys and unique constraints do not show up here: several tables declare them, yet the
  // expected count is 0.
  EXPECT_EQ(numero(con, "SELECT count(*) FROM duckdb_indexes()"), 0);
  EXPECT_EQ(numero(con, "SELECT count(*) FROM duckdb_views() WHERE NOT internal"), 0);
}

TEST(Esquema, ColumnasDeHandPlayers) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(arrancar(con).ok());
  EXPECT_EQ(numero(con, "SELECT count(*) FROM information_schema.columns WHERE table_name = 'hand_players'"),
            379);
  struct Caso {
    int posicion;
    const char* columna;
    const char* tipo;
    const char* nulo;
  };
  // Samples pin the position as well as the type, so a column added or moved in the middle fails
  // here even if the total is brought up to date. The last sample, 379, is also the expected
  // total.
  const Caso casos[] = {
      {1, "hand_key", "VARCHAR", "NO"},         {7, "posicion", "VARCHAR", "YES"},
      {16, "equity_allin", "DOUBLE", "YES"},    {52, "bote_preflop", "VARCHAR", "NO"},
      {53, "op_vpip", "BOOLEAN", "NO"},         {54, "vpip", "BOOLEAN", "NO"},
      {55, "bp_vpip", "DOUBLE", "YES"},         {56, "vh_vpip", "BOOLEAN", "NO"},
      {57, "da_vpip", "VARCHAR", "YES"},        {88, "op_3bet", "BOOLEAN", "NO"},
      {89, "tres_bet", "BOOLEAN", "NO"},        {367, "da_bmcb_t", "VARCHAR", "YES"},
      {368, "agresivas_post", "INTEGER", "NO"}, {379, "fold_river", "INTEGER", "NO"},
  };
  for (const auto& c : casos) {
    auto r = con.consultar(
        "SELECT column_name, data_type, is_nullable FROM information_schema.columns "
        "WHERE table_name = 'hand_players' AND ordinal_position = " +
        std::to_string(c.posicion));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->filas(), 1u) << c.posicion;
    EXPECT_EQ(r->texto(0, 0), c.columna) << c.posicion;
    EXPECT_EQ(r->texto(1, 0), c.tipo) << c.posicion;
    EXPECT_EQ(r->texto(2, 0), c.nulo) << c.posicion;
  }
}

TEST(Esquema, LaVersionActualConservaSusFilas) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(arrancar(con).ok());
  ASSERT_TRUE(
      con.ejecutar("INSERT INTO tournaments VALUES ('winamax:1', 'Winamax', '1', 0, 0, 1, 1, 1, 1, 'a', 'b')")
          .ok());
  // With the stored version equal to the current one, nothing is dropped or migrated, and the
  // CREATE statements skip tables that exist. The second round shows that repeating it changes
  // nothing either.
  for (int vez = 0; vez < 2; ++vez) {
    auto r = arrancar(con);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(*r);
  }
  EXPECT_EQ(numero(con, "SELECT count(*) FROM tournaments"), 1);
}

TEST(Esquema, UnaVersionAnteriorReconstruyeSoloLasTablasDeImportacion) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(arrancar(con).ok());
  // Each of the user's own tables gets exactly one row, which the counts below rely on. The
  // literal id 1 in manos_etiquetas and alias_miembros matches the first value that the sequences
  // give to the tag and the alias.
  const char* datos[] = {
      "INSERT INTO hands (hand_key, sala, id_mano, tipo_juego, inicio_utc, mesa, max_jugadores, jugadores, "
      "sb, bb, "
      "ante, board, bote, rake, sec_preflop, sec_flop, sec_turn, sec_river) "
      "VALUES ('pokerstars:1', 'pokerstars', '1', 'cash', 0, 'm', 6, 2, 1, 2, 0, '', 3, 0, '', '', '', '')",
      "INSERT INTO tournaments VALUES ('winamax:1', 'Winamax', '1', 0, 0, 1, 1, 1, 1, 'a', 'b')",
      "INSERT INTO tournament_players VALUES ('winamax:1', 'ana', 1, 100)",
      "INSERT INTO actions VALUES ('pokerstars:1', 0, 'preflop', 'ana', 'sb', 1, 1, false, 0, 0, 10, 2, "
      "true, true, "
      "NULL)",
      "INSERT INTO respondedores VALUES ('pokerstars:1', 'ana', 'frente_flop', 'bea')",
      "INSERT INTO archivos_importados VALUES ('/h/a.txt', 1, 2, 3)",
      "INSERT INTO notas (jugador, texto, creada, cambiada) VALUES ('ana', 'agresiva', 1, 1)",
      "INSERT INTO notas_mano VALUES ('pokerstars:1', 'nota', 1)",
      "INSERT INTO etiquetas (nombre, color) VALUES ('farol', '#fff')",
      "INSERT INTO manos_etiquetas VALUES ('pokerstars:1', 1)",
      "INSERT INTO marcadores VALUES ('ana', 'reg')",
      "INSERT INTO tipos_marcador VALUES ('reg', NULL, '#4f8fe8', true, 0)",
      "INSERT INTO aliases (nombre) VALUES ('yo')",
      "INSERT INTO alias_miembros VALUES (1, 'winamax', 'ana')",
      "INSERT INTO carpetas_vigiladas VALUES ('/h', 1)",
      "INSERT INTO meta VALUES ('reg_manos_min', '50')",
  };
  for (const char* sql : datos) ASSERT_TRUE(con.ejecutar(sql).ok()) << sql;
  // 24 is the highest version that is rebuilt, since migration begins at 25.
  sellar(con, "24");

  auto r = arrancar(con);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(*r);
  EXPECT_EQ(version(con), std::to_string(kVersionEsquema));
  // A count of 0 also proves that the table was created again, because a missing one would give
  // -999. For the import tables not filled above, that is all it proves.
  for (auto tabla : kTablasImportacion) {
    EXPECT_EQ(numero(con, "SELECT count(*) FROM " + std::string(tabla)), 0) << tabla;
  }
  for (const char* tabla : {"notas", "notas_mano", "etiquetas", "manos_etiquetas", "marcadores",
                            "tipos_marcador", "aliases", "alias_miembros", "carpetas_vigiladas"}) {
    EXPECT_EQ(numero(con, std::string("SELECT count(*) FROM ") + tabla), 1) << tabla;
  }
  // The two rows are the version and reg_manos_min: `meta` is not among the dropped tables, so
  // settings stored there survive.
  EXPECT_EQ(numero(con, "SELECT count(*) FROM meta"), 2);
  EXPECT_EQ(numero(con, "SELECT count(*) FROM information_schema.columns WHERE table_name = 'hand_players'"),
            379);
}

TEST(Esquema, LasVersionesAnterioresReconstruyenYLasIlegiblesSeRechazan) {
  struct Caso {
    const char* texto;
    bool reconstruye;
  };
  // The text is compared as a number: "+25" and "0025" both read as 25 and are migrated, while
  // "-3" and "0" fall below 25 and are rebuilt.
  const Caso casos[] = {{"-3", true},  {"0", true},     {"24", true},  {"+25", false},
                        {"25", false}, {"0025", false}, {"26", false}, {"27", false},
                        {"28", false}, {"29", false}};
  // Raising the schema version stops compilation here until the new migration step and its case
  // are considered.
  static_assert(kVersionSinCadenas + 1 == kVersionEsquema, "every earlier version down to 25 is migrated");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    auto con = prueba::base_vacia();
    ASSERT_TRUE(arrancar(con).ok());
    // archivos_importados is one of the import tables, so this single row tells a rebuild from a
    // migration.
    ASSERT_TRUE(con.ejecutar("INSERT INTO archivos_importados VALUES ('/a', 1, 2, 3)").ok());
    sellar(con, c.texto);
    auto r = arrancar(con);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, c.reconstruye);
    EXPECT_EQ(numero(con, "SELECT count(*) FROM archivos_importados"), c.reconstruye ? 0 : 1);
  }
  // An empty stored text is not the same as no version row: the row exists, so the text is read,
  // found to be no number and refused.
  for (const char* texto : {"abc", "", " 25", "25 ", "+", "-", "2.5"}) {
    SCOPED_TRACE(std::string("\"") + texto + '"');
    auto con = prueba::base_vacia();
    ASSERT_TRUE(arrancar(con).ok());
    ASSERT_TRUE(con.ejecutar("INSERT INTO archivos_importados VALUES ('/a', 1, 2, 3)").ok());
    sellar(con, texto);
    auto r = arrancar(con);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "la base de datos es de la version -1 y esta app usa la " + std::to_string(kVersionEsquema));
    EXPECT_EQ(numero(con, "SELECT count(*) FROM archivos_importados"), 1);
    // The original text remains because the start stopped before the stamping step.
    EXPECT_EQ(version(con), texto);
  }
}

TEST(Esquema, LeerVersion) {
  struct Caso {
    const char* texto;
    std::optional<std::int64_t> valor;
  };
  // The limits are the delicate cases. Digits add up as a negative number, so 9223372036854775808
  // reaches the minimum of int64 and is accepted only with a minus sign, having no positive
  // counterpart. The last case uses digits outside ASCII, whose UTF-8 bytes are not between '0'
  // and '9'.
  const Caso casos[] = {
      {"25", 25},
      {"+25", 25},
      {"-7", -7},
      {"-1", -1},
      {"9223372036854775807", 9223372036854775807},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"+-1", std::nullopt},
      {"2.5", std::nullopt},
      {"٢٥", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(leer_version(c.texto), c.valor) << c.texto;
}

// Binary mode avoids newline translation, so the comparison is byte for byte.
std::string contenido(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(Esquema, UnaVersionPosteriorSeRechazaSinTocarElArchivo) {
  const std::string posterior = std::to_string(kVersionEsquema + 1);
  CarpetaTemporal dir;
  const auto ruta = dir.ruta() / "tracker.duckdb";
  {
    auto con = abrir_base_datos(ruta);
    ASSERT_TRUE(con.ok());
    ASSERT_TRUE(arrancar(*con).ok());
    ASSERT_TRUE(con->ejecutar("INSERT INTO archivos_importados VALUES ('/a', 1, 2, 3)").ok());
    sellar(*con, posterior);
    // Moves what is still in the write-ahead log into the database file, so the bytes read next
    // hold the row and the newer version. The block then closes the connection before the file is
    // read.
    ASSERT_TRUE(con->ejecutar("CHECKPOINT").ok());
  }
  const std::string antes = contenido(ruta);
  {
    auto con = abrir_base_datos(ruta);
    ASSERT_TRUE(con.ok());
    auto r = preparar_esquema(*con);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "la base de datos es de la version " + posterior + " y esta app usa la " +
                             std::to_string(kVersionEsquema));
  }
  // Compared before the file is opened again, so only the refused start lies between the two
  // readings.
  EXPECT_EQ(contenido(ruta), antes);
  auto con = abrir_base_datos(ruta);
  ASSERT_TRUE(con.ok());
  EXPECT_EQ(version(*con), posterior);
  EXPECT_EQ(numero(*con, "SELECT count(*) FROM archivos_importados"), 1);
}

}  // namespace
}  // namespace talvex
