/*
 * Passes wake-ups between threads as a bare count. Both ends share one block whose mutex guards
 * the pending count, the sender count and the receiver flag, so a signal sent before anyone waits
 * is still found by the next recibir.
 */
#include "engine/importacion/canal_despertar.h"

namespace talvex {

std::pair<CanalDespertar::Emisor, CanalDespertar::Receptor> CanalDespertar::crear() {
  auto c = std::make_shared<Compartido>();
  c->emisores = 1;
  return {Emisor(c), Receptor(c)};
}

CanalDespertar::Emisor::Emisor(const Emisor& otro) : c_(otro.c_) {
  std::lock_guard cerrojo(c_->mutex);
  ++c_->emisores;
}

CanalDespertar::Emisor::~Emisor() {
  // A moved-from sender holds no block; its share of the count went with the move, so nothing is
  // subtracted here.
  if (!c_) return;
  std::lock_guard cerrojo(c_->mutex);
  if (--c_->emisores == 0) c_->aviso.notify_all();
}

bool CanalDespertar::Emisor::enviar() {
  std::lock_guard cerrojo(c_->mutex);
  if (!c_->receptor_vivo) return false;
  ++c_->pendientes;
  c_->aviso.notify_all();
  return true;
}

CanalDespertar::Receptor::~Receptor() {
  if (!c_) return;
  std::lock_guard cerrojo(c_->mutex);
  c_->receptor_vivo = false;
}

CanalDespertar::Receptor::Recibido CanalDespertar::Receptor::recibir(std::chrono::milliseconds espera) {
  std::unique_lock cerrojo(c_->mutex);
  c_->aviso.wait_for(cerrojo, espera, [&] { return c_->pendientes > 0 || c_->emisores == 0; });
  // Checked before closure, so signals left by departed senders still arrive.
  if (c_->pendientes > 0) {
    --c_->pendientes;
    return Recibido::mensaje;
  }
  return c_->emisores == 0 ? Recibido::cerrado : Recibido::tiempo_agotado;
}

std::uint64_t CanalDespertar::Receptor::vaciar() {
  std::lock_guard cerrojo(c_->mutex);
  return std::exchange(c_->pendientes, 0);
}

}  // namespace talvex
