/*
 * Checks the calendar functions against fixed dates, each table row run through a loop of
 * expectations. Conversions are tested both ways, from date to seconds and back to the year, then
 * at the edges of 64 bits, where a date must give no value instead of a wrapped one. The
 * summer-time Sundays are compared with dates written as text, which segundos_de_fecha turns into
 * midnights.
 */
#include "core/calendario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace talvex {
namespace {

TEST(Calendario, FechasYAnios) {
  struct Caso {
    std::int64_t anio;
    unsigned mes, dia;
    std::int64_t segundos;
    int semana;
  };
  const Caso casos[] = {
      {1970, 1, 1, 0, 4},         {2024, 3, 31, 1711843200, 0}, {2024, 2, 29, 1709164800, 4},
      {2000, 1, 1, 946684800, 6}, {1969, 12, 31, -86400, 3},    {1, 1, 1, -62135596800, 1},
      {0, 3, 1, -62162035200, 3},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(segundos_de_fecha(caso.anio, caso.mes, caso.dia), caso.segundos) << caso.anio;
    EXPECT_EQ(anio_de(caso.segundos), caso.anio);
    // The last second of the day must stay in the same year: for 1969-12-31 it is -86400 + 86399 =
    // -1, which division rounding toward zero would put on day 0, in 1970.
    EXPECT_EQ(anio_de(caso.segundos + 86399), caso.anio);
    EXPECT_EQ(dia_de_semana(caso.segundos), caso.semana) << caso.anio;
  }
  EXPECT_EQ(anio_de(INT64_MAX), 292277026596);
  EXPECT_EQ(anio_de(INT64_MIN), -292277022657);
}

TEST(Calendario, DiasDelMes) {
  EXPECT_EQ(dias_del_mes(2024, 2), 29u);
  EXPECT_EQ(dias_del_mes(2023, 2), 28u);
  EXPECT_EQ(dias_del_mes(1900, 2), 28u);
  EXPECT_EQ(dias_del_mes(2000, 2), 29u);
  EXPECT_EQ(dias_del_mes(2024, 4), 30u);
  EXPECT_EQ(dias_del_mes(2024, 12), 31u);
  EXPECT_EQ(dias_del_mes(2024, 13), 0u);
}

TEST(Calendario, AniosQueNoCabenNoDanValor) {
  // The two extremes fail at different steps: here the count of eras times 146097 overflows, while
  // INT64_MIN already fails when January takes one from the year.
  EXPECT_EQ(segundos_de_fecha(INT64_MAX, 1, 1), std::nullopt);
  EXPECT_EQ(segundos_de_fecha(INT64_MIN, 1, 1), std::nullopt);
  EXPECT_EQ(segundos_de_fecha(292277026597, 1, 1), std::nullopt);
  EXPECT_EQ(segundos_de_fecha(-292277022657, 1, 1), std::nullopt);
  // The largest instant falls on this very day, so its midnight still fits.
  EXPECT_TRUE(segundos_de_fecha(292277026596, 12, 4));
}

// The Sundays summer time starts and ends on, at midnight, in both zones the rooms' players keep.
TEST(Calendario, DomingosDeVerano) {
  struct Caso {
    std::int64_t anio;
    ZonaVerano zona;
    const char* empieza;
    const char* acaba;
  };
  // In 2015 both March 1 and November 1 are Sundays, so a month's first day must count as its
  // first Sunday: 1 + 7 gives March 8.
  const Caso casos[] = {
      {2024, ZonaVerano::europa, "2024-03-31", "2024-10-27"},
      {2024, ZonaVerano::norteamerica, "2024-03-10", "2024-11-03"},
      {2023, ZonaVerano::europa, "2023-03-26", "2023-10-29"},
      {2023, ZonaVerano::norteamerica, "2023-03-12", "2023-11-05"},
      {2015, ZonaVerano::norteamerica, "2015-03-08", "2015-11-01"},
      {2020, ZonaVerano::europa, "2020-03-29", "2020-10-25"},
  };
  const auto medianoche = [](const char* fecha) {
    const std::string texto(fecha);
    return segundos_de_fecha(std::stoll(texto.substr(0, 4)), static_cast<unsigned>(std::stoul(texto.substr(5, 2))),
                             static_cast<unsigned>(std::stoul(texto.substr(8, 2))));
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.empieza);
    const auto domingos = domingos_de_verano(c.anio, c.zona);
    ASSERT_TRUE(domingos);
    EXPECT_EQ(domingos->empieza, medianoche(c.empieza));
    EXPECT_EQ(domingos->acaba, medianoche(c.acaba));
    EXPECT_EQ(dia_de_semana(domingos->empieza), 0);
  }
  // The days of this year fit 64 bits but their seconds do not, and that missing value must come
  // through.
  EXPECT_FALSE(domingos_de_verano(INT64_MAX / 86400, ZonaVerano::europa));
}

}  // namespace
}  // namespace talvex
