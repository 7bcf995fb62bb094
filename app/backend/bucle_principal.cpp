/*
 * Queues work from any thread and runs it on the thread inside ejecutar(), with mutex_ guarding
 * both the queue and the stop flag.
 */
#include "app/backend/bucle_principal.h"

#include <utility>

namespace talvex::app {

bool BuclePrincipal::publicar(std::function<void()> trabajo) {
  {
    std::lock_guard cerrojo(mutex_);
    if (detenido_) return false;
    cola_.push_back(std::move(trabajo));
  }
  hay_trabajo_.notify_one();
  return true;
}

void BuclePrincipal::ejecutar() {
  std::unique_lock cerrojo(mutex_);
  for (;;) {
    hay_trabajo_.wait(cerrojo, [this] { return detenido_ || !cola_.empty(); });
    if (detenido_) break;
    auto trabajo = std::move(cola_.front());
    cola_.pop_front();
    cerrojo.unlock();
    // An exception ends only its own item; the loop goes on to the next.
    try {
      trabajo();
    } catch (...) {
    }
    // Destroyed before relocking, so captured objects' destructors may call publicar() without
    // deadlocking.
    trabajo = nullptr;
    cerrojo.lock();
  }
  auto descartados = std::move(cola_);
  cola_.clear();
  cerrojo.unlock();
}

void BuclePrincipal::detener() {
  {
    std::lock_guard cerrojo(mutex_);
    detenido_ = true;
  }
  hay_trabajo_.notify_all();
}

}  // namespace talvex::app
