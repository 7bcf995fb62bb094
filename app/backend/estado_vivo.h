#pragma once

#include <atomic>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/bd/mutex_envenenable.h"

namespace talvex::app {

// The live HUD's state: per live-HUD window label, its table record and its zones; and whether the live
// HUD is on. Registered empty and off at start-up.
struct EstadoVivo {
  MutexEnvenenable<std::map<std::string, nlohmann::ordered_json>> mesas;
  MutexEnvenenable<std::map<std::string, nlohmann::ordered_json>> zonas;
  std::atomic<bool> activo{false};
};

}  // namespace talvex::app
