/*
 * Forwards progress to the destination, but drops an intermediate call made less than 80 whole
 * milliseconds after the last one let through, whatever the phase of either.
 */
#include "core/progreso.h"

#include <exception>
#include <utility>

namespace talvex {

namespace {
constexpr std::chrono::milliseconds kIntervaloMinimo{80};
}  // namespace

EmisorProgreso::EmisorProgreso(Destino destino, Reloj reloj)
    : destino_(std::move(destino)), reloj_(std::move(reloj)) {}

void EmisorProgreso::emitir_progreso(std::string_view fase, std::uint64_t hechos, std::uint64_t total) {
  const Instante ahora = reloj_();
  if (hechos != 0 && ultimo_ && hechos < total) {
    // A clock reading earlier than the last event counts as no time passed.
    const auto pasado = ahora > *ultimo_
                            ? std::chrono::duration_cast<std::chrono::milliseconds>(ahora - *ultimo_)
                            : std::chrono::milliseconds{0};
    if (pasado < kIntervaloMinimo) return;
  }
  // Set before delivery, so an attempt that throws still starts a new interval; a dropped call has
  // already returned and leaves it alone.
  ultimo_ = ahora;
  try {
    destino_(Progreso{fase, hechos, total});
  } catch (const std::exception&) {
  }
}

}  // namespace talvex
