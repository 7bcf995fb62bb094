#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvex::app {

// A semantic version: MAJOR.MINOR.PATCH, an optional pre-release after "-" and build data after "+",
// which takes no part in the order.
struct VersionSemantica {
  std::uint64_t mayor = 0;
  std::uint64_t menor = 0;
  std::uint64_t parche = 0;
  std::vector<std::string> previa;  // the dot-separated identifiers after "-"

  // Nothing when the text is not a semantic version (leading zeros, empty identifiers, a "v" prefix...).
  static std::optional<VersionSemantica> leer(std::string_view texto);

  // Semantic-version precedence: a pre-release comes before its release; numeric identifiers compare as
  // numbers and before alphanumeric ones; a longer list of equal identifiers comes later.
  std::strong_ordering operator<=>(const VersionSemantica& otra) const;
  bool operator==(const VersionSemantica& otra) const { return (*this <=> otra) == 0; }
};

}  // namespace talvex::app
