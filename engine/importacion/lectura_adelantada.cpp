/*
 * Hands out the slices of an import, reading at most one ahead on another thread. The reader's
 * events go through `relevo_`, whose callback emits them at once or holds them, depending on
 * `directo_`. A valid `adelantada_` means a slice is pending; `siguiente` collects it, which lets
 * `adelantar` start another.
 */
#include "engine/importacion/lectura_adelantada.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace talvex {
namespace {

constexpr auto kEsperaEventos = std::chrono::milliseconds(50);

}  // namespace

LecturaAdelantada::LecturaAdelantada(std::vector<std::filesystem::path> rutas, EmisorProgreso& emisor,
                                     LimitesTanda limites)
    : emisor_(emisor),
      limites_(limites),
      // Every event is passed on (its clock moves a second a call), so that the import's emitter alone
      // thins them.
      relevo_(
          [this](const Progreso& p) {
            std::lock_guard cerrojo(mutex_);
            if (directo_) {
              emisor_.emitir_progreso(p.fase, p.hechos, p.total);
            } else {
              retenidos_.push_back(p);
            }
          },
          [segundos = 0]() mutable { return EmisorProgreso::Instante{} + std::chrono::seconds(++segundos); }),
      lectura_(std::move(rutas), relevo_) {}

LecturaAdelantada::~LecturaAdelantada() {
  if (adelantada_.valid()) adelantada_.wait();
}

void LecturaAdelantada::adelantar() noexcept {
  if (adelantada_.valid() || lectura_.terminada()) return;
  try {
    adelantada_ = std::async(std::launch::async, [this] { return lectura_.siguiente_tanda(limites_); });
  } catch (const std::system_error&) {
  }
}

ResultadoLectura LecturaAdelantada::siguiente() {
  if (!adelantada_.valid()) {
    struct Directo {
      LecturaAdelantada& l;
      explicit Directo(LecturaAdelantada& l) : l(l) { poner(true); }
      ~Directo() { poner(false); }
      void poner(bool valor) {
        // Locked only while the flag changes: the read that follows raises events that take this
        // same mutex.
        std::lock_guard cerrojo(l.mutex_);
        l.directo_ = valor;
      }
    } directo{*this};
    return lectura_.siguiente_tanda(limites_);
  }
  while (adelantada_.wait_for(kEsperaEventos) != std::future_status::ready) pasar_retenidos();
  // Events held since the loop's last pass go out before the slice does.
  pasar_retenidos();
  return adelantada_.get();
}

// The pending slice is checked first, so `lectura_` is not looked at while the other thread may be
// using it.
bool LecturaAdelantada::terminada() const { return !adelantada_.valid() && lectura_.terminada(); }

void LecturaAdelantada::pasar_retenidos() {
  std::vector<Progreso> eventos;
  {
    // Swapped out under the lock and emitted outside it, so the reading thread need not wait for
    // the emitter.
    std::lock_guard cerrojo(mutex_);
    eventos.swap(retenidos_);
  }
  for (const Progreso& e : eventos) emisor_.emitir_progreso(e.fase, e.hechos, e.total);
}

}  // namespace talvex
