#include "engine/analisis/posiciones.h"

#include <algorithm>
#include <numeric>

namespace talvex {

std::string_view palabra(Posicion posicion) {
  switch (posicion) {
    case Posicion::utg:
      return "UTG";
    case Posicion::utg1:
      return "UTG+1";
    case Posicion::utg2:
      return "UTG+2";
    case Posicion::mp:
      return "MP";
    case Posicion::hj:
      return "HJ";
    case Posicion::co:
      return "CO";
    case Posicion::btn:
      return "BTN";
    case Posicion::sb:
      return "SB";
    case Posicion::bb:
      return "BB";
    case Posicion::ninguna:
      break;
  }
  return "";
}

std::vector<Posicion> asignar_posiciones(const Mano& mano) {
  const std::size_t n = mano.jugadores.size();
  std::vector<Posicion> posiciones(n, Posicion::ninguna);
  if (n < 2 || !mano.boton || *mano.boton >= n) return posiciones;

  std::vector<std::size_t> orden(n);
  std::iota(orden.begin(), orden.end(), 0);
  std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
    return mano.jugadores[a].asiento < mano.jugadores[b].asiento;
  });
  // Rotate so that the seat after the button comes first and the button is last.
  const auto boton = std::find(orden.begin(), orden.end(), *mano.boton);
  std::rotate(orden.begin(), boton + 1, orden.end());
  const auto puso = [&](std::size_t jugador, TipoAccion ciega) {
    return std::any_of(mano.acciones.begin(), mano.acciones.end(),
                       [&](const Accion& a) { return a.jugador == jugador && a.tipo == ciega; });
  };

  if (n == 2) {
    // Who posts the big blind is BB, wherever the button was written; the other is SB when he posts the
    // small blind, else BTN (he still acts last after the flop). With no big blind posted the button is SB.
    const std::size_t grande = puso(orden[0], TipoAccion::bb) ? orden[0] : orden[1];
    if (!puso(grande, TipoAccion::bb)) {
      posiciones[orden[1]] = Posicion::sb;
      posiciones[orden[0]] = Posicion::bb;
      return posiciones;
    }
    const std::size_t otro = orden[0] == grande ? orden[1] : orden[0];
    posiciones[grande] = Posicion::bb;
    posiciones[otro] = puso(otro, TipoAccion::sb) ? Posicion::sb : Posicion::btn;
    return posiciones;
  }
  posiciones[orden[n - 1]] = Posicion::btn;
  // With no small blind posted the big blind sits right after the button and nobody is SB.
  const bool sin_pequena = !puso(orden[0], TipoAccion::sb) && puso(orden[0], TipoAccion::bb);
  std::size_t primero = 0;
  if (!sin_pequena) posiciones[orden[primero++]] = Posicion::sb;
  posiciones[orden[primero++]] = Posicion::bb;
  // Seats between the big blind and the button: counted back from the button CO, HJ, MP; counted
  // forward from the big blind UTG (from three such seats) and UTG+1 (from five); UTG+2 in between.
  const std::size_t entre = n - 1 - primero;
  for (std::size_t k = 0; k < entre; ++k) {
    const std::size_t desde_boton = entre - k;  // 1 for the seat right before the button
    Posicion p = Posicion::utg2;
    if (desde_boton == 1) {
      p = Posicion::co;
    } else if (desde_boton == 2) {
      p = Posicion::hj;
    } else if (desde_boton == 3 && entre >= 4) {
      p = Posicion::mp;
    } else if (k == 0) {
      p = Posicion::utg;
    } else if (k == 1 && entre >= 5) {
      p = Posicion::utg1;
    }
    posiciones[orden[primero + k]] = p;
  }
  return posiciones;
}

}  // namespace talvex
