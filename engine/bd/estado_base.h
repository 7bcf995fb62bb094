#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

// The database status: how many hands are stored, by kind, and the hero (the player marked as hero in
// the most hands; ties go to the first name).
struct CuentaManos {
  std::int64_t manos = 0;
  std::int64_t cash = 0;
  std::int64_t torneo = 0;
  std::optional<std::string> heroe;
};

Resultado<CuentaManos> contar_manos(Conexion& con);

// Sets the connection's time zone to a zone name the database knows. False, and nothing changed, for
// any other text.
Resultado<bool> cambiar_zona_horaria(Conexion& con, std::string_view zona);

}  // namespace talvex
