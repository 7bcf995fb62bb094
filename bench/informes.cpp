// The grouped report through the command bodies over the shared million-hand database (bench/base_bench.h):
// every hero's rows by position (a hero-only player group), the main hero alone by position, hand and day,
// the report by six views, and a repeated request answered from the kept answers. Each is run once to warm
// up, then five times; compare the medians. The kept answers are forgotten before every plain run.
#include <benchmark/benchmark.h>

#include <utility>

#include "app/backend/comandos/informes.h"
#include "bench/base_bench.h"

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

BENCHMARK(BM_InformeHeroesPorPosicion)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroePorPosicion)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroePorMano)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroePorDia)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroeSeisVistas)->Apply(mediana_de_cinco);
BENCHMARK(BM_InformeHeroesGuardado)->Apply(mediana_de_cinco);

}  // namespace
}  // namespace talvex::bench

int main(int argc, char** argv) { return talvex::bench::ejecutar_benchmarks(argc, argv); }
