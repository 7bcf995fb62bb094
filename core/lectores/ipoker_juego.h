#pragma once

#include <cstdint>
#include <variant>

#include "core/lectores/datos_sesion_ipoker.h"
#include "core/lectores/nodos_ipoker.h"
#include "core/lectores/xml.h"
#include "core/mano.h"
#include "core/resultado.h"
#include "core/texto.h"

namespace talvex {

// One <game> of an iPoker session as a hand. Errors carry the line of the <game> tag and its game code
// when it has a non-empty one.
std::variant<Mano, ErrorLectura> leer_juego_ipoker_xml(xml::Nodo juego, const DatosSesion& datos);

// Books one <round>: its board cards first, then hole cards, then actions in the order of their numbers.
// Round 0 holds blinds and antes, 1 the preflop betting, 2 to 4 the flop, turn and river.
Resultado<void> leer_rondas_ipoker_xml(ManoEnCurso& mano, std::uint8_t numero, xml::Nodo ronda);

// Marks all in every action of a player whose posts took his whole stack.
void marcar_all_in_ciegas(ManoEnCurso& mano);

// A player showed down when his two cards are known, he never folded and someone else did not either.
void calcular_mostro_xml(ManoEnCurso& mano);

}  // namespace talvex
