#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/carta.h"
#include "core/mano.h"
#include "tools/generador_azar.h"

namespace talvex {

// One seated player as a simulated hand starts.
struct JugadorSimulado {
  std::string nombre;
  std::int64_t stack = 0;
  std::uint8_t asiento = 0;
};

// What the table imposes on a hand. Amounts in hundredths; `unidad` is the smallest chip (1 for money,
// 100 for tournament chips), and every amount of the hand is a multiple of it.
struct ReglasMano {
  std::int64_t sb = 0;
  std::int64_t bb = 0;
  std::int64_t ante = 0;
  std::int64_t unidad = 1;
  std::int64_t tope_rake = 0;  // 0: no rake (tournaments)
};

struct AccionSimulada {
  std::int64_t importe = 0;      // chips added
  std::int64_t total_calle = 0;  // the player's street total after it (antes do not count)
  std::int64_t subida = 0;       // raises: total_calle minus the level before
  std::uint8_t jugador = 0;
  TipoAccion tipo = TipoAccion::fold;
  Calle calle = Calle::preflop;
  bool all_in = false;
};

// One pot (main first, then the side pots) and what each winner takes of it after the rake.
struct BoteSimulado {
  std::int64_t importe = 0;
  std::vector<std::pair<std::size_t, std::int64_t>> cobros;
};

// A hand played out: everything a history of any room needs. The lists have one entry per player, in
// seat order. `aportado` counts every chip put in; `devuelto` is the uncalled part of the largest
// contribution; `ganado` is what each player collects, so that the sum of `ganado` plus `rake` is `bote`,
// and `bote` is the sum of `aportado` minus the sum of `devuelto`.
struct ManoSimulada {
  std::vector<JugadorSimulado> jugadores;
  std::vector<ParCartas> cartas;
  std::vector<Carta> board;
  std::vector<AccionSimulada> acciones;
  std::vector<std::int64_t> aportado;
  std::vector<std::int64_t> devuelto;
  std::vector<std::int64_t> ganado;
  std::vector<std::uint8_t> retirado;     // folded
  std::vector<std::uint8_t> muestra;      // showed the cards at showdown
  std::vector<std::uint8_t> descubierto;  // cards known to the history: shown, or the hero's
  std::vector<Calle> calle_retirada;      // street of the fold
  std::vector<BoteSimulado> botes;
  std::size_t boton = 0;
  std::size_t ciega_pequena = 0;
  std::size_t ciega_grande = 0;
  std::size_t heroe = 0;
  std::int64_t sb = 0;
  std::int64_t bb = 0;
  std::int64_t ante = 0;
  std::int64_t bote = 0;
  std::int64_t rake = 0;
  Calle calle_devolucion = Calle::preflop;  // street of the last action, where the uncalled bet goes back
  bool showdown = false;
};

// Plays one hand of no-limit Hold'em at a table of two or more players (seat order) with the button and
// the hero given by index. Stacks must cover at least one unit each.
ManoSimulada simular_mano(Azar& azar, std::vector<JugadorSimulado> jugadores, std::size_t boton,
                          std::size_t heroe, const ReglasMano& reglas);

}  // namespace talvex
