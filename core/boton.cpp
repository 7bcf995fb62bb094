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

// Whether the blinds posted agree with the button on the marked player.
bool marca_valida(const ManoEnCurso& mano, std::size_t marcado) {
  const std::size_t n = mano.jugadores.size();
  const std::size_t otro = marcado == 0 ? 1 : 0;
  // Heads-up the button posts the small blind.
  if (n == 2) return !puso(mano, marcado, TipoAccion::bb) || puso(mano, otro, TipoAccion::bb);
  if (puso(mano, marcado, TipoAccion::sb) || puso(mano, marcado, TipoAccion::bb)) return false;
  const Ciegas ciegas = ciegas_puestas(mano.jugadores, mano.acciones, marcado);
  const std::optional<std::size_t> primera = ciegas.pequena ? ciegas.pequena : ciegas.grande;
  return !primera || *primera == orden_tras_boton(mano.jugadores, marcado).front();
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

  // In seat order from the lowest; the player before one is the one placed last in an order after him.
  const std::vector<std::size_t> orden = orden_tras_boton(mano.jugadores, n);
  const auto antes_de = [&](std::size_t jugador) {
    return n == 1 ? jugador : orden_tras_boton(mano.jugadores, jugador)[n - 2];
  };
  const auto primera = [&](TipoAccion tipo) {
    return std::ranges::find_if(mano.acciones,
                                [&](const Accion& a) { return a.calle == Calle::preflop && a.tipo == tipo; });
  };
  if (const auto sb = primera(TipoAccion::sb); sb != mano.acciones.end())
    return n == 2 ? sb->jugador : antes_de(sb->jugador);
  if (const auto bb = primera(TipoAccion::bb); bb != mano.acciones.end()) return antes_de(bb->jugador);
  if (marcado) return marcado;
  if (!mano.asiento_boton) return std::nullopt;
  const auto despues = std::ranges::find_if(
      orden, [&](std::size_t j) { return mano.jugadores[j].asiento > *mano.asiento_boton; });
  return antes_de(despues == orden.end() ? orden.front() : *despues);
}

}  // namespace talvex
