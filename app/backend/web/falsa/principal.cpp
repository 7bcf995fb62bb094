// talvex-web-falsa [--https]: the fake web service on its own. Prints its base address, then one compact
// JSON line per request ({metodo, ruta, cabeceras, cuerpo}), until SIGINT or SIGTERM.
#include <cstdio>
#include <mutex>
#include <string_view>

#include "app/backend/senales_parada.h"
#include "app/backend/web/falsa/web_falsa.h"

int main(int argc, char** argv) {
  bool https = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--https") {
      https = true;
    } else {
      std::fprintf(stderr, "uso: talvex-web-falsa [--https]\n");
      return 2;
    }
  }
  if (!talvex::app::instalar_senales_parada()) {
    std::fprintf(stderr, "no se pudo atender las senales de parada\n");
    return 1;
  }

  talvex::app::web::ServicioWebFalso servicio(https);
  std::mutex salida;
  servicio.al_recibir([&salida](const talvex::app::web::PeticionRecibida& peticion) {
    std::lock_guard cerrojo(salida);
    std::printf(
        "%s\n",
        peticion.como_json().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    std::fflush(stdout);
  });
  std::printf("%s\n", servicio.base().c_str());
  std::fflush(stdout);
  talvex::app::esperar_senal_parada();
  servicio.detener();
  return 0;
}
