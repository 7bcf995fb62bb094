#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace talvex {

// One "importacion-progreso" event: units done of a phase ("lectura", "calculo" or "guardado").
struct Progreso {
  std::string_view fase;
  std::uint64_t hechos = 0;
  std::uint64_t total = 0;
};

// The progress emitter of one import, used from the import's thread only. Thins the events so that the
// windows get at most one intermediate event per 80 ms; the first (`hechos` 0) and the last (`hechos` at
// least `total`) of a phase always go out.
class EmisorProgreso {
 public:
  using Instante = std::chrono::steady_clock::time_point;
  // Delivers one event; an exception thrown from it is dropped, so delivery never disturbs the import.
  using Destino = std::function<void(const Progreso&)>;
  using Reloj = std::function<Instante()>;

  explicit EmisorProgreso(Destino destino, Reloj reloj = std::chrono::steady_clock::now);

  void emitir_progreso(std::string_view fase, std::uint64_t hechos, std::uint64_t total);

 private:
  Destino destino_;
  Reloj reloj_;
  std::optional<Instante> ultimo_;
};

}  // namespace talvex
