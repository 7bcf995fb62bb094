#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"
#include "engine/informes/informe.h"

namespace talvex::app {

// One statistic of a report row, with its percentage.
struct EstadisticaInformeDto {
  std::int64_t hechos = 0;
  std::int64_t oportunidades = 0;
  std::optional<double> porcentaje;
  std::optional<double> beneficio_hecho;
  std::optional<double> beneficio_no;
  std::optional<double> dispersion;
  double neto_bb_hecho = 0;
  double neto_ev_bb_hecho = 0;
  std::int64_t hechos_heroe = 0;
  std::int64_t oportunidades_heroe = 0;
};

// One report row as the pages read it: the counts and the rates derived from them.
struct FilaInformeDto {
  std::optional<std::string> grupo;  // none for the total row
  std::int64_t manos = 0;
  double neto = 0;  // hundredths
  double neto_bb = 0;
  std::optional<double> bb100;
  double neto_ev = 0;
  std::optional<double> bb100_ev;
  std::optional<double> af;
  std::array<std::optional<double>, 3> af_calles;   // flop, turn, river
  std::array<std::optional<double>, 3> afq_calles;  // flop, turn, river
  std::int64_t ganadas = 0;
  std::int64_t showdowns = 0;
  std::int64_t ganadas_showdown = 0;
  std::vector<EstadisticaInformeDto> estadisticas;  // catalogue order
};

std::vector<FilaInformeDto> filas_informe_dto(const std::vector<FilaInforme>& filas);
// The compact JSON array of the rows, keys in the order the pages read them.
std::string serializar_filas_informe(const std::vector<FilaInformeDto>& filas);

// The statistics a page reads of a long or repeated report, by their places in the catalogue: only these
// are computed.
using EstadisticasPedidas = SeleccionInforme;
// The rows with, instead of the 63 statistics, `contadores`: hechos, oportunidades of each statistic asked for
// one after the other in one flat list (a page parses a thousand rows of one list each far faster than of
// sixty-odd pairs each), and `beneficios`: [beneficioHecho, beneficioNo] of each one asked for, in the order
// asked.
std::string serializar_filas_pedidas(const std::vector<FilaInformeDto>& filas, const EstadisticasPedidas& pedidas);

struct ArgumentosInforme {
  FiltroDto filtro;
  std::string agrupacion;
  // Catalogue keys: when either list is given the rows carry only these statistics' figures.
  std::optional<std::vector<std::string>> codigos;
  std::optional<std::vector<std::string>> beneficios;
  static constexpr auto campos() {
    using A = ArgumentosInforme;
    return std::tuple{campo("filtro", &A::filtro), campo("agrupacion", &A::agrupacion),
                      campo<A, std::optional<std::vector<std::string>>>("codigos", &A::codigos),
                      campo<A, std::optional<std::vector<std::string>>>("beneficios", &A::beneficios)};
  }
};
// The report of the filter's hands by one grouping, its rows as the compact JSON array; with `codigos` or
// `beneficios`, rows of the statistics asked for only (a table of many rows shows a few of them).
Respuesta informe(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosInforme& args);

struct ArgumentosInformeVistas {
  FiltroDto filtro;
  std::vector<FiltroDto> vistas;
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosInformeVistas::filtro),
                      campo("vistas", &ArgumentosInformeVistas::vistas)};
  }
};
// The report with one group per view (tab), "?" for the hands no view matches.
Respuesta informe_vistas(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosInformeVistas& args);

// The catalogued statistics with the street of their bet-size class; no database.
Respuesta estadisticas(Aplicacion& app, const MensajeComando& mensaje);

}  // namespace talvex::app
