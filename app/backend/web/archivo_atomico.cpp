/*
 * Creates the destination's parent folders, then hands the text to the core writer with mode 0600
 * and turns its optional error text into a Resultado.
 */
#include "app/backend/web/archivo_atomico.h"

#include <system_error>

#include "core/archivo.h"

namespace talvex::app::web {

Resultado<void> escribir_atomico(const std::filesystem::path& destino, std::string_view texto) {
  std::error_code error;
  std::filesystem::create_directories(destino.parent_path(), error);
  if (error) return Fallo{error.message()};
  if (auto fallo = talvex::escribir_atomico(destino, texto, 0600)) return Fallo{std::move(*fallo)};
  return {};
}

}  // namespace talvex::app::web
