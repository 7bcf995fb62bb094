/*
 * Checks 64-bit arithmetic at its edges: the checked forms must give no value or leave the operand
 * alone, and the saturating ones must stop at the limit on the side of the overflow.
 */
#include "core/aritmetica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace talvex {
namespace {

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

TEST(Aritmetica, ComprobadaNoDaValorAlDesbordarYDejaElTotalComoEstaba) {
  EXPECT_EQ(sumar(kMax - 1, 1), kMax);
  EXPECT_EQ(sumar(kMax, 1), std::nullopt);
  EXPECT_EQ(sumar(kMin, -1), std::nullopt);
  EXPECT_EQ(restar(kMin + 1, 1), kMin);
  // The exact result is 2^63, one more than kMax.
  EXPECT_EQ(restar(0, kMin), std::nullopt);

  std::int64_t total = kMax - 5;
  EXPECT_TRUE(sumar_en(total, 5));
  EXPECT_EQ(total, kMax);
  EXPECT_FALSE(sumar_en(total, 1));
  EXPECT_EQ(total, kMax);

  // The smallest factor whose product with 10 overflows: kMax ends in 7, so dividing drops 0.7 and
  // adding 1 passes the limit by 3.
  std::int64_t producto = kMax / 10 + 1;
  EXPECT_FALSE(multiplicar_en(producto, 10));
  EXPECT_EQ(producto, kMax / 10 + 1);
  EXPECT_TRUE(multiplicar_en(producto, -1));
  EXPECT_EQ(producto, -(kMax / 10 + 1));
}

TEST(Aritmetica, SaturadaSeParaEnLosLimites) {
  EXPECT_EQ(sumar_saturado(kMax, 1), kMax);
  EXPECT_EQ(sumar_saturado(kMin, -1), kMin);
  EXPECT_EQ(sumar_saturado(2, -3), -1);
  EXPECT_EQ(restar_saturado(kMin, 1), kMin);
  EXPECT_EQ(restar_saturado(0, kMin), kMax);
  EXPECT_EQ(restar_saturado(5, 7), -2);

  // Halves go away from zero, so 2.5 and -2.5 give 3 and -3; rounding to even would give 2 and -2.
  EXPECT_EQ(redondear_saturado(2.5), 3);
  EXPECT_EQ(redondear_saturado(-2.5), -3);
  EXPECT_EQ(redondear_saturado(1e300), kMax);
  EXPECT_EQ(redondear_saturado(-1e300), kMin);
  EXPECT_EQ(redondear_saturado(std::nan("")), 0);
}

}  // namespace
}  // namespace talvex
