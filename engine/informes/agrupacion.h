#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"

namespace talvex {

// How a report splits the hands it selects. Codes 0 to 32 group by the text of a classification column of
// `hand_players` (`ColumnaClasificacion` order); 33 to 38 are the named groupings.
struct Agrupacion {
  static constexpr std::uint8_t kTotal = 33;
  static constexpr std::uint8_t kPosicion = 34;
  static constexpr std::uint8_t kMano = 35;
  static constexpr std::uint8_t kDia = 36;
  static constexpr std::uint8_t kJugadores = 37;
  static constexpr std::uint8_t kStack = 38;

  std::uint8_t codigo = kTotal;

  friend bool operator==(Agrupacion, Agrupacion) = default;
};

// The label of a group whose grouping value is NULL.
inline constexpr std::string_view kGrupoNulo = "?";

// The grouping named by the pages' text, matched byte for byte; otherwise "agrupacion desconocida".
Resultado<Agrupacion> leer_agrupacion(std::string_view texto);

// The grouping's SQL expression over the filter's aliases `p` and `h`, always text; nothing for `total`.
std::optional<std::string> expresion_agrupacion(Agrupacion agrupacion);

// The labels of the effective-stack buckets, in order: "0-8", "8-12", "12-16", "16-20", "20-25", "25+".
const std::array<std::string_view, 6>& tramos_stack();

// 0 ("UTG") to 8 ("BB") for a position word; 9 for any other label or none.
int orden_posicion(std::optional<std::string_view> etiqueta);

// Whether the group (etiqueta_a, manos_a) is listed before (etiqueta_b, manos_b) under the grouping: a
// strict weak order, so that a stable sort keeps the delivered order of groups that compare equal.
bool grupo_antes(Agrupacion agrupacion, std::string_view etiqueta_a, std::int64_t manos_a,
                 std::string_view etiqueta_b, std::int64_t manos_b);

// Puts group rows (with `grupo`, the label, and `manos`, the hand count) in the grouping's order.
template <class Fila>
void ordenar_grupos(Agrupacion agrupacion, std::vector<Fila>& filas) {
  const auto etiqueta = [](const Fila& f) {
    return f.grupo ? std::string_view(*f.grupo) : std::string_view();
  };
  std::stable_sort(filas.begin(), filas.end(), [&](const Fila& a, const Fila& b) {
    return grupo_antes(agrupacion, etiqueta(a), a.manos, etiqueta(b), b.manos);
  });
}

}  // namespace talvex
