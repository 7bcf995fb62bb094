#include "engine/analisis/catalogo.h"

#include <duckdb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace talvex {
namespace {

TEST(Catalogo, OrdenFijoYClavesDeOportunidad) {
  ASSERT_EQ(ESTADISTICAS.size(), 63u);
  EXPECT_EQ(ESTADISTICAS.front().clave, "vpip");
  EXPECT_EQ(ESTADISTICAS[61].clave, "pfr_libre");
  EXPECT_EQ(ESTADISTICAS.back().clave, "bmcb_t");
  EXPECT_EQ(ESTADISTICAS[22].etiqueta, "W$SD");
  EXPECT_EQ(ESTADISTICAS[28].clave, "f5bet");
  EXPECT_EQ(ESTADISTICAS[28].etiqueta, "4-Bet Fold");
  std::set<std::string_view> claves, columnas;
  for (std::size_t i = 0; i < ESTADISTICAS.size(); ++i) {
    const auto& e = ESTADISTICAS[i];
    EXPECT_EQ(e.indice, i);
    EXPECT_EQ(std::string(e.clave_op), "op_" + std::string(e.clave));
    EXPECT_TRUE(claves.insert(e.clave).second) << e.clave;
    EXPECT_TRUE(columnas.insert(e.columna).second) << e.columna;
    EXPECT_FALSE(e.etiqueta.empty());
    const bool empieza_por_cifra = e.clave[0] >= '0' && e.clave[0] <= '9';
    if (!empieza_por_cifra) {
      EXPECT_EQ(e.columna, e.clave);
    }
  }
}

TEST(Catalogo, ColumnasDeLasClavesQueEmpiezanPorCifra) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"3bet", "tres_bet"},           {"4bet", "cuatro_bet"},         {"5bet", "cinco_bet"},
      {"3bet_robo", "tres_bet_robo"}, {"3bet_ip", "tres_bet_ip"},     {"3bet_oop", "tres_bet_oop"},
      {"4bet3", "cuatro_bet3"},       {"4bet3_ip", "cuatro_bet3_ip"}, {"4bet3_oop", "cuatro_bet3_oop"},
  };
  int con_cifra = 0;
  for (const auto& e : ESTADISTICAS) con_cifra += e.clave[0] >= '0' && e.clave[0] <= '9';
  EXPECT_EQ(con_cifra, static_cast<int>(std::size(casos)));
  for (const auto& [clave, columna] : casos) {
    const Estadistica* e = buscar_estadistica(clave);
    ASSERT_NE(e, nullptr) << clave;
    EXPECT_EQ(e->columna, columna);
  }
}

TEST(Catalogo, BusquedaSoloPorClaveExacta) {
  const Estadistica* e = buscar_estadistica("3bet");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->indice, 7u);
  EXPECT_EQ(buscar_estadistica("bmcb_t")->indice, 62u);
  for (std::string_view otra : {"tres_bet", "op_3bet", "3Bet", "3-Bet", "", "3bet "}) {
    EXPECT_EQ(buscar_estadistica(otra), nullptr) << otra;
  }
}

TEST(Catalogo, ColumnasGeneradasDelEsquema) {
  const std::string texto = columnas_estadisticas();
  EXPECT_TRUE(
      texto.starts_with("    op_vpip BOOLEAN NOT NULL,\n    vpip BOOLEAN NOT NULL,\n    bp_vpip DOUBLE,\n"
                        "    vh_vpip BOOLEAN NOT NULL,\n    da_vpip VARCHAR,\n    op_pfr BOOLEAN"));
  EXPECT_NE(
      texto.find("    op_3bet BOOLEAN NOT NULL,\n    tres_bet BOOLEAN NOT NULL,\n    bp_tres_bet DOUBLE,\n"
                 "    vh_tres_bet BOOLEAN NOT NULL,\n    da_tres_bet VARCHAR,\n"),
      std::string::npos);
  EXPECT_NE(texto.find("    op_4bet3 BOOLEAN NOT NULL,\n    cuatro_bet3 BOOLEAN NOT NULL,\n"
                       "    bp_cuatro_bet3 DOUBLE,\n    vh_cuatro_bet3 BOOLEAN NOT NULL,\n"
                       "    da_cuatro_bet3 VARCHAR,\n"),
            std::string::npos);
  EXPECT_TRUE(texto.ends_with("    da_bmcb_t VARCHAR,\n"));
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 315);
}

// The generated block is valid DuckDB and gives 315 distinct columns.
TEST(Catalogo, EsquemaAceptadoPorDuckDb) {
  duckdb_database bd = nullptr;
  duckdb_connection con = nullptr;
  ASSERT_EQ(duckdb_open(nullptr, &bd), DuckDBSuccess);
  ASSERT_EQ(duckdb_connect(bd, &con), DuckDBSuccess);
  const std::string sql = "CREATE TABLE t (\n    hand_key VARCHAR NOT NULL,\n" + columnas_estadisticas() +
                          "    agresivas_post INTEGER NOT NULL\n);";
  duckdb_result res;
  EXPECT_EQ(duckdb_query(con, sql.c_str(), &res), DuckDBSuccess) << duckdb_result_error(&res);
  duckdb_destroy_result(&res);
  ASSERT_EQ(duckdb_query(con, "SELECT count(*) FROM information_schema.columns WHERE table_name = 't'", &res),
            DuckDBSuccess);
  EXPECT_EQ(duckdb_value_int64(&res, 0, 0), 317);
  duckdb_destroy_result(&res);
  duckdb_disconnect(&con);
  duckdb_close(&bd);
}

}  // namespace
}  // namespace talvex
