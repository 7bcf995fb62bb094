#include "core/codificacion.h"

#include <cstdint>
#include <cstring>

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

// The end of the run of ASCII bytes from `pos`, eight bytes at a time: histories are mostly ASCII.
std::size_t fin_ascii(std::string_view texto, std::size_t pos) {
  constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
  while (pos + 8 <= texto.size()) {
    std::uint64_t ocho;
    std::memcpy(&ocho, texto.data() + pos, 8);
    if (ocho & kAltos) break;
    pos += 8;
  }
  while (pos < texto.size() && static_cast<unsigned char>(texto[pos]) < 0x80) ++pos;
  return pos;
}

// Where well-formed UTF-8 from `pos` stops (the text's size when it never does); `multibyte` becomes true
// when a character of more than one byte comes before that.
std::size_t fin_utf8_valido(std::string_view texto, std::size_t pos, bool& multibyte) {
  std::size_t prefijo = 0;
  while ((pos = fin_ascii(texto, pos)) < texto.size()) {
    const std::size_t largo = secuencia_utf8(texto.substr(pos), prefijo);
    if (largo == 0) return pos;
    multibyte = true;
    pos += largo;
  }
  return pos;
}

void anadir_windows_1252(std::string& texto, unsigned char byte) {
  if (byte < 0x80) {
    texto += static_cast<char>(byte);
    return;
  }
  const char32_t punto = byte <= 0x9F ? kDe80a9F[byte - 0x80] : char32_t{byte};
  texto += utf8(std::u32string_view(&punto, 1));
}

// Whether the rest of the text is the well-formed beginning of a character of several bytes, cut short by
// the text's end.
bool es_caracter_cortado(std::string_view resto) {
  const auto inicial = static_cast<unsigned char>(resto.front());
  if (inicial < 0xC2 || inicial > 0xF4) return false;
  std::size_t prefijo = 0;
  return secuencia_utf8(resto, prefijo) == 0 && prefijo == resto.size();
}

}  // namespace

std::string texto_de_historial(std::string bytes) {
  bool multibyte = false;
  std::size_t fin = fin_utf8_valido(bytes, 0, multibyte);
  if (fin == bytes.size()) return bytes;
  // Every well-formed sequence stays as written and every other byte is Windows-1252, so that a line
  // another program wrote into a UTF-8 file garbles neither the file nor itself. Only a text shown to be
  // UTF-8 ends in a cut character (a file its client is still writing); another one may end in 'é'.
  const std::string_view texto = bytes;
  std::string salida;
  salida.reserve(texto.size() + texto.size() / 8);
  std::size_t pos = 0;
  while (true) {
    salida.append(texto.substr(pos, fin - pos));
    if (fin == texto.size() || (multibyte && es_caracter_cortado(texto.substr(fin)))) return salida;
    anadir_windows_1252(salida, static_cast<unsigned char>(texto[fin]));
    pos = fin + 1;
    fin = fin_utf8_valido(texto, pos, multibyte);
  }
}

}  // namespace talvex
