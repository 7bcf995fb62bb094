#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"
#include "engine/informes/informe_propias.h"

namespace talvex::app {

struct ArgumentosInformePropias {
  FiltroDto filtro;
  std::string agrupacion;
  std::vector<EstadisticaPropiaDto> propias;
  std::vector<BarraPropiaDto> barras;
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosInformePropias::filtro),
                      campo("agrupacion", &ArgumentosInformePropias::agrupacion),
                      campo("propias", &ArgumentosInformePropias::propias),
                      campo("barras", &ArgumentosInformePropias::barras)};
  }
};

struct ArgumentosInformePropiasVistas {
  FiltroDto filtro;
  std::vector<FiltroDto> vistas;
  std::vector<EstadisticaPropiaDto> propias;
  std::vector<BarraPropiaDto> barras;
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosInformePropiasVistas::filtro),
                      campo("vistas", &ArgumentosInformePropiasVistas::vistas),
                      campo("propias", &ArgumentosInformePropiasVistas::propias),
                      campo("barras", &ArgumentosInformePropiasVistas::barras)};
  }
};

// The reply row carries the engine's row unchanged.
using FilaPropiasDto = FilaPropias;

// The compact JSON array of the rows: {"grupo","contadores","torneos","barras"} each.
std::string serializar_filas_propias(std::vector<FilaPropiasDto> filas);

// The custom statistics by the groups of a grouping, then the total row.
Respuesta informe_propias(Aplicacion& app, const MensajeComando& mensaje,
                          const ArgumentosInformePropias& args);

// The custom statistics by views (tabs), "?" for the rows in none, then the total row.
Respuesta informe_propias_vistas(Aplicacion& app, const MensajeComando& mensaje,
                                 const ArgumentosInformePropiasVistas& args);

}  // namespace talvex::app
