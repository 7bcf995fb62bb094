#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/mano.h"
#include "engine/analisis/catalogo.h"
#include "engine/analisis/fila.h"
#include "engine/analisis/lineas.h"
#include "engine/analisis/posiciones.h"

namespace talvex {

// The catalogue index of a statistic key, checked while compiling.
consteval std::size_t indice_estadistica(std::string_view clave) {
  for (const Estadistica& e : ESTADISTICAS) {
    if (e.clave == clave) return e.indice;
  }
  throw "estadistica desconocida";
}

// What the statistic passes know of every player while they walk a hand's actions: the preflop pass
// starts it, the postflop pass continues it.
struct EstadoMano {
  explicit EstadoMano(std::size_t jugadores)
      : retirado(jugadores, 0), calle_retirada(jugadores, Calle::preflop), all_in(jugadores, 0) {}

  std::vector<std::uint8_t> retirado;  // folded on some street so far
  std::vector<Calle> calle_retirada;   // the street of that fold
  std::vector<std::uint8_t> all_in;    // an action, blinds and antes included, put him all in
  std::optional<std::size_t> ultimo_agresor_preflop;
  int nivel_preflop = 0;  // bets and raises made preflop, blinds not counted
};

// Postflop acting order of a position (SB first, BTN last; heads-up the button acts last); -1 for a
// player without position. A player is in position against another when his order is higher.
int orden_postflop(Posicion posicion, std::size_t jugadores);

// Records a statistic at its first opportunity only: the action at index `x` of the player sets `op`,
// `hecho` and the action index; later opportunities change nothing.
void registrar(Fila& fila, std::size_t estadistica, bool hecho, std::size_t x);

// The preflop pass: opportunity, decision and action index of every preflop statistic of every player.
// `posiciones` and `filas` have one entry per player of the hand, `subida_posible` one per action
// (`subidas_posibles`).
EstadoMano aplicar_reglas_preflop(const Mano& mano, std::span<const Posicion> posiciones,
                                  std::span<const std::uint8_t> subida_posible, std::span<Fila> filas);

}  // namespace talvex
