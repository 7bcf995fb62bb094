#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "core/carta.h"
#include "core/mano.h"
#include "core/resultado.h"
#include "core/texto.h"

namespace talvex {

// One block of an iPoker text history, opened by its "GAME #" line, as a hand.
std::variant<Mano, ErrorLectura> leer_mano_ipoker(const Bloque& bloque);

// Whether a line is a hand's "GAME #" header, which starts a new hand even without a blank line before it.
bool es_cabecera_ipoker(std::string_view linea);

// Whether the text holds the word "Tournament" between runs of white space.
bool es_de_torneo(std::string_view texto);

// What an all-in of `importe` chips is: a call when it does not go past the amount to call, else a bet
// on a street without bets, else a raise.
TipoAccion tipo_de_all_in(const ManoEnCurso& mano, std::size_t jugador, std::int64_t importe);

// Merges a player's two cards slot by slot: a known card fills a hidden one, a hidden one changes
// nothing, two known cards must agree; the player is then dealt in, even with both cards hidden. Fails
// with "no son dos cartas" or "las cartas del jugador no coinciden", leaving the pair as it was.
Resultado<void> fundir_cartas_ipoker(ManoEnCurso& mano, std::size_t jugador, std::span<const Carta> nuevas);

// The same for a bracketed list such as '[SA X]'; "cartas no validas" when it does not read.
Resultado<void> anotar_cartas_ipoker(ManoEnCurso& mano, std::size_t jugador, std::string_view texto);

}  // namespace talvex
