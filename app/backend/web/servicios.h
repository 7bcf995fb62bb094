#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "app/backend/web/aleatorio.h"
#include "app/backend/web/credenciales.h"
#include "app/backend/web/http.h"
#include "app/backend/web/navegador.h"

namespace talvex::app {
class Aplicacion;
}

namespace talvex::app::web {

// What the web account needs of the system, each behind its interface so that the tests can stand in.
struct ServiciosWeb {
  std::shared_ptr<ClienteHttp> http;
  std::shared_ptr<Credenciales> credenciales;
  std::shared_ptr<Navegador> navegador;
  std::shared_ptr<FuenteAleatoria> aleatorio;
  std::function<std::chrono::steady_clock::time_point()> reloj;
};

// libcurl, the Secret Service, xdg-open, getrandom and the steady clock.
ServiciosWeb servicios_del_sistema();

// The services registered in the application; the system's own, registered now, when there are none.
std::shared_ptr<ServiciosWeb> servicios_web(Aplicacion& app);

}  // namespace talvex::app::web
