#pragma once

#include <algorithm>
#include <cstdint>

namespace talvex {

// DuckDB refuses a LIMIT or OFFSET above 2^62 ("Binder Error: Max value ... for LIMIT/OFFSET"); any page
// that far holds no rows, so larger counts are bound as this.
inline constexpr std::uint64_t kMaxDesplazamiento = std::uint64_t{1} << 62;

inline std::int64_t cuenta_pagina(std::uint64_t n) {
  return static_cast<std::int64_t>(std::min(n, kMaxDesplazamiento));
}

}  // namespace talvex
