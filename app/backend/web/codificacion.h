#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace talvex::app::web {

// base64url without padding ("-" and "_", no "=").
std::string base64url(std::span<const unsigned char> bytes);
// Standard base64 ("+" and "/", padded with "=").
std::string base64(std::string_view bytes);
// The SHA-256 digest of the text's bytes.
std::array<unsigned char, 32> sha256(std::string_view texto);

}  // namespace talvex::app::web
