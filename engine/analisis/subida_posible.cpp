#include "engine/analisis/subida_posible.h"

#include <algorithm>

#include "core/aritmetica.h"
#include "engine/analisis/lineas.h"

namespace talvex {

bool apuesta_abierta(std::int64_t nivel, std::int64_t nivel_visto, std::int64_t subida_completa_vista) {
  const std::int64_t subida = restar_saturado(nivel, nivel_visto);
  // Nothing to face is no spot to judge here: the other conditions decide.
  return subida <= 0 || subida >= subida_completa_vista;
}

std::vector<std::uint8_t> subidas_posibles(const Mano& mano) {
  const std::size_t n = mano.jugadores.size();
  std::vector<std::uint8_t> posible(mano.acciones.size(), 0);
  std::vector<std::int64_t> resto(n), en_calle(n, 0);
  std::vector<std::uint8_t> fuera(n, 0);  // folded, or all in: nothing more to put in
  // The bet each player matched at his last voluntary action on the street, and the full raise then.
  std::vector<std::uint8_t> actuo(n, 0);
  std::vector<std::int64_t> nivel_visto(n, 0), completa_vista(n, 0);
  for (std::size_t i = 0; i < n; ++i) resto[i] = mano.jugadores[i].stack;
  std::int64_t nivel = 0;  // the street's bet to match
  // The smallest full raise: the big blind, then the largest rise a bet or raise made on the street.
  std::int64_t subida_completa = mano.bb;
  Calle calle = Calle::preflop;

  // Chips left once the player has matched the street's bet.
  const auto sobra = [&](std::size_t j) { return restar_saturado(resto[j], nivel - en_calle[j]); };

  for (std::size_t x = 0; x < mano.acciones.size(); ++x) {
    const Accion& a = mano.acciones[x];
    if (a.calle != calle) {
      calle = a.calle;
      nivel = 0;
      subida_completa = mano.bb;
      std::fill(en_calle.begin(), en_calle.end(), 0);
      std::fill(actuo.begin(), actuo.end(), 0);
    }
    const std::size_t p = a.jugador;
    bool respuesta = false;
    for (std::size_t j = 0; j < n && !respuesta; ++j) respuesta = j != p && !fuera[j] && sobra(j) > 0;
    const bool abierta = !actuo[p] || apuesta_abierta(nivel, nivel_visto[p], completa_vista[p]);
    posible[x] = !fuera[p] && sobra(p) > 0 && respuesta && abierta;

    resto[p] = restar_saturado(resto[p], a.importe);
    en_calle[p] = a.total_calle;
    if (es_agresiva(a.tipo))
      subida_completa = std::max(subida_completa, restar_saturado(a.total_calle, nivel));
    nivel = std::max(nivel, a.total_calle);
    if (es_voluntaria(a.tipo)) {
      actuo[p] = 1;
      nivel_visto[p] = nivel;
      completa_vista[p] = subida_completa;
    }
    if (a.all_in || a.tipo == TipoAccion::fold) fuera[p] = 1;
  }
  return posible;
}

}  // namespace talvex
