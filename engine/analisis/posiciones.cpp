#include "engine/analisis/posiciones.h"

#include <algorithm>

#include "core/ciegas.h"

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

  // The seat after the button first, the button last.
  const std::vector<std::size_t> orden = orden_tras_boton(mano.jugadores, *mano.boton);
  if (n == 2) {
    // Heads-up the button is SB whatever he posted.
    posiciones[orden[1]] = Posicion::sb;
    posiciones[orden[0]] = Posicion::bb;
    return posiciones;
  }
  posiciones[orden[n - 1]] = Posicion::btn;
  Ciegas ciegas = ciegas_puestas(mano.jugadores, mano.acciones, *mano.boton);
  // A history that writes no blind at all: the seats after the button are taken to be the blinds.
  if (!ciegas.pequena && !ciegas.grande) ciegas = {orden[0], orden[1]};
  if (ciegas.pequena) posiciones[*ciegas.pequena] = Posicion::sb;
  if (ciegas.grande) posiciones[*ciegas.grande] = Posicion::bb;
  // The other seats in preflop acting order, from the first after the big blind round to the button; one
  // who posted nothing between the button and the big blind (his small blind not posted) counts first, so
  // that the seats before the button keep theirs: counted back from the button CO, HJ, MP; counted forward
  // UTG (from three such seats) and UTG+1 (from five); UTG+2 in between.
  const auto tras_grande = ciegas.grande ? std::ranges::find(orden, *ciegas.grande) + 1 : orden.begin();
  std::vector<std::size_t> entre;
  for (auto it = orden.begin(); it != tras_grande; ++it) {
    if (posiciones[*it] == Posicion::ninguna) entre.push_back(*it);
  }
  for (auto it = tras_grande; it != orden.end(); ++it) {
    if (posiciones[*it] == Posicion::ninguna) entre.push_back(*it);
  }
  const std::size_t m = entre.size();
  for (std::size_t k = 0; k < m; ++k) {
    const std::size_t desde_boton = m - k;  // 1 for the seat right before the button
    Posicion p = Posicion::utg2;
    if (desde_boton == 1) {
      p = Posicion::co;
    } else if (desde_boton == 2) {
      p = Posicion::hj;
    } else if (desde_boton == 3 && m >= 4) {
      p = Posicion::mp;
    } else if (k == 0) {
      p = Posicion::utg;
    } else if (k == 1 && m >= 5) {
      p = Posicion::utg1;
    }
    posiciones[entre[k]] = p;
  }
  return posiciones;
}

}  // namespace talvex
