/*
 * Appends JSON tokens to one string, with a single flag, coma_, deciding the separators. Each
 * value first goes through antes_de_valor, which writes a comma if the flag is set and then sets
 * it; opening a container or writing a key clears it. Closing sets it again, because the closed
 * container is itself a value in its parent, so no stack of open levels is kept.
 */
#include "core/escritor_json.h"

#include <charconv>
#include <cmath>

namespace talvex {

void EscritorJson::antes_de_valor() {
  if (coma_) s_ += ',';
  coma_ = true;
}

EscritorJson& EscritorJson::abrir_objeto() {
  antes_de_valor();
  s_ += '{';
  coma_ = false;
  return *this;
}

EscritorJson& EscritorJson::cerrar_objeto() {
  s_ += '}';
  coma_ = true;
  return *this;
}

EscritorJson& EscritorJson::abrir_lista() {
  antes_de_valor();
  s_ += '[';
  coma_ = false;
  return *this;
}

EscritorJson& EscritorJson::cerrar_lista() {
  s_ += ']';
  coma_ = true;
  return *this;
}

// Going through texto gives the key its escapes and the comma before the member; clearing coma_
// keeps a comma from landing between key and value.
EscritorJson& EscritorJson::clave(std::string_view clave) {
  texto(clave);
  s_ += ':';
  coma_ = false;
  return *this;
}

EscritorJson& EscritorJson::texto(std::string_view texto) {
  static constexpr char kHex[] = "0123456789abcdef";
  antes_de_valor();
  s_ += '"';
  // Runs that need no escape go in at once.
  std::size_t desde = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for controls.
    const auto c = static_cast<unsigned char>(texto[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    // For a"b, this appends a and desde becomes 2, past the quote; the append after the loop
    // writes b.
    s_.append(texto.data() + desde, i - desde);
    desde = i + 1;
    switch (c) {
      case '"':
        s_ += "\\\"";
        break;
      case '\\':
        s_ += "\\\\";
        break;
      case '\b':
        s_ += "\\b";
        break;
      case '\f':
        s_ += "\\f";
        break;
      case '\n':
        s_ += "\\n";
        break;
      case '\r':
        s_ += "\\r";
        break;
      case '\t':
        s_ += "\\t";
        break;
      default:
        s_ += "\\u00";
        s_ += kHex[c >> 4];
        s_ += kHex[c & 0xF];
    }
  }
  s_.append(texto.data() + desde, texto.size() - desde);
  s_ += '"';
  return *this;
}

EscritorJson& EscritorJson::texto_o_nulo(const std::optional<std::string>& texto) {
  return texto ? this->texto(std::string_view(*texto)) : nulo();
}

EscritorJson& EscritorJson::entero(std::int64_t entero) {
  antes_de_valor();
  // The longest value, -9223372036854775808, takes 20 characters.
  char buf[24];
  s_.append(buf, std::to_chars(buf, buf + sizeof buf, entero).ptr);
  return *this;
}

EscritorJson& EscritorJson::real(double real) {
  antes_de_valor();
  s_ += texto_real(real);
  return *this;
}

EscritorJson& EscritorJson::real(std::optional<double> real) { return real ? this->real(*real) : nulo(); }

EscritorJson& EscritorJson::booleano(bool booleano) {
  antes_de_valor();
  s_ += booleano ? "true" : "false";
  return *this;
}

EscritorJson& EscritorJson::nulo() {
  antes_de_valor();
  s_ += "null";
  return *this;
}

std::string texto_real(double real) {
  // to_chars would write inf or nan, which JSON does not have.
  if (!std::isfinite(real)) return "null";
  char buf[32];
  std::string s(buf, std::to_chars(buf, buf + sizeof buf, real).ptr);
  // 12 becomes 12.0, while 1e+21 already reads as a real and stays.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

}  // namespace talvex
