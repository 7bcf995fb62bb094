/*
 * Finds a statistic by scanning the fixed catalogue for its key, and copies its record out of a
 * row by index.
 */
#include "engine/analisis/catalogo.h"

#include "engine/analisis/fila.h"

namespace talvex {

ContadorEstadistica Estadistica::contador(const Fila& fila) const { return fila.contadores[indice]; }

const Estadistica* buscar_estadistica(std::string_view clave) {
  for (const auto& estadistica : ESTADISTICAS) {
    if (estadistica.clave == clave) return &estadistica;
  }
  return nullptr;
}

}  // namespace talvex
