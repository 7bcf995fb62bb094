#pragma once

#include <cstdint>
#include <optional>

namespace talvex {

// Proleptic Gregorian calendar arithmetic on seconds since 1970-01-01 00:00:00, checked against 64 bits
// because the years come from untrusted text.

// Days of a month, February by the leap-year rule (divisible by 4, not by 100 unless by 400).
unsigned dias_del_mes(std::int64_t anio, unsigned mes);

// Seconds at midnight of a date (month 1..12, day 1..31); no value when it does not fit 64 bits.
std::optional<std::int64_t> segundos_de_fecha(std::int64_t anio, unsigned mes, unsigned dia);

// The year in which an instant falls.
std::int64_t anio_de(std::int64_t segundos);

// Day of the week of an instant: 0 Sunday .. 6 Saturday.
int dia_de_semana(std::int64_t segundos);

// Where the clocks of the rooms' players change for summer.
enum class ZonaVerano : std::uint8_t { europa, norteamerica };

// The Sundays a year's summer time starts and ends on, each at midnight: in Europe the last Sunday of
// March and of October, in North America the second Sunday of March and the first of November.
struct DomingosVerano {
  std::int64_t empieza = 0;
  std::int64_t acaba = 0;
};
std::optional<DomingosVerano> domingos_de_verano(std::int64_t anio, ZonaVerano zona);

}  // namespace talvex
