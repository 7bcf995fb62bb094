#pragma once

// The hand figures of each tournament over the filtered player rows: counts, results and the counter
// pair of every catalogued statistic.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/informes/contadores.h"

namespace talvex {

struct FilaManosTorneo {
  std::string torneo_key;  // the hands' room word, ":" and the tournament number
  std::int64_t manos = 0;
  double neto_bb = 0;
  double neto_ev_bb = 0;
  std::int64_t ganadas = 0;
  std::int64_t showdowns = 0;
  std::int64_t ganadas_showdown = 0;
  std::int64_t agresivas_post = 0;
  std::int64_t calls_post = 0;
  std::int64_t neto = 0;     // hundredths
  std::int64_t neto_ev = 0;  // hundredths
  std::vector<ParContadores> contadores;

  friend bool operator==(const FilaManosTorneo&, const FilaManosTorneo&) = default;
};

// One step over the rows of the per-tournament statement: the next row, none at the end, or the failure
// of a row that cannot be read (nothing of it is kept). Columns 0 to 10 are the figures in field order,
// then the `pares` counter pairs, done before opportunity.
Resultado<std::optional<FilaManosTorneo>> consultar_manos_por_torneo(LectorFilas& cursor, std::size_t pares);

// One row per tournament of the filtered player rows of tournament hands, by key text; all or the first
// failure. The filter is compiled here: a filter error comes back as such.
Resultado<std::vector<FilaManosTorneo>> manos_por_torneo(Conexion& con, const FiltroManos& filtro);

}  // namespace talvex
