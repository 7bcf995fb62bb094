// Reading of iPoker XML files by the session reader: one session of N games intact, with one game broken
// (a fault inside it) or left without its end (the next game written after one of its elements) at game K,
// and files of S sessions of 10 games appended one after another. Reading costs time in proportion to the
// file: the time per game stays the same whatever the size, broken parts or not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>

#include "core/lectores/ipoker_xml.h"

namespace talvex {
namespace {

constexpr std::int64_t kJuegosPorSesionAnadida = 10;

std::string abrir_sesion() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"1\">\n  <general>\n"
         "    <mode>real</mode>\n    <gametype>Holdem NL $0.05/$0.10</gametype>\n"
         "    <tablename>Oslo, 817196375</tablename>\n    <tablesize>6</tablesize>\n"
         "    <startdate>2014-01-06 17:05:34</startdate>\n    <nickname>Ann</nickname>\n  </general>\n";
}

// A two-player cash game as the clients write it: the blinds, hole cards, a fold. Some 560 bytes, so that
// 100,000 games fit in one session file.
std::string juego(std::int64_t codigo) {
  const auto jugador = [](const char* asiento, const char* nombre, const char* boton, const char* gana) {
    return std::string("        <player seat=\"") + asiento + "\" name=\"" + nombre + "\" chips=\"$10\" dealer=\"" +
           boton + "\" win=\"" + gana + "\" />\n";
  };
  const auto accion = [](const char* no, const char* nombre, const char* tipo, const char* suma) {
    return std::string("      <action no=\"") + no + "\" player=\"" + nombre + "\" type=\"" + tipo + "\" sum=\"" +
           suma + "\" />\n";
  };
  return "  <game gamecode=\"" + std::to_string(codigo) +
         "\">\n    <general>\n      <startdate>2014-01-06 17:09:38</startdate>\n      <players>\n" +
         jugador("1", "Ann", "1", "$0") + jugador("2", "Bob", "0", "$0.15") +
         "      </players>\n    </general>\n    <round no=\"0\">\n" + accion("1", "Ann", "1", "$0.05") +
         accion("2", "Bob", "2", "$0.10") + "    </round>\n    <round no=\"1\">\n" +
         "      <cards type=\"Pocket\" player=\"Ann\">SA HK</cards>\n" + accion("3", "Ann", "0", "$0") +
         "    </round>\n  </game>\n";
}

enum class Dano { ninguno, fallo, sin_fin };

// A session of `juegos` games numbered from `primero`; its game number `danado` (from 1) with `dano`.
std::string sesion(std::int64_t primero, std::int64_t juegos, std::int64_t danado = 0, Dano dano = Dano::ninguno) {
  std::string texto = abrir_sesion();
  for (std::int64_t i = 1; i <= juegos; ++i) {
    std::string uno = juego(primero + i - 1);
    if (i == danado && dano == Dano::fallo) uno.insert(uno.find("</round>"), "<x>&nada;</x>");
    if (i == danado && dano == Dano::sin_fin) uno.erase(uno.find("</game>"), 7);
    texto += uno;
  }
  return texto + "</session>\n";
}

// Reads `texto` once per iteration; every game must give a hand but the `errores` damaged ones.
void medir(benchmark::State& estado, const std::string& texto, std::int64_t juegos, std::int64_t errores) {
  for (auto _ : estado) {
    const SesionIpoker leida = leer_sesion_ipoker_xml(texto);
    const auto fallidas = std::count_if(leida.manos.begin(), leida.manos.end(), [](const auto& leida) {
      return std::holds_alternative<ErrorLectura>(leida);
    });
    if (static_cast<std::int64_t>(leida.manos.size()) != juegos || fallidas != errores) {
      estado.SkipWithError("los juegos no se leyeron como se esperaba");
      return;
    }
    benchmark::DoNotOptimize(leida);
  }
  estado.SetItemsProcessed(estado.iterations() * juegos);
  estado.SetBytesProcessed(estado.iterations() * static_cast<std::int64_t>(texto.size()));
  estado.counters["MiB"] = static_cast<double>(texto.size()) / (1024.0 * 1024.0);
}

void BM_SesionIntacta(benchmark::State& estado) {
  const std::int64_t juegos = estado.range(0);
  medir(estado, sesion(1, juegos), juegos, 0);
}
BENCHMARK(BM_SesionIntacta)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UnJuegoConUnFallo(benchmark::State& estado) {
  const std::int64_t juegos = estado.range(0);
  medir(estado, sesion(1, juegos, estado.range(1), Dano::fallo), juegos, 1);
}
BENCHMARK(BM_UnJuegoConUnFallo)
    ->Args({1000, 500})
    ->Args({10000, 5000})
    ->Args({30000, 100})
    ->Args({30000, 15000})
    ->Args({100000, 50000})
    ->Unit(benchmark::kMillisecond);

void BM_UnJuegoSinFin(benchmark::State& estado) {
  const std::int64_t juegos = estado.range(0);
  medir(estado, sesion(1, juegos, estado.range(1), Dano::sin_fin), juegos, 1);
}
BENCHMARK(BM_UnJuegoSinFin)
    ->Args({1000, 500})
    ->Args({30000, 100})
    ->Args({100000, 50000})
    ->Unit(benchmark::kMillisecond);

void BM_SesionesAnadidas(benchmark::State& estado) {
  const std::int64_t sesiones = estado.range(0);
  std::string texto;
  for (std::int64_t s = 0; s < sesiones; ++s) texto += sesion(s * kJuegosPorSesionAnadida + 1, kJuegosPorSesionAnadida);
  medir(estado, texto, sesiones * kJuegosPorSesionAnadida, 0);
}
BENCHMARK(BM_SesionesAnadidas)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvex

BENCHMARK_MAIN();
