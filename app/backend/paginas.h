#pragma once

#include <string_view>

namespace talvex::app {

// A file of the pages, built into the executable.
struct Pagina {
  std::string_view ruta;
  std::string_view tipo;
  std::string_view contenido;
};

// The page served at that request path ("/" is the index), or null.
const Pagina* buscar_pagina(std::string_view ruta);

}  // namespace talvex::app
