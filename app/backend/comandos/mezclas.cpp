// The action and size mixes: filters converted before the lock, one statement under it, the answer after.
#include "app/backend/comandos/mezclas.h"

#include <vector>

#include "engine/informes/mezclas.h"

namespace talvex::app {
namespace {

// Both limits are exclusive: streets 0 to 3 and decisions 0 to 20 pass, 4 and 21 do not.
constexpr std::uint64_t kCalles = 4;
constexpr std::uint8_t kDecisiones = 21;

}  // namespace

Respuesta mezcla_acciones(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosMezcla& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto filas = consultar_con_base<std::vector<FilaMezclaAcciones>>(app, mensaje, [&](ConexionBd& bd) {
    // The code is not checked before this call, so an unknown one such as "vpip" fails here, after
    // any error in the filter.
    return calcular_mezcla_acciones(bd.conexion, *filtro, args.codigo);
  });
  if (!filas.ok()) return std::move(filas).fallo();
  // The rows are already serialized, so they travel as written text and are not parsed back into a
  // JSON value.
  return ValorRespuesta::escrito(serializar_filas_acciones(*filas));
}

Respuesta mezcla_tamanos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosMezcla& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto filas = consultar_con_base<std::vector<FilaMezcla>>(app, mensaje, [&](ConexionBd& bd) {
    return calcular_mezcla_tamanos(bd.conexion, *filtro, args.codigo);
  });
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_filas_mezcla(*filas));
}

Respuesta mezcla_tamanos_filtros(Aplicacion& app, const MensajeComando& mensaje,
                                 const ArgumentosMezclaFiltros& args) {
  // Tested before the filters, so a bad street answers first even if both filters are wrong too.
  // An absent decision skips its test.
  if (args.calle >= kCalles || (args.decision && *args.decision >= kDecisiones)) {
    return Fallo{"calle o decision no valida"};
  }
  // The two filters are converted in turn: when both are bad, the error of the opportunity one is
  // the answer.
  auto oportunidad = convertir_filtro(args.oportunidad);
  if (!oportunidad.ok()) return std::move(oportunidad).fallo();
  auto hecho = convertir_filtro(args.hecho);
  if (!hecho.ok()) return std::move(hecho).fallo();
  auto filas = consultar_con_base<std::vector<FilaMezcla>>(app, mensaje, [&](ConexionBd& bd) {
    // The cast loses nothing, since the street is already known to be below 4.
    return calcular_mezcla_filtros(bd.conexion, *oportunidad, *hecho, static_cast<unsigned>(args.calle),
                                   args.decision);
  });
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_filas_mezcla(*filas));
}

}  // namespace talvex::app
