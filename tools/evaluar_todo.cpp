// talvex-dev evaluar-todo 5|7: scores every 5- or 7-card hand of the deck and prints how many fall
// into each category, a full check of the evaluator against the known counts.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/evaluador.h"
#include "tools/verbos.h"

namespace talvex::dev {
namespace {

constexpr std::string_view kCategorias[] = {
    "carta_alta", "pareja", "dobles_parejas", "trio", "escalera", "color", "full", "poker", "escalera_color"};

// Visits every combination of `tamano` cards of the deck in lexicographic order.
template <class F>
void combinaciones(const std::vector<Carta>& baraja, int tamano, F&& visitar) {
  std::array<int, 7> indices{};
  std::array<Carta, 7> mano{};
  const int n = static_cast<int>(baraja.size());
  for (int i = 0; i < tamano; ++i) indices[i] = i;
  while (true) {
    for (int i = 0; i < tamano; ++i) mano[i] = baraja[indices[i]];
    visitar(std::span<const Carta>(mano.data(), tamano));
    int i = tamano - 1;
    while (i >= 0 && indices[i] == n - tamano + i) --i;
    if (i < 0) return;
    ++indices[i];
    for (int j = i + 1; j < tamano; ++j) indices[j] = indices[j - 1] + 1;
  }
}

}  // namespace

int evaluar_todo(std::span<const std::string_view> args) {
  if (args.size() != 1 || (args[0] != "5" && args[0] != "7")) {
    std::fprintf(stderr, "uso: talvex-dev evaluar-todo 5|7\n");
    return 2;
  }
  std::vector<Carta> baraja;
  for (std::uint8_t palo = 0; palo < 4; ++palo)
    for (std::uint8_t valor = 2; valor <= 14; ++valor) baraja.push_back({palo, valor});

  std::array<std::uint64_t, 9> cuentas{};
  std::uint64_t total = 0;
  combinaciones(baraja, args[0] == "5" ? 5 : 7, [&](std::span<const Carta> mano) {
    ++cuentas[static_cast<int>(categoria(evaluar(mano)))];
    ++total;
  });
  for (int i = 0; i < 9; ++i) {
    std::printf("%-15.*s %llu\n", static_cast<int>(kCategorias[i].size()), kCategorias[i].data(),
                static_cast<unsigned long long>(cuentas[i]));
  }
  std::printf("%-15s %llu\n", "total", static_cast<unsigned long long>(total));
  return 0;
}

}  // namespace talvex::dev
