// talvex-dev generar: writes a synthetic corpus of hand histories.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/generador.h"
#include "tools/verbos.h"

namespace talvex::dev {
namespace {

// Takes the text only if all of it is a number in range: "12x", "-1", an empty text and an
// overflow are refused. After "12x" valor already holds 12, so it counts only when the result is
// true.
bool leer_entero(std::string_view texto, std::uint64_t& valor) {
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return error == std::errc{} && fin == texto.data() + texto.size();
}

}  // namespace

// Options and folder may come in either order. Returns 0 when written, 1 when writing fails and 2
// for wrong usage.
int generar(std::span<const std::string_view> args) {
  std::uint64_t manos = 0;
  std::uint64_t semilla = 1;
  std::string_view carpeta;
  bool con_manos = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const bool con_valor = k + 1 < args.size();
    if (args[k] == "--manos" && con_valor && leer_entero(args[k + 1], manos)) {
      con_manos = true;
      ++k;
    } else if (args[k] == "--semilla" && con_valor && leer_entero(args[k + 1], semilla)) {
      ++k;
    } else if (carpeta.empty() && !args[k].starts_with("--")) {
      carpeta = args[k];
    } else {
      // An option that is unknown, lacks its value or has a bad one ends up here, as does a second
      // folder. Emptying carpeta makes the check below print the usage.
      carpeta = {};
      break;
    }
  }
  // con_manos tells a missing option from "--manos 0", which is accepted.
  if (!con_manos || carpeta.empty()) {
    std::fprintf(stderr, "uso: talvex-dev generar --manos N [--semilla S] CARPETA\n");
    return 2;
  }
  const auto inicio = std::chrono::steady_clock::now();
  const CorpusSintetico corpus(semilla, manos);
  const auto rutas = escribir_corpus(corpus, std::filesystem::path(carpeta));
  if (!rutas) {
    std::fprintf(stderr, "%s\n", rutas.error().c_str());
    return 1;
  }
  const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
  std::printf("%llu manos en %zu archivos en %.*s (%.2f s)\n", static_cast<unsigned long long>(manos),
              rutas->size(), static_cast<int>(carpeta.size()), carpeta.data(), segundos.count());
  return 0;
}

}  // namespace talvex::dev
