/*
 * Checks the crossed report against a shared test database. The main test runs the report and a
 * separately written GROUP BY over the same tables and compares the cells as unordered text,
 * because the report promises no order. The other test covers the empty answers, which error wins
 * when several apply, and how a cell with NULL groups is serialized.
 */
#include "engine/informes/cruzado.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/escritor_json.h"
#include "engine/informes/prueba_informes.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

using ::testing::UnorderedElementsAreArray;

class Cruzado : public ::testing::Test {
 protected:
  // The suite shares one Estado through a raw pointer: release() gives up the owner's hold on it,
  // so TearDownTestSuite has to delete it.
  static void SetUpTestSuite() { estado_ = prueba::estado_informes().release(); }
  static void TearDownTestSuite() { delete estado_; }

  static Resultado<std::vector<FilaCruzada>> cruzado(const FiltroManos& filtro, std::string_view a,
                                                     std::string_view b, std::string_view codigo) {
    // The guard lives until the function returns, so the lock covers the whole query and is
    // dropped before filas() takes it in turn.
    auto g = estado_->conexion_bd.bloquear();
    return calcular_informe_cruzado((*g)->conexion, filtro, *leer_agrupacion(a), *leer_agrupacion(b), codigo);
  }
  static std::vector<std::string> filas(const std::string& sql) {
    auto g = estado_->conexion_bd.bloquear();
    return prueba::filas((*g)->conexion, sql);
  }
  static FiltroManos de(const char* jugador) {
    FiltroManos f;
    f.jugador = jugador;
    return f;
  }

  static Estado* estado_;
};

Estado* Cruzado::estado_ = nullptr;

// Cells as sets, against a plain GROUP BY over the same rows.
TEST_F(Cruzado, CeldasComoUnaConsultaIndependiente) {
  struct Caso {
    const char* a;
    const char* b;
    const char* codigo;
    const char* jugador;
    std::string columnas;
    std::string beneficio;
  };
  // A statistic's code need not match its column, as with "3bet" and bp_tres_bet. The second case
  // crosses a grouping with itself.
  const Caso casos[] = {
      {"posicion", "jugadores", "rfi", "Heroe", "p.posicion, h.jugadores::VARCHAR", "bp_rfi"},
      {"posicion", "posicion", "3bet", "Heroe", "p.posicion, p.posicion", "bp_tres_bet"},
      {"posicion", "linea_preflop", "vpip", "Gala", "p.posicion, p.linea_preflop", "bp_vpip"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.columnas);
    auto celdas = cruzado(de(c.jugador), c.a, c.b, c.codigo);
    ASSERT_TRUE(celdas.ok()) << celdas.error();
    std::vector<std::string> obtenido;
    // Both sides are flattened to a|b|count|average, with "" for a NULL group and "NULL" for a
    // missing average. texto_real has to print a double just as the database's cast to VARCHAR
    // does.
    for (const auto& f : *celdas) {
      obtenido.push_back(f.a + "|" + f.b + "|" + std::to_string(f.manos) + "|" +
                         (f.beneficio ? texto_real(*f.beneficio) : "NULL"));
    }
    const auto esperado = filas(
        "SELECT coalesce(a, '') || '|' || coalesce(b, '') || '|' || n || '|' || coalesce(m::VARCHAR, 'NULL') "
        "FROM (SELECT " +
        c.columnas + ", count(*), avg(p." + c.beneficio +
        ") FROM hand_players p JOIN hands h USING (hand_key) WHERE p.jugador = '" + c.jugador +
        "' GROUP BY ALL) AS t(a, b, n, m)");
    // Two empty lists would match each other, so the case must select some rows.
    EXPECT_FALSE(esperado.empty());
    EXPECT_THAT(obtenido, UnorderedElementsAreArray(esperado));
  }
}

TEST_F(Cruzado, TotalNulosYErrores) {
  auto total = cruzado(de("Heroe"), "posicion", "total", "vpip");
  ASSERT_TRUE(total.ok());
  EXPECT_TRUE(total->empty());
  auto nadie = cruzado(de("Nadie"), "posicion", "stack", "vpip");
  ASSERT_TRUE(nadie.ok());
  EXPECT_TRUE(nadie->empty());

  // The statistic is looked up even though the total grouping would give no cells, and case
  // matters: "3bet" is known, "3BET" is not.
  auto heroe = cruzado(de("Heroe"), "posicion", "total", "3BET");
  ASSERT_FALSE(heroe.ok());
  EXPECT_EQ(heroe.error(), "filtro: estadistica desconocida: 3BET");
  // With both codes unknown, the filter's is the one reported, because the filter is compiled
  // first.
  FiltroManos malo = de("Heroe");
  malo.estadisticas.push_back({});
  malo.estadisticas.back().codigo = "zz";
  auto filtro = cruzado(malo, "total", "total", "3BET");
  ASSERT_FALSE(filtro.ok());
  EXPECT_EQ(filtro.error(), "filtro: estadistica desconocida: zz");

  // The hero's hand whose cards are not known: "" and a cell of its own.
  auto celdas = cruzado(de("Heroe"), "mano", "mano", "fbb_robo");
  ASSERT_TRUE(celdas.ok());
  const auto vacia =
      std::find_if(celdas->begin(), celdas->end(), [](const FilaCruzada& f) { return f.a.empty(); });
  ASSERT_NE(vacia, celdas->end());
  EXPECT_EQ(serializar_filas_cruzadas({*vacia}), R"([{"a":"","b":"","manos":1,"beneficio":null}])");
}

}  // namespace
}  // namespace talvex
