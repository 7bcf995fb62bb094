#pragma once

#include <string_view>

namespace talvex::config {

// The maker's web service, used when TALVEX_TRACKER_WEB names no acceptable address.
inline constexpr std::string_view kBaseWebIntegrada = "https://www.talvex.com";

}  // namespace talvex::config
