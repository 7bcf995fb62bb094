#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace talvex::app {

// The application's states, one per type. Commands and threads name a state by its type; the first
// value registered for a type stays, a later one is dropped. States are released in the reverse order
// of their registration.
class RegistroEstados {
 public:
  RegistroEstados() = default;
  RegistroEstados(const RegistroEstados&) = delete;
  RegistroEstados& operator=(const RegistroEstados&) = delete;
  ~RegistroEstados() { vaciar(); }

  // False when a value of that type was already registered (the new one is dropped).
  template <class T>
  bool registrar(std::shared_ptr<T> valor) {
    std::lock_guard cerrojo(mutex_);
    for (const auto& [tipo, existente] : estados_) {
      if (tipo == std::type_index(typeid(T))) return false;
    }
    estados_.emplace_back(std::type_index(typeid(T)), std::move(valor));
    return true;
  }

  // The state of that type, or null when none is registered.
  template <class T>
  std::shared_ptr<T> obtener() const {
    std::lock_guard cerrojo(mutex_);
    for (const auto& [tipo, valor] : estados_) {
      if (tipo == std::type_index(typeid(T))) return std::static_pointer_cast<T>(valor);
    }
    return nullptr;
  }

  // Drops every state, newest first. A holder of a copy keeps its state alive until it lets go.
  void vaciar() {
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> salientes;
    {
      std::lock_guard cerrojo(mutex_);
      salientes.swap(estados_);
    }
    while (!salientes.empty()) salientes.pop_back();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> estados_;
};

}  // namespace talvex::app
