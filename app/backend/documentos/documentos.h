#pragma once

// Exchange documents: the JSON files in which the pages save and load HUDs, summaries, aliases and saved
// filters. The back end moves them between the pages and files without reading their content; one check
// guards both directions, so an export writes only what the import of the same kind accepts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/backend/aplicacion/plugins.h"

namespace talvex::app {

// One kind of document and what its import and export use.
struct TipoDocumento {
  std::string_view formato;           // the value of its key "formato"
  std::uint64_t limite;               // bytes
  std::string_view filtro;            // the name of the dialogs' one file type (extension "json")
  std::string_view demasiado_grande;  // the import's text for a file over the limit
  std::string_view nombre_defecto;    // the proposed name's base when the page gives none usable
  std::string_view sufijo;            // what follows that base
};

inline constexpr std::uint64_t kLimiteDocumentoGrande = 8ull * 1024 * 1024;
inline constexpr std::uint64_t kLimiteDocumento = 1024ull * 1024;

inline constexpr TipoDocumento kDocumentoHud{"talvex-tracker-hud",
                                             kLimiteDocumentoGrande,
                                             "HUD de Talvex Tracker",
                                             "el archivo es demasiado grande",
                                             "hud",
                                             ".talvex-hud.json"};
inline constexpr TipoDocumento kDocumentoResumen{"talvex-tracker-resumen",
                                                 kLimiteDocumentoGrande,
                                                 "Resumen de Talvex Tracker",
                                                 "el archivo es demasiado grande",
                                                 "resumen",
                                                 ".talvex-resumen.json"};
// Aliases and filters take no name: their proposed names are fixed.
inline constexpr TipoDocumento kDocumentoAlias{
    "talvex-tracker-alias",           kLimiteDocumento,       "JSON",
    "el archivo es demasiado grande", "alias-talvex-tracker", ".json"};
inline constexpr TipoDocumento kDocumentoFiltros{
    "talvex-tracker-filtros", kLimiteDocumento, "JSON", "el archivo de filtros es demasiado grande",
    "filtros-talvex-tracker", ".json"};

// The dialogs' filter of a kind: its name and the one extension "json".
FiltroDialogo filtro_documento(const TipoDocumento& tipo);

// Nothing when `texto` is a document of the kind `formato`: within the kind's limit (8 MiB for HUDs and
// summaries, 1 MiB for anything else), one JSON value (RFC 8259, at most 127 arrays or objects deep,
// every number a finite double, no lone surrogate, no byte-order mark) that is an object whose last key
// "formato" is that exact string. Otherwise the text that says why.
std::optional<std::string> comprobar_documento(std::string_view texto, std::string_view formato);

// The base of a proposed file name: the letters and digits of `nombre` (Unicode Alphabetic, or Nd, Nl,
// No), spaces, "-" and "_", at most 40 of them, trimmed; `defecto` when nothing is left.
std::string nombre_sugerido(std::string_view nombre, std::string_view defecto);

}  // namespace talvex::app
