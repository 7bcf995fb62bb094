#include "app/backend/aplicacion/eventos.h"

#include <mutex>
#include <utility>

namespace talvex::app {

std::uint64_t EmisorEventos::suscribir(Oyente oyente) {
  std::unique_lock cerrojo(mutex_);
  const std::uint64_t id = siguiente_++;
  oyentes_.emplace(id, std::move(oyente));
  return id;
}

void EmisorEventos::desuscribir(std::uint64_t id) {
  std::unique_lock cerrojo(mutex_);
  oyentes_.erase(id);
}

void EmisorEventos::emitir(std::string nombre, nlohmann::ordered_json carga) {
  repartir(Evento{std::move(nombre), std::move(carga), {}});
}

void EmisorEventos::emitir_a(std::string etiqueta, std::string nombre, nlohmann::ordered_json carga) {
  repartir(Evento{std::move(nombre), std::move(carga), std::move(etiqueta)});
}

void EmisorEventos::repartir(const Evento& evento) {
  // Shared: emitters on several threads do not wait for one another, and a listener being removed
  // waits until no call of it is under way.
  std::shared_lock cerrojo(mutex_);
  for (const auto& [id, oyente] : oyentes_) oyente(evento);
}

}  // namespace talvex::app
