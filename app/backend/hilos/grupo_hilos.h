#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace talvex::app {

// A pool of worker threads for tasks that run to their end: nobody waits for or cancels a task.
// Threads are started when work arrives and none is idle, up to the limit.
class GrupoHilos {
 public:
  GrupoHilos(std::string nombre, std::size_t maximo);
  GrupoHilos(const GrupoHilos&) = delete;
  GrupoHilos& operator=(const GrupoHilos&) = delete;
  ~GrupoHilos();

  // Queues the task; false (and the task is dropped) once the pool was stopped. An exception that
  // leaves a task is swallowed: tasks answer their own failures.
  bool lanzar(std::function<void()> tarea);

  // Refuses new tasks, runs those already queued, then joins every thread.
  void detener();

 private:
  void trabajar();

  const std::string nombre_;
  const std::size_t maximo_;
  std::mutex mutex_;
  std::condition_variable hay_trabajo_;
  std::deque<std::function<void()>> cola_;
  std::vector<std::thread> hilos_;
  std::size_t ociosos_ = 0;
  bool deteniendo_ = false;
};

}  // namespace talvex::app
