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
  al_dia(cambios);
  auto it = respuestas_.find(clave);
  if (it == respuestas_.end()) return std::nullopt;
  return it->second;
}

void CacheRespuestas::guardar(const std::string& clave, std::string respuesta, std::uint64_t cambios) {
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

}  // namespace talvex
