/*
 * Turns the JSON of custom statistics and bars into typed filters and columns, then turns each
 * filter into positions in a registry of distinct conditions. A statistic passes through
 * leer_propias, convertir_propias and compilar_propia, and unir_condiciones writes the resulting
 * positions as one boolean expression. The filters of one request must share the same registry,
 * because the positions index its condiciones vector. Errors come back as a Resultado, and the two
 * conversions stop at the first element that fails.
 */
#include "engine/informes/propias.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/bd/errores.h"
#include "engine/filtros/compilador.h"

namespace talvex {

template <>
struct Esquema<EstadisticaPropiaDto> {
  static constexpr std::string_view nombre = "EstadisticaPropiaDto";
  // The array form is read in this order, so swapping the two entries would exchange the filters
  // of every statistic sent as a pair.
  static constexpr std::array campos{
      campo<&EstadisticaPropiaDto::oportunidad>("oportunidad", Presencia::requerido),
      campo<&EstadisticaPropiaDto::hecho>("hecho", Presencia::requerido),
  };
};

template <>
struct Esquema<BarraPropiaDto> {
  static constexpr std::string_view nombre = "BarraPropiaDto";
  static constexpr std::array campos{
      campo<&BarraPropiaDto::propia>("propia", Presencia::requerido),
      campo<&BarraPropiaDto::columna>("columna", Presencia::requerido),
  };
};

Resultado<void> leer_valor(const Json& v, EstadisticaPropiaDto& destino) {
  return leer_por_esquema(v, destino);
}
Resultado<void> leer_valor(const Json& v, BarraPropiaDto& destino) { return leer_por_esquema(v, destino); }

Resultado<std::vector<EstadisticaPropiaDto>> leer_propias(const Json& valor) {
  return leer<std::vector<EstadisticaPropiaDto>>(valor);
}

Resultado<std::vector<BarraPropiaDto>> leer_barras(const Json& valor) {
  return leer<std::vector<BarraPropiaDto>>(valor);
}

Resultado<std::vector<PropiaConvertida>> convertir_propias(std::vector<EstadisticaPropiaDto> propias) {
  std::vector<PropiaConvertida> convertidas;
  convertidas.reserve(propias.size());
  for (auto& propia : propias) {
    // Converted before hecho, so when both filters are bad the error reported is that of
    // oportunidad.
    auto oportunidad = convertir_condiciones(std::move(propia.oportunidad));
    if (!oportunidad.ok()) return std::move(oportunidad).fallo();
    auto hecho = convertir_condiciones(std::move(propia.hecho));
    if (!hecho.ok()) return std::move(hecho).fallo();
    convertidas.push_back({std::move(*oportunidad), std::move(*hecho)});
  }
  return convertidas;
}

Resultado<std::vector<BarraPropia>> convertir_barras(std::vector<BarraPropiaDto> barras) {
  std::vector<BarraPropia> convertidas;
  convertidas.reserve(barras.size());
  for (const auto& barra : barras) {
    // Only the column is checked; the index propia is carried over unchanged, since the statistics
    // it points into are not available here.
    const auto columna = buscar_columna_clasificacion(barra.columna);
    if (!columna) return Fallo{"columna desconocida"};
    convertidas.push_back({barra.propia, *columna});
  }
  return convertidas;
}

std::string clave_condicion(const CondicionSql& condicion) {
  std::string clave = condicion.texto;
  clave += '\x01';
  for (const ValorSql& valor : condicion.parametros) {
    clave += clase_valor(valor);
    clave += ':';
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // The string "1;i32:1" is written as 7:1;i32:1 and so stays one value.
          if constexpr (std::is_same_v<T, std::string>) {
            // Length first, so that no text can imitate the end of a value.
            clave += std::to_string(v.size()) + ':' + v;
          } else if constexpr (std::is_same_v<T, bool>) {
            clave += v ? "true" : "false";
          } else {
            // The longest 64-bit integer takes 20 characters and the shortest round-trip form of a
            // double at most 24, so 32 are enough. A double 1.0 prints as 1, like an integer; only
            // the kind written before it keeps the keys apart.
            char numero[32];
            clave.append(numero, std::to_chars(numero, numero + sizeof numero, v).ptr);
          }
        },
        valor);
    clave += ';';
  }
  return clave;
}

Resultado<std::vector<std::size_t>> compilar_propia(RegistroCondiciones& registro,
                                                    const FiltroManos& filtro) {
  // Checked before anything is registered, so a refused filter leaves the registry as it was.
  if (filtro.respuesta) return fallo_motor(ErrorFiltro{TipoErrorFiltro::RespuestaNoValida, {}});
  auto lista = condiciones_filtro(filtro);
  if (!lista.ok()) return std::move(lista).fallo();

  std::vector<std::size_t> posiciones;
  auto valores = lista->parametros.begin();
  for (std::string& texto : lista->condiciones) {
    // Each condition takes as many values as it has placeholders.
    const auto marcas = static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '?'));
    // The cap keeps the iterator inside parametros: with two marks and one value left, one is
    // taken.
    const auto tomados = std::min<std::size_t>(marcas, lista->parametros.end() - valores);
    CondicionSql condicion{std::move(texto), ParametrosSql(valores, valores + tomados)};
    valores += static_cast<std::ptrdiff_t>(tomados);

    std::string clave = clave_condicion(condicion);
    // The size before the push is the new condition's position, so indice and condiciones must
    // grow together. A known key keeps its old position and the condition just built is dropped.
    auto [entrada, nueva] = registro.indice.try_emplace(std::move(clave), registro.condiciones.size());
    if (nueva) registro.condiciones.push_back(std::move(condicion));
    // Keeps the order of first appearance: conditions landing on 0, 1, 0 give {0, 1}.
    if (std::find(posiciones.begin(), posiciones.end(), entrada->second) == posiciones.end()) {
      posiciones.push_back(entrada->second);
    }
  }
  return posiciones;
}

std::string unir_condiciones(const std::vector<std::size_t>& posiciones) {
  // TRUE is neutral for AND, so a filter without conditions lets each row through and the
  // expression is never blank.
  if (posiciones.empty()) return "TRUE";
  std::string texto;
  for (const std::size_t k : posiciones) {
    if (!texto.empty()) texto += " AND ";
    texto += "c" + std::to_string(k);
  }
  return texto;
}

}  // namespace talvex
