#include "app/backend/comandos/informes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/informes/prueba_informes.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(Estadisticas, SesentaYTresConLaCalleDeSuTamano) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  prueba.envenenar_conexion();  // it never touches the database
  const std::string texto = prueba.llamar("estadisticas");
  EXPECT_THAT(texto, StartsWith(R"([{"codigo":"vpip","nombre":"VPIP","calleTamano":null},{"codigo":"pfr")"));
  EXPECT_THAT(texto,
              HasSubstr(R"({"codigo":"bmcb_t","nombre":"Bet vs Missed C-Bet turn","calleTamano":2}])"));
  const auto lista = Json::parse(texto);
  ASSERT_EQ(lista.size(), 63u);
  int con_calle = 0;
  for (const auto& e : lista) con_calle += !e["calleTamano"].is_null();
  EXPECT_EQ(con_calle, 56);
}

class FilasInforme : public ::testing::Test {
 protected:
  static std::vector<FilaInforme> filas(std::string_view agrupacion) {
    auto estado = prueba::estado_informes("../../../engine/informes/testdata/informe");
    auto g = estado->conexion_bd.bloquear();
    const std::vector<ValorSql> heroe = {std::string(prueba::kHeroe)};
    auto r = calcular_informe_sql((*g)->conexion, prueba::kDesdeHeroe, heroe, *leer_agrupacion(agrupacion));
    EXPECT_TRUE(r.ok()) << r.error();
    return std::move(r).valor();
  }
};

// The button's row: 1.5 bb in 3 hands, an open raise done once in three chances, nothing after the flop.
TEST_F(FilasInforme, TasasDerivadasDelBoton) {
  const auto dtos = filas_informe_dto(filas("posicion"));
  const std::string texto = serializar_filas_informe({dtos.at(6)});
  EXPECT_THAT(
      texto,
      StartsWith(R"([{"grupo":"BTN","manos":3,"neto":15,"netoBb":1.5,"bb100":50.0,"netoEv":15,)"
                 R"("bb100Ev":50.0,"af":null,"afCalles":[null,null,null],"afqCalles":[null,null,null],)"
                 R"("ganadas":1,"showdowns":0,"ganadasShowdown":0,"estadisticas":[)"));
  const auto fila = Json::parse(texto)[0];
  ASSERT_EQ(fila["estadisticas"].size(), 63u);
  const auto rfi = fila["estadisticas"][buscar_estadistica("rfi")->indice];
  EXPECT_EQ(rfi.dump(),
            R"({"hechos":1,"oportunidades":3,"porcentaje":33.333333333333336,"beneficioHecho":1.5,)"
            R"("beneficioNo":0.0,"dispersion":null,"netoBbHecho":1.5,"netoEvBbHecho":1.5,)"
            R"("hechosHeroe":0,"oportunidadesHeroe":0})");
  EXPECT_THAT(texto, HasSubstr(R"({"hechos":1,"oportunidades":3,"porcentaje":33.333333333333336,)"));
  EXPECT_THAT(texto,
              HasSubstr(R"({"hechos":0,"oportunidades":0,"porcentaje":null,"beneficioHecho":null,)"
                        R"("beneficioNo":null,"dispersion":null,"netoBbHecho":0.0,"netoEvBbHecho":0.0,)"));
}

// The cut-off: a flop bet and a river call; the turn checked behind has no aggression, call or fold.
TEST_F(FilasInforme, AgresionPorCalleDelCorte) {
  const auto dtos = filas_informe_dto(filas("posicion"));
  EXPECT_THAT(
      serializar_filas_informe({dtos.at(5)}),
      StartsWith(R"([{"grupo":"CO","manos":1,"neto":125,"netoBb":12.5,"bb100":1250.0,"netoEv":125,)"
                 R"("bb100Ev":1250.0,"af":1.0,"afCalles":[null,null,0.0],"afqCalles":[100.0,null,0.0],)"
                 R"("ganadas":1,"showdowns":1,"ganadasShowdown":1,)"));
}

TEST(SerializarFilasInforme, SinFilasYTotalSinGrupo) {
  EXPECT_EQ(serializar_filas_informe({}), "[]");
  FilaInformeDto total;
  total.manos = 3;
  total.neto_bb = 100.0 / 3;
  EXPECT_THAT(serializar_filas_informe({total}),
              StartsWith(R"([{"grupo":null,"manos":3,"neto":0,"netoBb":33.333333333333336,)"));
}

}  // namespace
}  // namespace talvex::app
