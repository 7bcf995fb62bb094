/*
 * Fills buffers from the kernel's random source and turns such bytes into text tokens; the token
 * function knows only the abstract source, so a substitute can drive its failure path.
 */
#include "app/backend/web/aleatorio.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "app/backend/web/codificacion.h"

namespace talvex::app::web {

Resultado<void> AleatorioSistema::llenar(std::span<unsigned char> destino) {
  std::size_t hecho = 0;
  while (hecho < destino.size()) {
    const ssize_t leidos = getrandom(destino.data() + hecho, destino.size() - hecho, 0);
    if (leidos < 0) {
      if (errno == EINTR) continue;
      return Fallo{std::strerror(errno)};
    }
    // A short read only moves the offset: after 10 of 32 bytes the next call asks for the
    // remaining 22.
    hecho += static_cast<std::size_t>(leidos);
  }
  return {};
}

Resultado<std::string> token_aleatorio(FuenteAleatoria& fuente, std::size_t n) {
  std::vector<unsigned char> bytes(n);
  if (auto r = fuente.llenar(bytes); !r.ok()) return Fallo{"sin aleatorio del sistema: " + r.error()};
  return base64url(bytes);
}

}  // namespace talvex::app::web
