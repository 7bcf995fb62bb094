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

std::string columnas_estadisticas() {
  std::string texto;
  texto.reserve(kNumEstadisticas * 160);
  for (const auto& e : ESTADISTICAS) {
    const std::string columna(e.columna);
    texto += "    " + std::string(e.clave_op) + " BOOLEAN NOT NULL,\n";
    texto += "    " + columna + " BOOLEAN NOT NULL,\n";
    texto += "    bp_" + columna + " DOUBLE,\n";
    texto += "    vh_" + columna + " BOOLEAN NOT NULL,\n";
    texto += "    da_" + columna + " VARCHAR,\n";
  }
  return texto;
}

}  // namespace talvex
