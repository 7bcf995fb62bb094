/*
 * Expands the header's column lists into descriptions held in memory and turns such a description
 * into SQL. hand_players is put together from three stretches: its fixed columns, five columns for
 * each entry of ESTADISTICAS, and its counters. Each table is built on the first call of its
 * function and kept until the program ends, so the spans and references handed out stay valid.
 */
#include "engine/bd/tablas_manos.h"

#include <vector>

#include "engine/analisis/catalogo.h"

namespace talvex {
namespace {

// X(bb, BIGINT, no_nula) becomes ColumnaTabla{"bb", DUCKDB_TYPE_BIGINT, Restriccion::no_nula}, and
// the trailing comma lets a whole list stand inside the braces of an initializer.
#define TALVEX_DECLARAR_COLUMNA(nombre, tipo, restriccion) \
  ColumnaTabla{#nombre, DUCKDB_TYPE_##tipo, Restriccion::restriccion},

std::vector<ColumnaTabla> columnas_hand_players() {
  std::vector<ColumnaTabla> columnas{TALVEX_COLUMNAS_HAND_PLAYERS(TALVEX_DECLARAR_COLUMNA)};
  for (const Estadistica& e : ESTADISTICAS) {
    const std::string columna(e.columna);
    // These five must follow the order of ColJugador::Campo (op, hecho, bp, vh, da):
    // columna_estadistica finds them by arithmetic, so a swap here would send values to the wrong
    // column.
    columnas.push_back({std::string(e.clave_op), DUCKDB_TYPE_BOOLEAN, Restriccion::no_nula});
    columnas.push_back({columna, DUCKDB_TYPE_BOOLEAN, Restriccion::no_nula});
    columnas.push_back({"bp_" + columna, DUCKDB_TYPE_DOUBLE, Restriccion::nula});
    columnas.push_back({"vh_" + columna, DUCKDB_TYPE_BOOLEAN, Restriccion::no_nula});
    columnas.push_back({"da_" + columna, DUCKDB_TYPE_VARCHAR, Restriccion::nula});
  }
  // The counters go last because columna_contador counts from the end of the statistics.
  columnas.insert(columnas.end(), {TALVEX_CONTADORES_HAND_PLAYERS(TALVEX_DECLARAR_COLUMNA)});
  return columnas;
}

std::string_view texto_tipo(duckdb_type tipo) {
  switch (tipo) {
    case DUCKDB_TYPE_BIGINT:
      return "BIGINT";
    case DUCKDB_TYPE_INTEGER:
      return "INTEGER";
    case DUCKDB_TYPE_BOOLEAN:
      return "BOOLEAN";
    case DUCKDB_TYPE_DOUBLE:
      return "DOUBLE";
    // The lists use VARCHAR and the four types above. A list column of a further type needs its
    // own case, or it would be created as text.
    default:
      return "VARCHAR";
  }
}

std::string_view texto_restriccion(Restriccion r) {
  switch (r) {
    case Restriccion::clave:
      return " PRIMARY KEY";
    case Restriccion::no_nula:
      return " NOT NULL";
    case Restriccion::nula:
      break;
  }
  return "";
}

}  // namespace

const TablaManos& tabla_hands() {
  static const std::vector<ColumnaTabla> columnas{TALVEX_COLUMNAS_HANDS(TALVEX_DECLARAR_COLUMNA)};
  static const TablaManos tabla{"hands", columnas};
  return tabla;
}

const TablaManos& tabla_hand_players() {
  // TablaManos only views its columns, so the vector has to be static too, and declared before the
  // table that points at it.
  static const std::vector<ColumnaTabla> columnas = columnas_hand_players();
  static const TablaManos tabla{"hand_players", columnas};
  return tabla;
}

const TablaManos& tabla_actions() {
  static const std::vector<ColumnaTabla> columnas{TALVEX_COLUMNAS_ACTIONS(TALVEX_DECLARAR_COLUMNA)};
  static const TablaManos tabla{"actions", columnas};
  return tabla;
}

const TablaManos& tabla_respondedores() {
  static const std::vector<ColumnaTabla> columnas{TALVEX_COLUMNAS_RESPONDEDORES(TALVEX_DECLARAR_COLUMNA)};
  static const TablaManos tabla{"respondedores", columnas};
  return tabla;
}

#undef TALVEX_DECLARAR_COLUMNA

std::size_t columna_contador(std::size_t contador) {
  // The index one past the last statistic gives the first position after all of them. With 3
  // statistics, counter 0 would be at primera_estadistica + 15. This holds while kNumEstadisticas
  // equals the number of entries in ESTADISTICAS.
  return columna_estadistica(kNumEstadisticas, ColJugador::op) + contador;
}

std::string texto_crear_tabla(const TablaManos& tabla) {
  std::string texto = "CREATE TABLE IF NOT EXISTS " + std::string(tabla.nombre) + " (\n";
  for (std::size_t i = 0; i < tabla.columnas.size(); ++i) {
    const ColumnaTabla& c = tabla.columnas[i];
    texto += "    " + c.nombre + " ";
    texto += texto_tipo(c.tipo);
    texto += texto_restriccion(c.restriccion);
    // The last column closes the statement instead of adding a comma, so the table needs at least
    // one column.
    texto += i + 1 < tabla.columnas.size() ? ",\n" : "\n);\n";
  }
  return texto;
}

}  // namespace talvex
