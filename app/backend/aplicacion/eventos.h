#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <shared_mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace talvex::app {

// One event from the back end to the pages.
struct Evento {
  std::string nombre;
  nlohmann::ordered_json carga;
  // The label of the one window it is for; empty for every window.
  std::string destino;
};

// Hands events to whoever listens: the bridge (one stream per page), talvex-dev, the tests.
class EmisorEventos {
 public:
  using Oyente = std::function<void(const Evento&)>;

  // Listeners are called on the emitting thread and must be quick; they must not (un)subscribe.
  std::uint64_t suscribir(Oyente oyente);
  // After it returns the listener is never called again.
  void desuscribir(std::uint64_t id);

  // To every window.
  void emitir(std::string nombre, nlohmann::ordered_json carga);
  // To the window with that label only.
  void emitir_a(std::string etiqueta, std::string nombre, nlohmann::ordered_json carga);

 private:
  void repartir(const Evento& evento);

  std::shared_mutex mutex_;
  std::map<std::uint64_t, Oyente> oyentes_;
  std::uint64_t siguiente_ = 1;
};

}  // namespace talvex::app
