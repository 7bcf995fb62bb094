/*
 * Checks the folder prefix, the listing order and the counts per folder. The database tests insert
 * their rows with plain SQL rather than through anadir_carpeta_vigilada, which would stamp the
 * current time, so the added times that decide the order are fixed.
 */
#include "engine/importacion/carpetas_vigiladas.h"

#include <gtest/gtest.h>

#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

Conexion base() { return prueba::base_en_memoria(); }

TEST(CarpetasVigiladas, PrefijoConElSeparadorDeEstaPlataforma) {
  // Only '/' is stripped: a trailing backslash stays and the separator is added after it.
  const std::pair<const char*, const char*> casos[] = {
      {"/h/stars", "/h/stars/"},
      {"/h/stars/", "/h/stars/"},
      {"/h/stars///", "/h/stars/"},
      {"/", "/"},
      {"", "/"},
      {"C:\\h\\", "C:\\h\\/"},
  };
  for (const auto& [carpeta, prefijo] : casos) EXPECT_EQ(prefijo_carpeta(carpeta), prefijo) << carpeta;
}

// Read, add, read again on one connection: the second read sees the new paths whole.
TEST(CarpetasVigiladas, ListaPorFechaYRutaTrasCadaCambio) {
  Conexion con = base();
  EXPECT_EQ(listar_carpetas_vigiladas(con)->size(), 0u);
  ASSERT_TRUE(con.ejecutar("INSERT INTO carpetas_vigiladas VALUES ('/b/historiales-largos', 5), "
                           "('/a/otra-carpeta', 5), ('/z', 1)")
                  .ok());
  // "/z" was added at 1 and leads; the other two tie at 5 and fall back to path order.
  EXPECT_EQ(*listar_carpetas_vigiladas(con),
            (std::vector<std::string>{"/z", "/a/otra-carpeta", "/b/historiales-largos"}));
  ASSERT_TRUE(
      con.ejecutar("INSERT INTO carpetas_vigiladas VALUES ('/una/ruta/bastante/mas/larga/que/las/demas', 0)")
          .ok());
  EXPECT_EQ(listar_carpetas_vigiladas(con)->front(), "/una/ruta/bastante/mas/larga/que/las/demas");
}

TEST(CarpetasVigiladas, CuentaLosImportadosDeCadaCarpetaYNoDeSusHermanas) {
  Conexion con = base();
  ASSERT_TRUE(con.ejecutar("INSERT INTO archivos_importados VALUES ('/h/stars/a.txt', 1, 1, 1), "
                           "('/h/stars/sub/b.txt', 1, 1, 1), ('/H/STARS/SUB/c.txt', 1, 1, 1), "
                           "('/h/stars2/d.txt', 1, 1, 1), ('/h/starsX.txt', 1, 1, 1)")
                  .ok());
  // "/h/stars" covers a.txt, sub/b.txt and the upper-case SUB/c.txt, hence 3, with or without the
  // trailing separator. "/" covers all five rows.
  auto cuentas = contar_importados(con, {"/h/stars", "/h/stars/", "/h/stars2", "/h/stars/sub", "/otra", "/"});
  ASSERT_TRUE(cuentas.ok()) << cuentas.error();
  EXPECT_EQ(*cuentas, (std::vector<std::uint64_t>{3, 3, 1, 2, 0, 5}));
}

}  // namespace
}  // namespace talvex
