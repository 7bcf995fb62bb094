#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvex::app {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool es_utf8(std::string_view texto);

// The first `n` characters (Unicode scalar values) of a UTF-8 text, never splitting one; the whole
// text when it has `n` or fewer. Bytes that are not UTF-8 count one character each.
std::string recortar_caracteres(std::string_view texto, std::size_t n);

}  // namespace talvex::app
