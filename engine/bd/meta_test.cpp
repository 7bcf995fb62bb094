/*
 * Stores texts in `meta` on a fresh schema and reads them back as numbers, covering accepted
 * notations, refused ones and a missing key.
 */
#include "engine/bd/meta.h"

#include <gtest/gtest.h>

#include "engine/bd/esquema.h"

namespace talvex {
namespace {

TEST(LeerMeta, NumerosDecimalesOAusente) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok());
  ASSERT_TRUE(preparar_esquema(*con).ok());
  const std::pair<const char*, std::optional<double>> casos[] = {
      {"45", 45.0}, {"12.5", 12.5}, {"-3", -3.0}, {"+7", 7.0}, {"1e2", 100.0},
      {"abc", {}},  {"", {}},       {"0x10", {}}, {"inf", {}}, {"nan", {}},
      {"12 ", {}},  {" 12", {}},    {"1,5", {}},  {"+-1", {}}, {"5abc", {}},
  };
  for (const auto& [texto, esperado] : casos) {
    // Each case replaces the value of the same key, so a refused text cannot be mistaken for a
    // missing row.
    auto s = con->preparar("INSERT OR REPLACE INTO meta VALUES ('reg_vpip_max', ?)");
    ASSERT_TRUE(s.ok());
    s->vincular(1, texto);
    ASSERT_TRUE(s->ejecutar_sin_filas().ok());
    EXPECT_EQ(leer_meta(*con, "reg_vpip_max"), esperado) << '"' << texto << '"';
  }
  // Here the row itself is absent, unlike the empty text above.
  EXPECT_EQ(leer_meta(*con, "no_existe"), std::nullopt);
}

}  // namespace
}  // namespace talvex
