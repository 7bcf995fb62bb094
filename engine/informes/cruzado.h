#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/informes/agrupacion.h"

namespace talvex {

// One cell of two crossed groupings: its values ("" for NULL), its player-hands and the average profit
// (bb) of the statistic's decision where there is one.
struct FilaCruzada {
  std::string a;
  std::string b;
  std::int64_t manos = 0;
  std::optional<double> beneficio;
};

// The cells in the database's order, none defined; no cells when either grouping is the total. The
// caller holds the connection's lock.
Resultado<std::vector<FilaCruzada>> calcular_informe_cruzado(Conexion& con, const FiltroManos& filtro,
                                                             Agrupacion a, Agrupacion b,
                                                             std::string_view codigo);

Resultado<std::vector<FilaCruzada>> leer_filas_cruzadas(ResultadoBd& resultado);

std::string serializar_filas_cruzadas(const std::vector<FilaCruzada>& filas);

}  // namespace talvex
