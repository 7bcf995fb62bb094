/*
 * Finds who posted the blinds from the preflop posts and the seats. Players are first put in seat
 * order after the button; without one, the first blind posted fixes where that order starts. The
 * small blind is settled before the big one, because the search for the big blind starts at the
 * seat after it.
 */
#include "core/ciegas.h"

#include <algorithm>
#include <numeric>

namespace talvex {
namespace {

// The player's first post of a blind of this type, none when he posted none.
const Accion* post(std::span<const Accion> acciones, std::size_t jugador, TipoAccion tipo) {
  const auto a = std::ranges::find_if(acciones, [&](const Accion& x) {
    return x.calle == Calle::preflop && x.jugador == jugador && x.tipo == tipo;
  });
  return a == acciones.end() ? nullptr : &*a;
}

}  // namespace

std::vector<std::size_t> orden_tras_boton(std::span<const JugadorMano> jugadores, std::size_t boton) {
  std::vector<std::size_t> orden(jugadores.size());
  std::iota(orden.begin(), orden.end(), 0);
  std::ranges::stable_sort(orden, {}, [&](std::size_t j) { return jugadores[j].asiento; });
  const auto b = std::ranges::find(orden, boton);
  // With players 0, 1, 2 in seat order and the button on 1, the order becomes 2, 0, 1. A button
  // that is no player's index leaves plain seat order.
  if (b != orden.end()) std::rotate(orden.begin(), b + 1, orden.end());
  return orden;
}

Ciegas ciegas_puestas(std::span<const JugadorMano> jugadores, std::span<const Accion> acciones,
                      std::optional<std::size_t> boton) {
  Ciegas ciegas;
  const std::size_t n = jugadores.size();
  if (n < 2 || (boton && *boton >= n)) return ciegas;
  const auto primera = [&](TipoAccion tipo) {
    return std::ranges::find_if(acciones,
                                [&](const Accion& a) { return a.calle == Calle::preflop && a.tipo == tipo; });
  };
  const auto pequena = primera(TipoAccion::sb);
  std::vector<std::size_t> orden;
  if (boton) {
    orden = orden_tras_boton(jugadores, *boton);
  } else {
    const auto grande = primera(TipoAccion::bb);
    const auto ancla = pequena != acciones.end() ? pequena : grande;
    if (ancla == acciones.end()) return ciegas;
    // Starting with the first to post: the order after him, turned one place back.
    orden = orden_tras_boton(jugadores, ancla->jugador);
    // If player 1 of three posted first, 2, 0, 1 becomes 1, 2, 0.
    std::rotate(orden.begin(), orden.end() - 1, orden.end());
  }
  if (pequena != acciones.end()) {
    ciegas.pequena = pequena->jugador;
  } else if (n > 2) {
    const Accion* corta = post(acciones, orden[0], TipoAccion::bb);
    const Accion* siguiente = post(acciones, orden[1], TipoAccion::bb);
    // For example, an all-in post of 30 before one of 100 makes the first player the small blind.
    // With two players this rule is not applied.
    if (corta && corta->all_in && siguiente && siguiente->importe > corta->importe) ciegas.pequena = orden[0];
  }
  std::size_t desde = 0;
  if (ciegas.pequena)
    desde = static_cast<std::size_t>(std::ranges::find(orden, *ciegas.pequena) - orden.begin()) + 1;
  for (std::size_t k = 0; k < orden.size(); ++k) {
    const std::size_t j = orden[(desde + k) % orden.size()];
    // The walk wraps past the end of the order, and the small blind is skipped because his own
    // post may be of the big-blind type, as in the short all-in above.
    if (j != ciegas.pequena && post(acciones, j, TipoAccion::bb)) {
      ciegas.grande = j;
      break;
    }
  }
  return ciegas;
}

}  // namespace talvex
