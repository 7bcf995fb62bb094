// The grouped report through the command bodies over the shared million-hand database (bench/base_bench.h):
// every hero's rows by position (a hero-only player group), the main hero alone by position, hand and day,
// the report by six views, a repeated request answered from the kept answers, and the main hero's custom
// statistics by position. Each is run once to warm
// up, then five times; compare the medians. The kept answers are forgotten before every plain run.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "app/backend/comandos/informes.h"
#include "app/backend/comandos/propias.h"
#include "bench/base_bench.h"
#include "engine/analisis/catalogo.h"

namespace talvex::bench {
namespace {

using app::Json;

Json del_heroe() { return {{"jugador", entorno_bench->heroe}}; }

// Parsed from text, as the pages' requests are: the strict readers take only unsigned JSON integers for
// unsigned fields.
Json de_los_heroes() {
  return Json::parse(
      R"({"jugador":"","grupo":{"minManos":0,"excluirHeroes":false,"soloHeroes":true,"rangos":[]}})");
}

Json seis_vistas() {
  Json vistas = Json::array();
  for (const Json& condiciones :
       {Json{{"posiciones", {"btn"}}}, Json{{"posiciones", {"co", "hj"}}}, Json{{"posiciones", {"sb", "bb"}}},
        Json{{"estadisticas", {{{"codigo", "3bet"}, {"estado", "oportunidad"}}}}}, Json{{"vioFlop", true}},
        Json{{"modo", "torneo"}}}) {
    Json vista = {{"jugador", ""}};
    vista.update(condiciones);
    vistas.push_back(std::move(vista));
  }
  return vistas;
}

void BM_InformeHeroesPorPosicion(benchmark::State& s) {
  medir_comando<app::informe>(s, *entorno_bench, "informe",
                              {{"filtro", de_los_heroes()}, {"agrupacion", "posicion"}});
}
void BM_InformeHeroePorPosicion(benchmark::State& s) {
  medir_comando<app::informe>(s, *entorno_bench, "informe",
                              {{"filtro", del_heroe()}, {"agrupacion", "posicion"}});
}
void BM_InformeHeroePorMano(benchmark::State& s) {
  medir_comando<app::informe>(s, *entorno_bench, "informe",
                              {{"filtro", del_heroe()}, {"agrupacion", "mano"}});
}
void BM_InformeHeroePorDia(benchmark::State& s) {
  medir_comando<app::informe>(s, *entorno_bench, "informe", {{"filtro", del_heroe()}, {"agrupacion", "dia"}});
}
void BM_InformeHeroeSeisVistas(benchmark::State& s) {
  medir_comando<app::informe_vistas>(s, *entorno_bench, "informe_vistas",
                                     {{"filtro", del_heroe()}, {"vistas", seis_vistas()}});
}
void BM_InformeHeroesGuardado(benchmark::State& s) {
  medir_comando<app::informe>(s, *entorno_bench, "informe",
                              {{"filtro", de_los_heroes()}, {"agrupacion", "posicion"}}, true);
}

// 30 custom statistics: 20 pairs of a catalogue statistic's opportunity and done conditions, then 10 done on
// an action of the player or of a rival (3 of them negated) among the hands that saw the flop; 5 bars of
// hand-value classes. Parsed from text, as the pages send it.
Json propias_del_heroe() {
  const char* acciones[] = {
      R"({"calle":0,"rival":false,"tipos":["raise"],"hace":true})",
      R"({"calle":1,"rival":false,"tipos":["bet"],"hace":true,"tamanoMin":50})",
      R"({"calle":1,"rival":true,"tipos":["bet","raise"],"hace":true})",
      R"({"calle":2,"rival":false,"tipos":["bet","raise"],"hace":true})",
      R"({"calle":2,"rival":true,"tipos":["check"],"hace":true})",
      R"({"calle":3,"rival":false,"tipos":["call"],"hace":true})",
      R"({"calle":0,"rival":true,"tipos":["raise"],"hace":true,"posiciones":["btn","co"]})",
      R"({"calle":1,"rival":true,"tipos":["raise"],"hace":false})",
      R"({"calle":1,"rival":false,"tipos":["fold"],"hace":false})",
      R"({"calle":3,"rival":true,"tipos":["bet"],"hace":false})",
  };
  std::string propias;
  for (std::size_t i = 0; i < 20; ++i) {
    const std::string codigo(ESTADISTICAS[i].clave);
    propias += R"({"oportunidad":{"jugador":"","estadisticas":[{"codigo":")" + codigo +
               R"(","estado":"oportunidad"}]},"hecho":{"jugador":"","estadisticas":[{"codigo":")" + codigo +
               R"(","estado":"hecho"}]}},)";
  }
  for (const char* accion : acciones) {
    propias += R"({"oportunidad":{"jugador":"","vioFlop":true},"hecho":{"jugador":"","acciones":[)" +
               std::string(accion) + "]}},";
  }
  propias.pop_back();
  return Json::parse("{\"propias\":[" + propias +
                     R"(],"barras":[[0,"valor_flop"],[1,"valor_flop"],[20,"valor_flop"],[21,"valor_turn"],)"
                     R"([22,"valor_river"]]})");
}

void BM_PropiasHeroePorPosicion(benchmark::State& s) {
  Json args = propias_del_heroe();
  args["filtro"] = del_heroe();
  args["agrupacion"] = "posicion";
  medir_comando<app::informe_propias>(s, *entorno_bench, "informe_propias", args);
}

BENCHMARK(BM_InformeHeroesPorPosicion)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroePorPosicion)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroePorMano)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroePorDia)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroeSeisVistas)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroesGuardado)->Apply(mediana_de_cinco);
BENCHMARK(BM_PropiasHeroePorPosicion)->Apply(mediana_de_cinco);

}  // namespace
}  // namespace talvex::bench

int main(int argc, char** argv) { return talvex::bench::ejecutar_benchmarks(argc, argv); }
