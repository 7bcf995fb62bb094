/*
 * Builds the system services that the web account runs on and keeps one shared set of them in the
 * application's state registry.
 */
#include "app/backend/web/servicios.h"

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/web/credenciales_secret.h"
#include "app/backend/web/http_curl.h"

namespace talvex::app::web {

ServiciosWeb servicios_del_sistema() {
  // Each call makes new objects; callers that must share them go through servicios_web.
  return ServiciosWeb{
      .http = std::make_shared<ClienteCurl>(),
      .credenciales = std::make_shared<CredencialesSecret>(),
      .navegador = std::make_shared<NavegadorXdg>(),
      .aleatorio = std::make_shared<AleatorioSistema>(),
      .reloj = [] { return std::chrono::steady_clock::now(); },
  };
}

std::shared_ptr<ServiciosWeb> servicios_web(Aplicacion& app) {
  if (auto servicios = app.estados().obtener<ServiciosWeb>()) return servicios;
  // Of two first callers, the one registered first wins and both use it.
  app.estados().registrar(std::make_shared<ServiciosWeb>(servicios_del_sistema()));
  // Read back rather than returning the set just built, which may have lost to another caller's.
  return app.estados().obtener<ServiciosWeb>();
}

}  // namespace talvex::app::web
