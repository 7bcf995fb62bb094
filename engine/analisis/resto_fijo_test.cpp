#include "engine/analisis/resto_fijo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace talvex {
namespace {

// Every divisor a deck leaves (1 to 52) and a few large ones, against the division, on the numbers next to
// its multiples and the ends of the range, where a rounding slip would show, and on many random ones.
TEST(RestoFijo, IgualQueLaDivision) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::mt19937_64 azar(20261214);
  std::vector<std::uint64_t> divisores;
  for (std::uint64_t d = 1; d <= 52; ++d) divisores.push_back(d);
  for (std::uint64_t d : {std::uint64_t{1} << 32, (std::uint64_t{1} << 32) + 1, kMax / 3, kMax - 1, kMax})
    divisores.push_back(d);
  for (const std::uint64_t d : divisores) {
    SCOPED_TRACE("divisor " + std::to_string(d));
    const RestoFijo resto(d);
    std::vector<std::uint64_t> xs = {0, 1, d - 1, d, d + 1, kMax, kMax - 1, kMax / d * d, kMax / d * d - 1};
    for (int k = 0; k < 100000; ++k) xs.push_back(azar());
    for (int k = 0; k < 1000; ++k) {
      const std::uint64_t q = azar() % (kMax / d);
      xs.push_back(q * d);
      xs.push_back(q * d + d - 1);
    }
    for (const std::uint64_t x : xs) ASSERT_EQ(resto.de(x), x % d) << "x " << x;
  }
}

}  // namespace
}  // namespace talvex
