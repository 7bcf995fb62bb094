#pragma once

#include <cstdint>
#include <string>

namespace talvex {

// One card: suit 0..3 = clubs, diamonds, hearts, spades; rank 2..14 (A = 14).
// A card that was not shown carries the suit byte kPaloDesconocido.
struct Carta {
  static constexpr std::uint8_t kPaloDesconocido = 255;

  std::uint8_t palo = kPaloDesconocido;
  std::uint8_t valor = 0;

  bool conocida() const { return palo != kPaloDesconocido; }
  friend bool operator==(const Carta&, const Carta&) = default;
};

constexpr Carta kCartaDesconocida{};

// "Ah", "Td"; "??" for a card that was not shown.
std::string texto_carta(Carta carta);

}  // namespace talvex
