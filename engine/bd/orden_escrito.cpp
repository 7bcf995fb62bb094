#include "engine/bd/orden_escrito.h"

#include <string>
#include <utility>

namespace talvex {
namespace {

Resultado<void> ajustar(Conexion& con, const std::string& sql) {
  auto s = con.preparar_sin_cambios(sql);
  if (!s) return std::move(s).fallo();
  return s->ejecutar_sin_filas();
}

}  // namespace

Resultado<void> en_orden_escrito(Conexion& con, const std::function<Resultado<void>()>& pasos) {
  if (auto puesto = ajustar(con, "SET disabled_optimizers = 'join_order,build_side_probe_side'"); !puesto)
    return puesto;
  auto hecho = pasos();
  // Put back even when the steps were stopped for a request nobody waits for.
  const Interrupcion::Pausa pausa(*con.interrupcion());
  auto quitado = ajustar(con, "RESET disabled_optimizers");
  if (!hecho) return hecho;
  return quitado;
}

}  // namespace talvex
