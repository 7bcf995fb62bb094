#include <duckdb.h>

#include <gtest/gtest.h>

namespace {

// The bundled library must carry the time-zone database: the tracker converts stored UTC times
// to the user's zone inside queries.
TEST(DuckDb, ConoceLaZonaDeMadrid) {
  duckdb_database bd = nullptr;
  duckdb_connection con = nullptr;
  ASSERT_EQ(duckdb_open(nullptr, &bd), DuckDBSuccess);
  ASSERT_EQ(duckdb_connect(bd, &con), DuckDBSuccess);

  duckdb_result res;
  EXPECT_EQ(duckdb_query(con, "SET TimeZone='Europe/Madrid'", &res), DuckDBSuccess)
      << duckdb_result_error(&res);
  duckdb_destroy_result(&res);

  ASSERT_EQ(duckdb_query(con, "SELECT count(*) FROM pg_timezone_names() WHERE name = 'Europe/Madrid'", &res),
            DuckDBSuccess)
      << duckdb_result_error(&res);
  EXPECT_EQ(duckdb_value_int64(&res, 0, 0), 1);
  duckdb_destroy_result(&res);

  duckdb_disconnect(&con);
  duckdb_close(&bd);
}

}  // namespace
