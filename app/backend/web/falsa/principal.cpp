// talvex-web-falsa [--https] [--guion RUTA ARCHIVO]...: the fake web service on its own. Each --guion makes
// the route answer 200 with the file's bytes as the body. Prints its base address, then one compact JSON line
// per request ({metodo, ruta, cabeceras, cuerpo}), until SIGINT or SIGTERM.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/backend/hilos/senales_parada.h"
#include "app/backend/web/falsa/web_falsa.h"

int main(int argc, char** argv) {
  bool https = false;
  std::vector<std::pair<std::string, std::string>> guiones;  // route -> body
  for (int i = 1; i < argc; ++i) {
    const std::string_view opcion(argv[i]);
    if (opcion == "--https") {
      https = true;
    } else if (opcion == "--guion" && i + 2 < argc) {
      std::ifstream archivo(argv[i + 2], std::ios::binary);
      if (!archivo) {
        std::fprintf(stderr, "no se pudo leer %s\n", argv[i + 2]);
        return 2;
      }
      guiones.emplace_back(argv[i + 1], std::string(std::istreambuf_iterator<char>(archivo), {}));
      i += 2;
    } else {
      std::fprintf(stderr, "uso: talvex-web-falsa [--https] [--guion RUTA ARCHIVO]...\n");
      return 2;
    }
  }
  if (!talvex::app::instalar_senales_parada()) {
    std::fprintf(stderr, "no se pudo atender las senales de parada\n");
    return 1;
  }

  talvex::app::web::ServicioWebFalso servicio(https);
  for (auto& [ruta, cuerpo] : guiones) servicio.guion(ruta, talvex::app::web::Guion{200, std::move(cuerpo)});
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
