#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/mano.h"
#include "engine/analisis/posiciones.h"

namespace talvex {

// The values derived for one action, as the `actions` rows store them.
struct AccionDerivada {
  std::optional<std::string_view>
      agresor;                        // "agresor", "ip" or "oop" towards the previous street's aggressor
  std::int64_t bote_previo = 0;       // pot before the action, antes and blinds included
  std::int64_t nivel_previo = 0;      // highest street level (bb, bet or raise) before it
  std::int64_t restante = 0;          // the actor's stack before it
  std::uint64_t jugadores_calle = 0;  // seats still in the hand when the street began
  bool primera = false;               // no earlier voluntary action of this seat on this street
  bool ultima = false;                // no later voluntary action of this seat on this street
};

// The board's card texts concatenated: "", or 6, 8 or 10 characters.
std::string texto_board(std::span<const Carta> board);

// A seat's hole cards: nothing when neither was shown, otherwise 4 characters with "??" in the place of a
// card that was not shown.
std::optional<std::string> texto_cartas_jugador(const ParCartas& cartas);

// The street sequences of preflop, flop, turn and river: "UTG:F HJ:R BTN:C", antes and blinds left out;
// "?" stands for a seat without a position.
std::array<std::string, 4> secuencias_calle(std::span<const Accion> acciones,
                                            std::span<const Posicion> posiciones);

// One record per action of the hand, in action order.
std::vector<AccionDerivada> derivar_acciones(const Mano& mano);

}  // namespace talvex
