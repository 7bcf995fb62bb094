#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "core/resultado.h"

namespace talvex {

inline constexpr std::string_view kSinMemoria = "memoria insuficiente";

// Runs `cuerpo`, a function that answers a Resultado, and turns an exception it lets out (an allocation
// that failed, say) into that Resultado's failure, so it unwinds through no lock and ends no thread.
template <class F>
auto capturar_fallo(F&& cuerpo) -> decltype(cuerpo()) {
  try {
    return cuerpo();
  } catch (const std::bad_alloc&) {
    return Fallo{std::string(kSinMemoria), TipoFallo::Interno};
  } catch (const std::exception& e) {
    return Fallo{e.what(), TipoFallo::Interno};
  }
}

}  // namespace talvex
