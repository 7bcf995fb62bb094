#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/resultado.h"

namespace talvex::app {

// The main thread's loop: the work that must run there (synchronous commands, window operations) is
// queued from any thread and run one item at a time, in order. It runs its own wait, or hands the work to
// another loop that owns the main thread (GTK's).
class BuclePrincipal {
 public:
  // False (and the work is dropped) once the loop has been stopped.
  bool publicar(std::function<void()> trabajo);

  // Runs queued work on the calling thread until detener() is called.
  void ejecutar();

  // From now on the calling thread's own loop runs the work: `despertar` is called, from any thread, after
  // each publication and must make that loop call drenar() on this thread.
  void delegar(std::function<void()> despertar);
  // Runs the work queued now.
  void drenar();

  // Makes ejecutar() return after the item it is running; what is still queued is dropped.
  void detener();

  // Whether the calling thread is the one that runs the work.
  bool en_este_hilo();

  // Runs `f` on the loop's thread and waits for its answer; at once when already there. Fails when the
  // loop has stopped or stops before running it.
  template <class T, class F>
  Resultado<T> invocar(F&& f);

 private:
  // Runs the first queued item with the lock released.
  void ejecutar_primero(std::unique_lock<std::mutex>& cerrojo);

  std::mutex mutex_;
  std::condition_variable hay_trabajo_;
  std::deque<std::function<void()>> cola_;
  bool detenido_ = false;
  std::optional<std::thread::id> hilo_;
  std::function<void()> despertar_;
};

template <class T, class F>
Resultado<T> BuclePrincipal::invocar(F&& f) {
  if (en_este_hilo()) return f();
  // The promise is kept by the work; dropped unrun, its last copy says so.
  struct Entrega {
    std::promise<Resultado<T>> promesa;
    bool hecha = false;
    ~Entrega() {
      if (!hecha) promesa.set_value(Fallo{"the main loop has ended", TipoFallo::NoDisponible});
    }
  };
  auto entrega = std::make_shared<Entrega>();
  auto futura = entrega->promesa.get_future();
  publicar([entrega, f = std::forward<F>(f)]() mutable {
    entrega->promesa.set_value(f());
    entrega->hecha = true;
  });
  entrega.reset();
  return futura.get();
}

}  // namespace talvex::app
