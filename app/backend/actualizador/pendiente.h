#pragma once

#include <optional>

#include "app/backend/aplicacion/plugins.h"
#include "engine/bd/mutex_envenenable.h"

namespace talvex::app {

// The downloaded update waiting to be installed; the only state that exists before start-up.
struct Pendiente {
  MutexEnvenenable<std::optional<Actualizacion>> actualizacion;
};

}  // namespace talvex::app
