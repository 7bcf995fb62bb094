#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lectores/listado.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/bd/insercion_paralela.h"
#include "engine/importacion/importacion.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

std::vector<ArchivoImportar> archivos_de(std::initializer_list<const char*> carpetas) {
  std::vector<ArchivoImportar> archivos;
  for (const char* carpeta : carpetas) {
    auto listados = listar_historiales(carpeta);
    EXPECT_TRUE(listados.ok()) << carpeta;
    for (const auto& a : *listados) archivos.push_back({a.ruta, std::nullopt});
  }
  return archivos;
}

// testdata/filas_esperadas holds, one Parquet file per table, what the single-threaded appender writer
// stored from these folders with the real row computation. The parallel writer stores the same rows (in
// any order), whether a table goes in one piece or in pieces of a few rows claimed by several threads.
TEST(FilasImportadas, LasMismasQueLasDelEscritorDeUnHilo) {
  const char* tablas[] = {"hands",         "hand_players", "actions",
                          "respondedores", "tournaments",  "tournament_players"};
  for (const std::uint64_t filas_por_tramo : {kFilasPorGrupo, std::uint64_t{7}}) {
    SCOPED_TRACE(filas_por_tramo);
    Estado estado("/datos", prueba::base_en_memoria(), false);
    EmisorProgreso emisor([](const Progreso&) {});
    auto r = importar_archivos(
        estado, archivos_de({"testdata/importacion", "testdata/torneo_diez", "testdata/equivalencia"}),
        emisor, calcular_filas_mano, {filas_por_tramo});
    ASSERT_TRUE(r.ok()) << r.error();
    auto g = estado.conexion_bd.bloquear();
    Conexion& con = (*g)->conexion;
    for (const char* tabla : tablas) {
      SCOPED_TRACE(tabla);
      const std::string esperadas =
          "read_parquet('testdata/filas_esperadas/" + std::string(tabla) + ".parquet')";
      const std::string guardadas = std::string("SELECT * FROM ") + tabla;
      EXPECT_NE(prueba::filas(con, "SELECT count(*) FROM " + esperadas), std::vector<std::string>{"0"});
      EXPECT_EQ(prueba::filas(con, "SELECT count(*) FROM (" + guardadas + " EXCEPT ALL SELECT * FROM " +
                                       esperadas + ")"),
                std::vector<std::string>{"0"});
      EXPECT_EQ(prueba::filas(con, "SELECT count(*) FROM (SELECT * FROM " + esperadas + " EXCEPT ALL " +
                                       guardadas + ")"),
                std::vector<std::string>{"0"});
    }
  }
}

// Inside a piece hand_players goes by player name, and each player's rows in the order of their hands:
// here every row fits in one piece.
TEST(FilasImportadas, LosJugadoresDeUnTramoVanPorNombreYCadaUnoEnElOrdenDeSusManos) {
  Estado estado("/datos", prueba::base_en_memoria(), false);
  EmisorProgreso emisor([](const Progreso&) {});
  auto r = importar_archivos(estado, archivos_de({"testdata/importacion", "testdata/equivalencia"}), emisor,
                             calcular_filas_mano, {kFilasPorGrupo});
  ASSERT_TRUE(r.ok()) << r.error();
  auto g = estado.conexion_bd.bloquear();
  Conexion& con = (*g)->conexion;
  EXPECT_EQ(prueba::filas(con,
                          "SELECT count(DISTINCT p.jugador) > 1, count(*) FILTER (anterior > p.jugador OR "
                          "(anterior = p.jugador AND mano_anterior > h.rowid)) FROM (SELECT *, lag(jugador) "
                          "OVER w AS anterior, lag(hand_key) OVER w AS clave_anterior FROM hand_players WINDOW "
                          "w AS (ORDER BY rowid)) p JOIN hands h USING (hand_key) LEFT JOIN (SELECT hand_key, "
                          "rowid AS mano_anterior FROM hands) a ON a.hand_key = p.clave_anterior"),
            std::vector<std::string>{"true|0"});
}

}  // namespace
}  // namespace talvex
