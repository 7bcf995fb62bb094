#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talvex::app::web {

// base64url without padding ("-" and "_", no "=").
std::string base64url(std::span<const unsigned char> bytes);
// Standard base64 ("+" and "/", padded with "=").
std::string base64(std::string_view bytes);
// Standard base64 back to bytes; nothing when the text is not padded base64 (spaces are refused).
std::optional<std::string> decodificar_base64(std::string_view texto);
// libsodium must be ready before any of its functions runs; every caller may ask, it starts once.
void iniciar_sodium();
// The SHA-256 digest of the text's bytes.
std::array<unsigned char, 32> sha256(std::string_view texto);

}  // namespace talvex::app::web
