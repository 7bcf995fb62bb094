/*
 * Walks UTF-8 text character by character: both public functions advance by the length
 * largo_caracter finds, but at a malformed byte one refuses the text and the other steps over it.
 */
#include "app/backend/caracteres.h"

#include <cstdint>

namespace talvex::app {
namespace {

// The byte length of the well-formed UTF-8 character at `pos`, 0 when the bytes there are not one.
std::size_t largo_caracter(std::string_view texto, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(texto[pos + i]); };
  const std::uint8_t b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t largo;
  std::uint8_t minimo = 0x80;
  std::uint8_t maximo = 0xBF;
  // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    largo = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    largo = 3;
    if (b0 == 0xE0) minimo = 0xA0;  // overlong
    if (b0 == 0xED) maximo = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    largo = 4;
    if (b0 == 0xF0) minimo = 0x90;  // overlong
    if (b0 == 0xF4) maximo = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Checked before any later byte is read: a lone C3 needs two bytes, has one, and gives 0.
  if (texto.size() - pos < largo) return 0;
  if (byte(1) < minimo || byte(1) > maximo) return 0;
  for (std::size_t i = 2; i < largo; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return largo;
}

}  // namespace

bool es_utf8(std::string_view texto) {
  for (std::size_t pos = 0; pos < texto.size();) {
    const std::size_t largo = largo_caracter(texto, pos);
    if (largo == 0) return false;
    pos += largo;
  }
  return true;
}

std::string recortar_caracteres(std::string_view texto, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t cuenta = 0; cuenta < n && pos < texto.size(); ++cuenta) {
    const std::size_t largo = largo_caracter(texto, pos);
    // A length of 0 must still move one byte, or pos would stand still while cuenta used up n.
    pos += largo == 0 ? 1 : largo;
  }
  return std::string(texto.substr(0, pos));
}

}  // namespace talvex::app
