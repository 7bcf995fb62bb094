#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

namespace talvex {

// A mutex over a value that is marked poisoned when an exception unwinds through a guard that holds it:
// the value may have been left half changed, so later users give up instead of using it.
template <class T = std::monostate>
class MutexEnvenenable {
 public:
  class Guardia {
   public:
    Guardia(Guardia&& otra) noexcept
        : m_(std::exchange(otra.m_, nullptr)),
          cerrojo_(std::move(otra.cerrojo_)),
          excepciones_(otra.excepciones_) {}
    Guardia& operator=(Guardia&&) = delete;
    ~Guardia() {
      if (m_ && std::uncaught_exceptions() > excepciones_) m_->envenenado_.store(true);
    }

    T& operator*() { return m_->valor_; }
    T* operator->() { return &m_->valor_; }

   private:
    friend class MutexEnvenenable;
    Guardia(MutexEnvenenable& m, std::unique_lock<std::mutex> cerrojo)
        : m_(&m), cerrojo_(std::move(cerrojo)), excepciones_(std::uncaught_exceptions()) {}

    MutexEnvenenable* m_;
    std::unique_lock<std::mutex> cerrojo_;
    int excepciones_;
  };

  // What a try without waiting found.
  struct Intento {
    std::optional<Guardia> guardia;  // taken
    bool envenenado = false;         // free but poisoned (nothing taken)
  };

  template <class... A>
  explicit MutexEnvenenable(A&&... args) : valor_(std::forward<A>(args)...) {}
  MutexEnvenenable(const MutexEnvenenable&) = delete;
  MutexEnvenenable& operator=(const MutexEnvenenable&) = delete;

  // Waits for the lock; nothing when it is poisoned (the lock is released again at once).
  std::optional<Guardia> bloquear() {
    std::unique_lock cerrojo(mutex_);
    if (envenenado_.load()) return std::nullopt;
    return Guardia(*this, std::move(cerrojo));
  }

  // Takes the lock only when nobody holds it.
  Intento intentar_bloquear() {
    std::unique_lock cerrojo(mutex_, std::try_to_lock);
    if (!cerrojo.owns_lock()) return {};
    if (envenenado_.load()) return {std::nullopt, true};
    return {Guardia(*this, std::move(cerrojo)), false};
  }

  bool envenenado() const { return envenenado_.load(); }

 private:
  std::mutex mutex_;
  std::atomic<bool> envenenado_{false};
  T valor_;
};

}  // namespace talvex
