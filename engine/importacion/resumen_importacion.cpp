/*
 * Turns the import's structs into JSON whose keys keep the order of insertion, so the order of the
 * assignments is the order of the text. json_ultima_importacion nests the object json_resumen
 * builds, and texto_json makes the text.
 */
#include "engine/importacion/resumen_importacion.h"

namespace talvex {

nlohmann::ordered_json json_resumen(const ResumenImportacion& resumen) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["archivos"] = resumen.archivos;
  json["manosLeidas"] = resumen.manos_leidas;
  json["nuevas"] = resumen.nuevas;
  json["repetidas"] = resumen.repetidas;
  json["errores"] = resumen.errores;
  // Set before the loop, so that an import without errors gives [] and not a missing key.
  json["primerosErrores"] = nlohmann::ordered_json::array();
  for (const auto& texto : resumen.primeros_errores) json["primerosErrores"].push_back(texto);
  json["torneosNuevos"] = resumen.torneos_nuevos;
  return json;
}

nlohmann::ordered_json json_ultima_importacion(const std::optional<UltimaImportacion>& ultima) {
  if (!ultima) return nullptr;
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["hora"] = ultima->hora;
  json["resumen"] = json_resumen(ultima->resumen);
  return json;
}

nlohmann::ordered_json json_progreso(const Progreso& progreso) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["fase"] = progreso.fase;
  json["hechos"] = progreso.hechos;
  json["total"] = progreso.total;
  return json;
}

std::string texto_json(const nlohmann::ordered_json& valor) {
  // An indent of -1 keeps everything on one line; the default error handler would throw on an
  // invalid byte.
  return valor.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace talvex
