#include "core/calendario.h"

#include <gtest/gtest.h>

#include <cstdint>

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
  EXPECT_EQ(segundos_de_fecha(INT64_MAX, 1, 1), std::nullopt);
  EXPECT_EQ(segundos_de_fecha(INT64_MIN, 1, 1), std::nullopt);
  EXPECT_EQ(segundos_de_fecha(292277026597, 1, 1), std::nullopt);
  EXPECT_EQ(segundos_de_fecha(-292277022657, 1, 1), std::nullopt);
  EXPECT_TRUE(segundos_de_fecha(292277026596, 12, 4));
}

}  // namespace
}  // namespace talvex
