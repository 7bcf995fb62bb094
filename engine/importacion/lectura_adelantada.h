#pragma once

#include <filesystem>
#include <future>
#include <mutex>
#include <vector>

#include "core/lectores/lote.h"
#include "core/progreso.h"

namespace talvex {

// The slices of an import, the next one read on a thread of its own while the one before it finishes its
// write (`adelantar`), so that the cores the end of a write leaves idle read it. The "lectura" events of a
// slice read ahead are held and passed on by the import's thread, in order, once it asks for the slice:
// the windows see the phases one slice after another, as when each slice was read when asked for.
class LecturaAdelantada {
 public:
  LecturaAdelantada(std::vector<std::filesystem::path> rutas, EmisorProgreso& emisor, LimitesTanda limites);
  ~LecturaAdelantada();
  LecturaAdelantada(const LecturaAdelantada&) = delete;
  LecturaAdelantada& operator=(const LecturaAdelantada&) = delete;

  // Starts reading the next slice unless it is started or every file has been handed out. From any one
  // thread while the import's thread does not call `siguiente`; never throws (without a thread the slice is
  // read when asked for).
  void adelantar() noexcept;
  // The next slice: the one read ahead, waited for while its events are passed on, or else read now.
  ResultadoLectura siguiente();
  // Whether every file has been handed out in a slice.
  bool terminada() const;

 private:
  void pasar_retenidos();

  EmisorProgreso& emisor_;
  const LimitesTanda limites_;
  std::mutex mutex_;
  bool directo_ = false;             // under the mutex: events go straight out (read on the import's thread)
  std::vector<Progreso> retenidos_;  // under the mutex; a phase's name is a literal
  EmisorProgreso relevo_;
  LecturaPorTandas lectura_;
  std::future<ResultadoLectura> adelantada_;  // last: ended before what it reads with
};

}  // namespace talvex
