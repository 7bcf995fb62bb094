#pragma once

#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"

namespace talvex::app {

// Hand counts by kind, the hero and whether this start rebuilt the import tables.
Respuesta estado_base(ConexionBd& bd);

struct ArgumentosZonaHoraria {
  std::string zona;
  static constexpr auto campos() { return std::tuple{campo("zona", &ArgumentosZonaHoraria::zona)}; }
};
// True when the connection now uses that time zone; false for a name the database does not know.
Respuesta fijar_zona_horaria(ConexionBd& bd, const ArgumentosZonaHoraria& args);

}  // namespace talvex::app
