#pragma once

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

}  // namespace talvex
