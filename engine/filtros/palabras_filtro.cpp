/*
 * Translates the words of a filter into small numeric codes. For the quick filters and the kinds
 * of rivals the code is the word's index in a table, and for positions it is the enum value. Those
 * parsers answer an unknown word with kCodigoDesconocido, while the mode returns an error of its
 * own.
 */
#include "engine/filtros/palabras_filtro.h"

#include <array>

#include "core/texto.h"
#include "engine/analisis/fila.h"
#include "engine/analisis/posiciones.h"

namespace talvex {
namespace {

// The index is the code, so inserting or moving a word changes the codes after it.
constexpr std::array<std::string_view, 9> kPalabrasRapidas = {"gana",          "gana_algo",  "pierde",
                                                              "allin_preflop", "allin_flop", "fold_antes_sd",
                                                              "primera_mano",  "eliminado",  "ultima_sesion"};
constexpr std::array<std::string_view, 4> kRivales = {"algun_reg", "algun_fish", "sin_fish", "solo_fish"};

// Compares whole words, case included. N must stay below 256, or an index would be cut by the
// cast.
template <std::size_t N>
std::uint8_t indice_exacto(const std::array<std::string_view, N>& palabras, std::string_view texto) {
  for (std::size_t i = 0; i < N; ++i) {
    if (palabras[i] == texto) return static_cast<std::uint8_t>(i);
  }
  return kCodigoDesconocido;
}

}  // namespace

std::uint8_t posicion_de_texto(std::string_view texto) {
  const auto palabra_recortada = recortar(texto);
  // Relies on the codes running without gaps from 0 to bb, the last one. " BB " is trimmed and
  // gives 8.
  for (std::uint8_t codigo = 0; codigo <= static_cast<std::uint8_t>(Posicion::bb); ++codigo) {
    if (iguales_sin_mayusculas_ascii(palabra_recortada, palabra(static_cast<Posicion>(codigo))))
      return codigo;
  }
  return kCodigoDesconocido;
}

std::uint8_t columna_clasificacion(std::string_view texto) {
  const auto columna = buscar_columna_clasificacion(texto);
  return columna ? static_cast<std::uint8_t>(*columna) : kCodigoDesconocido;
}

std::uint8_t filtro_rapido(std::string_view texto) { return indice_exacto(kPalabrasRapidas, texto); }

std::uint8_t tipo_rivales(std::string_view texto) { return indice_exacto(kRivales, texto); }

Resultado<std::uint8_t> modo_de_texto(const std::optional<std::string>& texto) {
  // An absent text means no restriction, whereas a present but unknown one, such as "Cash", is an
  // error.
  if (!texto) return kModoCualquiera;
  if (*texto == "cash") return kModoCash;
  if (*texto == "torneo") return kModoTorneo;
  return Fallo{"modo no valido"};
}

}  // namespace talvex
