#pragma once

// The words of a filter and their codes. The code parsers answer 255 for a word they do not know and
// leave the message to the caller.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/resultado.h"

namespace talvex {

inline constexpr std::uint8_t kCodigoDesconocido = 255;

// "utg" 0 .. "bb" 8 (the `Posicion` codes), trimmed and without regard to ASCII case.
std::uint8_t posicion_de_texto(std::string_view texto);
// The index 0..32 of the classification column of exactly that name.
std::uint8_t columna_clasificacion(std::string_view texto);
// "gana" 0, "gana_algo" 1, "pierde" 2, "allin_preflop" 3, "allin_flop" 4, "fold_antes_sd" 5,
// "primera_mano" 6, "eliminado" 7, "ultima_sesion" 8.
std::uint8_t filtro_rapido(std::string_view texto);
// "algun_reg" 0, "algun_fish" 1, "sin_fish" 2, "solo_fish" 3.
std::uint8_t tipo_rivales(std::string_view texto);

inline constexpr std::uint8_t kModoCash = 0;
inline constexpr std::uint8_t kModoTorneo = 1;
inline constexpr std::uint8_t kModoCualquiera = 2;
// No text: any mode; "cash" 0, "torneo" 1; anything else "modo no valido".
Resultado<std::uint8_t> modo_de_texto(const std::optional<std::string>& texto);

}  // namespace talvex
