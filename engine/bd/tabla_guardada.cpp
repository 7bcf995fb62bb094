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

}  // namespace

Resultado<void> guardar_tabla(Conexion& con, std::string_view tabla, const std::string& clave,
                              const std::string& sql, std::span<const ValorSql> valores) {
  auto& claves = con.claves_guardadas();
  const std::string nombre(tabla);
  if (const auto it = claves.find(nombre); it != claves.end()) {
    if (it->second == clave && existe_temporal(con, tabla)) return {};
    // Whatever happens to the statement below, the table no longer holds the rows of the key noted.
    claves.erase(it);
  }
  auto s = con.preparar_sin_cambios("CREATE OR REPLACE TEMP TABLE " + nombre + " AS " + sql);
  if (!s) return std::move(s).fallo();
  vincular_parametros(*s, valores, 1);
  if (auto hecho = s->ejecutar_sin_filas(); !hecho) return hecho;
  claves.emplace(nombre, clave);
  return {};
}

}  // namespace talvex
