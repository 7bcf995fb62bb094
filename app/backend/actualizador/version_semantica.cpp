/*
 * Reads a version text into three numbers and its pre-release identifiers, and orders two such
 * versions. leer cuts the text from the outside in: build data first, then the pre-release, then
 * the three-part core. partes and numero do the strict checks and give nothing on bad input, which
 * leer passes on to its caller. The order relies on those checks: comparar_identificador can rank
 * digit strings by their length because leer refuses leading zeros.
 */
#include "app/backend/actualizador/version_semantica.h"

#include <algorithm>
#include <charconv>

namespace talvex::app {
namespace {

bool es_digito(char c) { return c >= '0' && c <= '9'; }

bool es_numerico(std::string_view identificador) {
  return !identificador.empty() && std::ranges::all_of(identificador, es_digito);
}

// A number without leading zeros that fits 64 bits.
std::optional<std::uint64_t> numero(std::string_view texto) {
  // A lone "0" passes; "01" and the empty text do not.
  if (!es_numerico(texto) || (texto.size() > 1 && texto.front() == '0')) return std::nullopt;
  std::uint64_t valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // 18446744073709551615 still fits; one more makes from_chars report a range error, so the text
  // is refused instead of wrapping round.
  if (error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return valor;
}

// Splits at `separador`; an empty piece anywhere makes the whole list invalid.
std::optional<std::vector<std::string_view>> partes(std::string_view texto, char separador) {
  std::vector<std::string_view> trozos;
  while (true) {
    const auto fin = texto.find(separador);
    const auto trozo = texto.substr(0, fin);
    // "a..b" stops here at its second piece, and "a." after its last separator, when the rest of
    // the text is empty.
    if (trozo.empty()) return std::nullopt;
    trozos.push_back(trozo);
    if (fin == std::string_view::npos) return trozos;
    texto.remove_prefix(fin + 1);
  }
}

bool identificador_valido(std::string_view identificador) {
  return std::ranges::all_of(identificador, [](char c) {
    return es_digito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

std::strong_ordering comparar_identificador(std::string_view a, std::string_view b) {
  const bool na = es_numerico(a);
  const bool nb = es_numerico(b);
  if (na && nb) {
    // Without leading zeros a longer number is a larger one.
    if (a.size() != b.size()) return a.size() <=> b.size();
    // With equal lengths the order of the characters is the order of the numbers, so identifiers
    // too long for 64 bits compare correctly too.
    return a.compare(b) <=> 0;
  }
  if (na != nb) return na ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<VersionSemantica> VersionSemantica::leer(std::string_view texto) {
  // The "+" is looked for before the "-" because build data may hold hyphens: "1.1.2+linux-7" has
  // no pre-release.
  if (const auto mas = texto.find('+'); mas != std::string_view::npos) {
    const auto construccion = partes(texto.substr(mas + 1), '.');
    if (!construccion || !std::ranges::all_of(*construccion, identificador_valido)) return std::nullopt;
    texto = texto.substr(0, mas);
  }
  std::string_view previa;
  const auto guion = texto.find('-');
  if (guion != std::string_view::npos) {
    previa = texto.substr(guion + 1);
    texto = texto.substr(0, guion);
  }
  const auto nucleo = partes(texto, '.');
  if (!nucleo || nucleo->size() != 3) return std::nullopt;
  VersionSemantica version;
  const auto mayor = numero((*nucleo)[0]);
  const auto menor = numero((*nucleo)[1]);
  const auto parche = numero((*nucleo)[2]);
  if (!mayor || !menor || !parche) return std::nullopt;
  version.mayor = *mayor;
  version.menor = *menor;
  version.parche = *parche;
  // The test is for the hyphen, not for a non-empty text, so that "1.2.3-" reaches partes and is
  // refused.
  if (guion != std::string_view::npos) {
    const auto identificadores = partes(previa, '.');
    if (!identificadores) return std::nullopt;
    for (const auto identificador : *identificadores) {
      if (!identificador_valido(identificador)) return std::nullopt;
      if (es_numerico(identificador) && identificador.size() > 1 && identificador.front() == '0')
        return std::nullopt;
      version.previa.emplace_back(identificador);
    }
  }
  return version;
}

std::strong_ordering VersionSemantica::operator<=>(const VersionSemantica& otra) const {
  if (auto c = mayor <=> otra.mayor; c != 0) return c;
  if (auto c = menor <=> otra.menor; c != 0) return c;
  if (auto c = parche <=> otra.parche; c != 0) return c;
  // A release comes after its own pre-releases.
  if (previa.empty() != otra.previa.empty())
    return previa.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  for (std::size_t i = 0; i < previa.size() && i < otra.previa.size(); ++i) {
    if (auto c = comparar_identificador(previa[i], otra.previa[i]); c != 0) return c;
  }
  // All shared identifiers are equal here, so the shorter list comes first: "alpha" before
  // "alpha.1".
  return previa.size() <=> otra.previa.size();
}

}  // namespace talvex::app
