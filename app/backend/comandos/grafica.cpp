// The results graph: the filter and the axis checked before the lock, the thinned series under it.
#include "app/backend/comandos/grafica.h"

#include <algorithm>
#include <vector>

#include "engine/informes/grafica.h"

namespace talvex::app {
namespace {

// Below 3 points a curve needs its two ends at least.
constexpr std::uint64_t kMinPuntos = 2;
constexpr std::uint64_t kMaxPuntos = 5000;

}  // namespace

Respuesta grafica(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosGrafica& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  const std::uint64_t maximo = std::clamp(args.max_puntos, kMinPuntos, kMaxPuntos);
  const bool por_mano = args.eje == "manos";
  if (!por_mano && args.eje != "torneos") return Fallo{"eje de la grafica no valido"};
  auto puntos = consultar_con_base<std::vector<PuntoGrafica>>(app, mensaje, [&](ConexionBd& bd) {
    return por_mano ? serie_por_mano(bd.conexion, *filtro, maximo)
                    : serie_por_torneo(bd.conexion, *filtro, maximo);
  });
  if (!puntos.ok()) return std::move(puntos).fallo();
  return ValorRespuesta::escrito(serializar_puntos(*puntos));
}

}  // namespace talvex::app
