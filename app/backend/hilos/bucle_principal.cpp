#include "app/backend/hilos/bucle_principal.h"

#include <utility>

namespace talvex::app {

bool BuclePrincipal::publicar(std::function<void()> trabajo) {
  std::function<void()> despertar;
  {
    std::lock_guard cerrojo(mutex_);
    if (detenido_) return false;
    cola_.push_back(std::move(trabajo));
    despertar = despertar_;
  }
  hay_trabajo_.notify_one();
  if (despertar) despertar();
  return true;
}

void BuclePrincipal::ejecutar_primero(std::unique_lock<std::mutex>& cerrojo) {
  auto trabajo = std::move(cola_.front());
  cola_.pop_front();
  cerrojo.unlock();
  try {
    trabajo();
  } catch (...) {
  }
  // Whatever the work holds goes before the lock is taken again.
  trabajo = nullptr;
  cerrojo.lock();
}

void BuclePrincipal::ejecutar() {
  std::unique_lock cerrojo(mutex_);
  hilo_ = std::this_thread::get_id();
  for (;;) {
    hay_trabajo_.wait(cerrojo, [this] { return detenido_ || !cola_.empty(); });
    if (detenido_) break;
    ejecutar_primero(cerrojo);
  }
  auto descartados = std::move(cola_);
  cola_.clear();
  cerrojo.unlock();
}

void BuclePrincipal::delegar(std::function<void()> despertar) {
  bool pendiente = false;
  {
    std::lock_guard cerrojo(mutex_);
    hilo_ = std::this_thread::get_id();
    despertar_ = despertar;
    pendiente = !cola_.empty();
  }
  if (pendiente) despertar();
}

void BuclePrincipal::drenar() {
  std::unique_lock cerrojo(mutex_);
  while (!detenido_ && !cola_.empty()) ejecutar_primero(cerrojo);
}

void BuclePrincipal::detener() {
  std::deque<std::function<void()>> descartados;
  {
    std::lock_guard cerrojo(mutex_);
    detenido_ = true;
    // Another loop may never drain again: the work waiting for it is dropped now.
    if (despertar_) descartados.swap(cola_);
  }
  hay_trabajo_.notify_all();
}

bool BuclePrincipal::en_este_hilo() {
  std::lock_guard cerrojo(mutex_);
  return hilo_ == std::this_thread::get_id();
}

}  // namespace talvex::app
