#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace talvex {

// Answers of read-only requests, kept while the data they were read from stay as they were: an answer is
// found only under the change count of the connection (`Cambios`) it was stored with, so any write, or a
// new time zone, drops them all. Bounded in count and size; the oldest answer goes first.
class CacheRespuestas {
 public:
  static constexpr std::size_t kMaxRespuestas = 64;
  static constexpr std::size_t kMaxBytes = 64u << 20;

  std::optional<std::string> buscar(const std::string& clave, std::uint64_t cambios);
  // An answer read under an older count than the kept ones is stale and is not kept.
  void guardar(const std::string& clave, std::string respuesta, std::uint64_t cambios);

 private:
  // Forgets every answer when the count moved.
  void al_dia(std::uint64_t cambios);

  std::uint64_t cambios_ = 0;
  std::unordered_map<std::string, std::string> respuestas_;
  std::deque<std::string> orden_;  // keys, oldest first
  std::size_t bytes_ = 0;
};

}  // namespace talvex
