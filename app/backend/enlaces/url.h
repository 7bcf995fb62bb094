#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvex::app {

// An absolute URL split as the WHATWG URL standard splits it.
struct Url {
  // Lower-cased.
  std::string esquema;
  // Nothing without an authority ("talvex-tracker:x"). A host of a scheme other than http(s), ws(s), ftp
  // and file keeps its letter case, as the standard's opaque host does.
  std::optional<std::string> host;
  std::optional<std::uint16_t> puerto;
  // Percent-encoded, dot segments resolved.
  std::string ruta;
  std::optional<std::string> consulta;
  std::optional<std::string> fragmento;
};

// Each "%" and two hex digits (either case) as the one byte they stand for; nothing when a "%" is not
// followed by two hex digits. Every other byte as it is ("+" stays "+").
std::optional<std::string> decodificar_bytes(std::string_view texto);

// Nothing when the text is not a valid absolute URL.
std::optional<Url> analizar_url(std::string_view texto);

}  // namespace talvex::app
