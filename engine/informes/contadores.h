#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "core/escritor_json.h"

namespace talvex {

// [hechos, oportunidades] of one statistic.
using ParContadores = std::pair<std::int64_t, std::int64_t>;

// Writes one member of the object being written: `clave`, then one two-integer array per pair, in the
// order given ([] for none).
void serializar_contadores(EscritorJson& json, std::string_view clave, std::span<const ParContadores> pares);

}  // namespace talvex
