#pragma once

// What the benchmarks over an imported database share: the database's path and the timing of one read.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/bd/bd.h"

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

// Opens the database the arguments name, or a copy of it at `copia` when the benchmark writes to it. Ends
// the program when there is none (2) or it cannot be opened (1), after saying why.
inline Conexion abrir_base_pedida(int& argc, char** argv, const char* programa,
                                  const std::filesystem::path& copia = {}) {
  const std::string base = base_pedida(argc, argv);
  if (base.empty()) {
    std::fprintf(stderr, "uso: %s --base=ARCHIVO (una base importada por talvex-dev)\n", programa);
    std::exit(2);
  }
  if (!copia.empty()) {
    std::error_code error;
    std::filesystem::copy_file(base, copia, error);
    if (error) {
      std::fprintf(stderr, "no se pudo copiar %s: %s\n", base.c_str(), error.message().c_str());
      std::exit(1);
    }
  }
  auto con = abrir_base_datos(copia.empty() ? std::filesystem::path(base) : copia);
  if (!con.ok()) {
    std::fprintf(stderr, "%s\n", con.error().c_str());
    std::exit(1);
  }
  return std::move(*con);
}

// Warm median of five: one iteration per run, five runs, only the aggregates reported. The CPU time is
// the whole process's: DuckDB runs a statement on its own worker threads, which the calling thread's
// time would leave out.
inline void mediana_de_cinco(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true)
      ->MeasureProcessCPUTime();
}

// Times `lectura` (which gives a Resultado) once to warm up, then its median of five; a failure skips it.
template <class Lectura>
void registrar(const std::string& nombre, Lectura lectura) {
  benchmark::RegisterBenchmark(nombre.c_str(), [lectura](benchmark::State& estado) {
    if (auto r = lectura(); !r.ok()) estado.SkipWithError(r.error().c_str());
    for (auto _ : estado) {
      auto r = lectura();
      benchmark::DoNotOptimize(r);
    }
  })->Apply(mediana_de_cinco);
}

}  // namespace talvex
