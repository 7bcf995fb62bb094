#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talvex::xml {

// One piece of an XML text as it is written, told apart without parsing it: enough to find where the
// elements that matter begin and end, whatever is broken around them. A tag is never found inside
// character data, a comment, a CDATA section or a processing instruction.
struct Marca {
  enum class Tipo : std::uint8_t {
    texto,        // character data, or a '<' that starts no markup
    apertura,     // a start tag or an empty-element tag
    cierre,       // an end tag
    instruccion,  // a processing instruction, the XML declaration among them
    otra,         // a comment, a CDATA section, a document type or other declaration
  };
  Tipo tipo = Tipo::texto;
  std::size_t inicio = 0;
  std::size_t fin = 0;      // past its last byte
  std::string_view nombre;  // a tag's local name (any prefix left out); an instruction's target
  bool vacia = false;       // an empty-element tag
  bool completa = true;     // false when the text, or a '<' in a tag, ends it before its own end
};

// The piece of `texto` that starts at `desde` (which is before the text's end).
Marca marca_en(std::string_view texto, std::size_t desde);

// XML white space: space, tab, carriage return, line feed.
inline bool es_espacio(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the piece is character data made only of XML white space and byte-order marks.
bool es_blanco(std::string_view texto, const Marca& marca);

}  // namespace talvex::xml
