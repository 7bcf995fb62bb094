#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app {

// A minisign public key: the key id that signatures name, and the Ed25519 key.
struct ClaveMinisign {
  std::array<std::uint8_t, 8> id{};
  std::array<std::uint8_t, 32> publica{};
};

// The key from the base64 text of a minisign public-key file (an untrusted-comment line, then the
// base64 of "Ed", the key id and the key).
Resultado<ClaveMinisign> leer_clave_minisign(std::string_view base64_archivo);

// Checks `datos` against the base64 text of a minisign signature file: the signature ("Ed" over the bytes,
// or "ED" over their BLAKE2b-512 digest) must name the key's id and verify, and so must the global
// signature over the signature and the trusted comment.
Resultado<void> verificar_minisign(const ClaveMinisign& clave, std::string_view base64_firma,
                                   std::string_view datos);

}  // namespace talvex::app
