// The cross report: filter and groupings read before the lock, one statement under it.
#include "app/backend/comandos/cruzado.h"

#include <vector>

#include "engine/informes/cruzado.h"

namespace talvex::app {

Respuesta informe_cruzado(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosCruzado& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto a = leer_agrupacion(args.a);
  if (!a.ok()) return std::move(a).fallo();
  auto b = leer_agrupacion(args.b);
  if (!b.ok()) return std::move(b).fallo();
  // The captures by reference hold because the lambda runs before this call returns. A calculation
  // failure, a poisoned lock or an abandoned query all come back through `filas`.
  auto filas = consultar_con_base<std::vector<FilaCruzada>>(app, mensaje, [&](ConexionBd& bd) {
    return calcular_informe_cruzado(bd.conexion, *filtro, *a, *b, args.codigo);
  });
  if (!filas.ok()) return std::move(filas).fallo();
  // The rows were moved out, so writing them does not keep the connection locked.
  return ValorRespuesta::escrito(serializar_filas_cruzadas(*filas));
}

}  // namespace talvex::app
