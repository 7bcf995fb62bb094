#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace talvex {

// Answers of read-only requests, kept while the data they were read from stay as they were: an answer is
// found only under the change count of the connection (`Cambios`) it was stored with, so any write, or a
// new time zone, drops them all. Bounded in count and size; the oldest answer goes first. It has a lock of
// its own: an answer is stored once it is written, when the connection may already serve another command.
class CacheRespuestas {
 public:
  static constexpr std::size_t kMaxRespuestas = 64;
  static constexpr std::size_t kMaxBytes = 64u << 20;

  std::optional<std::string> buscar(const std::string& clave, std::uint64_t cambios);
  // An answer read under an older count than the kept ones is stale and is not kept.
  void guardar(const std::string& clave, std::string respuesta, std::uint64_t cambios);
  void vaciar();

  // While it lives, one request computes the answer of its key: the same request made again meanwhile
  // waits for it, and then finds that answer kept instead of computing it a second time.
  class Turno {
   public:
    Turno(CacheRespuestas& cache, std::string clave);
    ~Turno();
    Turno(const Turno&) = delete;
    Turno& operator=(const Turno&) = delete;

   private:
    CacheRespuestas& cache_;
    std::string clave_;
  };

 private:
  // Forgets every answer when the count moved.
  void al_dia(std::uint64_t cambios);

  std::mutex mutex_;
  std::condition_variable turno_libre_;
  std::unordered_set<std::string> en_curso_;  // keys whose turn is taken
  std::uint64_t cambios_ = 0;
  std::unordered_map<std::string, std::string> respuestas_;
  std::deque<std::string> orden_;  // keys, oldest first
  std::size_t bytes_ = 0;
};

}  // namespace talvex
