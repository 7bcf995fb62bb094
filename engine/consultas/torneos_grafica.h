#pragma once

#include <cstdint>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/bd/lector_filas.h"
#include "engine/consultas/torneos.h"

namespace talvex {

// One point of the running tournament result, in hundredths of money: the n-th tournament by start, the
// profit over tournaments 1 to n, and that profit with each tournament's all-in adjustment added.
struct PuntoGraficaTorneos {
  std::int64_t n = 0;
  std::int64_t beneficio = 0;
  std::int64_t beneficio_ev = 0;

  friend bool operator==(const PuntoGraficaTorneos&, const PuntoGraficaTorneos&) = default;
};

// Column 0 as a 64-bit integer; columns 1 and 2 as HUGEINT, of which the low 64 bits are kept.
PuntoGraficaTorneos leer_punto_grafica_torneos(LectorFilas& fila);

// Every tournament of the selection is one point, in start order (then by key); nothing is thinned. The
// all-in adjustment of a tournament converts the account's all-in adjusted minus real chips into money at
// the prize pool per entrant (the buy-in when pool or entrants are 0), divided by its starting stack and
// rounded there, halves away from zero; none without hands or with a starting stack of 0.
Resultado<std::vector<PuntoGraficaTorneos>> grafica_torneos(Conexion& con,
                                                            const FiltroJugadorTorneos& filtro);

}  // namespace talvex
