// Throughput of the hand evaluator on random seven-card hands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/evaluador.h"

namespace talvex {
namespace {

// As the equity loops hold their cards: already a mask.
std::vector<MascaraCartas> manos_al_azar(std::size_t cuantas) {
  std::vector<Carta> baraja;
  for (std::uint8_t palo = 0; palo < 4; ++palo)
    for (std::uint8_t valor = 2; valor <= 14; ++valor) baraja.push_back({palo, valor});
  std::mt19937 azar(2024);
  std::vector<MascaraCartas> manos(cuantas, 0);
  for (auto& mano : manos) {
    std::shuffle(baraja.begin(), baraja.end(), azar);
    for (std::size_t i = 0; i < 7; ++i) mano |= mascara_carta(baraja[i]);
  }
  return manos;
}

void BM_EvaluarSieteCartas(benchmark::State& estado) {
  const auto manos = manos_al_azar(1 << 16);
  std::size_t i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(evaluar(manos[i]));
    i = (i + 1) & (manos.size() - 1);
  }
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_EvaluarSieteCartas);

}  // namespace
}  // namespace talvex

BENCHMARK_MAIN();
