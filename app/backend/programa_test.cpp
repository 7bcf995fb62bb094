/*
 * Checks that run() refuses a database marked as version 26, with exit code 101 and an exact
 * message naming 25 as the supported version.
 */
#include "app/backend/programa.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/bd/bd.h"
#include "engine/bd/esquema.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex::app {
namespace {

TEST(Programa, UnaBaseDeVersion26TerminaConCodigo101) {
  CarpetaTemporal tmp;
  setenv("XDG_DATA_HOME", tmp.ruta().c_str(), 1);
  const auto carpeta = tmp.ruta() / "com.talvex.tracker";
  std::filesystem::create_directories(carpeta);
  {
    // Closed at the end of this block, before run() opens the same file.
    auto con = abrir_base_datos(carpeta / "tracker.duckdb");
    ASSERT_TRUE(con.ok());
    ASSERT_TRUE(preparar_esquema(*con).ok());
    // Replaces the version row if preparing the schema already wrote one.
    ASSERT_TRUE(con->ejecutar("INSERT OR REPLACE INTO meta VALUES ('version', '26')").ok());
  }
  testing::internal::CaptureStderr();
  const int codigo = run({"talvex-tracker"});
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(codigo, 101);
  EXPECT_EQ(error,
            "no se pudo iniciar Talvex Tracker: la base de datos es de la version 26 y esta app usa la 25\n");
}

}  // namespace
}  // namespace talvex::app
