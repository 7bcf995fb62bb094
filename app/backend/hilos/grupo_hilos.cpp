#include "app/backend/hilos/grupo_hilos.h"

#include <pthread.h>

#include <utility>

namespace talvex::app {

GrupoHilos::GrupoHilos(std::string nombre, std::size_t maximo)
    : nombre_(std::move(nombre)), maximo_(maximo == 0 ? 1 : maximo) {}

GrupoHilos::~GrupoHilos() { detener(); }

bool GrupoHilos::lanzar(std::function<void()> tarea) {
  std::lock_guard cerrojo(mutex_);
  if (deteniendo_) return false;
  cola_.push_back(std::move(tarea));
  if (ociosos_ >= cola_.size() || hilos_.size() >= maximo_) {
    hay_trabajo_.notify_one();
    return true;
  }
  hilos_.emplace_back([this] { trabajar(); });
  pthread_setname_np(hilos_.back().native_handle(), nombre_.substr(0, 15).c_str());
  return true;
}

void GrupoHilos::detener() {
  std::vector<std::thread> hilos;
  {
    std::lock_guard cerrojo(mutex_);
    deteniendo_ = true;
    hilos.swap(hilos_);
  }
  hay_trabajo_.notify_all();
  // A worker leaves only once the queue is empty, so every task accepted before runs.
  for (auto& hilo : hilos) hilo.join();
}

void GrupoHilos::trabajar() {
  std::unique_lock cerrojo(mutex_);
  for (;;) {
    ++ociosos_;
    hay_trabajo_.wait(cerrojo, [this] { return deteniendo_ || !cola_.empty(); });
    --ociosos_;
    if (cola_.empty()) return;
    auto tarea = std::move(cola_.front());
    cola_.pop_front();
    cerrojo.unlock();
    try {
      tarea();
    } catch (...) {
    }
    tarea = nullptr;
    cerrojo.lock();
  }
}

}  // namespace talvex::app
