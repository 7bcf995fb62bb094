#include "engine/bd/orden_escrito.h"

#include <optional>
#include <utility>

#include "engine/bd/errores.h"

namespace talvex {
namespace {

// Outside Conexion::ejecutar, which counts every statement as a change of data.
Resultado<void> ajustar(Conexion& con, const char* sql) {
  duckdb_result r;
  std::optional<Fallo> fallo;
  if (duckdb_query(con.crudo(), sql, &r) != DuckDBSuccess)
    fallo =
        fallo_duckdb(duckdb_result_error(&r) ? duckdb_result_error(&r) : "no se pudo ajustar la conexion");
  duckdb_destroy_result(&r);
  if (fallo) return std::move(*fallo);
  return {};
}

}  // namespace

Resultado<void> en_orden_escrito(Conexion& con, const std::function<Resultado<void>()>& pasos) {
  if (auto puesto = ajustar(con, "SET disabled_optimizers = 'join_order,build_side_probe_side'"); !puesto)
    return puesto;
  auto hecho = pasos();
  auto quitado = ajustar(con, "RESET disabled_optimizers");
  if (!hecho) return hecho;
  return quitado;
}

}  // namespace talvex
