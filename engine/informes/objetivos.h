#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/filtros/filtro_sql.h"

namespace talvex {

// What a goal measures, in the order of its codes.
enum class MetricaObjetivo : std::uint8_t {
  Manos,
  Torneos,
  Horas,
  Sesiones,
  Dias,
  GananciaBb,
  Beneficio,
  Rake,
  GananciaEvBb,
  Bb100,
  Bb100Ev,
  Chips,
  ChipsEv,
  TorneosGanados,
  Itm,
  Roi,
  Estadistica,
};

// The metric named exactly by `texto` ("manos" ... "estadistica"), or none.
std::optional<MetricaObjetivo> metrica_de_texto(std::string_view texto);

// One validated goal request over the hero's hands of [desde_utc, hasta_utc).
struct PeticionObjetivo {
  std::optional<FiltroManos> condiciones{};
  std::optional<std::string> estadistica{};  // the catalogue key for Estadistica
  std::int64_t desde_utc = 0;
  std::int64_t hasta_utc = 0;
  std::int64_t hueco_sesion = 0;  // seconds; a longer pause between hands starts a new session
  std::uint8_t tipo_juego = 2;    // 0 cash, 1 tournament, 2 both
  MetricaObjetivo metrica = MetricaObjetivo::Manos;
};

// Each goal's value in request order; a statement that gives NULL is 0.0. Every request is checked
// before any is computed. All of them are computed by one statement: the hero's hand rows under each set
// of conditions are read once, and each metric is grouped by period, the aggregates over the hero's hands
// under the same game type being columns of one branch. The caller holds the connection's lock.
Resultado<std::vector<double>> progreso_objetivos(Conexion& con,
                                                  const std::vector<PeticionObjetivo>& peticiones);
// One goal's value.
Resultado<double> progreso_objetivo(Conexion& con, const PeticionObjetivo& peticion);

}  // namespace talvex
