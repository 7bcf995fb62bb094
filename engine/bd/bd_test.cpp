/*
 * Checks the DuckDB layer through its public calls: opening a file, running and preparing SQL, the
 * kept statements, reading by blocks, appenders and transactions. The tests about the file itself
 * open it in a folder of their own and let the connection leave its scope before opening it again,
 * so the close is tested too; the others start from `prueba::base_vacia`. Error texts are
 * recognised by their "base de datos: " prefix.
 */
#include "engine/bd/bd.h"
#include "pruebas/base_memoria.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace talvex {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A folder for one test under the system's temporary directory, emptied at the start and removed
// with its contents at the end. Declare it before the connection that opens a file in it: locals
// are destroyed in reverse order, so the database closes before its folder goes.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    ruta_ = std::filesystem::temp_directory_path() /
            ("talvex-bd-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run cut short may leave a folder of the same name; without this, a test could open its old
    // database.
    std::filesystem::remove_all(ruta_);
    std::filesystem::create_directories(ruta_);
  }
  ~CarpetaTemporal() { std::filesystem::remove_all(ruta_); }
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

std::int64_t contar(Conexion& con, const std::string& tabla) {
  auto r = con.consultar("SELECT count(*) FROM " + tabla);
  EXPECT_TRUE(r.ok()) << r.error();
  return r->entero(0, 0);
}

TEST(Bd, AbreUnArchivoYLoConservaEntreAperturas) {
  CarpetaTemporal dir;
  auto ruta = dir.ruta() / "tracker.duckdb";
  {
    // This connection closes at the end of the scope, so the second opening has to find the 7 in
    // the file rather than in memory still held.
    auto con = abrir_base_datos(ruta);
    ASSERT_TRUE(con.ok()) << con.error();
    ASSERT_TRUE(con->ejecutar("CREATE TABLE t (a BIGINT); INSERT INTO t VALUES (7)").ok());
  }
  EXPECT_TRUE(std::filesystem::exists(ruta));
  auto con = abrir_base_datos(ruta);
  ASSERT_TRUE(con.ok()) << con.error();
  auto r = con->consultar("SELECT a FROM t");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->entero(0, 0), 7);
  auto api = con->consultar("SELECT current_setting('duckdb_api')");
  ASSERT_TRUE(api.ok()) << api.error();
  EXPECT_THAT(*api->texto(0, 0), HasSubstr("talvex-tracker"));
}

// An import in slices leaves a small row group between full ones in every slice. Merging them would read and
// compress the full ones again at the close (seconds per slice on a large import), while scans take small row
// groups as any other: the close keeps them as written, and drops only one whose rows were all deleted.
TEST(Bd, ElCierreNoFundeLosGruposDeFilasPequenos) {
  CarpetaTemporal dir;
  auto ruta = dir.ruta() / "tracker.duckdb";
  const auto grupos = [](Conexion& con) {
    auto r = con.consultar("SELECT count(DISTINCT row_group_id) FROM pragma_storage_info('t')");
    EXPECT_TRUE(r.ok()) << r.error();
    return r->entero(0, 0);
  };
  {
    auto con = abrir_base_datos(ruta);
    ASSERT_TRUE(con.ok()) << con.error();
    // DuckDB's default row group holds 122880 rows, so the inserts make a small, a full and a
    // small group: 3. The last one uses -1000 to -1, values no other insert has, so that a later
    // DELETE can empty exactly its group.
    for (const char* sql : {"CREATE TABLE t (a BIGINT)", "INSERT INTO t SELECT range FROM range(1000)",
                            "INSERT INTO t SELECT range FROM range(122880)",
                            "INSERT INTO t SELECT range FROM range(-1000, 0)"}) {
      ASSERT_TRUE(con->ejecutar(sql).ok()) << sql;
    }
    ASSERT_EQ(grupos(*con), 3);
  }
  {
    auto con = abrir_base_datos(ruta);
    ASSERT_TRUE(con.ok()) << con.error();
    EXPECT_EQ(grupos(*con), 3);
    EXPECT_EQ(contar(*con, "t"), 124880);
    // Empties the last group whole, 1000 rows, and the end of the scope closes the file. The next
    // opening then sees 2 groups and 124880 - 1000 = 123880 rows.
    ASSERT_TRUE(con->ejecutar("DELETE FROM t WHERE a < 0").ok());
  }
  auto con = abrir_base_datos(ruta);
  ASSERT_TRUE(con.ok()) << con.error();
  EXPECT_EQ(grupos(*con), 2);
  EXPECT_EQ(contar(*con, "t"), 123880);
}

TEST(Bd, RutasQueNoSePuedenAbrir) {
  CarpetaTemporal dir;
  // Three different reasons to fail: a null byte within the name, bytes that are not valid UTF-8,
  // and a parent folder that does not exist. The length 15 is given because a plain C string would
  // end at the null byte and leave just "con".
  const std::filesystem::path rutas[] = {
      std::string("con\0nulo.duckdb", 15),
      dir.ruta() / "\xff\xfe.duckdb",
      dir.ruta() / "no-existe" / "tracker.duckdb",
  };
  for (const auto& ruta : rutas) {
    auto con = abrir_base_datos(ruta);
    ASSERT_FALSE(con.ok()) << ruta;
    EXPECT_THAT(con.error(), StartsWith("base de datos: ")) << ruta;
  }
}

TEST(Bd, ErroresDelMotorLlevanSuMensaje) {
  auto con = prueba::base_vacia();
  auto e = con.ejecutar("SELECT * FROM no_existe");
  ASSERT_FALSE(e.ok());
  EXPECT_THAT(e.error(), StartsWith("base de datos: "));
  EXPECT_THAT(e.error(), HasSubstr("no_existe"));
  auto p = con.preparar("SELEC 1");
  ASSERT_FALSE(p.ok());
  EXPECT_THAT(p.error(), StartsWith("base de datos: "));
  auto a = con.anexador("no_existe");
  ASSERT_FALSE(a.ok());
  EXPECT_THAT(a.error(), StartsWith("base de datos: "));
}

TEST(Bd, SentenciasConParametrosYValoresNulos) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(con.ejecutar("CREATE TABLE t (s VARCHAR, n BIGINT, b BOOLEAN, d DOUBLE)").ok());
  auto ins = con.preparar("INSERT INTO t VALUES (?, ?, ?, ?)");
  ASSERT_TRUE(ins.ok()) << ins.error();
  EXPECT_EQ(ins->parametros(), 4u);
  // Parameters count from 1, while the columns and rows of a result count from 0. The quote and
  // the semicolon have to come back as plain text, which shows the value is bound and not joined
  // to the SQL.
  ASSERT_TRUE(ins->vincular(1, "a'b; DROP TABLE t")
                  .vincular(2, std::int64_t{-5})
                  .vincular(3, true)
                  .vincular(4, 0.5)
                  .ejecutar_sin_filas()
                  .ok());
  ASSERT_TRUE(
      ins->vincular_nulo(1).vincular_nulo(2).vincular(3, false).vincular_nulo(4).ejecutar_sin_filas().ok());

  auto r = con.consultar("SELECT s, n, b, d FROM t ORDER BY n NULLS LAST");
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r->filas(), 2u);
  EXPECT_EQ(r->texto(0, 0), "a'b; DROP TABLE t");
  EXPECT_EQ(r->entero(1, 0), -5);
  EXPECT_TRUE(r->booleano(2, 0));
  EXPECT_EQ(r->real(3, 0), 0.5);
  EXPECT_EQ(r->texto(0, 1), std::nullopt);
  EXPECT_TRUE(r->es_nulo(1, 1));
  EXPECT_EQ(r->nombre_columna(2), "b");

  auto mal = con.preparar("SELECT ?::BIGINT");
  ASSERT_TRUE(mal.ok());
  // The statement has one parameter, so number 3 is out of range. The chained call gives no result
  // to check; the error comes out of `ejecutar`.
  auto e = mal->vincular(3, std::int64_t{1}).ejecutar();
  ASSERT_FALSE(e.ok());
  EXPECT_THAT(e.error(), StartsWith("base de datos: "));
}

TEST(Bd, LaCacheDeSentenciasDevuelveLaMismaSinVinculos) {
  auto con = prueba::base_vacia();
  auto a = con.sentencia("SELECT ?::VARCHAR");
  ASSERT_TRUE(a.ok());
  (*a)->vincular(1, "x");
  auto b = con.sentencia("SELECT ?::VARCHAR");
  ASSERT_TRUE(b.ok());
  EXPECT_EQ(*a, *b);
  // Bindings from the previous use are gone: executing unbound fails instead of reusing "x".
  EXPECT_FALSE((*b)->ejecutar().ok());
  auto r = (*b)->vincular(1, "y").ejecutar();
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->texto(0, 0), "y");
}

// A kept statement prepared on empty tables must not serve a plan built on their old statistics once rows
// arrive, whichever way they arrive.
TEST(Bd, LaCacheNoSirvePlanesDeDatosAnteriores) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(
      con.ejecutar("CREATE TABLE t (k VARCHAR PRIMARY KEY); CREATE TABLE p (k VARCHAR, j VARCHAR)").ok());
  const std::string consulta = "SELECT t.k, count(p.j) FROM t LEFT JOIN p USING (k) GROUP BY 1 ORDER BY 1";
  auto leer = [&] {
    auto s = con.sentencia(consulta);
    EXPECT_TRUE(s.ok());
    auto r = (*s)->ejecutar();
    EXPECT_TRUE(r.ok());
    std::string texto;
    for (auto b = r->siguiente_bloque(); b.filas() > 0; b = r->siguiente_bloque()) {
      for (std::uint64_t f = 0; f < b.filas(); ++f) {
        texto += std::string(b.texto(0, f)) + "=" + std::to_string(b.entero(1, f)) + " ";
      }
    }
    return texto;
  };
  EXPECT_EQ(leer(), "");
  // One key has 12 bytes, the longest text DuckDB keeps inside its string value, and the other 17,
  // so both forms are read after the query was first prepared on empty tables.
  ASSERT_TRUE(con.ejecutar("INSERT INTO t VALUES ('pokerstars:1'), ('abcdefghijklmnopq')").ok());
  EXPECT_EQ(leer(), "abcdefghijklmnopq=0 pokerstars:1=0 ");

  // The second way to write, a kept statement: it too has to make the cache drop the query
  // prepared before it.
  auto ins = con.sentencia("INSERT INTO p VALUES (?, 'x')");
  ASSERT_TRUE(ins.ok());
  ASSERT_TRUE((*ins)->vincular(1, "pokerstars:1").ejecutar_sin_filas().ok());
  EXPECT_EQ(leer(), "abcdefghijklmnopq=0 pokerstars:1=1 ");

  {
    // The third way, an appender. It isn't flushed by hand: its row must be in the table once the
    // scope ends.
    auto a = con.anexador("t");
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(a->valor("una clave bastante mas larga").fin_fila().ok());
  }
  EXPECT_EQ(leer(), "abcdefghijklmnopq=0 pokerstars:1=1 una clave bastante mas larga=0 ");
  // Without changes the kept statement is the same one.
  auto a = con.sentencia(consulta);
  auto b = con.sentencia(consulta);
  EXPECT_EQ(*a, *b);
}

// The kept statements are those prepared since the last change of data, and never more than the limit.
TEST(Bd, LaCacheDeSentenciasNoCreceSinLimite) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(con.sentencia("SELECT 1").ok());
  ASSERT_TRUE(con.sentencia("SELECT 2").ok());
  EXPECT_EQ(con.sentencias_guardadas(), 2u);
  ASSERT_TRUE(con.ejecutar("CREATE TABLE t (k INTEGER)").ok());
  ASSERT_TRUE(con.sentencia("SELECT 3").ok());
  EXPECT_EQ(con.sentencias_guardadas(), 1u);
  // Twice as many different texts as fit. Running each one and checking its number shows that the
  // statement just given is valid while older ones make room.
  for (std::size_t i = 0; i < 2 * Conexion::kMaxSentencias; ++i) {
    auto s = con.sentencia("SELECT " + std::to_string(i) + " AS n");
    ASSERT_TRUE(s.ok());
    auto r = (*s)->ejecutar();
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->entero(0, 0), static_cast<std::int64_t>(i));
  }
  EXPECT_LE(con.sentencias_guardadas(), Conexion::kMaxSentencias);
}

TEST(Bd, LecturaPorBloques) {
  auto con = prueba::base_vacia();
  // 5000 rows exceed DuckDB's standard vector of 2048, so the loop needs more than one block. The
  // texts go from 2 characters ("k0") to 24, on both sides of the 12 that fit inside a string
  // value.
  auto r = con.consultar(
      "SELECT 'k' || i::VARCHAR || repeat('x', i % 20), i, CASE WHEN i % 2 = 0 THEN NULL ELSE i END "
      "FROM range(5000) t(i)");
  ASSERT_TRUE(r.ok());
  std::int64_t total = 0, nulos = 0;
  std::uint64_t filas = 0;
  for (auto b = r->siguiente_bloque(); b.filas() > 0; b = r->siguiente_bloque()) {
    for (std::uint64_t f = 0; f < b.filas(); ++f) {
      std::int64_t i = b.entero(1, f);
      EXPECT_EQ(b.texto(0, f), "k" + std::to_string(i) + std::string(i % 20, 'x'));
      total += i;
      nulos += b.es_nulo(2, f);
    }
    filas += b.filas();
  }
  EXPECT_EQ(filas, 5000u);
  EXPECT_EQ(total, 4999 * 5000 / 2);
  EXPECT_EQ(nulos, 2500);
}

TEST(Bd, TransaccionConfirmadaOAbandonada) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(con.ejecutar("CREATE TABLE t (a BIGINT)").ok());
  {
    auto tx = Transaccion::iniciar(con);
    ASSERT_TRUE(tx.ok());
    ASSERT_TRUE(con.ejecutar("INSERT INTO t VALUES (1)").ok());
    ASSERT_TRUE(tx->confirmar().ok());
  }
  {
    // Never confirmed: its destructor has to undo the insert, which leaves the single row of the
    // first transaction.
    auto tx = Transaccion::iniciar(con);
    ASSERT_TRUE(tx.ok());
    ASSERT_TRUE(con.ejecutar("INSERT INTO t VALUES (2)").ok());
  }
  EXPECT_EQ(contar(con, "t"), 1);
  // No transaction remains open after either ending.
  EXPECT_TRUE(con.ejecutar("BEGIN TRANSACTION").ok());
  EXPECT_TRUE(confirmar_transaccion(con).ok());
  EXPECT_FALSE(con.ejecutar("COMMIT").ok());
}

TEST(Bd, AnexadorPorFilasYPorBloques) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(con.ejecutar("CREATE TABLE t (s VARCHAR, n BIGINT, i INTEGER, b BOOLEAN, d DOUBLE)").ok());
  auto tx = Transaccion::iniciar(con);
  ASSERT_TRUE(tx.ok());
  auto a = tx->anexador("t");
  ASSERT_TRUE(a.ok()) << a.error();
  ASSERT_TRUE(
      (*a)->valor("fila").valor(std::int64_t{1}).valor(std::int64_t{2}).valor(true).nulo().fin_fila().ok());

  auto bloque = (*a)->bloque();
  ASSERT_TRUE(bloque.ok());
  ASSERT_EQ(bloque->columnas(), 5u);
  // The same block is filled twice, so `vaciar` has to leave it fit for reuse. Column `i` holds
  // the round, 0 or 1, which lets the sum show that both arrived.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    const std::uint64_t n = BloqueEscritura::capacidad();
    for (std::uint64_t f = 0; f < n; ++f) {
      bloque->texto(0, f, f % 2 ? "un texto largo de mas de doce" : "corto");
      bloque->columna<std::int64_t>(1)[f] = static_cast<std::int64_t>(f);
      bloque->columna<std::int32_t>(2)[f] = vuelta;
      bloque->columna<bool>(3)[f] = f % 3 == 0;
      if (f % 4 == 0) {
        bloque->nulo(4, f);
      } else {
        bloque->columna<double>(4)[f] = 1.5;
      }
    }
    // The cells are written straight into the columns' memory, so the block has to be told how
    // many rows it holds before it is appended.
    bloque->fijar_filas(n);
    ASSERT_TRUE((*a)->anexar(*bloque).ok());
    bloque->vaciar();
  }
  ASSERT_TRUE(tx->confirmar().ok());

  auto r = con.consultar(
      "SELECT count(*), count(d), sum(i), count(*) FILTER (s = 'un texto largo de mas de doce'), "
      "count(*) FILTER (b) FROM t");
  ASSERT_TRUE(r.ok());
  // With a capacity of 2048: 4097 rows; 2 * (2048 - 512) = 3072 values of `d`; a sum of 0 + 2048 +
  // 2 = 2050 in `i`; 2048 long texts; and 1 + 2 * 683 = 1367 true values, as 0, 3, ... 2046 are
  // 683 rows.
  const std::int64_t n = static_cast<std::int64_t>(BloqueEscritura::capacidad());
  EXPECT_EQ(r->entero(0, 0), 1 + 2 * n);
  EXPECT_EQ(r->entero(1, 0), 2 * (n - n / 4));
  EXPECT_EQ(r->entero(2, 0), n + 2);
  EXPECT_EQ(r->entero(3, 0), n);
  EXPECT_EQ(r->entero(4, 0), 1 + 2 * ((n + 2) / 3));
}

// An appender still holding rows when its transaction fails must not write them after the ROLLBACK.
TEST(Bd, UnaTransaccionFallidaNoDejaFilasDeSusAnexadores) {
  auto con = prueba::base_vacia();
  ASSERT_TRUE(con.ejecutar("CREATE TABLE a (n BIGINT); CREATE TABLE b (n BIGINT NOT NULL); "
                           "CREATE TABLE c (n BIGINT); INSERT INTO a VALUES (0)")
                  .ok());
  auto tx = Transaccion::iniciar(con);
  ASSERT_TRUE(tx.ok());
  // `b`, which will refuse its row, is opened between two tables that accept theirs, so the
  // failure has an appender on each side and neither may leave rows behind.
  auto a = tx->anexador("a");
  auto b = tx->anexador("b");
  auto c = tx->anexador("c");
  ASSERT_TRUE(a.ok() && b.ok() && c.ok());
  for (std::int64_t i = 1; i <= 3; ++i) {
    ASSERT_TRUE((*a)->valor(i).fin_fila().ok());
    ASSERT_TRUE((*c)->valor(i).fin_fila().ok());
  }
  ASSERT_TRUE((*b)->nulo().fin_fila().ok());  // refused only when flushed
  auto r = tx->confirmar();
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error(), StartsWith("base de datos: "));
  EXPECT_EQ(contar(con, "a"), 1);
  EXPECT_EQ(contar(con, "b"), 0);
  EXPECT_EQ(contar(con, "c"), 0);
  EXPECT_TRUE(con.ejecutar("INSERT INTO c VALUES (9)").ok());  // the connection is usable afterwards
}

}  // namespace
}  // namespace talvex
