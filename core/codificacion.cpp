#include "core/codificacion.h"

#include <cstdint>

#include "core/texto.h"

namespace talvex {
namespace {

// The characters of bytes 80 to 9F; the rest of the upper half is Latin-1, byte for code point.
constexpr char16_t kDe80a9F[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// Where the text stops being well-formed UTF-8 (its size when it never does), whether a character of more
// than one byte comes before that, and the length of the well-formed beginning of a character found there.
struct FinUtf8 {
  std::size_t fin = 0;
  bool multibyte = false;
  std::size_t prefijo = 0;
};

FinUtf8 fin_utf8_valido(std::string_view texto) {
  FinUtf8 r;
  while (r.fin < texto.size()) {
    const std::size_t largo = secuencia_utf8(texto.substr(r.fin), r.prefijo);
    if (largo == 0) return r;
    r.multibyte = r.multibyte || largo > 1;
    r.fin += largo;
  }
  return r;
}

}  // namespace

std::string texto_de_historial(std::string bytes) {
  const FinUtf8 utf8 = fin_utf8_valido(bytes);
  if (utf8.fin == bytes.size()) return bytes;
  // Only a text already shown to be UTF-8 ends in a cut character; a Windows-1252 text may end in 'é'.
  if (utf8.multibyte && utf8.fin + utf8.prefijo == bytes.size()) {
    bytes.resize(utf8.fin);
    return bytes;
  }
  return desde_windows_1252(bytes);
}

std::string desde_windows_1252(std::string_view bytes) {
  std::string texto;
  texto.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      texto += c;
      continue;
    }
    const char32_t punto = b <= 0x9F ? kDe80a9F[b - 0x80] : char32_t{b};
    texto += utf8(std::u32string_view(&punto, 1));
  }
  return texto;
}

}  // namespace talvex
