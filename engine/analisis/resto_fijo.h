#pragma once

// The remainder of 64-bit numbers by one divisor fixed in advance, by multiplication: a 64-bit division
// costs tens of cycles, and the sampled all-in run-outs take five remainders per board.

#include <cstdint>

namespace talvex {

class RestoFijo {
 public:
  // Any divisor but 0 (for 1, ceil(2^128) wraps to 0 and every remainder comes out 0, as it should).
  explicit RestoFijo(std::uint64_t divisor) : divisor_(divisor), inverso_(~Ancho{0} / divisor + 1) {}

  // x % divisor, exactly for every x: x * ceil(2^128 / divisor) modulo 2^128 is the fraction x / divisor
  // leaves, to 128 bits (enough for the 64 of x and those of the divisor); times the divisor, its
  // integer part is the remainder.
  std::uint64_t de(std::uint64_t x) const {
    const Ancho fraccion = inverso_ * x;
    const Ancho bajo = static_cast<Ancho>(static_cast<std::uint64_t>(fraccion)) * divisor_;
    const Ancho alto = (fraccion >> 64) * divisor_;
    return static_cast<std::uint64_t>((alto + (bajo >> 64)) >> 64);
  }

 private:
  __extension__ using Ancho = unsigned __int128;

  std::uint64_t divisor_;
  Ancho inverso_;
};

}  // namespace talvex
