#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace talvex {

// Amounts, counts and times come from outside input, so no arithmetic on them may wrap. The checked
// forms give no value (or false, leaving the operand as it was) when the exact result leaves 64 bits;
// the saturating forms stop at the limits.

inline std::optional<std::int64_t> sumar(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
  return r;
}

inline std::optional<std::int64_t> restar(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) return std::nullopt;
  return r;
}

inline bool sumar_en(std::int64_t& total, std::int64_t valor) {
  std::int64_t r;
  if (__builtin_add_overflow(total, valor, &r)) return false;
  total = r;
  return true;
}

inline bool multiplicar_en(std::int64_t& total, std::int64_t factor) {
  std::int64_t r;
  if (__builtin_mul_overflow(total, factor, &r)) return false;
  total = r;
  return true;
}

inline std::int64_t sumar_saturado(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t restar_saturado(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Rounds half away from zero into 64 bits, saturating; a value that is not a number gives 0.
inline std::int64_t redondear_saturado(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::round(x);
  // 2^63 is exact as a double; every double below it converts without overflow.
  if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (r < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

}  // namespace talvex
