#pragma once

// Marker types (code, optional name, colour, regular flag) and the one marker a player name may carry.
// The classification reads a marked player's type from its regular flag.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bd/bd.h"

namespace talvex {

struct FilaTipoMarcador {
  std::string codigo;
  std::optional<std::string> nombre;
  std::string color;
  bool regular = false;
  std::int64_t jugadores = 0;  // players marked with this type

  friend bool operator==(const FilaTipoMarcador&, const FilaTipoMarcador&) = default;
};

// The next number of `marcador_id_seq`; a new type's code is "p" and that number.
Resultado<std::int64_t> nuevo_codigo_marcador(Conexion& con);
// Rows of the list statement: codigo, nombre (NULL allowed), color, regular, jugadores.
Resultado<std::vector<FilaTipoMarcador>> leer_tipos_marcador(ResultadoBd& filas);

// Every type in list order (`orden`, then code), with its number of marked players.
Resultado<std::vector<FilaTipoMarcador>> listar_tipos_marcador(Conexion& con);
// Creates a type (no `codigo`) or edits one; answers its code. Refusals are the marker error, and all
// checks come before the first write.
Resultado<std::string> guardar_tipo_marcador(Conexion& con, const std::optional<std::string>& codigo,
                                             const std::optional<std::string>& nombre, std::string_view color,
                                             bool regular);
// Unmarks the type's players, then deletes the type (built-in ones too).
Resultado<void> borrar_tipo_marcador(Conexion& con, std::string_view codigo);
// Gives the player name, as sent, that marker or none.
Resultado<void> marcar_jugador(Conexion& con, std::string_view jugador,
                               const std::optional<std::string>& marcador);

}  // namespace talvex
