#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bd/mutex_envenenable.h"

namespace talvex::app {

// One rectangle that a live-HUD window reports.
struct Zona {
  double x = 0;
  double y = 0;
  double ancho = 0;
  double alto = 0;
};

struct SentadoVivo {
  std::string jugador;
  std::int64_t asiento = 0;
  bool es_heroe = false;
  double stack_bb = 0;
  std::optional<std::string> posicion;
};

struct ManoVivo {
  std::string hand_key;
  std::int64_t inicio_utc = 0;
  std::string modo;
  std::int64_t max_jugadores = 0;
  std::vector<SentadoVivo> sentados;
};

// The table that one live-HUD window shows.
struct MesaHudVivo {
  std::string sala;
  std::string mesa;
  std::optional<ManoVivo> ultima;
};

// The live HUD's state, by window label: the table each window shows and the zones each reports; and
// whether the live HUD is on. Registered empty and off at start-up; nothing in this program fills the
// tables or turns it on.
struct EstadoVivo {
  MutexEnvenenable<std::unordered_map<std::string, MesaHudVivo>> mesas_por_ventana;
  MutexEnvenenable<std::unordered_map<std::string, std::vector<Zona>>> zonas_por_ventana;
  std::atomic<bool> hud_activo{false};
};

}  // namespace talvex::app
