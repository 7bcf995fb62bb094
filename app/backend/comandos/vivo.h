#pragma once

#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "app/backend/estado_vivo.h"

namespace talvex::app {

// At most this many zones of one window are kept.
inline constexpr std::size_t kMaximoZonas = 64;

// A zone as an object {x, y, ancho, alto} (other members ignored) or as an array of exactly those four.
struct ZonaDto {
  double x = 0;
  double y = 0;
  double ancho = 0;
  double alto = 0;
  static constexpr std::string_view kNombre = "Zona";
  static constexpr auto campos() {
    return std::tuple{campo("x", &ZonaDto::x), campo("y", &ZonaDto::y), campo("ancho", &ZonaDto::ancho),
                      campo("alto", &ZonaDto::alto)};
  }
};

struct ArgumentosZonas {
  std::vector<ZonaDto> zonas;
  static constexpr auto campos() { return std::tuple{campo("zonas", &ArgumentosZonas::zonas)}; }
};
struct ArgumentosActivarVivo {
  bool si = false;
  static constexpr auto campos() { return std::tuple{campo("si", &ArgumentosActivarVivo::si)}; }
};

// The zones that will be kept: finite corners, finite and positive sizes, the first kMaximoZonas of them.
std::vector<Zona> zonas_validas(const std::vector<ZonaDto>& zonas);

// The live HUD's commands. The calling window is the page's own label.
Respuesta zonas_hud_vivo(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosZonas& args);
Respuesta mesa_hud_vivo(Aplicacion& app, const MensajeComando& mensaje);
Respuesta activar_hud_vivo(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosActivarVivo& args);
Respuesta estado_hud_vivo(Aplicacion& app, const MensajeComando& mensaje);

}  // namespace talvex::app
