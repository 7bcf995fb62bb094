#pragma once

// The marked hands as a spreadsheet file: the player rows that a filter selects, newest first, as CSV
// text in UTF-8 with a byte-order mark, one LF-ended line per row. The caller holds the connection lock.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/filtros/filtro_manos.h"

namespace talvex {

// At most this many rows, those with the latest start.
inline constexpr std::int64_t kMaxFilasMarcadas = 50'000;

// A text field as a spreadsheet reads it as text: a field that begins with "+", "-", "=", "@", TAB or
// CR gets an apostrophe first, so it is never taken for a formula; a field with LF, CR, a double quote,
// a comma or a semicolon is quoted, its double quotes doubled.
std::string escapar_csv(std::string_view campo);

// The whole file: the mark, the header and the rows. A filter that selects nothing gives the mark and
// the header. Dates are printed in the connection's time zone. Fails with the filter's or the
// database's error.
Resultado<std::string> csv_manos_marcadas(Conexion& con, const FiltroManos& filtro);

}  // namespace talvex
