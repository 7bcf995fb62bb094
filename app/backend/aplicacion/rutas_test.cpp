/*
 * Runs carpeta_datos() over a table of XDG_DATA_HOME values and compares the whole paths.
 */
#include "app/backend/aplicacion/rutas.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

TEST(ResolutorRutas, CarpetaDeDatosSegunXdg) {
  struct Caso {
    const char* xdg;  // null: unset
    const char* esperada;
  };
  const Caso casos[] = {
      {"/datos/xdg", "/datos/xdg/com.talvex.tracker"},
      {nullptr, "/home/ana/.local/share/com.talvex.tracker"},
      {"", "/home/ana/.local/share/com.talvex.tracker"},
      {"relativa/no/vale", "/home/ana/.local/share/com.talvex.tracker"},
  };
  // Fixed so that the fallback paths do not depend on the account that runs the test; the process
  // keeps this value afterwards.
  setenv("HOME", "/home/ana", 1);
  // One resolver serves all the cases, which works because the environment is read on each call.
  const ResolutorRutas rutas("com.talvex.tracker");
  for (const auto& caso : casos) {
    if (caso.xdg) {
      setenv("XDG_DATA_HOME", caso.xdg, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    auto carpeta = rutas.carpeta_datos();
    ASSERT_TRUE(carpeta.ok()) << carpeta.error();
    EXPECT_EQ(carpeta->string(), caso.esperada) << (caso.xdg ? caso.xdg : "(sin XDG_DATA_HOME)");
  }
}

}  // namespace
}  // namespace talvex::app
