#pragma once

#include <string>

namespace talvex {

// A history file's bytes as UTF-8 text, read sequence by sequence: well-formed UTF-8 stays as it is, and
// every other byte is Windows-1252, which the poker clients and the programs beside them still write (the
// five bytes that code page leaves undefined, 81, 8D, 8F, 90 and 9D, become the control characters of the
// same number, as browsers read them). A character cut short by the very end of a text that holds UTF-8 is
// dropped: its client is still writing the file.
std::string texto_de_historial(std::string bytes);

}  // namespace talvex
