/*
 * Turns the column list of the header into the table's description and its SQL column text, so
 * both follow one order.
 */
#include "engine/bd/mesas_torneo.h"

#include <vector>

namespace talvex {

const TablaManos& tabla_mesas_torneo() {
// X(puesto, INTEGER, nula) becomes {"puesto", DUCKDB_TYPE_INTEGER, Restriccion::nula}.
#define TALVEX_DECLARAR_COLUMNA(nombre, tipo, restriccion) \
  ColumnaTabla{#nombre, DUCKDB_TYPE_##tipo, Restriccion::restriccion},
  static const std::vector<ColumnaTabla> columnas{TALVEX_COLUMNAS_MESAS_TORNEO(TALVEX_DECLARAR_COLUMNA)};
#undef TALVEX_DECLARAR_COLUMNA
  static const TablaManos tabla{"mesas_torneo", columnas};
  return tabla;
}

std::string columnas_mesas_torneo() {
  std::string texto;
  for (const ColumnaTabla& c : tabla_mesas_torneo().columnas) texto += (texto.empty() ? "" : ", ") + c.nombre;
  return texto;
}

}  // namespace talvex
