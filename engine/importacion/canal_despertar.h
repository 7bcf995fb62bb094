#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

namespace talvex {

// An unbounded queue of empty messages: many senders, one receiver. It closes for the receiver when the
// last sending end is gone, and sending fails once the receiver is gone.
class CanalDespertar {
 public:
  class Emisor;
  class Receptor;
  static std::pair<Emisor, Receptor> crear();

 private:
  struct Compartido {
    std::mutex mutex;
    std::condition_variable aviso;
    std::uint64_t pendientes = 0;
    std::uint64_t emisores = 0;
    bool receptor_vivo = true;
  };
};

class CanalDespertar::Emisor {
 public:
  Emisor(const Emisor& otro);
  Emisor(Emisor&& otro) noexcept = default;
  Emisor& operator=(const Emisor&) = delete;
  Emisor& operator=(Emisor&&) = delete;
  ~Emisor();

  // False when the receiver is gone.
  bool enviar();

 private:
  friend class CanalDespertar;
  explicit Emisor(std::shared_ptr<Compartido> c) : c_(std::move(c)) {}
  std::shared_ptr<Compartido> c_;
};

class CanalDespertar::Receptor {
 public:
  enum class Recibido { mensaje, tiempo_agotado, cerrado };

  Receptor(Receptor&& otro) noexcept = default;
  Receptor& operator=(Receptor&&) = delete;
  ~Receptor();

  // Waits up to `espera` for one message. Queued messages are taken before a closed channel is reported.
  Recibido recibir(std::chrono::milliseconds espera);
  // Takes every queued message without waiting; how many there were.
  std::uint64_t vaciar();

 private:
  friend class CanalDespertar;
  explicit Receptor(std::shared_ptr<Compartido> c) : c_(std::move(c)) {}
  std::shared_ptr<Compartido> c_;
};

}  // namespace talvex
