#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace talvex::app {

// A file of the pages, built into the executable brotli-compressed (generated from app/web at build time).
struct Pagina {
  std::string_view ruta;
  std::string_view tipo;
  std::string_view comprimido;
  std::size_t tamano;
};

std::span<const Pagina> paginas_incrustadas();
// "'sha256-…' 'sha256-…'": the digests of the boot script and of the main script.
std::string_view hashes_scripts();

// The page served at that request path ("/" is the index), or null.
const Pagina* buscar_pagina(std::string_view ruta);
// The page's bytes as built; nothing when its compressed data is damaged.
std::optional<std::string> descomprimir(const Pagina& pagina);
// The policy with the scripts' digests added to its script-src.
std::string politica_con_scripts(std::string_view politica);

}  // namespace talvex::app
