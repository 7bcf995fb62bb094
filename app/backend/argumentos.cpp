#include "app/backend/argumentos.h"

#include "engine/importacion/resumen_importacion.h"

namespace talvex::app {

std::string describir_valor(const nlohmann::ordered_json& valor) {
  switch (valor.type()) {
    case nlohmann::ordered_json::value_t::null:
      return "null";
    case nlohmann::ordered_json::value_t::boolean:
      return std::string("boolean `") + (valor.get<bool>() ? "true" : "false") + "`";
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
      return "integer `" + texto_json(valor) + "`";
    case nlohmann::ordered_json::value_t::number_float:
      return "floating point `" + texto_json(valor) + "`";
    case nlohmann::ordered_json::value_t::string:
      return "string " + texto_json(valor);
    case nlohmann::ordered_json::value_t::array:
      return "sequence";
    default:
      return "map";
  }
}

Fallo argumento_no_valido(std::string_view clave, std::string_view comando, std::string_view motivo) {
  std::string texto = "invalid args `";
  texto += clave;
  texto += "` for command `";
  texto += comando;
  texto += "`: ";
  texto += motivo;
  return Fallo{std::move(texto)};
}

}  // namespace talvex::app
