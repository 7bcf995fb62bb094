#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/mano.h"
#include "core/resultado.h"

namespace talvex {

// The largest amount a hand may carry (a stack, a bet, a player's chips put in or won, a pot, a blind, the
// rake, a buy-in), in hundredths: ten billion, as a tournament summary's. A hand past it is refused where
// it is built, so that the sums over millions of stored hands stay far within 64 bits.
inline constexpr std::int64_t kMaximoImporteMano = 1'000'000'000'000;

// The words of a hand with fewer than two seats, and of a game nobody played.
inline constexpr std::string_view kMenosDeDosJugadores = "menos de dos jugadores";

// The operations every reader uses to fill a `ManoEnCurso`. Unless said otherwise a failing operation
// leaves the hand as it was; the reader then drops the whole hand.

// Seats a player and gives him unknown cards and zero amounts. Fails with
// "asiento repetido o sin nombre: {seat}" on an empty name or a name or seat already taken, with
// "nombre demasiado largo: {seat}" on a name over kMaxCaracteresJugador characters, and with
// "importe no valido: fichas del asiento {seat}" on a stack past kMaximoImporteMano.
Resultado<std::size_t> anadir_asiento(ManoEnCurso& mano, std::uint8_t asiento, std::string_view nombre,
                                      std::int64_t stack);

struct JugadorEncontrado {
  std::size_t jugador;
  std::string_view resto;  // the line after the name and the separator
};

// The player whose name starts `linea` followed by `separador`, longest names tried first so that
// "Bob" and "Bob 2" can share a table.
std::optional<JugadorEncontrado> buscar_jugador(const ManoEnCurso& mano, std::string_view linea,
                                                std::string_view separador);

// Merges known cards into the player's pair; a repeated card is ignored. A third different card fails
// with "mas de dos cartas para un jugador", keeping the cards merged before it.
Resultado<void> anotar_cartas(std::vector<ParCartas>& cartas, std::size_t jugador,
                              std::span<const Carta> nuevas);

// Books one action; `importe` is the increment the action adds. Fails with "importe no valido" on a
// negative amount, a zero amount that is not a fold or a check, or a player's total put in past
// kMaximoImporteMano.
Resultado<void> anotar_accion(ManoEnCurso& mano, std::size_t jugador, TipoAccion tipo, std::int64_t importe,
                              bool all_in);

// Deals the board cards of `calle` and makes it the current street (street totals start again at 0).
// Fails with "el preflop no lleva board" or "board incoherente en el {Flop|Turn|River}".
Resultado<void> anotar_board(ManoEnCurso& mano, Calle calle, std::span<const Carta> nuevas);

// The uncalled amounts: the single largest contributor gets back his excess over the second largest.
std::vector<std::int64_t> calcular_devuelto(const ManoEnCurso& mano);

// Checks that the header gave what a hand needs and assembles the `Mano`; amounts are not recomputed. A
// header amount or a player's winnings past kMaximoImporteMano (either sign) fails with
// "importe no valido: {bote|ciegas|ante|rake|buy-in|ganancia del asiento N}". The seats that took no part
// in the hand (no cards dealt, nothing posted, no action, nothing won) are left out. Fewer than two seats
// fails with kMenosDeDosJugadores; fewer than two players left is a game nobody played: no failure, and no
// hand either (the reader refuses it with the same words as a game it leaves out). The button is placed
// among those left (situar_boton).
Resultado<std::optional<Mano>> construir_mano(CabeceraMano cabecera, ManoEnCurso mano,
                                              std::vector<std::int64_t> devuelto);

}  // namespace talvex
