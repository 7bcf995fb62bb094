/*
 * Answers the live HUD's commands from the application's EstadoVivo: a window stores its zones or
 * reads its table, and the HUD can be turned off or asked for its state. The two maps are keyed by
 * window label and sit behind locks whose bloquear() can give nothing; hud_activo is used without
 * them. Each command fetches EstadoVivo first and passes on the failure if that does not work.
 */
#include "app/backend/comandos/vivo.h"

#include <cmath>
#include <string_view>

namespace talvex::app {
namespace {

constexpr std::string_view kPrefijoVivo = "hud-vivo-";

Json mano_json(const ManoVivo& mano) {
  Json sentados = Json::array();
  for (const auto& s : mano.sentados) {
    // JSON has no infinity or NaN, so a stack that is not finite goes out as null.
    sentados.push_back({{"jugador", s.jugador},
                        {"asiento", s.asiento},
                        {"esHeroe", s.es_heroe},
                        {"stackBb", std::isfinite(s.stack_bb) ? Json(s.stack_bb) : Json(nullptr)},
                        {"posicion", s.posicion ? Json(*s.posicion) : Json(nullptr)}});
  }
  return {{"handKey", mano.hand_key},
          {"inicioUtc", mano.inicio_utc},
          {"modo", mano.modo},
          {"maxJugadores", mano.max_jugadores},
          {"sentados", std::move(sentados)}};
}

}  // namespace

std::vector<Zona> zonas_validas(const std::vector<ZonaDto>& zonas) {
  std::vector<Zona> validas;
  for (const auto& z : zonas) {
    // The limit counts kept zones, not those looked at: of 70 with the first 10 invalid, the other
    // 60 are all kept.
    if (validas.size() == kMaximoZonas) break;
    const bool valida = std::isfinite(z.x) && std::isfinite(z.y) && std::isfinite(z.ancho) && z.ancho > 0 &&
                        std::isfinite(z.alto) && z.alto > 0;
    if (valida) validas.push_back({z.x, z.y, z.ancho, z.alto});
  }
  return validas;
}

Respuesta zonas_hud_vivo(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosZonas& args) {
  auto vivo = estado_comando<EstadoVivo>(app, mensaje, "vivo");
  if (!vivo.ok()) return std::move(vivo).fallo();
  if (!mensaje.ventana.starts_with(kPrefijoVivo)) return Fallo{"ventana no valida"};
  // Filtered before the lock is taken, to hold it only for the store. The new list replaces the
  // window's old one whole, and an empty list is stored as empty.
  auto validas = zonas_validas(args.zonas);
  auto zonas = (*vivo)->zonas_por_ventana.bloquear();
  if (!zonas) return Fallo{"no disponible", TipoFallo::NoDisponible};
  (**zonas).insert_or_assign(mensaje.ventana, std::move(validas));
  return Json(nullptr);
}

Respuesta mesa_hud_vivo(Aplicacion& app, const MensajeComando& mensaje) {
  auto vivo = estado_comando<EstadoVivo>(app, mensaje, "vivo");
  if (!vivo.ok()) return std::move(vivo).fallo();
  std::optional<MesaHudVivo> copia;
  {
    auto mesas = (*vivo)->mesas_por_ventana.bloquear();
    if (!mesas) return Fallo{"no disponible", TipoFallo::NoDisponible};
    // A window with no table leaves the copy empty, and the answer is null rather than a failure.
    if (const auto it = (**mesas).find(mensaje.ventana); it != (**mesas).end()) copia = it->second;
  }
  if (!copia) return Json(nullptr);
  return Json{{"sala", copia->sala},
              {"mesa", copia->mesa},
              {"ultima", copia->ultima ? mano_json(*copia->ultima) : Json(nullptr)}};
}

Respuesta activar_hud_vivo(Aplicacion& app, const MensajeComando& mensaje,
                           const ArgumentosActivarVivo& args) {
  auto vivo = estado_comando<EstadoVivo>(app, mensaje, "vivo");
  if (!vivo.ok()) return std::move(vivo).fallo();
  // Only turning off works: with si true the command fails before hud_activo is touched.
  if (args.si) return Fallo{"el HUD en vivo esta bloqueado hasta que lo validen las salas"};
  (*vivo)->hud_activo.store(false);
  return Json(nullptr);
}

Respuesta estado_hud_vivo(Aplicacion& app, const MensajeComando& mensaje) {
  auto vivo = estado_comando<EstadoVivo>(app, mensaje, "vivo");
  if (!vivo.ok()) return std::move(vivo).fallo();
  const bool activo = (*vivo)->hud_activo.load();
  std::size_t mesas = 0;
  // Unlike in mesa_hud_vivo, a lock that gives nothing is no failure here: the count stays 0.
  if (auto guardia = (*vivo)->mesas_por_ventana.bloquear()) mesas = (**guardia).size();
  return Json{{"bloqueado", true}, {"activo", activo}, {"mesas", mesas}, {"disponible", true}};
}

}  // namespace talvex::app
