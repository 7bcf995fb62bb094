#pragma once

// Aliases: one name of the user's choice over the accounts of one person in several rooms. Saving and
// deleting run in one transaction each: all or nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anotaciones/cuentas.h"
#include "engine/bd/bd.h"

namespace talvex {

// A member account as the pages send it.
struct CuentaDto {
  std::string sala;
  std::string jugador;

  friend bool operator==(const CuentaDto&, const CuentaDto&) = default;
};

struct FilaAlias {
  std::int64_t id = 0;
  std::string nombre;
  std::vector<FilaCuenta> miembros;  // by room, then name

  friend bool operator==(const FilaAlias&, const FilaAlias&) = default;
};

// Rows of the alias query (id, nombre) with empty member lists.
Resultado<std::vector<FilaAlias>> leer_alias(ResultadoBd& filas);
Resultado<std::int64_t> insertar_alias(Conexion& con, std::string_view nombre);

// Every alias by lower-cased name, then id, with its members' hand counts and hero flags.
Resultado<std::vector<FilaAlias>> listar_alias(Conexion& con);
// Creates an alias (no `id`) or renames one and replaces its members whole; answers its id. A bad
// request is the alias error, a name another alias has (letter case aside) the repeated-alias error.
Resultado<std::int64_t> guardar_alias(Conexion& con, std::optional<std::int64_t> id, std::string_view nombre,
                                      std::vector<CuentaDto> miembros);
Resultado<void> borrar_alias(Conexion& con, std::int64_t id);

}  // namespace talvex
