/*
 * Builds and recognises the identifiers of tournaments known only by their start, table and name.
 * The start is written in a fixed width, on which the check and the pattern both rely through
 * kDigitosInicio.
 */
#include "core/torneo_sin_codigo.h"

#include <cstdio>

#include "core/calendario.h"
#include "core/texto.h"

namespace talvex {
namespace {

constexpr std::size_t kDigitosInicio = 14;

// 'YYYYMMDDHHMMSS' of an instant.
std::string digitos_de_fecha(std::int64_t segundos) {
  const std::int64_t anio = anio_de(segundos);
  // Finds the last month whose first day is not after the instant; a date that cannot be formed
  // counts as later and ends the search. The seconds left over give day and time: 90000 is day 2,
  // 01:00:00.
  unsigned mes = 1;
  while (mes < 12 && segundos_de_fecha(anio, mes + 1, 1).value_or(segundos + 1) <= segundos) ++mes;
  const std::int64_t resto = segundos - segundos_de_fecha(anio, mes, 1).value_or(0);
  char texto[64];
  std::snprintf(texto, sizeof texto, "%04lld%02u%02lld%02lld%02lld%02lld", static_cast<long long>(anio), mes,
                static_cast<long long>(resto / 86400 + 1), static_cast<long long>(resto % 86400 / 3600),
                static_cast<long long>(resto % 3600 / 60), static_cast<long long>(resto % 60));
  return texto;
}

}  // namespace

std::string id_torneo_sin_codigo(std::int64_t inicio, std::string_view mesa, std::string_view nombre) {
  std::string id = digitos_de_fecha(inicio);
  id.append("-").append(mesa).append("-").append(nombre);
  return id;
}

// The strict length test keeps the subtractions below from wrapping around and stops a single
// hyphen from serving as both separators.
bool es_id_torneo_sin_codigo(std::string_view id_torneo, std::string_view nombre) {
  return id_torneo.size() > kDigitosInicio + 1 + nombre.size() &&
         solo_digitos_ascii(id_torneo.substr(0, kDigitosInicio)) && id_torneo[kDigitosInicio] == '-' &&
         id_torneo.substr(id_torneo.size() - nombre.size() - 1, 1) == "-" && id_torneo.ends_with(nombre);
}

std::string patron_id_torneo_sin_codigo(std::string_view prefijo) {
  return "^" + std::string(prefijo) + "[0-9]{" + std::to_string(kDigitosInicio) + "}-";
}

}  // namespace talvex
