// The formula analysis command on a full batch: 1,000 formulas of up to 500 characters, compiled and
// written as the pages receive them, on the thread that dispatches commands.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/backend/aplicacion/configuracion.h"
#include "app/backend/comandos/formulas.h"
#include "engine/importacion/resumen_importacion.h"

namespace talvex::app {
namespace {

// Long valid formulas of every construct, and wrong ones that ask for suggestions.
std::vector<std::string> lote_formulas() {
  const std::string piezas[] = {
      "pct(vpip) - pct(pfr) * 2",       "cases(3bet) / max(opps(3bet), 1)", "[#agresion] >= 20",
      "if(hands > 100, bb / hands, 0)", "min(won, sd, won_sd) \u00f7 1,5",  "-abs(chipsev - chips)",
  };
  std::vector<std::string> formulas;
  for (std::size_t i = 0; formulas.size() < 1000; ++i) {
    std::string formula = piezas[i % std::size(piezas)];
    while (formula.size() < 460) formula += " + " + piezas[(i + formula.size()) % std::size(piezas)];
    if (i % 10 == 9) formula += " + pct(cbet_fx) + hnads";
    formulas.push_back(std::move(formula));
  }
  return formulas;
}

void BM_AnalizarMilFormulas(benchmark::State& estado) {
  Aplicacion app(construir_configuracion(), {});
  const ArgumentosAnalizarFormulas args{lote_formulas()};
  const MensajeComando mensaje{"analizar_formulas", "main", Json::object(), Respondedor([](Respuesta) {})};
  for (auto _ : estado) {
    auto respuesta = analizar_formulas(app, mensaje, args);
    benchmark::DoNotOptimize(respuesta);
  }
  estado.SetItemsProcessed(estado.iterations() * static_cast<std::int64_t>(args.formulas.size()));
  // Outside the loop: the copy that texto() makes is the sender's, not the command's.
  estado.counters["bytes"] = static_cast<double>(analizar_formulas(app, mensaje, args)->texto().size());
}
BENCHMARK(BM_AnalizarMilFormulas)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvex::app

BENCHMARK_MAIN();
