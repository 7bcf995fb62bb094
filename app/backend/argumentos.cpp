/*
 * Builds the error texts for arguments that cannot be decoded. The readers in the header pick the
 * function that fits the failure, and argumento() wraps the resulting text with the key and the
 * command.
 */
#include "app/backend/argumentos.h"

#include "engine/importacion/resumen_importacion.h"

namespace talvex::app {

std::string describir_valor(const Json& valor) {
  switch (valor.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (valor.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer `" + texto_json(valor) + "`";
    case Json::value_t::number_float:
      return "floating point `" + texto_json(valor) + "`";
    case Json::value_t::string:
      return "string " + texto_json(valor);
    case Json::value_t::array:
      return "sequence";
    default:
      return "map";
  }
}

// For a value of the wrong JSON kind, such as true where a string is expected.
Fallo tipo_no_valido(const Json& valor, std::string_view esperado) {
  return Fallo{"invalid type: " + describir_valor(valor) + ", expected " + std::string(esperado)};
}

// For a value of the right kind but outside the range of its type, such as 300 read as u8.
Fallo valor_no_valido(const Json& valor, std::string_view esperado) {
  return Fallo{"invalid value: " + describir_valor(valor) + ", expected " + std::string(esperado)};
}

// For a short array, largo is the index of the first required field left without an element: three
// required fields read from an array of one give length 1.
Fallo largo_no_valido(std::size_t largo, std::string_view esperado) {
  return Fallo{"invalid length " + std::to_string(largo) + ", expected " + std::string(esperado)};
}

Fallo campo_que_falta(std::string_view clave) { return Fallo{"missing field `" + std::string(clave) + "`"}; }

Fallo campo_desconocido(std::string_view clave, const std::vector<std::string_view>& conocidas) {
  std::string texto = "unknown field `" + std::string(clave) + "`, ";
  if (conocidas.empty()) return Fallo{texto + "there are no fields"};
  // One key reads "expected a", two read "expected a or b", and three read "expected one of a, b,
  // c", with each key in backticks.
  texto += conocidas.size() <= 2 ? "expected " : "expected one of ";
  for (std::size_t i = 0; i < conocidas.size(); ++i) {
    if (i > 0) texto += conocidas.size() == 2 ? " or " : ", ";
    texto += "`" + std::string(conocidas[i]) + "`";
  }
  return Fallo{std::move(texto)};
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
