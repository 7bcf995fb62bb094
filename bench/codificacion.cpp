// Decoding of history files as the batch reads them: a UTF-8 file, and the same file with one
// Windows-1252 byte in its middle, which is then read sequence by sequence.
#include <benchmark/benchmark.h>

#include <string>

#include "core/codificacion.h"
#include "tools/generador.h"

namespace talvex {
namespace {

std::string historial_sintetico() {
  const CorpusSintetico corpus(85, CorpusSintetico::kMaxManosArchivo);
  // Every room of the corpus, euro signs included.
  std::string texto;
  for (const ArchivoSintetico& archivo : corpus.archivos()) texto += corpus.texto(archivo);
  return texto;
}

void medir(benchmark::State& estado, const std::string& texto) {
  for (auto _ : estado) benchmark::DoNotOptimize(texto_de_historial(texto));
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * texto.size()));
}

void BM_HistorialUtf8(benchmark::State& estado) { medir(estado, historial_sintetico()); }
BENCHMARK(BM_HistorialUtf8);

void BM_HistorialUtf8ConUnByteWindows1252(benchmark::State& estado) {
  std::string texto = historial_sintetico();
  texto.insert(texto.size() / 2, "Caf\xE9");
  medir(estado, texto);
}
BENCHMARK(BM_HistorialUtf8ConUnByteWindows1252);

// The copy every decoding starts from, for scale.
void BM_CopiaDelHistorial(benchmark::State& estado) {
  const std::string texto = historial_sintetico();
  for (auto _ : estado) benchmark::DoNotOptimize(std::string(texto));
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * texto.size()));
}
BENCHMARK(BM_CopiaDelHistorial);

}  // namespace
}  // namespace talvex

BENCHMARK_MAIN();
