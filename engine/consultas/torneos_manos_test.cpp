/*
 * Checks the per-tournament hand totals of one player in two ways. The first test compares
 * manos_por_torneo, run on the fixture's data, with a plain SQL aggregate written out by hand. The
 * second feeds made-up rows to consultar_manos_por_torneo through a cursor and checks how it ends
 * and how it fails. Both turn a row into text with texto_fila, so that a whole row compares as one
 * string.
 */
#include "engine/consultas/torneos_manos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/analisis/catalogo.h"
#include "engine/consultas/prueba_torneos.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes the DTO by value, so the first test can change modo and convert the same DTO again. A
// rejected DTO is recorded as a failure and the test goes on with a default filter.
FiltroManos filtro(FiltroDto dto) {
  auto f = convertir_filtro(std::move(dto));
  EXPECT_TRUE(f.ok()) << f.error();
  return f.ok() ? *f : FiltroManos{};
}

// The order of the fields is that of the columns in the SQL of the first test, so a new field has
// to be added in both places.
std::string texto_fila(const FilaManosTorneo& f) {
  std::string t = f.torneo_key + "|" + std::to_string(f.manos) + "|" + std::to_string(f.neto_bb) + "|" +
                  std::to_string(f.neto_ev_bb) + "|" + std::to_string(f.ganadas) + "|" +
                  std::to_string(f.showdowns) + "|" + std::to_string(f.ganadas_showdown) + "|" +
                  std::to_string(f.agresivas_post) + "|" + std::to_string(f.calls_post) + "|" +
                  std::to_string(f.neto) + "|" + std::to_string(f.neto_ev);
  for (const auto& [hechos, oportunidades] : f.contadores)
    t += "|" + std::to_string(hechos) + "/" + std::to_string(oportunidades);
  return t;
}

using ManosPorTorneo = prueba::PruebaTorneos;

TEST_F(ManosPorTorneo, UnaFilaPorSalaYNumeroComoLaConsultaIndependiente) {
  FiltroDto dto;
  dto.jugador = "Heroe";
  auto filas = manos_por_torneo(con(), filtro(dto));
  ASSERT_TRUE(filas.ok()) << filas.error();
  std::vector<std::string> obtenidas;
  for (const auto& f : *filas) {
    ASSERT_EQ(f.contadores.size(), 63u);
    obtenidas.push_back(texto_fila(f));
  }
  // Number 1001 in two rooms is two rows; the cash-free fixture's every Heroe hand is in a tournament.
  std::string sql =
      "SELECT h.sala || ':' || h.id_torneo, count(*), printf('%.6f', sum(p.neto_bb)), "
      "printf('%.6f', sum(p.neto_ev_bb)), sum(CASE WHEN p.ganado > 0 THEN 1 ELSE 0 END), "
      "sum(p.showdown::INT), sum((p.showdown AND p.ganado > 0)::INT), sum(p.agresivas_post), "
      "sum(p.calls_post), sum(p.neto), sum(p.neto_ev)";
  // Every pair is glued with || to the last column, in catalogue order, which must also be the
  // order of contadores.
  for (const Estadistica& e : ESTADISTICAS)
    sql += " || '|' || sum(p." + std::string(e.columna) + "::INT) || '/' || sum(p." +
           std::string(e.clave_op) + "::INT)";
  sql +=
      " FROM hands h, hand_players p WHERE p.hand_key = h.hand_key AND p.jugador = 'Heroe' GROUP BY 1 ORDER "
      "BY 1";
  std::vector<std::string> esperadas = prueba::filas(con(), sql);
  // printf of the database and to_string of C++ agree on six decimals; the last two columns are joined
  // by the SELECT's own "|" already.
  EXPECT_EQ(obtenidas, esperadas);
  std::vector<std::string> claves;
  for (const auto& f : *filas) claves.push_back(f.torneo_key);
  // Tournaments 1003 and 1004 of the fixture give no row, since a group needs at least one hand.
  EXPECT_THAT(claves, ElementsAre("ipoker:1005", "pokerstars:1001", "pokerstars:1002", "winamax:1001"));
  EXPECT_EQ(filas->at(1).manos, 2);
  EXPECT_EQ(filas->at(1).contadores[0], (ParContadores{0, 2}));  // vpip: two chances, never

  dto.modo = "cash";
  auto cash = manos_por_torneo(con(), filtro(dto));
  ASSERT_TRUE(cash.ok()) << cash.error();
  EXPECT_THAT(*cash, IsEmpty());
}

TEST(ConsultarManosPorTorneo, FilaAFilaHastaElFinOElPrimerFallo) {
  Conexion con = prueba::base_en_memoria();
  const std::string fijas =
      "1::BIGINT, 0.5::DOUBLE, 0.25::DOUBLE, 1::BIGINT, 2::BIGINT, 3::BIGINT, "
      "4::BIGINT, 5::BIGINT, 6::BIGINT, 7::BIGINT";
  auto r =
      con.consultar("SELECT * FROM (VALUES ('a', " + fijas + ", 8::BIGINT, 9::BIGINT), ('b', " + fijas +
                    ", 1::BIGINT, NULL::BIGINT), ('c', " + fijas + ", 1::BIGINT, 1::BIGINT)) ORDER BY 1");
  ASSERT_TRUE(r.ok()) << r.error();
  LectorFilas cursor(*r);
  // The second argument is the number of counter pairs after the eleven fixed columns: with 1,
  // columns 11 and 12 are read as "8/9".
  auto primera = consultar_manos_por_torneo(cursor, 1);
  ASSERT_TRUE(primera.ok()) << primera.error();
  ASSERT_TRUE(primera->has_value());
  EXPECT_EQ(texto_fila(**primera), "a|1|0.500000|0.250000|1|2|3|4|5|6|7|8/9");
  auto segunda = consultar_manos_por_torneo(cursor, 1);
  ASSERT_FALSE(segunda.ok());
  // Columns count from zero: the key is 0, the fixed values are 1 to 10 and the pair is 11 and 12,
  // so the null is the pair's second half.
  EXPECT_EQ(segunda.error(), "base de datos: la columna 12 es nula");
  // Row "c" is never yielded after the failure.
  auto despues = consultar_manos_por_torneo(cursor, 1);
  // An error and an end are both accepted here; only a further row is ruled out.
  EXPECT_FALSE(despues.ok() && despues->has_value());

  auto sin_pares = con.consultar("SELECT 'a', " + fijas);
  ASSERT_TRUE(sin_pares.ok()) << sin_pares.error();
  LectorFilas otro(*sin_pares);
  auto fila = consultar_manos_por_torneo(otro, 0);
  ASSERT_TRUE(fila.ok() && fila->has_value());
  EXPECT_THAT((*fila)->contadores, IsEmpty());
  // The end of the rows is a success without a value, which keeps it apart from a failure.
  auto fin = consultar_manos_por_torneo(otro, 0);
  ASSERT_TRUE(fin.ok());
  EXPECT_FALSE(fin->has_value());
}

}  // namespace
}  // namespace talvex
