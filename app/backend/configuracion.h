#pragma once

#include <string>

namespace talvex::app {

// The application configuration built into the program.
struct Configuracion {
  // Names the data folder under the user's data folder.
  std::string identificador;
  std::string nombre_producto;
  // The program's own URL scheme, whose links reach it at start and from a second start.
  std::string esquema_enlaces;
  // The label of the main window, which links and second starts bring forward.
  std::string ventana_principal;
  // The content security policy sent with every page.
  std::string politica_contenido;
};

Configuracion construir_configuracion();

}  // namespace talvex::app
