/*
 * Runs the row reader over real DuckDB results, then the function that binds values to a query.
 * The reader tests go through its whole protocol: `siguiente` moves, typed reads by position take
 * the values, and `fin` tells a normal end from a failure. They cover matching types, refused
 * values and both edges of the 64-bit range. The last two tests pass value lists to
 * `ejecutar_consulta` and look at the types, order and number that reach the database.
 */
#include "engine/bd/lector_filas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/bd/consulta.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;

// DuckDB's standard vector holds 2048 rows, so 5000 rows cannot come in one chunk and the loop has
// to cross chunk boundaries with its row position starting again.
TEST(LectorFilas, LeeCadaTipoPorPosicionEnVariosBloques) {
  Conexion con = prueba::base_vacia();
  // Both optional columns are NULL on multiples of 3, so NULL and present values alternate within
  // a chunk. `/` gives DOUBLE in DuckDB even between integers: row 1 has 0.25 in column 3 and 0.5
  // in column 6.
  auto r = con.consultar(
      "SELECT i::BIGINT, i::INTEGER, (i * 1000000000000)::HUGEINT, i / 4, 'fila ' || i, i % 2 = 0,"
      " CASE WHEN i % 3 = 0 THEN NULL ELSE i / 2 END, CASE WHEN i % 3 = 0 THEN NULL ELSE 'x' END,"
      " [i, -i]::BIGINT[] FROM range(5000) t(i) ORDER BY i");
  ASSERT_TRUE(r.ok()) << r.error();
  LectorFilas l(*r);
  std::int64_t filas = 0;
  while (l.siguiente()) {
    // The row count doubles as the expected value of `i`, which holds only because the query
    // orders by it.
    const std::int64_t i = filas++;
    ASSERT_EQ(l.entero(0), i);
    ASSERT_EQ(l.entero32(1), i);
    ASSERT_EQ(l.entero(2), i * 1000000000000);
    ASSERT_EQ(l.real(3), i / 4.0);
    ASSERT_EQ(l.texto(4), "fila " + std::to_string(i));
    ASSERT_EQ(l.booleano(5), i % 2 == 0);
    ASSERT_EQ(l.real_opcional(6), i % 3 == 0 ? std::nullopt : std::optional<double>(i / 2.0));
    ASSERT_EQ(l.texto_opcional(7), i % 3 == 0 ? std::nullopt : std::optional<std::string>("x"));
    ASSERT_THAT(l.enteros(8), ElementsAre(i, -i));
  }
  // A read that failed would end the loop early without failing an assertion by itself; the count
  // and `fin` show that it ran to the end.
  EXPECT_EQ(filas, 5000);
  EXPECT_TRUE(l.fin().ok());
}

TEST(LectorFilas, UnValorQueNoEsDelTipoPedidoEsUnErrorDeLaBase) {
  struct Caso {
    // Without a FROM clause: the loop below adds it.
    std::string sql;
    std::function<void(LectorFilas&)> leer;
    std::string error;
  };
  // A wrong type is refused even by the optional reads and where the value would convert, such as
  // '7' or an INTEGER list. The HUGEINT cases lie one step outside 64 bits: 9223372036854775808 is
  // 2^63 and -9223372036854775809 is -2^63 - 1. `SELECT 1, 2` has columns 0 and 1, so 2 is the
  // first position beyond them.
  const std::vector<Caso> casos = {
      {"SELECT NULL::BIGINT", [](LectorFilas& l) { l.entero(0); }, "base de datos: la columna 0 es nula"},
      {"SELECT NULL::VARCHAR", [](LectorFilas& l) { l.texto(0); }, "base de datos: la columna 0 es nula"},
      {"SELECT NULL::DOUBLE", [](LectorFilas& l) { l.real(0); }, "base de datos: la columna 0 es nula"},
      {"SELECT NULL::BOOLEAN", [](LectorFilas& l) { l.booleano(0); }, "base de datos: la columna 0 es nula"},
      {"SELECT NULL::BIGINT[]", [](LectorFilas& l) { l.enteros(0); }, "base de datos: la columna 0 es nula"},
      {"SELECT [1, NULL]::BIGINT[]", [](LectorFilas& l) { l.enteros(0); },
       "base de datos: la columna 0 tiene un elemento nulo"},
      {"SELECT '7'", [](LectorFilas& l) { l.entero(0); }, "base de datos: la columna 0 no es de tipo BIGINT"},
      {"SELECT 1.5::DOUBLE", [](LectorFilas& l) { l.entero(0); },
       "base de datos: la columna 0 no es de tipo BIGINT"},
      {"SELECT 7::BIGINT", [](LectorFilas& l) { l.entero32(0); },
       "base de datos: la columna 0 no es de tipo INTEGER"},
      {"SELECT 7::BIGINT", [](LectorFilas& l) { l.real_opcional(0); },
       "base de datos: la columna 0 no es de tipo DOUBLE"},
      {"SELECT 1", [](LectorFilas& l) { l.texto_opcional(0); },
       "base de datos: la columna 0 no es de tipo VARCHAR"},
      {"SELECT [1]::INTEGER[]", [](LectorFilas& l) { l.enteros(0); },
       "base de datos: la columna 0 no es de tipo BIGINT[]"},
      {"SELECT 9223372036854775808::HUGEINT", [](LectorFilas& l) { l.entero(0); },
       "base de datos: la columna 0 no cabe en un entero de 64 bits"},
      {"SELECT -9223372036854775809::HUGEINT", [](LectorFilas& l) { l.entero(0); },
       "base de datos: la columna 0 no cabe en un entero de 64 bits"},
      {"SELECT 7::BIGINT", [](LectorFilas& l) { l.entero128_bajo(0); },
       "base de datos: la columna 0 no es de tipo HUGEINT"},
      {"SELECT NULL::HUGEINT", [](LectorFilas& l) { l.entero128_bajo(0); },
       "base de datos: la columna 0 es nula"},
      {"SELECT 1, 2", [](LectorFilas& l) { l.entero(2); },
       "base de datos: el resultado no tiene la columna 2"},
  };
  Conexion con = prueba::base_vacia();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    // With 3000 equal rows there are more to come after the first, so a false from `siguiente` can
    // only mean that the failed read stopped it.
    auto r = con.consultar(c.sql + " FROM range(3000)");
    ASSERT_TRUE(r.ok()) << r.error();
    LectorFilas l(*r);
    // Moving to the row succeeds: the failure must come from the read alone.
    ASSERT_TRUE(l.siguiente());
    c.leer(l);
    EXPECT_FALSE(l.siguiente());
    auto fin = l.fin();
    ASSERT_FALSE(fin.ok());
    EXPECT_EQ(fin.error(), c.error);
  }
}

// The counterpart of the two overflow cases above: the last values that still fit must pass the
// range check unchanged.
TEST(LectorFilas, LosExtremosDe64BitsCabenDesdeHugeint) {
  Conexion con = prueba::base_vacia();
  // sum() of BIGINT gives HUGEINT, so -3 also checks a small negative number, whose upper 64 bits
  // are all ones rather than zero.
  auto r = con.consultar(
      "SELECT -9223372036854775808::HUGEINT, 9223372036854775807::HUGEINT, sum(x)"
      " FROM (VALUES (-1::BIGINT), (-2::BIGINT)) t(x)");
  ASSERT_TRUE(r.ok()) << r.error();
  LectorFilas l(*r);
  ASSERT_TRUE(l.siguiente());
  EXPECT_EQ(l.entero(0), INT64_MIN);
  EXPECT_EQ(l.entero(1), INT64_MAX);
  EXPECT_EQ(l.entero(2), -3);
  EXPECT_FALSE(l.siguiente());
  EXPECT_TRUE(l.fin().ok());
}

TEST(LectorFilas, DeUnHugeintQuedanSusBitsBajos) {
  Conexion con = prueba::base_vacia();
  // Worked in two's complement: 2^63 leaves only the top bit of the low half, INT64_MIN; -2^63 - 1
  // leaves every bit but that one, INT64_MAX; 18446744073709551621 is 2^64 + 5 and leaves 5.
  auto r = con.consultar(
      "SELECT 9223372036854775808::HUGEINT, (-9223372036854775808)::HUGEINT - 1, -3::HUGEINT, "
      "18446744073709551621::HUGEINT");
  ASSERT_TRUE(r.ok()) << r.error();
  LectorFilas l(*r);
  ASSERT_TRUE(l.siguiente());
  EXPECT_EQ(l.entero128_bajo(0), INT64_MIN);
  EXPECT_EQ(l.entero128_bajo(1), INT64_MAX);
  EXPECT_EQ(l.entero128_bajo(2), -3);
  EXPECT_EQ(l.entero128_bajo(3), 5);
  EXPECT_FALSE(l.siguiente());
  EXPECT_TRUE(l.fin().ok());
}

TEST(EjecutarConsulta, VinculaLosValoresDelFiltroYLuegoLosPropiosEnOrden) {
  Conexion con = prueba::base_vacia();
  // One value per type; 1 << 40 does not fit 32 bits, and the text has a quote and a statement
  // that would matter only if it were pasted into the SQL.
  const std::vector<ValorSql> filtro = {true, std::int32_t{7}, std::int64_t{1} << 40, 0.25,
                                        std::string("a'b; DROP TABLE t")};
  const std::vector<ValorSql> propios = {std::string("fin")};
  // Five filter values fill the first five placeholders and 'fin' the sixth. typeof(?) shows the
  // type each value was bound with, not merely that it prints alike.
  auto r = ejecutar_consulta(con, "SELECT typeof(?), typeof(?), ?::BIGINT, typeof(?), ?, ?", filtro, propios);
  ASSERT_TRUE(r.ok()) << r.error();
  LectorFilas l(*r);
  ASSERT_TRUE(l.siguiente());
  EXPECT_EQ(l.texto(0), "BOOLEAN");
  EXPECT_EQ(l.texto(1), "INTEGER");
  EXPECT_EQ(l.entero(2), std::int64_t{1} << 40);
  EXPECT_EQ(l.texto(3), "DOUBLE");
  EXPECT_EQ(l.texto(4), "a'b; DROP TABLE t");
  EXPECT_EQ(l.texto(5), "fin");
  EXPECT_TRUE(l.fin().ok());
}

TEST(EjecutarConsulta, OtroNumeroDeValoresQueDeInterrogantesNoSeEjecuta) {
  Conexion con = prueba::base_vacia();
  ASSERT_TRUE(con.ejecutar("CREATE TABLE t (a BIGINT)").ok());
  const std::vector<ValorSql> uno = {std::int64_t{1}};
  // The same one-value list given as filter and as own values makes two for a single placeholder.
  auto mas = ejecutar_consulta(con, "INSERT INTO t SELECT ?", uno, uno);
  ASSERT_FALSE(mas.ok());
  EXPECT_EQ(mas.error(), "base de datos: la consulta espera 1 valores y recibe 2");
  auto menos = ejecutar_consulta(con, "INSERT INTO t SELECT ? + ?", uno);
  ASSERT_FALSE(menos.ok());
  auto mala = ejecutar_consulta(con, "SELEC ?", uno);
  ASSERT_FALSE(mala.ok());
  EXPECT_THAT(mala.error(), ::testing::StartsWith("base de datos: Parser Error"));
  // Both refused INSERTs would have added a row, so an empty table shows that neither ran.
  auto r = con.consultar("SELECT count(*) FROM t");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->entero(0, 0), 0);
}

}  // namespace
}  // namespace talvex
