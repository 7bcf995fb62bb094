#include "core/boton.h"

#include <algorithm>
#include <vector>

#include "core/ciegas.h"

namespace talvex {
namespace {

bool puso(const ManoEnCurso& mano, std::size_t jugador, TipoAccion tipo) {
  return std::ranges::any_of(mano.acciones, [&](const Accion& a) {
    return a.calle == Calle::preflop && a.jugador == jugador && a.tipo == tipo;
  });
}

// A marked player who posted a blind is not on the button when three or more are dealt in; heads-up the
// button posts the small blind, so only a big blind that the other player did not post too says otherwise.
bool marca_valida(const ManoEnCurso& mano, std::size_t marcado) {
  if (mano.jugadores.size() == 2) {
    return !puso(mano, marcado, TipoAccion::bb) || puso(mano, marcado == 0 ? 1 : 0, TipoAccion::bb);
  }
  return !puso(mano, marcado, TipoAccion::sb) && !puso(mano, marcado, TipoAccion::bb);
}

}  // namespace

std::optional<std::size_t> situar_boton(const ManoEnCurso& mano) {
  const std::size_t n = mano.jugadores.size();
  if (n == 0) return std::nullopt;
  std::optional<std::size_t> marcado;
  if (mano.asiento_boton) {
    const auto m = std::ranges::find(mano.jugadores, *mano.asiento_boton, &JugadorMano::asiento);
    if (m != mano.jugadores.end()) marcado = static_cast<std::size_t>(m - mano.jugadores.begin());
  }
  if (marcado && (n == 1 || marca_valida(mano, *marcado))) return marcado;

  // The player before another is the last of the order after him.
  const auto antes_de = [&](std::size_t jugador) {
    return n == 1 ? jugador : orden_tras_boton(mano.jugadores, jugador)[n - 2];
  };
  const Ciegas ciegas = ciegas_puestas(mano.jugadores, mano.acciones, std::nullopt);
  if (ciegas.pequena) return n == 2 ? *ciegas.pequena : antes_de(*ciegas.pequena);
  if (ciegas.grande) return antes_de(*ciegas.grande);
  if (marcado) return marcado;
  if (!mano.asiento_boton) return std::nullopt;
  // In seat order from the lowest.
  const std::vector<std::size_t> orden = orden_tras_boton(mano.jugadores, n);
  const auto despues = std::ranges::find_if(
      orden, [&](std::size_t j) { return mano.jugadores[j].asiento > *mano.asiento_boton; });
  return antes_de(despues == orden.end() ? orden.front() : *despues);
}

}  // namespace talvex
