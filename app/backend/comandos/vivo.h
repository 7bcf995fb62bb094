#pragma once

#include <array>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "app/backend/ventanas/estado_vivo.h"

namespace talvex::app {

// At most this many zones of one window are kept.
inline constexpr std::size_t kMaximoZonas = 64;

// A zone as an object {x, y, ancho, alto} (other members ignored) or as an array of exactly those four.
struct ZonaDto {
  double x = 0;
  double y = 0;
  double ancho = 0;
  double alto = 0;
};

}  // namespace talvex::app

namespace talvex {
template <>
struct Esquema<app::ZonaDto> {
  using Z = app::ZonaDto;
  static constexpr std::string_view nombre = "Zona";
  static constexpr OtrasClaves otras_claves = OtrasClaves::ignoradas;
  static constexpr std::array campos{
      campo<&Z::x>("x", Presencia::requerido),
      campo<&Z::y>("y", Presencia::requerido),
      campo<&Z::ancho>("ancho", Presencia::requerido),
      campo<&Z::alto>("alto", Presencia::requerido),
  };
};
}  // namespace talvex

namespace talvex::app {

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
