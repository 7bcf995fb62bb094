// Import throughput over a synthetic corpus: hands per second of each phase and end to end, and the
// peak resident memory of the import. 100,000 hands by default; another size with --manos=N or the
// environment variable TALVEX_BENCH_MANOS (1000000 for the full-size target).
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "core/lectores/carpeta_temporal.h"
#include "core/lectores/lote.h"
#include "core/progreso.h"
#include "tools/generador.h"

namespace talvex {
namespace {

constexpr std::uint64_t kManosPorDefecto = 100000;

using Reloj = std::chrono::steady_clock;

std::uint64_t leer_manos(std::string_view texto) {
  std::uint64_t valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return error == std::errc{} && fin == texto.data() + texto.size() && valor > 0 ? valor : 0;
}

// Takes --manos=N out of the arguments (Google Benchmark refuses flags it does not know).
std::uint64_t manos_pedidas(int& argc, char** argv) {
  std::uint64_t manos = 0;
  if (const char* entorno = std::getenv("TALVEX_BENCH_MANOS")) manos = leer_manos(entorno);
  int quedan = 1;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg.starts_with("--manos=")) {
      manos = leer_manos(arg.substr(8));
    } else {
      argv[quedan++] = argv[k];
    }
  }
  argc = quedan;
  return manos > 0 ? manos : kManosPorDefecto;
}

// The peak resident memory since the last reset, in bytes (the kernel's high-water mark).
std::uint64_t pico_memoria() {
  std::ifstream estado("/proc/self/status");
  for (std::string linea; std::getline(estado, linea);) {
    if (linea.starts_with("VmHWM:")) return std::strtoull(linea.c_str() + 6, nullptr, 10) * 1024;
  }
  return 0;
}

// So that the generation of the corpus does not count in the import's peak.
void reiniciar_pico_memoria() { std::ofstream("/proc/self/clear_refs") << "5"; }

// When each phase of the import started and ended, from the progress events.
class Cronometro {
 public:
  void evento(const Progreso& p) {
    const auto ahora = Reloj::now();
    auto& fase = fases_[std::string(p.fase)];
    if (fase.inicio == Reloj::time_point{}) fase.inicio = ahora;
    fase.fin = ahora;
  }

  double segundos(const std::string& fase) const {
    const auto it = fases_.find(fase);
    if (it == fases_.end()) return 0;
    return std::chrono::duration<double>(it->second.fin - it->second.inicio).count();
  }

 private:
  struct Fase {
    Reloj::time_point inicio;
    Reloj::time_point fin;
  };
  std::map<std::string, Fase> fases_;
};

void BM_Importacion(benchmark::State& estado, std::uint64_t manos) {
  CarpetaTemporal carpeta;
  const auto t_generacion = Reloj::now();
  const auto rutas = escribir_corpus(CorpusSintetico(1, manos), carpeta.ruta() / "historiales");
  if (!rutas) {
    estado.SkipWithError(rutas.error().c_str());
    return;
  }
  const double generacion = std::chrono::duration<double>(Reloj::now() - t_generacion).count();

  for (auto _ : estado) {
    reiniciar_pico_memoria();
    Cronometro cronometro;
    EmisorProgreso emisor([&](const Progreso& p) { cronometro.evento(p); });
    const auto inicio = Reloj::now();
    const ResultadoLectura leido = leer_historiales(*rutas, emisor);
    const double total = std::chrono::duration<double>(Reloj::now() - inicio).count();
    estado.SetIterationTime(total);
    for (std::size_t k = 0; k < leido.errores.size() && k < 10; ++k) {
      std::fprintf(stderr, "%s: %s\n", leido.errores[k].ruta.filename().c_str(),
                   leido.errores[k].mensaje.c_str());
    }

    const auto por_segundo = [&](double segundos) {
      return segundos > 0 ? static_cast<double>(manos) / segundos : 0;
    };
    estado.counters["manos"] = static_cast<double>(manos);
    estado.counters["leidas"] = static_cast<double>(leido.manos.size());
    estado.counters["errores"] = static_cast<double>(leido.errores.size());
    estado.counters["manos/s"] = por_segundo(total);
    estado.counters["lectura manos/s"] = por_segundo(cronometro.segundos("lectura"));
    estado.counters["pico MiB"] = static_cast<double>(pico_memoria()) / (1024.0 * 1024.0);
  }
  estado.counters["generacion s"] = generacion;
}

}  // namespace
}  // namespace talvex

int main(int argc, char** argv) {
  const std::uint64_t manos = talvex::manos_pedidas(argc, argv);
  const std::string nombre = "importacion/" + std::to_string(manos);
  benchmark::RegisterBenchmark(nombre.c_str(), talvex::BM_Importacion, manos)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
