/*
 * Finds the pages built into the executable, unpacks them on request and completes the content
 * policy with their scripts' digests.
 */
#include "app/backend/puente/paginas.h"

#include <brotli/decode.h>

namespace talvex::app {

const Pagina* buscar_pagina(std::string_view ruta) {
  if (ruta == "/") ruta = "/index.html";
  for (const auto& pagina : paginas_incrustadas()) {
    if (pagina.ruta == ruta) return &pagina;
  }
  return nullptr;
}

std::optional<std::string> descomprimir(const Pagina& pagina) {
  std::string bytes(pagina.tamano, '\0');
  // Brotli reads the buffer's capacity from here and writes back the decoded length; a shorter
  // result also counts as damage.
  std::size_t tamano = bytes.size();
  const auto resultado = BrotliDecoderDecompress(pagina.comprimido.size(),
                                                 reinterpret_cast<const uint8_t*>(pagina.comprimido.data()),
                                                 &tamano, reinterpret_cast<uint8_t*>(bytes.data()));
  if (resultado != BROTLI_DECODER_RESULT_SUCCESS || tamano != bytes.size()) return std::nullopt;
  return bytes;
}

std::string politica_con_scripts(std::string_view politica) {
  constexpr std::string_view kScripts = "script-src 'self'";
  const std::size_t donde = politica.find(kScripts);
  std::string servida(politica);
  if (donde != std::string_view::npos) {
    // Inserted right after 'self', before any semicolon; a policy without that exact text is
    // returned unchanged.
    servida.insert(donde + kScripts.size(), " " + std::string(hashes_scripts()));
  }
  return servida;
}

}  // namespace talvex::app
