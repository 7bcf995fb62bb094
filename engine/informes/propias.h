#pragma once

// Custom statistics: a pair of hand filters counted like a catalogued statistic, [hechos, oportunidades],
// and bars that spread a custom statistic's done rows over the hand-value classes of a street.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/resultado.h"
#include "engine/analisis/fila.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/filtros/filtro_sql.h"
#include "engine/filtros/registros.h"

namespace talvex {

inline constexpr std::size_t kMaximoPropias = 250;
inline constexpr std::size_t kMaximoBarras = 250;

struct EstadisticaPropiaDto {
  FiltroDto oportunidad;
  FiltroDto hecho;  // a row is done only when it also passes `oportunidad`
};

struct BarraPropiaDto {
  std::uint64_t propia = 0;  // index into the request's custom statistics
  std::string columna;
};

// Each element an object with exactly the keys of its record, or an array of its fields in order.
Resultado<void> leer_valor(const Json& v, EstadisticaPropiaDto& destino);
Resultado<void> leer_valor(const Json& v, BarraPropiaDto& destino);
Resultado<std::vector<EstadisticaPropiaDto>> leer_propias(const Json& valor);
Resultado<std::vector<BarraPropiaDto>> leer_barras(const Json& valor);

struct PropiaConvertida {
  FiltroManos oportunidad;
  FiltroManos hecho;
};

struct BarraPropia {
  std::uint64_t propia = 0;
  ColumnaClasificacion columna = ColumnaClasificacion::valor_flop;
};

// No player is needed: the rows counted are those of the request's main filter.
Resultado<std::vector<PropiaConvertida>> convertir_propias(std::vector<EstadisticaPropiaDto> propias);
// Any classification column passes here ("columna desconocida" otherwise); the engine takes only the
// valor_ ones.
Resultado<std::vector<BarraPropia>> convertir_barras(std::vector<BarraPropiaDto> barras);

// The distinct conditions of all the custom statistics of one request; condition k is the statement's
// column c<k>.
struct RegistroCondiciones {
  std::vector<CondicionSql> condiciones;
  std::unordered_map<std::string, std::size_t> indice;  // identity key -> position
};

// The text, the byte 0x01 and each bound value with its kind: equal keys are the same condition.
std::string clave_condicion(const CondicionSql& condicion);

// The positions of the filter's section conditions, registered as needed, without repetitions. A rivals'
// response condition cannot be counted per row and is refused.
Resultado<std::vector<std::size_t>> compilar_propia(RegistroCondiciones& registro, const FiltroManos& filtro);

// "c0 AND c3 AND c5"; "TRUE" for none.
std::string unir_condiciones(const std::vector<std::size_t>& posiciones);

}  // namespace talvex
