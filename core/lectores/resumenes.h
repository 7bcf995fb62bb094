#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/texto.h"
#include "core/torneo.h"

namespace talvex {

// A summary is read whole or not at all: the record, or the first error met.
using ResultadoResumen = std::variant<ResumenTorneo, ErrorLectura>;

// The pieces every summary reader (the iPoker session's too) reads its values with. An amount is read by
// leer_importe, which refuses one written negative, and refused past kMaximoImporteTorneo; a sum of
// amounts is refused past that bound too. A place or an entrant count is ASCII digits with an optional
// leading "+", at most kMaximoConteoTorneo.
std::optional<std::int64_t> leer_importe_torneo(std::string_view texto);
std::optional<std::int64_t> sumar_importes_torneo(std::int64_t a, std::int64_t b);
std::optional<std::uint32_t> leer_conteo_torneo(std::string_view texto);

// A PokerTracker 4 summary as read: the record, and an error for each finisher's line left out of it, in
// line order, naming the tournament.
struct ResumenPt4 {
  ResumenTorneo resumen;
  std::vector<ErrorLectura> omitidos;
};

// PokerTracker 4's tournament export: a title line, "Key: value" lines and "Place: " finisher lines, which
// may go on after the prize with fields that are not read. Errors in the body name the tournament
// (`id_torneo`) once its number is read. A place of 0 is a player whose place PokerTracker 4 does not
// know: his line gives no finisher. One finisher's line never costs the summary: a line that does not read,
// a place of 0 with a prize, a place beyond the entrants or a name over kMaxCaracteresJugador characters
// leaves that player out, with an error of his line. An explicit count of 0 entrants or an end before the
// start is an error of the summary at the line that gives it.
std::variant<ResumenPt4, ErrorLectura> leer_resumen_pt4(std::string_view texto);

// Winamax's summary of the history owner's own tournament: a title with the tournament number and
// English sentences about his result; an entry by ticket ("Buy-In : Ticket uniquement") cost nothing.
// Errors quote the offending line: "{mensaje}: «{linea}»", and name the tournament once the title is
// read; a place beyond the entrants is an error of the place's line, 0 entrants one of the count's, a name
// over kMaxCaracteresJugador characters one of the "Player : " line.
ResultadoResumen leer_resumen_winamax(std::string_view texto);

}  // namespace talvex
