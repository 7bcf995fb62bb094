#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace talvex::app {

// The main thread's loop: the work that must run there (synchronous commands) is queued from any
// thread and run one item at a time, in order.
class BuclePrincipal {
 public:
  // False (and the work is dropped) once the loop has been stopped.
  bool publicar(std::function<void()> trabajo);

  // Runs queued work on the calling thread until detener() is called.
  void ejecutar();

  // Makes ejecutar() return after the item it is running; what is still queued is dropped.
  void detener();

 private:
  std::mutex mutex_;
  std::condition_variable hay_trabajo_;
  std::deque<std::function<void()>> cola_;
  bool detenido_ = false;
};

}  // namespace talvex::app
