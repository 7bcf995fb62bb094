#pragma once

#include <string_view>
#include <variant>

#include "core/mano.h"
#include "core/texto.h"

namespace talvex {

// One hand of a Winamax history: one block of `partir_bloques`, header line first. Cash games and
// tournaments (table name "Name(number)#table", seats with bounties) of No Limit Hold'em. The uncalled
// amount is computed here, since Winamax does not print it, and taken out of what the player collected
// and of the pot.
std::variant<Mano, ErrorLectura> leer_mano_winamax(const Bloque& bloque);

// Whether a line is a hand's header, which starts a new hand even without a blank line before it.
bool es_cabecera_winamax(std::string_view linea);

}  // namespace talvex
