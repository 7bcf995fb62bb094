#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/progreso.h"

namespace talvex {

// The outcome of one import: the reply of the folder import and the unit the automatic import sums.
struct ResumenImportacion {
  std::uint64_t archivos = 0;
  std::uint64_t manos_leidas = 0;
  std::uint64_t nuevas = 0;
  std::uint64_t repetidas = 0;
  std::uint64_t errores = 0;
  std::vector<std::string> primeros_errores;  // at most the first 10
  std::uint64_t torneos_nuevos = 0;
};

// The last automatic import: when it ended (seconds since the epoch) and its summed summary.
struct UltimaImportacion {
  std::int64_t hora = 0;
  ResumenImportacion resumen;
};

// {"archivos","manosLeidas","nuevas","repetidas","errores","primerosErrores","torneosNuevos"}, in this order.
nlohmann::ordered_json json_resumen(const ResumenImportacion& resumen);

// {"hora","resumen"}, or null when there is no record.
nlohmann::ordered_json json_ultima_importacion(const std::optional<UltimaImportacion>& ultima);

// The payload of "importacion-progreso": {"fase","hechos","total"}, in this order.
nlohmann::ordered_json json_progreso(const Progreso& progreso);

// Compact JSON text; bytes that are not valid UTF-8 (a file name, say) are written as U+FFFD rather than
// failing the reply.
std::string texto_json(const nlohmann::ordered_json& valor);

}  // namespace talvex
