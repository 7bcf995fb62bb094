/*
 * Keeps answers by key under one change count, with a single mutex over all the state. A request
 * takes a `Turno` for its key, calls `buscar`, and on a miss calls `guardar` before letting the
 * turn go, or the next in line computes the answer again.
 */
#include "engine/bd/cache_respuestas.h"

#include <utility>

namespace talvex {

void CacheRespuestas::al_dia(std::uint64_t cambios) {
  if (cambios == cambios_) return;
  respuestas_.clear();
  orden_.clear();
  bytes_ = 0;
  cambios_ = cambios;
}

std::optional<std::string> CacheRespuestas::buscar(const std::string& clave, std::uint64_t cambios) {
  std::lock_guard cerrojo(mutex_);
  al_dia(cambios);
  auto it = respuestas_.find(clave);
  if (it == respuestas_.end()) return std::nullopt;
  return it->second;
}

void CacheRespuestas::guardar(const std::string& clave, std::string respuesta, std::uint64_t cambios) {
  std::lock_guard cerrojo(mutex_);
  // A key already kept returns here: twice in `orden_`, its second eviction would look up an
  // erased entry.
  if (cambios < cambios_ || respuesta.size() > kMaxBytes || respuestas_.contains(clave)) return;
  al_dia(cambios);
  while (!orden_.empty() && (orden_.size() >= kMaxRespuestas || bytes_ + respuesta.size() > kMaxBytes)) {
    auto viejo = respuestas_.find(orden_.front());
    bytes_ -= viejo->second.size();
    respuestas_.erase(viejo);
    orden_.pop_front();
  }
  bytes_ += respuesta.size();
  orden_.push_back(clave);
  respuestas_.emplace(clave, std::move(respuesta));
}

void CacheRespuestas::vaciar() {
  std::lock_guard cerrojo(mutex_);
  respuestas_.clear();
  orden_.clear();
  bytes_ = 0;
}

CacheRespuestas::Turno::Turno(CacheRespuestas& cache, std::string clave)
    : cache_(cache), clave_(std::move(clave)) {
  std::unique_lock cerrojo(cache_.mutex_);
  cache_.turno_libre_.wait(cerrojo, [&] { return !cache_.en_curso_.contains(clave_); });
  cache_.en_curso_.insert(clave_);
}

CacheRespuestas::Turno::~Turno() {
  {
    std::lock_guard cerrojo(cache_.mutex_);
    cache_.en_curso_.erase(clave_);
  }
  // Wakes all, since the waiters share one condition but may want different keys.
  cache_.turno_libre_.notify_all();
}

}  // namespace talvex
