#pragma once

#include <cstdint>
#include <filesystem>

#include "app/backend/web/respuesta_web.h"
#include "app/backend/web/servicios.h"
#include "core/resultado.h"

namespace talvex::app::web {

// <data folder>/sets/<user id>/<set id>.json: the stored copy of one set.
std::filesystem::path ruta_set(const std::filesystem::path& carpeta, std::int64_t usuario, std::int64_t set);

// The account's sets: the `data` of "/desktop/sets", unchanged.
ResultadoWeb<Json> sets_cuenta(const ServiciosWeb& servicios, const std::filesystem::path& carpeta);

// One set, {datos, copia}: downloaded (and its copy stored for the saved user), or the stored copy when
// the service cannot be reached or fails; a 401, 403 or 404 deletes the copy. Any failure is its text.
Resultado<Json> set_cuenta(const ServiciosWeb& servicios, const std::filesystem::path& carpeta,
                           std::int64_t id);

}  // namespace talvex::app::web
