#include "engine/bd/tabla_guardada.h"

#include <string>
#include <utility>

namespace talvex {
namespace {

// A look-up in the catalogue of temporary tables: a query of duckdb_tables() costs milliseconds.
bool existe_temporal(Conexion& con, std::string_view tabla) {
  const std::string nombre(tabla);
  duckdb_table_description descripcion = nullptr;
  const bool existe = duckdb_table_description_create_ext(con.crudo(), "temp", "main", nombre.c_str(),
                                                          &descripcion) == DuckDBSuccess;
  duckdb_table_description_destroy(&descripcion);
  return existe;
}

// The key's statement is the connection's kept one: a window's pages each ask it, and DuckDB binds it afresh
// when the table has been replaced.
Resultado<bool> guardada(Conexion& con, std::string_view tabla, const std::string& clave) {
  if (!existe_temporal(con, tabla)) return false;
  auto r = ejecutar_guardada(con, "SELECT clave_d FROM " + std::string(tabla) + " LIMIT 1", {});
  if (!r) return std::move(r).fallo();
  return r->filas() == 1 && r->texto(0, 0) == clave;
}

}  // namespace

Resultado<void> guardar_tabla(Conexion& con, std::string_view tabla, const std::string& clave,
                              const std::string& sql, std::span<const ValorSql> valores) {
  auto ya = guardada(con, tabla, clave);
  if (!ya) return std::move(ya).fallo();
  if (*ya) return {};
  auto s = con.preparar_sin_cambios("CREATE OR REPLACE TEMP TABLE " + std::string(tabla) +
                                    " AS SELECT ?::VARCHAR AS clave_d, * FROM (" + sql + ")");
  if (!s) return std::move(s).fallo();
  s->vincular(1, clave);
  vincular_parametros(*s, valores, 2);
  return s->ejecutar_sin_filas();
}

}  // namespace talvex
