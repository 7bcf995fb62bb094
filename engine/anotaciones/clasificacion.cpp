/*
 * Works out player types on request and reads and writes the criterion they depend on.
 * Classification wraps the shared SQL statement in a filter by name; that statement reads the
 * criterion from meta itself, so a saved change takes effect at the next query without passing
 * through these functions. The criterion is stored as text under three keys, and the defaults in
 * CriterioRegular match those in the SQL, so both must change together.
 */
#include "engine/anotaciones/clasificacion.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"
#include "engine/bd/meta.h"

namespace talvex {
namespace {

constexpr std::uint64_t kMaxManosMin = 1000000;

// Both ends are accepted. NaN fails both comparisons and is therefore refused.
bool porcentaje_valido(double valor) { return valor >= 0 && valor <= 100; }

// Truncated toward zero, saturating at the integer limits; NaN is 0.
std::int64_t entero_saturado(double valor) {
  if (std::isnan(valor)) return 0;
  // The literal rounds to 2^63 as a double, the first value that does not fit, hence >=. Casting a
  // double outside the integer range is undefined behaviour, so both ends are cut off before the
  // cast.
  if (valor >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (valor <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(valor);
}

}  // namespace

Resultado<std::vector<TipoJugador>> clasificar_jugadores(Conexion& con,
                                                         const std::vector<std::string>& jugadores) {
  // Answers without a query, since the list inside IN would otherwise be empty.
  if (jugadores.empty()) return std::vector<TipoJugador>{};
  if (jugadores.size() > kMaxNombresClasificados) return rechazo(TipoErrorFiltro::BusquedaNoValida);
  std::string marcas;
  std::vector<Parametro> nombres;
  // Names travel as bound parameters and only the marks enter the SQL text: three names give "?,
  // ?, ?".
  for (const auto& jugador : jugadores) {
    if (caracteres(jugador) > kMaxCaracteresJugador) return rechazo(TipoErrorFiltro::BusquedaNoValida);
    marcas += marcas.empty() ? "?" : ", ?";
    nombres.emplace_back(jugador);
  }
  // The inner statement has one row per name, so a name asked for twice comes back once and one
  // without hands not at all.
  auto filas = consultar(con,
                         "SELECT jugador, tipo, marcador FROM (" + std::string(SQL_CLASIFICACION) +
                             ") t WHERE jugador IN (" + marcas + ") ORDER BY jugador",
                         nombres);
  if (!filas.ok()) return std::move(filas).fallo();
  std::vector<TipoJugador> tipos;
  for (std::uint64_t fila = 0; fila < filas->filas(); ++fila) {
    auto jugador = texto_no_nulo(*filas, 0, fila);
    if (!jugador.ok()) return std::move(jugador).fallo();
    auto tipo = texto_no_nulo(*filas, 1, fila);
    if (!tipo.ok()) return std::move(tipo).fallo();
    tipos.push_back({std::move(*jugador), std::move(*tipo), filas->texto(2, fila)});
  }
  return tipos;
}

CriterioRegular leer_criterio_regular(Conexion& con) {
  CriterioRegular criterio;
  // A key that yields no number leaves the member's default in place, independently of the other
  // two.
  if (auto manos = leer_meta(con, "reg_manos_min")) criterio.manos_min = entero_saturado(*manos);
  if (auto vpip = leer_meta(con, "reg_vpip_max")) criterio.vpip_max = *vpip;
  if (auto dif = leer_meta(con, "reg_dif_max")) criterio.dif_max = *dif;
  return criterio;
}

Resultado<void> guardar_criterio_regular(Conexion& con, const CriterioRegularDto& criterio) {
  if (criterio.manos_min > kMaxManosMin || !porcentaje_valido(criterio.vpip_max) ||
      !porcentaje_valido(criterio.dif_max)) {
    return rechazo(TipoErrorFiltro::BusquedaNoValida);
  }
  // Percentages go through decimal_exacto so that reading them back gives the same double;
  // std::to_string would keep just six decimals.
  const std::pair<const char*, std::string> claves[] = {
      {"reg_manos_min", std::to_string(criterio.manos_min)},
      {"reg_vpip_max", decimal_exacto(criterio.vpip_max)},
      {"reg_dif_max", decimal_exacto(criterio.dif_max)},
  };
  for (const auto& [clave, valor] : claves) {
    auto r = consultar(con, "INSERT OR REPLACE INTO meta VALUES (?, ?)", {clave, valor});
    if (!r.ok()) return std::move(r).fallo();
  }
  return {};
}

std::string decimal_exacto(double valor) {
  // Fixed notation without a precision is the shortest form that reads back the same; 1e308 needs
  // 309 digits.
  char texto[400];
  const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(texto, fin);
}

}  // namespace talvex
