/*
 * Wakes the automatic import by sending while holding the sender's lock.
 */
#include "engine/bd/estado.h"

namespace talvex {

void despertar_vigilancia(Vigilancia* vigilancia) {
  if (!vigilancia) return;
  auto emisor = vigilancia->despertar.bloquear();
  if (emisor) (*emisor)->enviar();
}

}  // namespace talvex
