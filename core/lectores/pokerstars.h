#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/mano.h"
#include "core/texto.h"

namespace talvex {

// Reads a PokerStars hand-history file: one entry per block of lines, in file order, the hand or the
// reason it was rejected. Only No Limit Hold'em is read, cash games and tournaments; a hand that does not
// fit the grammar is rejected whole and the next block is read.
std::vector<std::variant<Mano, ErrorLectura>> leer_mano_pokerstars(std::string_view texto);

// Whether a line is a hand's header, which starts a new hand even without a blank line before it.
bool es_cabecera_pokerstars(std::string_view linea);

// The UTC instant of a PokerStars header time in the zone "UTC", "GMT", "ET", "CET" or "CEST" (both
// European words follow the summer-time rule, not the label); no value for another zone or an
// instant beyond 64 bits.
std::optional<std::int64_t> hora_utc_pokerstars(std::int64_t local, std::string_view zona);

}  // namespace talvex
