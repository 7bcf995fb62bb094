#include "engine/bd/orden_escrito.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/bd/consulta.h"
#include "engine/bd/errores.h"

namespace talvex {
namespace {

std::string optimizadores_apagados(Conexion& con) {
  auto r = con.consultar("SELECT current_setting('disabled_optimizers')");
  EXPECT_TRUE(r.ok()) << r.error();
  return r->texto(0, 0).value_or("NULL");
}

// Inside, the joins run as written; after, whether the steps succeeded or failed, the connection plans
// as before, and no step of its own counts as a change of data.
TEST(OrdenEscrito, ApagaElOrdenadorSoloMientrasCorrenLosPasos) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok()) << con.error();
  ASSERT_TRUE(con->ejecutar("CREATE TABLE a AS SELECT range AS k FROM range(1000);"
                            "CREATE TABLE b AS SELECT range % 10 AS k FROM range(50)")
                  .ok());
  for (const bool falla : {false, true}) {
    SCOPED_TRACE(falla ? "pasos que fallan" : "pasos que salen bien");
    const std::uint64_t cambios = con->cambios();
    std::string dentro;
    std::int64_t filas = 0;
    auto r = en_orden_escrito(*con, [&]() -> Resultado<void> {
      dentro = optimizadores_apagados(*con);
      auto n = consultar_entero(*con, "SELECT count(*) FROM a JOIN b USING (k)");
      if (!n) return std::move(n).fallo();
      filas = *n;
      if (falla) return fallo_duckdb("fallo de prueba");
      return {};
    });
    EXPECT_EQ(r.ok(), !falla);
    if (falla) {
      EXPECT_NE(r.error().find("fallo de prueba"), std::string::npos) << r.error();
    }
    EXPECT_NE(dentro.find("join_order"), std::string::npos) << dentro;
    EXPECT_EQ(filas, 50);
    EXPECT_EQ(optimizadores_apagados(*con), "");
    EXPECT_EQ(con->cambios(), cambios);
  }
}

}  // namespace
}  // namespace talvex
