/*
 * Joins key, command and reason, inserted just as given, into the text of a failure with the
 * default type.
 */
#include "app/backend/comandos/argumentos.h"

namespace talvex::app {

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
