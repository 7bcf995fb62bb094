#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "core/resultado.h"

namespace talvex::app::web {

// The system's cryptographic random source. A failure is the source's description.
class FuenteAleatoria {
 public:
  virtual ~FuenteAleatoria() = default;
  virtual Resultado<void> llenar(std::span<unsigned char> destino) = 0;
};

// getrandom(2), repeated over short reads and interruptions.
class AleatorioSistema final : public FuenteAleatoria {
 public:
  Resultado<void> llenar(std::span<unsigned char> destino) override;
};

// `n` random bytes as base64url without padding, or "sin aleatorio del sistema: {}".
Resultado<std::string> token_aleatorio(FuenteAleatoria& fuente, std::size_t n);

}  // namespace talvex::app::web
