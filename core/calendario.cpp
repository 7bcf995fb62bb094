#include "core/calendario.h"

#include "core/aritmetica.h"

namespace talvex {
namespace {

constexpr std::int64_t kSegundosDia = 86400;

// Floor division, for instants before 1970.
constexpr std::int64_t dividir_abajo(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

unsigned dias_del_mes(std::int64_t anio, unsigned mes) {
  static constexpr unsigned kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2) {
    const bool bisiesto = anio % 4 == 0 && (anio % 100 != 0 || anio % 400 == 0);
    return bisiesto ? 29 : 28;
  }
  return mes >= 1 && mes <= 12 ? kDias[mes - 1] : 0;
}

// Days from civil date (H. Hinnant's algorithm), every step checked: eras of 400 years, each 146097 days.
std::optional<std::int64_t> segundos_de_fecha(std::int64_t anio, unsigned mes, unsigned dia) {
  std::int64_t y = anio;
  if (mes <= 2 && !sumar_en(y, -1)) return std::nullopt;
  const std::int64_t era = dividir_abajo(y, 400);
  const std::int64_t anio_era = y - era * 400;
  const std::int64_t mes_marzo = mes > 2 ? mes - 3 : mes + 9;
  const std::int64_t dia_anio = (153 * mes_marzo + 2) / 5 + dia - 1;
  const std::int64_t dia_era = anio_era * 365 + anio_era / 4 - anio_era / 100 + dia_anio;
  std::int64_t segundos = era;
  if (!multiplicar_en(segundos, 146097) || !sumar_en(segundos, dia_era - 719468) ||
      !multiplicar_en(segundos, kSegundosDia)) {
    return std::nullopt;
  }
  return segundos;
}

std::int64_t anio_de(std::int64_t segundos) {
  // Civil from days, the inverse of the above; seconds / 86400 keeps every product inside 64 bits.
  const std::int64_t z = dividir_abajo(segundos, kSegundosDia) + 719468;
  const std::int64_t era = dividir_abajo(z, 146097);
  const std::int64_t dia_era = z - era * 146097;
  const std::int64_t anio_era = (dia_era - dia_era / 1460 + dia_era / 36524 - dia_era / 146096) / 365;
  const std::int64_t dia_anio = dia_era - (365 * anio_era + anio_era / 4 - anio_era / 100);
  const std::int64_t mes_marzo = (5 * dia_anio + 2) / 153;
  return anio_era + era * 400 + (mes_marzo >= 10 ? 1 : 0);
}

int dia_de_semana(std::int64_t segundos) {
  // 1970-01-01 was a Thursday.
  const std::int64_t dias = dividir_abajo(segundos, kSegundosDia);
  return static_cast<int>(((dias % 7) + 7 + 4) % 7);
}

namespace {

// Midnight of the first Sunday on or after a date, `semanas` weeks later.
std::optional<std::int64_t> domingo_desde(std::int64_t anio, unsigned mes, unsigned dia, int semanas) {
  auto fecha = segundos_de_fecha(anio, mes, dia);
  if (!fecha) return std::nullopt;
  return sumar(*fecha, ((7 - dia_de_semana(*fecha)) % 7 + 7 * semanas) * kSegundosDia);
}

// Midnight of the last Sunday of a month.
std::optional<std::int64_t> ultimo_domingo(std::int64_t anio, unsigned mes) {
  auto fecha = segundos_de_fecha(anio, mes, dias_del_mes(anio, mes));
  if (!fecha) return std::nullopt;
  return sumar(*fecha, -dia_de_semana(*fecha) * kSegundosDia);
}

}  // namespace

std::optional<DomingosVerano> domingos_de_verano(std::int64_t anio, ZonaVerano zona) {
  const bool europa = zona == ZonaVerano::europa;
  const auto empieza = europa ? ultimo_domingo(anio, 3) : domingo_desde(anio, 3, 1, 1);
  const auto acaba = europa ? ultimo_domingo(anio, 10) : domingo_desde(anio, 11, 1, 0);
  if (!empieza || !acaba) return std::nullopt;
  return DomingosVerano{*empieza, *acaba};
}

}  // namespace talvex
