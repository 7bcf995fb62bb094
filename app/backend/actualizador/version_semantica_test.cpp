/*
 * Checks how versions are read and ordered through a chain of growing versions, pairs that differ
 * in build data alone, and texts that must be refused.
 */
#include "app/backend/actualizador/version_semantica.h"

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

TEST(VersionSemantica, OrdenDePrecedencia) {
  // Each version comes strictly before the next.
  const char* const kOrden[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                                "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                                "1.0.0-rc.1",  "1.0.0",         "1.1.2",
                                "1.1.10",      "1.2.0",         "2.0.0",
                                "9.9.9",       "10.0.0",        "18446744073709551615.0.0"};
  // Neighbours are compared in both directions; the bound stops one short because each step also
  // reads the next element.
  for (std::size_t i = 0; i + 1 < std::size(kOrden); ++i) {
    SCOPED_TRACE(std::string(kOrden[i]) + " < " + kOrden[i + 1]);
    const auto a = VersionSemantica::leer(kOrden[i]);
    const auto b = VersionSemantica::leer(kOrden[i + 1]);
    ASSERT_TRUE(a && b);
    EXPECT_LT(*a, *b);
    EXPECT_GT(*b, *a);
  }
}

TEST(VersionSemantica, LaConstruccionNoCuenta) {
  EXPECT_EQ(*VersionSemantica::leer("1.1.2+linux.7"), *VersionSemantica::leer("1.1.2"));
  EXPECT_EQ(*VersionSemantica::leer("1.1.2-rc.1+b"), *VersionSemantica::leer("1.1.2-rc.1"));
}

// "1.-2.3" fails because the cut at its hyphen leaves the core "1.", whose last part is empty. The
// long number is one above the largest that fits 64 bits.
TEST(VersionSemantica, TextosQueNoSonVersiones) {
  for (const char* texto :
       {"", "1", "1.2", "1.2.3.4", "v1.2.3", "01.2.3", "1.02.3", "1.2.03", "1.2.3-", "1.2.3-a..b", "1.2.3-01",
        "1.2.3+", "1.2.3-a_b", " 1.2.3", "1.2.3 ", "1.-2.3", "18446744073709551616.0.0", "a.b.c"}) {
    SCOPED_TRACE(texto);
    EXPECT_FALSE(VersionSemantica::leer(texto).has_value());
  }
}

}  // namespace
}  // namespace talvex::app
