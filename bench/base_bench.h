#pragma once

// The database that the report and filter benchmarks share: the corpus of `talvex-dev generar --manos
// 1000000 --semilla 1` imported by the import routine, made once and kept. TALVEX_BENCH_BASE names its
// file (by default talvex-bench/manos-1000000-v2.duckdb in the temporary folder); --manos=N or
// TALVEX_BENCH_MANOS makes and keeps a smaller one beside it for a quick run. A database is imported under
// another name and renamed when whole, so a run stopped half way leaves nothing that looks ready.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/backend/aplicacion/configuracion.h"
#include "app/backend/comandos/comando.h"
#include "bench/lecturas.h"
#include "core/progreso.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/bd/abrir_base.h"
#include "engine/bd/consulta.h"
#include "engine/bd/estado.h"
#include "engine/importacion/importacion.h"
#include "pruebas/carpeta_temporal.h"
#include "tools/generador.h"

namespace talvex::bench {

inline constexpr std::uint64_t kManosBench = 1000000;
inline constexpr std::uint64_t kSemillaBench = 1;

inline std::uint64_t leer_manos(std::string_view texto) {
  std::uint64_t valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return error == std::errc{} && fin == texto.data() + texto.size() ? valor : 0;
}

// The hands asked for: --manos=N (taken out of the arguments, which Google Benchmark checks), else
// TALVEX_BENCH_MANOS, else `por_defecto`.
inline std::uint64_t manos_pedidas(int& argc, char** argv, std::uint64_t por_defecto = kManosBench) {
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
  return manos > 0 ? manos : por_defecto;
}

// Raised whenever the generated corpus changes, so that a database kept from an older one is made again
// rather than measured as the current one.
inline constexpr int kVersionCorpus = 2;

inline std::filesystem::path ruta_base_bench(std::uint64_t manos) {
  const char* entorno = std::getenv("TALVEX_BENCH_BASE");
  if (entorno && *entorno && manos == kManosBench) return entorno;
  const std::filesystem::path carpeta = entorno && *entorno
                                            ? std::filesystem::path(entorno).parent_path()
                                            : std::filesystem::temp_directory_path() / "talvex-bench";
  return carpeta / ("manos-" + std::to_string(manos) + "-v" + std::to_string(kVersionCorpus) + ".duckdb");
}

// Generates the corpus into a temporary folder and imports it into `ruta`.
inline Resultado<void> importar_base_bench(const std::filesystem::path& ruta, std::uint64_t manos) {
  CarpetaTemporal carpeta;
  std::fprintf(stderr, "generando %llu manos...\n", static_cast<unsigned long long>(manos));
  auto rutas = escribir_corpus(CorpusSintetico(kSemillaBench, manos), carpeta.ruta());
  if (!rutas) return std::move(rutas).fallo();
  std::vector<ArchivoImportar> archivos;
  for (const auto& r : *rutas) archivos.push_back({r, std::nullopt});
  auto abierta = abrir_base(ruta);
  if (!abierta) return std::move(abierta).fallo();
  Estado estado(ruta.parent_path(), std::move(abierta->conexion), abierta->reiniciada);
  std::fprintf(stderr, "importando en %s...\n", ruta.c_str());
  EmisorProgreso emisor([](const Progreso&) {});
  auto resumen = importar_archivos(estado, std::move(archivos), emisor, calcular_filas_mano);
  if (!resumen) return std::move(resumen).fallo();
  if (resumen->nuevas != manos) {
    return Fallo{"se importaron " + std::to_string(resumen->nuevas) + " manos de " + std::to_string(manos)};
  }
  return {};
}

// The state over the kept database of `manos` hands, made first when missing.
inline Resultado<std::unique_ptr<Estado>> abrir_base_bench(std::uint64_t manos) {
  const auto ruta = ruta_base_bench(manos);
  std::error_code error;
  if (!std::filesystem::exists(ruta, error)) {
    std::filesystem::create_directories(ruta.parent_path(), error);
    auto a_medias = ruta;
    a_medias += ".importando";
    std::filesystem::remove(a_medias, error);
    std::filesystem::remove(std::filesystem::path(a_medias.string() + ".wal"), error);
    if (auto hecha = importar_base_bench(a_medias, manos); !hecha) return std::move(hecha).fallo();
    std::filesystem::rename(a_medias, ruta, error);
    if (error) return Fallo{"no se pudo renombrar " + a_medias.string() + ": " + error.message()};
  }
  auto abierta = abrir_base(ruta);
  if (!abierta) return std::move(abierta).fallo();
  return std::make_unique<Estado>(ruta.parent_path(), std::move(abierta->conexion), abierta->reiniciada);
}

// The hero with the most rows.
inline Resultado<std::string> heroe_principal(Conexion& con) {
  auto r =
      consultar(con,
                "SELECT jugador FROM hand_players WHERE es_heroe GROUP BY jugador ORDER BY count(*) DESC, "
                "jugador LIMIT 1",
                {});
  if (!r) return std::move(r).fallo();
  if (r->filas() == 0) return Fallo{"la base no tiene heroe"};
  return texto_no_nulo(*r, 0, 0);
}

// The application over the kept database, for benchmarks that run command bodies as the dispatcher does.
struct EntornoBench {
  app::Aplicacion app{app::construir_configuracion(), {}};
  std::shared_ptr<Estado> estado;
  std::string heroe;  // the hero with the most rows

  // Opens (or first makes) the database the arguments ask for; false after printing why not.
  bool abrir(int& argc, char** argv) {
    auto abierta = abrir_base_bench(manos_pedidas(argc, argv));
    if (!abierta) {
      std::fprintf(stderr, "%s\n", abierta.error().c_str());
      return false;
    }
    estado = std::move(*abierta);
    auto bd = estado->conexion_bd.bloquear();
    auto h = heroe_principal((*bd)->conexion);
    if (!h) {
      std::fprintf(stderr, "%s\n", h.error().c_str());
      return false;
    }
    heroe = *h;
    app.estados().registrar(estado);
    return true;
  }

  template <auto Cuerpo>
  app::Respuesta llamar(const char* nombre, const app::Json& argumentos) {
    const app::MensajeComando mensaje{nombre, "main", argumentos, app::Respondedor([](app::Respuesta) {})};
    return app::ejecutar_cuerpo<Cuerpo>(app, mensaje);
  }

  // Forgets the kept answers, so that the next request is computed.
  void olvidar_respuestas() { estado->respuestas.vaciar(); }
};

// Runs a command's request once to warm up, then in the timed loop; a failure stops the benchmark.
// Without `guardadas` the kept answers are forgotten before each run.
template <auto Cuerpo>
void medir_comando(benchmark::State& estado, EntornoBench& entorno, const char* nombre,
                   const app::Json& argumentos, bool guardadas = false) {
  auto primera = entorno.llamar<Cuerpo>(nombre, argumentos);
  if (!primera.ok()) {
    estado.SkipWithError(primera.error().c_str());
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : estado) {
    if (!guardadas) {
      estado.PauseTiming();
      entorno.olvidar_respuestas();
      estado.ResumeTiming();
    }
    auto respuesta = entorno.llamar<Cuerpo>(nombre, argumentos);
    bytes = respuesta.ok() ? respuesta->texto().size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  estado.counters["bytes"] = static_cast<double>(bytes);
}

// The application of the running benchmark program, set by ejecutar_benchmarks.
inline EntornoBench* entorno_bench = nullptr;

// The main of a benchmark program over the kept database: opens it, then runs the registered benchmarks.
inline int ejecutar_benchmarks(int argc, char** argv) {
  EntornoBench entorno;
  if (!entorno.abrir(argc, argv)) return 1;
  entorno_bench = &entorno;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace talvex::bench
