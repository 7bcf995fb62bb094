#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/consultas/torneos.h"

namespace talvex {

// How the tournament report groups: one total, or by total cost, by prize multiplier or by start day,
// each with a grand-total row.
enum class AgrupacionTorneos { Total, Buyin, Multiplicador, Dia };

// "total", "buyin", "multiplicador" or "dia", exactly; none for any other word.
std::optional<AgrupacionTorneos> leer_agrupacion_torneos(std::string_view palabra);

// One row of the tournament report. Money in hundredths, chips in hundredths of a chip; the optional
// figures are absent where their divisor is not above 0.
struct FilaInformeTorneos {
  std::optional<std::string> grupo;  // "?" for a group without value; none for the grand total
  std::int64_t torneos = 0;
  std::int64_t coste = 0;
  std::int64_t premios = 0;
  std::int64_t beneficio = 0;
  std::optional<double> roi;
  std::optional<double> itm;
  std::int64_t en_premios = 0;
  double puesto_medio = 0;
  std::int64_t torneos_con_manos = 0;
  std::int64_t fichas = 0;
  std::int64_t fichas_ev = 0;
  std::optional<double> fichas_por_torneo;
  std::optional<double> chipev;
  std::optional<double> chipev_stack;
  std::optional<double> rake_stack;

  friend bool operator==(const FilaInformeTorneos&, const FilaInformeTorneos&) = default;
};

// The groups in the grouping's order (numbers ascending and then the rest for cost and multiplier, bytes
// for day), then the grand total when it counts a tournament. One statement.
Resultado<std::vector<FilaInformeTorneos>> informe_torneos(Conexion& con, const FiltroJugadorTorneos& filtro,
                                                           AgrupacionTorneos agrupacion);

}  // namespace talvex
