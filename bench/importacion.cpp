// Import throughput over a synthetic corpus: a generated folder imported into a fresh database by the
// import routine, with hands per second of each phase (lectura, calculo, guardado) and end to end, the
// peak resident memory of the import, the slices it was stored in and the close of the database after it
// (`cierre_s`); then the same folder in one slice, back to back. 100,000 hands by default; another size
// with --manos=N or the environment variable TALVEX_BENCH_MANOS (1000000 for the full-size target), and
// slices of at most N hands with --manos_por_tanda=N. A second benchmark imports 10,000 files of one hand
// each, where the costs of each file count more than those of each hand. The last two import 200 files of
// one hand, or one file written a hand at a time, each import a run of its own that opens and closes the
// database, and compare the file's size with that of one import of the same hands.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bench/base_bench.h"
#include "core/progreso.h"
#include "core/texto.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/bd/abrir_base.h"
#include "engine/importacion/importacion.h"
#include "pruebas/carpeta_temporal.h"
#include "tools/generador.h"

namespace talvex {
namespace {

constexpr std::uint64_t kManosPorDefecto = 100000;
constexpr std::uint64_t kArchivosDeUnaMano = 10000;
constexpr std::uint64_t kManosUnaTandaPorDefecto = 1000000;
constexpr std::uint64_t kImportacionesPequenas = 200;

using Reloj = std::chrono::steady_clock;

double segundos_desde(Reloj::time_point inicio) {
  return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// A line of /proc/self/status in bytes: "VmHWM" is the peak resident memory since the last reset, "VmRSS"
// the resident memory now.
std::uint64_t memoria(std::string_view campo) {
  std::ifstream estado("/proc/self/status");
  for (std::string linea; std::getline(estado, linea);) {
    if (linea.starts_with(campo) && linea.size() > campo.size() && linea[campo.size()] == ':') {
      return std::strtoull(linea.c_str() + campo.size() + 1, nullptr, 10) * 1024;
    }
  }
  return 0;
}

// So that the generation of the corpus does not count in the import's peak: the memory it freed is given
// back first (a large generation leaves much of it resident otherwise), then the peak is reset.
void reiniciar_pico_memoria() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// How long the import spent in each phase and the largest resident memory seen at its events. An import
// in slices goes through the phases once per slice: the time between two events of the same phase counts
// for it, and the slices are counted by the times "calculo" opens.
class Cronometro {
 public:
  void evento(const Progreso& p) {
    const auto ahora = Reloj::now();
    auto& fase = fases_[std::string(p.fase)];
    if (p.fase == anterior_) {
      fase.segundos += std::chrono::duration<double>(ahora - instante_anterior_).count();
    } else if (p.fase == "calculo") {
      ++tandas_;
    }
    anterior_ = std::string(p.fase);
    instante_anterior_ = ahora;
    fase.memoria = std::max(fase.memoria, memoria("VmRSS"));
  }

  double segundos(const std::string& fase) const {
    const auto it = fases_.find(fase);
    return it == fases_.end() ? 0 : it->second.segundos;
  }

  double mib(const std::string& fase) const {
    const auto it = fases_.find(fase);
    return it == fases_.end() ? 0 : static_cast<double>(it->second.memoria) / (1024.0 * 1024.0);
  }

  std::uint64_t tandas() const { return tandas_; }

 private:
  struct Fase {
    double segundos = 0;
    std::uint64_t memoria = 0;
  };
  std::map<std::string, Fase> fases_;
  std::string anterior_;
  Reloj::time_point instante_anterior_;
  std::uint64_t tandas_ = 0;
};

// The generated files as the folder import hands them over: with the size and time they are recorded under.
std::vector<ArchivoImportar> archivos_de(const std::vector<std::filesystem::path>& rutas) {
  std::vector<ArchivoImportar> archivos;
  for (const auto& ruta : rutas) {
    struct stat datos;
    std::optional<ArchivoImportar::Registro> registro;
    if (stat(ruta.c_str(), &datos) == 0)
      registro = ArchivoImportar::Registro{datos.st_size, datos.st_mtim.tv_sec};
    archivos.push_back({ruta, registro});
  }
  return archivos;
}

// A fresh database with its schema, in the state the program opens it.
Resultado<Conexion> base_nueva(const std::filesystem::path& ruta) {
  auto abierta = abrir_base(ruta);
  if (!abierta) return std::move(abierta).fallo();
  return std::move(abierta->conexion);
}

// `cuantos` files of one hand each, cut at the blank lines of the text formats of a generated corpus (an
// iPoker XML session does not cut that way, so those files are left out).
Resultado<std::vector<std::filesystem::path>> escribir_archivos_de_una_mano(
    const std::filesystem::path& carpeta, std::uint64_t cuantos) {
  auto generados = escribir_corpus(CorpusSintetico(1, cuantos * 3 / 2), carpeta / "generados");
  if (!generados) return std::move(generados).fallo();
  std::filesystem::create_directories(carpeta / "historiales");
  std::vector<std::filesystem::path> rutas;
  for (const auto& generado : *generados) {
    if (generado.extension() == ".xml") continue;
    std::ifstream entrada(generado, std::ios::binary);
    const std::string texto{std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    for (const Bloque& bloque : partir_bloques(texto)) {
      if (rutas.size() == cuantos) return rutas;
      std::string mano;
      for (const LineaNumerada& linea : bloque) (mano += linea.texto) += '\n';
      rutas.push_back(carpeta / "historiales" /
                      (std::to_string(rutas.size()) + "-" + generado.filename().string()));
      std::ofstream(rutas.back(), std::ios::binary) << mano;
    }
  }
  return rutas;
}

// Imports `rutas` into a fresh database in `carpeta` in slices bounded by `limites`, once per iteration,
// and reports its figures.
void medir_importacion(benchmark::State& estado, const std::filesystem::path& carpeta,
                       const std::vector<std::filesystem::path>& rutas, LimitesTanda limites) {
  for (auto _ : estado) {
    std::error_code ignorado;
    std::filesystem::remove(carpeta / "tracker.duckdb", ignorado);
    std::filesystem::remove(carpeta / "tracker.duckdb.wal", ignorado);
    auto con = base_nueva(carpeta / "tracker.duckdb");
    if (!con) {
      estado.SkipWithError(con.error().c_str());
      return;
    }
    // Closed once the import's figures are taken, and timed apart (`cierre_s`).
    auto app = std::make_unique<Estado>(carpeta, std::move(*con), false);
    Cronometro cronometro;
    EmisorProgreso emisor([&](const Progreso& p) { cronometro.evento(p); });
    auto archivos = archivos_de(rutas);

    reiniciar_pico_memoria();
    const auto inicio = Reloj::now();
    const auto resumen =
        importar_archivos(*app, std::move(archivos), emisor, calcular_filas_mano, {}, limites);
    const double total = segundos_desde(inicio);
    const std::uint64_t pico = memoria("VmHWM");
    if (!resumen) {
      estado.SkipWithError(resumen.error().c_str());
      return;
    }
    estado.SetIterationTime(total);
    for (const auto& error : resumen->primeros_errores) std::fprintf(stderr, "%s\n", error.c_str());

    const double lectura = cronometro.segundos("lectura");
    const double calculo = cronometro.segundos("calculo");
    const double guardado = cronometro.segundos("guardado");
    const auto por_segundo = [](std::uint64_t n, double s) {
      return s > 0 ? static_cast<double>(n) / s : 0.0;
    };
    estado.counters["nuevas"] = static_cast<double>(resumen->nuevas);
    estado.counters["errores"] = static_cast<double>(resumen->errores);
    estado.counters["manos/s"] = por_segundo(resumen->manos_leidas, total);
    estado.counters["lectura/s"] = por_segundo(resumen->manos_leidas, lectura);
    estado.counters["calculo/s"] = por_segundo(resumen->nuevas, calculo);
    estado.counters["guardado/s"] = por_segundo(resumen->nuevas, guardado);
    estado.counters["lectura_s"] = lectura;
    estado.counters["calculo_s"] = calculo;
    estado.counters["guardado_s"] = guardado;
    estado.counters["resto_s"] = total - lectura - calculo - guardado;
    estado.counters["pico_MiB"] = static_cast<double>(pico) / (1024.0 * 1024.0);
    estado.counters["tandas"] = static_cast<double>(cronometro.tandas());
    for (const char* fase : {"lectura", "calculo", "guardado"}) {
      estado.counters[std::string(fase) + "_MiB"] = cronometro.mib(fase);
    }
    // The close runs the database's checkpoint: whatever the import leaves to it is paid here.
    const auto cierre = Reloj::now();
    app.reset();
    estado.counters["cierre_s"] = segundos_desde(cierre);
  }
}

// The generated corpus of `manos` hands, written once and shared by the benchmarks of that size, so that
// the import in slices and the one in a single slice are measured back to back over the same files.
struct Corpus {
  CarpetaTemporal carpeta;
  Resultado<std::vector<std::filesystem::path>> rutas = std::vector<std::filesystem::path>{};
  double generacion = 0;
};

const Corpus& corpus(std::uint64_t manos) {
  static std::map<std::uint64_t, std::unique_ptr<Corpus>> corpus;
  auto& c = corpus[manos];
  if (!c) {
    c = std::make_unique<Corpus>();
    const auto inicio = Reloj::now();
    c->rutas = escribir_corpus(CorpusSintetico(1, manos), c->carpeta.ruta() / "historiales");
    c->generacion = segundos_desde(inicio);
  }
  return *c;
}

void BM_Importacion(benchmark::State& estado, std::uint64_t manos, LimitesTanda limites) {
  const Corpus& c = corpus(manos);
  if (!c.rutas) {
    estado.SkipWithError(c.rutas.error().c_str());
    return;
  }
  medir_importacion(estado, c.carpeta.ruta(), *c.rutas, limites);
  estado.counters["generacion_s"] = c.generacion;
}

void BM_ArchivosDeUnaMano(benchmark::State& estado) {
  CarpetaTemporal carpeta;
  const auto rutas = escribir_archivos_de_una_mano(carpeta.ruta(), kArchivosDeUnaMano);
  if (!rutas) {
    estado.SkipWithError(rutas.error().c_str());
    return;
  }
  medir_importacion(estado, carpeta.ruta(), *rutas, kLimitesTanda);
  estado.counters["archivos"] = static_cast<double>(rutas->size());
}

std::uint64_t tamano(const std::filesystem::path& ruta) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(ruta, error);
  return error ? 0 : bytes;
}

// One run of the program that imports `rutas`: it opens the database (and compacts it when it is worth it),
// imports and closes it. Counts the openings that made the file smaller in `compactaciones`.
Resultado<void> importar_en_una_pasada(const std::filesystem::path& base,
                                       const std::vector<std::filesystem::path>& rutas,
                                       std::uint64_t& compactaciones) {
  const std::uint64_t antes = tamano(base);
  auto con = base_nueva(base);
  if (!con) return std::move(con).fallo();
  if (tamano(base) < antes) ++compactaciones;
  Estado app(base.parent_path(), std::move(*con), false);
  EmisorProgreso emisor([](const Progreso&) {});
  auto resumen = importar_archivos(app, archivos_de(rutas), emisor, calcular_filas_mano);
  if (!resumen) return std::move(resumen).fallo();
  return {};
}

// 200 imports of one hand each, each a run of its own: 200 files, or one file that grows by a hand before
// each import (a watched table's file). Reports the seconds an import takes, the file's size after the last
// one against the size of the same hands imported at once (`veces`), and the compactions on the way.
void BM_ImportacionesPequenas(benchmark::State& estado, bool mismo_archivo) {
  CarpetaTemporal carpeta;
  // A growing file holds the hands of one room and format: those of the PokerStars cash files.
  auto rutas =
      escribir_archivos_de_una_mano(carpeta.ruta(), kImportacionesPequenas * (mismo_archivo ? 8 : 1));
  if (!rutas) {
    estado.SkipWithError(rutas.error().c_str());
    return;
  }
  if (mismo_archivo) {
    std::erase_if(*rutas,
                  [](const auto& ruta) { return !ruta.filename().string().ends_with("-pokerstars.txt"); });
    if (rutas->size() > kImportacionesPequenas) rutas->resize(kImportacionesPequenas);
  }
  const auto creciente = carpeta.ruta() / "historiales" / "mesa.txt";
  for (auto _ : estado) {
    const auto poco_a_poco = carpeta.ruta() / "poco_a_poco.duckdb";
    const auto de_una_vez = carpeta.ruta() / "de_una_vez.duckdb";
    for (const auto& ruta : {poco_a_poco, de_una_vez, creciente}) std::filesystem::remove(ruta);
    std::uint64_t compactaciones = 0;
    const auto inicio = Reloj::now();
    for (const auto& ruta : *rutas) {
      if (mismo_archivo) {
        std::ifstream mano(ruta, std::ios::binary);
        std::ofstream(creciente, std::ios::binary | std::ios::app) << mano.rdbuf() << "\n\n";
      }
      auto hecha = importar_en_una_pasada(poco_a_poco, {mismo_archivo ? creciente : ruta}, compactaciones);
      if (!hecha) {
        estado.SkipWithError(hecha.error().c_str());
        return;
      }
    }
    const double total = segundos_desde(inicio);
    estado.SetIterationTime(total);
    std::uint64_t ninguna = 0;
    auto una = importar_en_una_pasada(de_una_vez, mismo_archivo ? std::vector{creciente} : *rutas, ninguna);
    if (!una) {
      estado.SkipWithError(una.error().c_str());
      return;
    }
    constexpr double MiB = 1024.0 * 1024.0;
    estado.counters["importaciones"] = static_cast<double>(rutas->size());
    estado.counters["por_importacion_s"] = total / static_cast<double>(rutas->size());
    estado.counters["archivo_MiB"] = static_cast<double>(tamano(poco_a_poco)) / MiB;
    estado.counters["de_una_vez_MiB"] = static_cast<double>(tamano(de_una_vez)) / MiB;
    estado.counters["veces"] = static_cast<double>(tamano(poco_a_poco)) /
                               static_cast<double>(std::max<std::uint64_t>(1, tamano(de_una_vez)));
    estado.counters["compactaciones"] = static_cast<double>(compactaciones);
  }
}

// Whether a --benchmark_filter argument names `parte`.
bool filtro_nombra(int argc, char** argv, std::string_view parte) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg.starts_with("--benchmark_filter=") && arg.find(parte) != std::string_view::npos) return true;
  }
  return false;
}

// The slice bounds of the import in slices: the program's, or --manos_por_tanda=N (taken out of the
// arguments) to see a smaller corpus in as many slices as a large one goes in.
LimitesTanda limites_pedidos(int& argc, char** argv) {
  LimitesTanda limites = kLimitesTanda;
  int quedan = 1;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg.starts_with("--manos_por_tanda=")) {
      if (const std::uint64_t n = bench::leer_manos(arg.substr(18))) limites.manos = n;
    } else {
      argv[quedan++] = argv[k];
    }
  }
  argc = quedan;
  return limites;
}

}  // namespace
}  // namespace talvex

int main(int argc, char** argv) {
  const std::uint64_t manos = talvex::bench::manos_pedidas(argc, argv, talvex::kManosPorDefecto);
  const talvex::LimitesTanda limites = talvex::limites_pedidos(argc, argv);
  const std::string nombre = "importacion/" + std::to_string(manos);
  benchmark::RegisterBenchmark(nombre.c_str(), talvex::BM_Importacion, manos, limites)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  // The same files in one slice, as the import stored them before it went in slices; its memory grows with
  // the corpus (about 1.9 GiB a million hands), so past a million hands only when asked by name.
  const std::string una_tanda = nombre + "/una_tanda";
  if (manos <= talvex::kManosUnaTandaPorDefecto || talvex::filtro_nombra(argc, argv, "una_tanda")) {
    benchmark::RegisterBenchmark(una_tanda.c_str(), talvex::BM_Importacion, manos, talvex::LimitesTanda{})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
  benchmark::RegisterBenchmark("importacion/archivos_de_una_mano", talvex::BM_ArchivosDeUnaMano)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("importacion/importaciones_pequenas", talvex::BM_ImportacionesPequenas, false)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("importacion/archivo_que_crece", talvex::BM_ImportacionesPequenas, true)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
