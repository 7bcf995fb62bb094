#pragma once

#include <string>
#include <string_view>

namespace talvex {

// A history file's bytes as UTF-8 text. Valid UTF-8 stays as it is, less a character cut short by the very
// end of the text (a file its client is still writing); anything else is Windows-1252, which the poker
// clients still write, and every byte becomes a character.
std::string texto_de_historial(std::string bytes);

// Windows-1252 bytes as UTF-8. The five bytes that code page leaves undefined (81, 8D, 8F, 90, 9D) become
// the control characters of the same number, as browsers read them.
std::string desde_windows_1252(std::string_view bytes);

}  // namespace talvex
