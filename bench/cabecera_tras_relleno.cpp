// The header test after NUL bytes on one long line: a Winamax line made of "\0Winamax Poker - x"
// fragments, which look like a header's start after every NUL. The time must grow with the line's length,
// not with its square (each doubling of the line should double the time).
#include <benchmark/benchmark.h>

#include <string>

#include "core/lectores/winamax.h"
#include "core/texto.h"

namespace talvex {
namespace {

void BM_LineaDeFragmentosWinamaxTrasNul(benchmark::State& estado) {
  const std::string fragmento = std::string(1, '\0') + "Winamax Poker - x";
  std::string linea;
  while (linea.size() < static_cast<std::size_t>(estado.range(0)) * 1024) linea += fragmento;
  for (auto _ : estado) benchmark::DoNotOptimize(partir_bloques(linea, es_cabecera_winamax));
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * linea.size()));
}
BENCHMARK(BM_LineaDeFragmentosWinamaxTrasNul)
    ->RangeMultiplier(2)
    ->Range(90, 720)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvex

BENCHMARK_MAIN();
