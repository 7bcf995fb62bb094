#include "app/backend/configuracion.h"

namespace talvex::app {

Configuracion construir_configuracion() {
  return Configuracion{
      .identificador = "com.talvex.tracker",
      .nombre_producto = "Talvex Tracker",
      .esquema_enlaces = "talvex-tracker",
      .ventana_principal = "main",
      // Pages come only from the bridge: no inline script, no foreign origin, no framing.
      .politica_contenido =
          "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
          "img-src 'self' data: blob:; font-src 'self' data:; connect-src 'self'; "
          "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'",
  };
}

}  // namespace talvex::app
