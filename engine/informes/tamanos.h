#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// Where a statistic's decision is taken, for its bet-size mix: the street (0 preflop .. 3 river) and how
// many bets and raises that street already had; no level means the player's first bet or raise on it,
// whatever came before.
struct ClaseTamano {
  unsigned calle = 0;
  std::optional<std::uint8_t> nivel;

  friend bool operator==(const ClaseTamano&, const ClaseTamano&) = default;
};

// The size class of the statistic with exactly this key (byte for byte), from a table of its own; none for
// a statistic without a size mix and for any other text.
std::optional<ClaseTamano> tamano_de_estadistica(std::string_view clave);

// The answer of `estadisticas`: one {"codigo", "nombre", "calleTamano"} per catalogued statistic, in
// catalogue order, as compact JSON.
std::string lista_estadisticas_json();

}  // namespace talvex
