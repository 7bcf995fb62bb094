#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/resultado.h"

namespace talvex::app::web {

struct PeticionHttp {
  std::string metodo = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> cabeceras;
  std::optional<std::string> cuerpo;
  // A body longer than this fails the request, so that an oversized reply is never held whole.
  std::size_t limite_cuerpo = std::numeric_limits<std::size_t>::max();
};

struct RespuestaHttp {
  std::uint16_t estado = 0;
  std::string tipo_contenido;  // the "Content-Type" header, empty when absent
  std::string cuerpo;
};

// One request, one fresh connection. A failure (no status, a body that could not be read whole or was
// over its limit) is the transport's description; it never quotes headers or bodies.
class ClienteHttp {
 public:
  virtual ~ClienteHttp() = default;
  virtual Resultado<RespuestaHttp> enviar(const PeticionHttp& peticion) = 0;
};

}  // namespace talvex::app::web
