/*
 * Builds a random hex text from the kernel's generator, or a Fallo carrying the errno text, and
 * compares two texts byte by byte without an early exit.
 */
#include "app/backend/puente/secreto.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace talvex::app {

Resultado<std::string> secreto_aleatorio() {
  std::array<std::uint8_t, 32> bytes{};
  std::size_t leidos = 0;
  while (leidos < bytes.size()) {
    // May return fewer bytes than asked, so each pass resumes at `leidos`.
    const ssize_t n = getrandom(bytes.data() + leidos, bytes.size() - leidos, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fallo{std::string("no hay fuente de numeros aleatorios: ") + std::strerror(errno)};
    }
    leidos += static_cast<std::size_t>(n);
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string texto;
  texto.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    // High half first, so 0x3A becomes "3a".
    texto += kHex[b >> 4];
    texto += kHex[b & 0xF];
  }
  return texto;
}

bool secretos_iguales(std::string_view a, std::string_view b) {
  // Equal sizes keep `b[i]` in range below.
  if (a.size() != b.size()) return false;
  unsigned char diferencia = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // A bit once set stays set: 'a' ^ 'c' leaves 2, whatever follows.
    diferencia |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diferencia == 0;
}

}  // namespace talvex::app
