#include "engine/analisis/subida_posible.h"

#include <algorithm>

#include "core/aritmetica.h"

namespace talvex {

std::vector<std::uint8_t> subidas_posibles(const Mano& mano) {
  const std::size_t n = mano.jugadores.size();
  std::vector<std::uint8_t> posible(mano.acciones.size(), 0);
  std::vector<std::int64_t> resto(n), en_calle(n, 0);
  std::vector<std::uint8_t> fuera(n, 0);  // folded, or all in: nothing more to put in
  for (std::size_t i = 0; i < n; ++i) resto[i] = mano.jugadores[i].stack;
  std::int64_t nivel = 0;  // the street's bet to match
  Calle calle = Calle::preflop;

  // Chips left once the player has matched the street's bet.
  const auto sobra = [&](std::size_t j) { return restar_saturado(resto[j], nivel - en_calle[j]); };

  for (std::size_t x = 0; x < mano.acciones.size(); ++x) {
    const Accion& a = mano.acciones[x];
    if (a.calle != calle) {
      calle = a.calle;
      nivel = 0;
      std::fill(en_calle.begin(), en_calle.end(), 0);
    }
    const std::size_t p = a.jugador;
    bool respuesta = false;
    for (std::size_t j = 0; j < n && !respuesta; ++j) respuesta = j != p && !fuera[j] && sobra(j) > 0;
    posible[x] = !fuera[p] && sobra(p) > 0 && respuesta;

    resto[p] = restar_saturado(resto[p], a.importe);
    en_calle[p] = a.total_calle;
    nivel = std::max(nivel, a.total_calle);
    if (a.all_in || a.tipo == TipoAccion::fold) fuera[p] = 1;
  }
  return posible;
}

}  // namespace talvex
