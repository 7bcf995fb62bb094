#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

// The tables filled by imports, in the order they are dropped when an older schema is rebuilt. Only they
// are ever dropped: the user's own data survives a rebuild.
inline constexpr std::string_view kTablasImportacion[] = {
    "actions",
    "archivos_importados",
    "hand_players",
    "hands",
    "mesas_torneo",
    "respondedores",
    "resumen_jugadores",
    "resumen_posiciones",
    "resumen_torneos",
    "tournament_players",
    "tournaments",
};

// The whole schema (every table after `meta`, and the sequences) as one batch of statements.
std::string texto_esquema();

// The stored version text as a number: an optional sign and decimal digits only; anything else, an empty
// text, a lone sign or an overflow gives nothing.
std::optional<std::int64_t> leer_version(std::string_view texto);

// The schema step on the start-up connection: creates `meta`, refuses a newer database or an unreadable
// version (as version -1) without touching it, migrates a file of version 25 to 29 (its hands kept: the
// per-player summary made again where it lacks, the tournaments without a number brought to today's
// names and table sessions, the hands of chained tables given their chain's tournament), drops the import
// tables of an older one, then creates whatever is missing.
// True when the import tables were dropped.
Resultado<bool> preparar_esquema(Conexion& con);

// The version step: stamps the current version in `meta`.
Resultado<void> fijar_version(Conexion& con);

}  // namespace talvex
