// Parsing a command body that is one object of many keys.
#include <benchmark/benchmark.h>

#include <string>

#include "app/backend/puente/json_en_orden.h"

namespace talvex::app {
namespace {

// The comma goes before each key but the first, so 2 gives {"k0":1,"k1":1} and 0 gives {}; no key
// repeats.
std::string objeto_de(std::int64_t claves) {
  std::string texto = "{";
  for (std::int64_t i = 0; i < claves; ++i) texto += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  return texto + "}";
}

void BM_ObjetoDeMuchasClaves(benchmark::State& estado) {
  const std::string texto = objeto_de(estado.range(0));
  for (auto _ : estado) benchmark::DoNotOptimize(leer_json_en_orden(texto));
  // Counts keys, not bodies, so the rates at 100,000 and 500,000 keys compare directly: a parse
  // linear in the keys keeps them about equal.
  estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_ObjetoDeMuchasClaves)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvex::app

BENCHMARK_MAIN();
