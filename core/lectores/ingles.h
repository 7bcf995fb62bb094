#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/mano.h"
#include "core/resultado.h"

namespace talvex {

// The line shapes that PokerStars and Winamax share in their English histories. The reader cuts off
// what it has recognised (a prefix, or the player's name and separator) and passes the rest here; each
// parser books what it reads through the hand builder. A failure ends the hand, whatever was booked.

// What a parser that may decline a line made of it: the line is not its shape, or it was read.
enum class Lectura { otra_forma, leida };

struct LineaMesa {
  std::optional<std::uint8_t> tamano;  // none when the line does not say it
  std::uint8_t boton;                  // seat number of the button
};

// '6-max (real money) Seat #3 is the button' after the table's quoted name; PokerStars wrote
// 'Seat #3 is the button' alone until 2009.
Resultado<LineaMesa> leer_linea_mesa(std::string_view texto);

// 'posts small blind $0.01', 'posts big blind 20 and is all-in', 'posts the ante 10', 'posts ante 10'.
Resultado<Lectura> leer_ciega(ManoEnCurso& mano, std::size_t jugador, std::string_view texto);

// 'folds', 'folds [Th 9h]', 'checks', 'calls $1', 'bets $2 and is all-in', 'raises $2 to $3'. A raise's
// size is what it adds to the amount to call, or to `otra_base_del_raise` where the reader knows its room
// counts it from there.
Resultado<Lectura> leer_accion(ManoEnCurso& mano, std::size_t jugador, std::string_view texto,
                               std::optional<std::int64_t> otra_base_del_raise = std::nullopt);

// A street separator: its name ("FLOP", "TURN", "RIVER") and the text after it, e.g. '[Ah Kd 2c] [5s]'.
Resultado<Lectura> leer_calle(ManoEnCurso& mano, std::string_view palabra, std::string_view resto);

// 'Bob [Ah Kd]' after "Dealt to ": the player's hole cards; he becomes the hero.
Resultado<void> leer_cartas_propias(ManoEnCurso& mano, std::string_view texto);

// 'collected $3 from side pot-2' after a player's name and a space.
Resultado<Lectura> leer_cobro(std::vector<std::int64_t>& ganado, std::size_t jugador, std::string_view texto);

// The first bracketed card group of `texto`, merged into the player's cards.
Resultado<void> leer_cartas_mostradas(std::vector<ParCartas>& cartas, std::size_t jugador,
                                      std::string_view texto);

struct BoteTotal {
  std::int64_t bote;
  std::int64_t rake;
  std::int64_t margen;  // how far the pot may be from `bote` when the room rounded it; 0 when exact
};

// '$10.50 Main pot $8. Side pot-1 $2.50. | Rake $0.50' after "Total pot ". With `miles_redondeados`,
// the pot's amounts may also be written in rounded thousands ('6.02k'), as Winamax writes large totals.
Resultado<BoteTotal> leer_bote_total(std::string_view texto, bool miles_redondeados = false);

// The summary's board, which must be the board dealt on the streets.
Resultado<void> comprobar_board_resumen(const std::vector<Carta>& board, std::string_view texto);

// '3: Bob (button) showed [Ah Kd] and won ($5)' after "Seat ": shown and mucked cards.
Resultado<void> leer_asiento_resumen(ManoEnCurso& mano, std::string_view texto);

}  // namespace talvex
