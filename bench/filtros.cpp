// Filters: compiling the worked example and a filter at every compiler limit, then the probe commands
// through their bodies over the shared million-hand database (bench/base_bench.h): players counted for the
// main hero with positions, mode, a statistic and an action, with a rivals' type, with a player-group root,
// with the rivals' response form and with five board categories; a hand group and a river board category
// probed. Each probe is run once to warm up, then five times; compare the medians.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "app/backend/comandos/filtros.h"
#include "bench/base_bench.h"
#include "engine/filtros/compilador.h"

namespace talvex::bench {
namespace {

using app::Json;

// The hero on the button or the cut-off at cash tables who bets at least half the pot on the flop.
Json ejemplo(const std::string& jugador) {
  return Json::parse(R"({"jugador":")" + jugador + R"(","posiciones":["btn","co"],"modo":"cash",
      "acciones":[{"calle":1,"rival":false,"tipos":["bet"],"hace":true,"tamanoMin":50}]})");
}

// A filter at every compiler limit: 10 actions, 50 tags, 5 board categories, 5 hand groups, 100 buy-ins.
FiltroManos filtro_en_los_limites() {
  FiltroManos f;
  f.jugador = "Hero";
  f.posiciones = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  CondicionAccion a;
  a.calle = 1;
  a.tipos = {"fold", "check", "call", "bet", "raise"};
  a.posiciones = {5, 6};
  a.tamano_min = 10.0;
  a.tamano_max = 90.0;
  a.jugadores_calle = {2, 3, 4, 5, 6};
  f.acciones.assign(10, a);
  f.etiquetas.assign(50, 7);
  CategoriaBoard b{std::vector(10, std::vector(10, CondicionBoard{CondicionPalos{{1, 2, 3}}, false})), 3};
  f.boards.assign(5, b);
  GrupoMano g{
      std::vector(10, std::vector(10, CondicionMano{kManoValor, std::vector<std::string>(15, "set")})), 2};
  f.grupos_mano.assign(5, g);
  f.buyins.assign(100, 110);
  f.rivales_tipo = 1;
  return f;
}

void BM_CompilarEjemplo(benchmark::State& s) {
  auto f = convertir_filtro(*leer_filtro_dto(ejemplo("Hero")));
  for (auto _ : s) benchmark::DoNotOptimize(compilar_filtro(*f));
}
BENCHMARK(BM_CompilarEjemplo)->Unit(benchmark::kMicrosecond);

void BM_CompilarEnLosLimites(benchmark::State& s) {
  const auto f = filtro_en_los_limites();
  for (auto _ : s) {
    auto sql = compilar_filtro(f);
    if (!sql) s.SkipWithError(sql.error().c_str());
    benchmark::DoNotOptimize(sql);
  }
}
BENCHMARK(BM_CompilarEnLosLimites)->Unit(benchmark::kMicrosecond);

// The example with a statistic condition too.
Json del_heroe() {
  Json f = ejemplo(entorno_bench->heroe);
  f["estadisticas"] = Json::parse(R"([{"codigo":"cbet_f","estado":"oportunidad"}])");
  return f;
}

void contar(benchmark::State& s, const Json& filtro) {
  medir_comando<app::contar_jugadores>(s, *entorno_bench, "contar_jugadores", {{"filtro", filtro}});
}

void BM_ContarHeroe(benchmark::State& s) { contar(s, del_heroe()); }
void BM_ContarRivalesTipo(benchmark::State& s) {
  Json f = del_heroe();
  f["rivalesTipo"] = "algun_fish";
  contar(s, f);
}
void BM_ContarGrupo(benchmark::State& s) {
  contar(s, Json::parse(R"({"jugador":"","grupo":{"minManos":100,"excluirHeroes":true,
      "rangos":[{"codigo":"vpip","minimo":null,"maximo":40}]},"estadisticas":[{"codigo":"vpip","estado":"no"}]})"));
}
void BM_ContarRespuesta(benchmark::State& s) {
  Json f = {{"jugador", entorno_bench->heroe}};
  f["respuesta"] = {{"columna", "frente_flop"}, {"valor", "bet"}};
  contar(s, f);
}
void BM_ContarCincoBoards(benchmark::State& s) {
  Json f = {{"jugador", entorno_bench->heroe}};
  f["boards"] = Json::parse(R"([
      {"calle":1,"grupos":[[{"tipo":"palos","numeros":[2]}]]},
      {"calle":1,"grupos":[[{"tipo":"pareja","valores":["sin_pareja"]}]]},
      {"calle":2,"grupos":[[{"tipo":"escalera","numeros":[2,3]}],[{"tipo":"alguna","min":10,"max":14}]]},
      {"calle":3,"grupos":[[{"tipo":"carta","orden":1,"min":2,"max":9}]]},
      {"calle":3,"grupos":[[{"tipo":"palos","numeros":[3],"no":true}]]}])");
  contar(s, f);
}
void BM_ProbarGrupoMano(benchmark::State& s) {
  medir_comando<app::probar_grupo_mano>(
      s, *entorno_bench, "probar_grupo_mano",
      {{"filtro", {{"jugador", entorno_bench->heroe}}},
       {"grupo", Json::parse(R"({"calle":1,"bloques":[[{"tipo":"fuerza","valores":["top","overpair"]}]]})")},
       {"limite", 3}});
}
void BM_ProbarCategoriaRiver(benchmark::State& s) {
  medir_comando<app::probar_categoria_board>(
      s, *entorno_bench, "probar_categoria_board",
      {{"filtro", {{"jugador", entorno_bench->heroe}}},
       {"categoria", Json::parse(R"({"calle":3,"grupos":[[{"tipo":"palos","numeros":[3]}]]})")},
       {"limite", 2}});
}

BENCHMARK(BM_ContarHeroe)->Apply(mediana_de_cinco);
BENCHMARK(BM_ContarRivalesTipo)->Apply(mediana_de_cinco);
BENCHMARK(BM_ContarGrupo)->Apply(mediana_de_cinco);
BENCHMARK(BM_ContarRespuesta)->Apply(mediana_de_cinco);
BENCHMARK(BM_ContarCincoBoards)->Apply(mediana_de_cinco);
BENCHMARK(BM_ProbarGrupoMano)->Apply(mediana_de_cinco);
BENCHMARK(BM_ProbarCategoriaRiver)->Apply(mediana_de_cinco);

}  // namespace
}  // namespace talvex::bench

int main(int argc, char** argv) { return talvex::bench::ejecutar_benchmarks(argc, argv); }
