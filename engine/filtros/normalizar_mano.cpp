#include "core/texto.h"
#include "engine/filtros/secciones.h"

namespace talvex {

std::optional<std::string> normalizar_mano(std::string_view texto) {
  std::string letras;
  for (std::size_t i = 0; i < texto.size();) {
    if (const auto espacio = espacio_en(texto, i)) {
      i += espacio;
      continue;
    }
    // Any other character outside ASCII is neither a rank nor a suit.
    if (static_cast<unsigned char>(texto[i]) >= 0x80 || letras.size() == 3) return std::nullopt;
    letras += texto[i++];
  }
  if (letras.size() < 2) return std::nullopt;

  constexpr std::string_view kRangos = "23456789TJQKA";
  // Ranks are looked up in lower case, so that either case reads.
  const auto rango = [&](char c) { return std::string_view("23456789tjqka").find(minuscula_ascii(c)); };
  const auto a = rango(letras[0]);
  const auto b = rango(letras[1]);
  if (a == std::string_view::npos || b == std::string_view::npos) return std::nullopt;
  if (letras.size() == 2) {
    if (a != b) return std::nullopt;
    return std::string(2, kRangos[a]);
  }
  if (a == b) return std::nullopt;
  const char palo = minuscula_ascii(letras[2]);
  if (palo != 's' && palo != 'o') return std::nullopt;
  return std::string{kRangos[std::max(a, b)], kRangos[std::min(a, b)], palo};
}

}  // namespace talvex
