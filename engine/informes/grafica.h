#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/filtros/filtro_sql.h"

namespace talvex {

class LectorFilas;

// One point of the cumulative results curve: the sums up to and including the `mano`-th element (hand or
// tournament) of the series. Amounts in hundredths, the _bb figures in big blinds.
struct PuntoGrafica {
  std::int64_t mano = 0;
  std::int64_t neto = 0;
  std::int64_t con_showdown = 0;
  std::int64_t sin_showdown = 0;
  double neto_bb = 0;
  std::int64_t neto_ev = 0;
  double neto_ev_bb = 0;
  double con_showdown_bb = 0;
  double sin_showdown_bb = 0;
};

// The series thinned to at most `maximo` (2 to 5000) points: every k-th and the last. The caller holds
// the connection's lock.
Resultado<std::vector<PuntoGrafica>> serie_por_mano(Conexion& con, const FiltroManos& filtro,
                                                    std::uint64_t maximo);
// One element per tournament (room and number) in order of its first filtered hand.
Resultado<std::vector<PuntoGrafica>> serie_por_torneo(Conexion& con, const FiltroManos& filtro,
                                                      std::uint64_t maximo);

// Runs the complete series statement `serie` (columns n and the eight sums) thinned in the database, in
// one statement that also counts the series.
Resultado<std::vector<PuntoGrafica>> muestrear_serie(Conexion& con, const std::string& serie,
                                                     const ParametrosSql& parametros, std::uint64_t maximo);

PuntoGrafica leer_puntos(LectorFilas& l);

std::string serializar_puntos(const std::vector<PuntoGrafica>& puntos);

}  // namespace talvex
