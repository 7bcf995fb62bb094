#include "engine/consultas/torneos_grafica.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/consultas/prueba_torneos.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

using P = PuntoGraficaTorneos;
using ::testing::ElementsAre;

class GraficaTorneos : public prueba::PruebaTorneos {
 protected:
  // Heroe's chips in hand `id`: his stack there and his all-in adjusted net `diferencia` above the real.
  void fichas(const char* id, std::int64_t stack, std::int64_t diferencia) {
    const auto r = con().ejecutar("UPDATE hand_players SET stack = " + std::to_string(stack) +
                                  ", neto_ev = neto + " + std::to_string(diferencia) +
                                  " WHERE jugador = 'Heroe' AND hand_key IN (SELECT hand_key FROM hands " +
                                  "WHERE id_mano = '" + id + "')");
    ASSERT_TRUE(r.ok()) << r.error();
  }

  std::vector<P> puntos(const FiltroJugadorTorneos& filtro) {
    auto r = grafica_torneos(con(), filtro);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? *r : std::vector<P>{};
  }
};

TEST_F(GraficaTorneos, UnPuntoPorTorneoConSuAjusteRedondeadoAntesDeSumar) {
  // 1001 is 100 + 10, prize 0, pool 600 over 6: 250 better by EV from a stack of 500 is 50.
  fichas("1", 500, 250);
  const std::vector<P> base = {
      {1, -110, -60}, {2, 2340, 2390}, {3, 1240, 1290}, {4, 1740, 1790}, {5, 1630, 1680}};
  EXPECT_EQ(puntos(FiltroJugadorTorneos{std::string("Heroe")}), base);

  struct Ficha {
    const char* mano;
    std::int64_t stack, diferencia;
  };
  struct Caso {
    const char* nombre;
    std::vector<Ficha> fichas;
    std::int64_t ajuste;  // added to the last point's EV profit
  };
  const Caso casos[] = {
      // 1002's chip is worth 10000 / 10 and 1005's (0 entrants) the buy-in, 100: 0.5 each, rounded to 1.
      {"dos medias suman 2", {{"4", 2000, 1}, {"5", 200, 1}}, 2},
      {"menos media es -1", {{"5", 200, -1}}, -1},
      {"sin stack no hay ajuste", {{"5", 0, 1000}}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const Ficha& f : c.fichas) fichas(f.mano, f.stack, f.diferencia);
    const auto p = puntos(FiltroJugadorTorneos{std::string("Heroe")});
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p.back().beneficio, base.back().beneficio);
    EXPECT_EQ(p.back().beneficio_ev, base.back().beneficio_ev + c.ajuste);
    for (const Ficha& f : c.fichas) fichas(f.mano, f.stack, 0);
  }
}

TEST_F(GraficaTorneos, ElAliasDaUnPuntoPorCuentaYNadieNinguno) {
  const auto p = puntos(FiltroJugadorTorneos{std::int64_t{7}});
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].beneficio, -110);
  EXPECT_EQ(p[1].beneficio, -220);  // Heroe and Otro in 1001
  EXPECT_EQ(p[4].n, 5);
  EXPECT_EQ(p[4].beneficio, -220 + 2450 - 1100 + 500);
  EXPECT_THAT(puntos(FiltroJugadorTorneos{std::string("Nadie")}), ElementsAre());
}

}  // namespace
}  // namespace talvex
