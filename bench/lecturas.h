#pragma once

// What the benchmarks over an imported database share: the database's path and the timing of one read.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace talvex {

// The database a benchmark reads: TALVEX_BENCH_BASE, or --base=PATH taken out of the arguments (Google
// Benchmark refuses flags it does not know).
inline std::string base_pedida(int& argc, char** argv) {
  std::string base;
  if (const char* entorno = std::getenv("TALVEX_BENCH_BASE")) base = entorno;
  int quedan = 1;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg.starts_with("--base=")) {
      base = arg.substr(7);
    } else {
      argv[quedan++] = argv[k];
    }
  }
  argc = quedan;
  return base;
}

// Times `lectura` (which gives a Resultado) once to warm up, then five single runs; a failure skips it.
template <class Lectura>
void registrar(const std::string& nombre, Lectura lectura) {
  benchmark::RegisterBenchmark(nombre.c_str(),
                               [lectura](benchmark::State& estado) {
                                 if (auto r = lectura(); !r.ok()) estado.SkipWithError(r.error().c_str());
                                 for (auto _ : estado) {
                                   auto r = lectura();
                                   benchmark::DoNotOptimize(r);
                                 }
                               })
      ->Iterations(1)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace talvex
