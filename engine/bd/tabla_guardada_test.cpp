#include "engine/bd/tabla_guardada.h"

#include <gtest/gtest.h>

#include <string>

namespace talvex {
namespace {

double primera_cifra(Conexion& con) {
  auto r = con.consultar("SELECT x FROM guardada");
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() && r->filas() == 1 ? r->real(0, 0) : -1.0;
}

// The rows are read once per key: the same key finds them kept, another key or a dropped table reads
// them again. A statement whose every run answers anew shows which happened.
TEST(TablaGuardada, LasFilasSeLeenUnaVezPorClave) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok()) << con.error();
  const std::string sql = "SELECT random() AS x";
  ASSERT_TRUE(guardar_tabla(*con, "guardada", "1", sql).ok());
  const double primera = primera_cifra(*con);
  ASSERT_TRUE(guardar_tabla(*con, "guardada", "1", sql).ok());
  EXPECT_EQ(primera_cifra(*con), primera);

  ASSERT_TRUE(guardar_tabla(*con, "guardada", "2", sql).ok());
  const double segunda = primera_cifra(*con);
  EXPECT_NE(segunda, primera);

  ASSERT_TRUE(con->ejecutar("DROP TABLE temp.guardada").ok());
  ASSERT_TRUE(guardar_tabla(*con, "guardada", "2", sql).ok());
  EXPECT_NE(primera_cifra(*con), segunda);
}

}  // namespace
}  // namespace talvex
