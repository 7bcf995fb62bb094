#pragma once

// The notes and tags of a list of hands, asked for a batch of keys at a time, for the hand list and the
// hand detail. The caller holds the connection lock.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

// One statement serves at most this many keys.
inline constexpr std::size_t kLoteManos = 500;

struct NotaDeMano {
  std::string hand_key;
  std::string texto;
};

struct EtiquetasDeMano {
  std::string hand_key;
  std::vector<std::int64_t> etiquetas;  // ascending
};

// One pair per listed hand that has a note / a tag, batch by batch in key order; a hand listed in two
// batches comes back from each. Every key is checked first (1 to 64 bytes): a bad one is "nota no
// valida" / "etiqueta no valida" and no statement runs. An empty list runs none either.
Resultado<std::vector<NotaDeMano>> notas_de_manos(Conexion& con, std::span<const std::string> claves);
Resultado<std::vector<EtiquetasDeMano>> etiquetas_de_manos(Conexion& con,
                                                           std::span<const std::string> claves);

}  // namespace talvex
