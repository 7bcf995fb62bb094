#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex::app {

// The shell's own operations that a page may ask for, each guarded by the window's permission set.
enum class Permiso {
  eventos,
  dialogo_abrir,
  dialogo_mensaje,
  ventana_cerrar,
  ventana_destruir,
  ventana_titulo,
};

// The windows it covers, by label or by label prefix followed by "*", and what they may do.
struct ConjuntoPermisos {
  std::vector<std::string> ventanas;
  std::vector<Permiso> permisos;
};

// The application configuration built into the program.
struct Configuracion {
  // Names the data folder under the user's data folder.
  std::string identificador;
  std::string nombre_producto;
  // The program's semantic version, which the updater compares with a published release.
  std::string version;
  // The program's own URL scheme, whose links reach it at start and from a second start.
  std::string esquema_enlaces;
  // The label of the main window, which links and second starts bring forward.
  std::string ventana_principal;
  // The content security policy of every page, before the scripts' digests are added.
  std::string politica_contenido;
  std::vector<ConjuntoPermisos> permisos;
  // The updater's settings: the manifest's address (one) and the base64 text of the minisign public-key
  // file that every package must be signed with.
  std::vector<std::string> endpoints;
  std::string pubkey;
};

Configuracion construir_configuracion();

// Whether the window with that label may use the operation; a label that no set covers may use none.
bool permitido(const Configuracion& configuracion, std::string_view etiqueta, Permiso permiso);

}  // namespace talvex::app
