#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "core/mano.h"
#include "core/resultado.h"
#include "engine/analisis/fila.h"

namespace talvex {

// The failure of the row computation as the import reports it.
inline constexpr std::string_view kErrorCalculo = "el calculo de una mano no puede fallar";

// One hand of an import and its `hand_key` (the key is not used by the computation).
struct ManoConClave {
  const Mano* mano = nullptr;
  std::string_view clave;
};

// Checks what the row computation relies on: one entry per player in every per-player list, players,
// button and hero inside the seat list, known streets and action types, valid cards, a board of 0, 3,
// 4 or 5 known cards. The message names the broken invariant.
Resultado<void> comprobar_mano(const Mano& mano);

// One complete row per player of the hand, in the hand's player order. Fails only for a hand that does
// not pass `comprobar_mano`.
Resultado<std::vector<Fila>> calcular_filas_mano(const Mano& mano);

// The rows of every hand of `manos`, in order, adding 1 to `hechas` after each hand. The first hand
// that cannot be computed stops the work with `kErrorCalculo`.
Resultado<std::vector<std::vector<Fila>>> calcular_filas(std::span<const ManoConClave> manos,
                                                         std::atomic<std::uint64_t>& hechas);

// `calcular_filas` over consecutive chunks of max(1, ceil(n / hilos)) hands, one worker thread per chunk
// (at most `hilos`), started on construction. The caller may poll `hechas` and `terminado` while the
// workers run, then `esperar` joins them in start order and concatenates their rows.
class CalculoEnHilos {
 public:
  CalculoEnHilos(std::span<const ManoConClave> manos, unsigned hilos);
  ~CalculoEnHilos();
  CalculoEnHilos(const CalculoEnHilos&) = delete;
  CalculoEnHilos& operator=(const CalculoEnHilos&) = delete;

  // Hands whose rows are computed so far.
  std::uint64_t hechas() const { return hechas_.load(std::memory_order_relaxed); }
  bool terminado() const { return terminados_.load(std::memory_order_acquire) == trabajos_.size(); }
  // One row list per hand in input order, or the first failure (a worker that could not start included).
  Resultado<std::vector<std::vector<Fila>>> esperar();

 private:
  struct Trabajo {
    std::span<const ManoConClave> manos;
    std::thread hilo;
    std::optional<Resultado<std::vector<std::vector<Fila>>>> resultado;
  };

  std::vector<Trabajo> trabajos_;
  std::atomic<std::uint64_t> hechas_{0};
  std::atomic<std::size_t> terminados_{0};
  std::optional<Fallo> fallo_arranque_;
};

// The number of logical processors, at least 1.
unsigned procesadores();

}  // namespace talvex
