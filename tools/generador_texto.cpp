/*
 * Appends numbers, amounts, cards and dates to a string the caller owns, and converts between UTC
 * seconds, calendar dates and the local clocks used in hand headers. Nothing here keeps state, and
 * existing text in the string is left alone. Dates rest on two inverse functions that count days
 * from 1970-01-01 in integer arithmetic, so the result does not depend on the machine's time zone
 * or locale.
 */
#include "tools/generador_texto.h"

#include <charconv>

#include "core/calendario.h"

namespace talvex {
namespace {

// Indexed by valor - 2, so values run from 2 to 14, the ace being 14. Both suit tables must keep
// the same order, since palo indexes either.
constexpr char kValores[] = "23456789TJQKA";
constexpr char kPalos[] = "cdhs";
constexpr char kPalosIpoker[] = "CDHS";

// Years are counted from March, which puts the leap day last and lets one formula give the month
// lengths. For 1970-01-01, y becomes 1969, era 4, yoe 369 and doy 306; doe is 135080, and 584388 +
// 135080 - 719468 gives day 0.
std::int64_t dias_de_fecha(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Fecha {
  std::int64_t anio;
  unsigned mes;
  unsigned dia;
};

// Undoes dias_de_fecha. January and February belong to the March-based year before, hence the
// added 1 when m <= 2.
Fecha fecha_de_dias(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// Holds for 0 to 99 only; from 100 on, the first character would no longer be a digit.
void anadir_dos_cifras(std::string& s, std::int64_t n) {
  s += static_cast<char>('0' + n / 10);
  s += static_cast<char>('0' + n % 10);
}

}  // namespace

void anadir_numero(std::string& s, std::int64_t n) {
  // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
  // room. It writes no terminator, hence the append by range.
  char buffer[24];
  const auto fin = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  s.append(buffer, fin);
}

// Amounts must not be negative. 105 gives "1.05", with the zero kept by the two-digit helper; for
// chips, 150000 gives "1500".
void anadir_importe(std::string& s, std::int64_t centesimos, const EstiloImporte& estilo) {
  s += estilo.prefijo;
  anadir_numero(s, centesimos / 100);
  if (!estilo.fichas && centesimos % 100 != 0) {
    s += '.';
    anadir_dos_cifras(s, centesimos % 100);
  }
  s += estilo.sufijo;
}

void anadir_carta(std::string& s, Carta carta) {
  s += kValores[carta.valor - 2];
  s += kPalos[carta.palo];
}

void anadir_carta_ipoker(std::string& s, Carta carta) {
  s += kPalosIpoker[carta.palo];
  if (carta.valor == 10) {
    s += "10";
  } else {
    s += kValores[carta.valor - 2];
  }
}

void anadir_cartas(std::string& s, std::span<const Carta> cartas, bool ipoker) {
  for (std::size_t k = 0; k < cartas.size(); ++k) {
    if (k > 0) s += ' ';
    if (ipoker) {
      anadir_carta_ipoker(s, cartas[k]);
    } else {
      anadir_carta(s, cartas[k]);
    }
  }
}

void anadir_fecha(std::string& s, std::int64_t segundos, char separador) {
  // Rounds down for instants before 1970 as well: second -1 is day -1 with 86399 left over, which
  // is 23:59:59.
  const std::int64_t dias = (segundos >= 0 ? segundos : segundos - 86399) / 86400;
  const std::int64_t resto = segundos - dias * 86400;
  const Fecha f = fecha_de_dias(dias);
  anadir_numero(s, f.anio);
  s += separador;
  anadir_dos_cifras(s, f.mes);
  s += separador;
  anadir_dos_cifras(s, f.dia);
  s += ' ';
  anadir_dos_cifras(s, resto / 3600);
  s += ':';
  anadir_dos_cifras(s, resto / 60 % 60);
  s += ':';
  anadir_dos_cifras(s, resto % 60);
}

std::int64_t hora_europa_central(std::int64_t utc, bool& verano) {
  const std::int64_t anio = fecha_de_dias((utc >= 0 ? utc : utc - 86399) / 86400).anio;
  const DomingosVerano domingos = domingos_de_verano(anio, ZonaVerano::europa).value();
  // Europe changes its clocks at 01:00 UTC on both Sundays. The end is exclusive, so at that very
  // second winter time already applies.
  const std::int64_t desde = domingos.empieza + 3600;
  const std::int64_t hasta = domingos.acaba + 3600;
  verano = utc >= desde && utc < hasta;
  return utc + (verano ? 7200 : 3600);
}

std::int64_t hora_este_eeuu(std::int64_t utc) {
  const std::int64_t anio = fecha_de_dias((utc >= 0 ? utc : utc - 86399) / 86400).anio;
  const DomingosVerano domingos = domingos_de_verano(anio, ZonaVerano::norteamerica).value();
  // The change comes at 02:00 local time, which is 07:00 UTC when leaving standard time (five
  // hours behind) and 06:00 UTC when leaving summer time (four behind).
  const std::int64_t desde = domingos.empieza + 7 * 3600;
  const std::int64_t hasta = domingos.acaba + 6 * 3600;
  return utc - (utc >= desde && utc < hasta ? 14400 : 18000);
}

std::int64_t segundos_de_fecha(int anio, unsigned mes, unsigned dia) {
  return dias_de_fecha(anio, mes, dia) * 86400;
}

}  // namespace talvex
