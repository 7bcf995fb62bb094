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

  if (n == 2) {
    posiciones[orden[1]] = Posicion::sb;
    posiciones[orden[0]] = Posicion::bb;
    return posiciones;
  }
  posiciones[orden[n - 1]] = Posicion::btn;
  posiciones[orden[0]] = Posicion::sb;
  posiciones[orden[1]] = Posicion::bb;
  // Seats between the big blind and the button: counted back from the button CO, HJ, MP; counted
  // forward from the big blind UTG (from six players) and UTG+1 (from eight); UTG+2 in between.
  const std::size_t entre = n - 3;
  for (std::size_t k = 0; k < entre; ++k) {
    const std::size_t desde_boton = entre - k;  // 1 for the seat right before the button
    Posicion p = Posicion::utg2;
    if (desde_boton == 1) {
      p = Posicion::co;
    } else if (desde_boton == 2) {
      p = Posicion::hj;
    } else if (desde_boton == 3 && n >= 7) {
      p = Posicion::mp;
    } else if (k == 0) {
      p = Posicion::utg;
    } else if (k == 1 && n >= 8) {
      p = Posicion::utg1;
    }
    posiciones[orden[2 + k]] = p;
  }
  return posiciones;
}

}  // namespace talvex
