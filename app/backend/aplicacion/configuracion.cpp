/*
 * Builds the fixed settings the shell runs with and answers, from their permission sets, whether a
 * window may use an operation. Nothing here keeps state: the check takes the configuration it is
 * given and matches the window's label against the patterns of each set.
 */
#include "app/backend/aplicacion/configuracion.h"

#include <algorithm>
#include <string>

#include "app/config/web.h"

namespace talvex::app {
namespace {

bool cubre(std::string_view patron, std::string_view etiqueta) {
  // Only a final star is a wildcard: "nota-*" is cut to "nota-" and covers "nota-7", but not
  // "notas-7", whose fifth character differs. Without a star the whole label must match.
  if (patron.ends_with('*')) return etiqueta.starts_with(patron.substr(0, patron.size() - 1));
  return patron == etiqueta;
}

}  // namespace

Configuracion construir_configuracion() {
  return Configuracion{
      .identificador = "com.talvex.tracker",
      .nombre_producto = "Talvex Tracker",
      .version = "1.1.2",
      .esquema_enlaces = "talvex-tracker",
      .ventana_principal = "main",
      // Pages come only from the bridge: no inline script, no foreign origin, no framing. Inline styles stay
      // allowed (the views set colours and sizes inline).
      .politica_contenido =
          "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
          "img-src 'self' data:; font-src 'self'; connect-src 'self'; object-src 'none'; "
          "base-uri 'none'; frame-ancestors 'none'",
      .permisos =
          {
              {.ventanas = {"main"},
               .permisos = {Permiso::eventos, Permiso::dialogo_abrir, Permiso::dialogo_mensaje}},
              {.ventanas = {"detalle-*", "editor-hud", "hud-vivo-*", "nota-*", "notas-*", "opciones-hud",
                            "replayer-*"},
               .permisos = {Permiso::eventos, Permiso::ventana_cerrar, Permiso::ventana_destruir,
                            Permiso::ventana_titulo}},
          },
      .endpoints = {std::string(config::kBaseWebIntegrada) + "/descargas/tracker/latest.json"},
      // The maker's key; only its public half is in the program.
      .pubkey =
          "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgMjg4MTFFNEVBQjg0RkNBNQpSV1NsL0lTclRoNkJLQkwz"
          "cHllWjJWM0N2eVBiY2g5WlVLcHoxa3FEZkt5OUxqSGdma2JvZnB0Ywo=",
  };
}

bool permitido(const Configuracion& configuracion, std::string_view etiqueta, Permiso permiso) {
  return std::ranges::any_of(configuracion.permisos, [&](const ConjuntoPermisos& conjunto) {
    // Label and permission must meet in the same set: "main" asking for ventana_cerrar gets false,
    // as the first set lacks that permission and the second does not cover "main".
    return std::ranges::any_of(conjunto.ventanas, [&](const std::string& p) { return cubre(p, etiqueta); }) &&
           std::ranges::find(conjunto.permisos, permiso) != conjunto.permisos.end();
  });
}

}  // namespace talvex::app
