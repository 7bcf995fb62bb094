#include "core/boton.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace talvex {
namespace {

// The player `pasos` places before `jugador` in seat order, round the table.
std::size_t antes_en_la_mesa(const std::vector<std::size_t>& orden, std::size_t jugador, std::size_t pasos) {
  const auto k = static_cast<std::size_t>(std::find(orden.begin(), orden.end(), jugador) - orden.begin());
  return orden[(k + orden.size() - pasos % orden.size()) % orden.size()];
}

}  // namespace

std::optional<std::size_t> situar_boton(const ManoEnCurso& mano) {
  const std::size_t n = mano.jugadores.size();
  if (n == 0) return std::nullopt;
  if (mano.asiento_boton) {
    const auto marcado = std::ranges::find(mano.jugadores, *mano.asiento_boton, &JugadorMano::asiento);
    if (marcado != mano.jugadores.end()) return static_cast<std::size_t>(marcado - mano.jugadores.begin());
  }
  std::vector<std::size_t> orden(n);
  std::iota(orden.begin(), orden.end(), 0);
  std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
    return mano.jugadores[a].asiento < mano.jugadores[b].asiento;
  });
  const auto primera = [&](TipoAccion tipo) { return std::ranges::find(mano.acciones, tipo, &Accion::tipo); };
  if (const auto sb = primera(TipoAccion::sb); sb != mano.acciones.end())
    return antes_en_la_mesa(orden, sb->jugador, n == 2 ? 0 : 1);
  if (const auto bb = primera(TipoAccion::bb); bb != mano.acciones.end())
    return antes_en_la_mesa(orden, bb->jugador, 1);
  if (!mano.asiento_boton) return std::nullopt;
  const auto despues = std::find_if(orden.begin(), orden.end(), [&](std::size_t j) {
    return mano.jugadores[j].asiento > *mano.asiento_boton;
  });
  return antes_en_la_mesa(orden, despues == orden.end() ? orden.front() : *despues, 1);
}

}  // namespace talvex
