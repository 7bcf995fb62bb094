#pragma once

// Accounts: one player name in one room, with its hand count and whether it was ever the hero.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bd/bd.h"

namespace talvex {

struct FilaCuenta {
  std::string sala;
  std::string jugador;
  std::int64_t manos = 0;
  bool heroe = false;

  friend bool operator==(const FilaCuenta&, const FilaCuenta&) = default;
};

// The most rows a search answers.
inline constexpr std::uint64_t kMaxCuentas = 200;

// Rows of the account query: sala, jugador, manos, heroe.
Resultado<std::vector<FilaCuenta>> leer_cuentas(ResultadoBd& filas);

// Accounts whose name contains `texto` (trimmed; letter case ignored; an empty text matches all), heroes
// first, then more hands, name, room. `limite` 0 counts as 1 and above 200 as 200. A text of more than
// 100 characters is the alias error.
Resultado<std::vector<FilaCuenta>> buscar_cuentas(Conexion& con, std::string_view texto, bool solo_heroes,
                                                  std::uint64_t limite);

}  // namespace talvex
