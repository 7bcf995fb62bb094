#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/mano.h"
#include "core/progreso.h"
#include "core/resultado.h"
#include "engine/analisis/fila.h"
#include "engine/bd/bd.h"

namespace talvex {

struct ManosGuardadas {
  std::uint64_t escritas = 0;
  std::uint64_t omitidas = 0;  // already stored, or repeated in the list
};

// The statistics rows of one hand, one per seat in seat order.
using CalculoFilas = Resultado<std::vector<Fila>> (*)(const Mano& mano);

// Stores the hands that are not stored yet: their rows are computed by `calcular` on one worker thread per
// run of hands (phase "calculo") and kept compact, then hands, players, actions and responders are
// appended whole chunks at a time inside one transaction (phase "guardado"). On any failure nothing of
// the call stays stored.
Resultado<ManosGuardadas> guardar_manos(Conexion& con, std::span<const Mano> manos, EmisorProgreso& emisor,
                                        CalculoFilas calcular);

}  // namespace talvex
