#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace talvex::app {

// The JSON text as a value whose objects keep their keys in the order written, in time linear in the
// text: ordered_json's own parse looks each key up among those before it, so an object of many keys
// costs the square of their number. A repeated key keeps its first place and takes the last value, as
// ordered_json's parse does. Nothing when the text is not one JSON value.
std::optional<nlohmann::ordered_json> leer_json_en_orden(std::string_view texto);

}  // namespace talvex::app
