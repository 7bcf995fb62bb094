#pragma once

#include <cstdint>

namespace talvex {

// splitmix64: a generator of our own, so that one seed gives the same corpus with every compiler and
// standard library (std:: distributions are not specified bit for bit).
class Azar {
 public:
  explicit Azar(std::uint64_t semilla) : estado_(semilla) {}

  std::uint64_t siguiente() {
    std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, n); n > 0. The modulo bias is below 2^-40 for the small n used here.
  std::uint64_t hasta(std::uint64_t n) { return siguiente() % n; }

  // Uniform in [a, b]; a <= b.
  std::int64_t entre(std::int64_t a, std::int64_t b) {
    return a + static_cast<std::int64_t>(hasta(static_cast<std::uint64_t>(b - a) + 1));
  }

  // True with probability por_mil / 1000.
  bool por_mil(unsigned por_mil) { return hasta(1000) < por_mil; }

 private:
  std::uint64_t estado_;
};

// A seed derived from another and an index, for independent streams (one per file).
inline std::uint64_t derivar_semilla(std::uint64_t semilla, std::uint64_t indice) {
  Azar azar(semilla ^ (indice * 0xD1B54A32D192ED03ull));
  azar.siguiente();
  return azar.siguiente();
}

}  // namespace talvex
