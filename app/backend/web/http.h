#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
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
  // Refuses any scheme but https, before and during the transfer.
  bool solo_https = false;
  // A PEM file of the authorities the server must chain to, in place of the system's; empty: the system's.
  std::string archivo_ca;
  // The limit for the whole exchange; without one only a transfer slower than 1 KiB a second for a
  // minute fails.
  std::optional<std::chrono::milliseconds> limite_total = std::chrono::seconds(15);
  // Asked while the transfer runs: true abandons it.
  std::function<bool()> cancelada;
  // When set, the body is handed here piece by piece as it arrives, and the answer's body stays empty;
  // false ends the transfer as failed.
  std::function<bool(std::string_view)> recibir;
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
