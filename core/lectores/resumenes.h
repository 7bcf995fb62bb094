#pragma once

#include <string_view>
#include <variant>

#include "core/texto.h"
#include "core/torneo.h"

namespace talvex {

// A summary is read whole or not at all: the record, or the first error met.
using ResultadoResumen = std::variant<ResumenTorneo, ErrorLectura>;

// PokerTracker 4's tournament export: a title line, "Key: value" lines and "Place: " finisher lines.
// Errors in the body carry the tournament number read so far (empty when not yet known) as `id_mano`.
ResultadoResumen leer_resumen_pt4(std::string_view texto);

// Winamax's summary of the history owner's own tournament: a title with the tournament number and
// English sentences about his result. Errors quote the offending line: "{mensaje}: «{linea}»".
ResultadoResumen leer_resumen_winamax(std::string_view texto);

}  // namespace talvex
