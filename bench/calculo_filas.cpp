// Throughput of the row computation over many hands on one and on all cores, and the cost of the
// hands whose all-in expected value deals run-outs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "core/lectores/pokerstars.h"
#include "engine/analisis/calculo_filas.h"

namespace talvex {
namespace {

// Times the row computation at two scales. Each sample hand is text in three parts: a header line
// carrying its number, this table opening shared by all of them, and one of the action blocks
// below. The texts are parsed before any timed loop starts, so the reader's cost stays out of the
// figures. One benchmark spreads a large batch of repeated hands over threads, and the other
// computes a single hand again and again, so that ordinary and all-in hands can be compared.
constexpr std::string_view kMesa = R"(Table 'Banco' 6-max Seat #6 is the button
Seat 1: Sb ($100 in chips)
Seat 2: Bb ($100 in chips)
Seat 3: Utg ($100 in chips)
Seat 4: Hj ($100 in chips)
Seat 5: Co ($100 in chips)
Seat 6: Btn ($100 in chips)
Sb: posts small blind $0.50
Bb: posts big blind $1
*** HOLE CARDS ***
Dealt to Sb [7c 2d]
)";

// Hands without an all-in before the river, as most hands are: a steal with three barrels, a squeezed
// pot, a limped pot and a called pot to showdown.
constexpr std::string_view kSinAllIn[] = {
    R"(Utg: folds
Hj: folds
Co: raises $1.50 to $2.50
Btn: folds
Sb: folds
Bb: calls $1.50
*** FLOP *** [Ah 8d 3c]
Bb: checks
Co: bets $3
Bb: calls $3
*** TURN *** [Ah 8d 3c] [5s]
Bb: checks
Co: bets $7
Bb: calls $7
*** RIVER *** [Ah 8d 3c 5s] [Jd]
Bb: checks
Co: bets $15
Bb: folds
Uncalled bet ($15) returned to Co
Co collected $25.50 from pot
*** SUMMARY ***
Total pot $25.50 | Rake $0)",
    R"(Utg: folds
Hj: folds
Co: raises $1.50 to $2.50
Btn: calls $2.50
Sb: folds
Bb: raises $8 to $10.50
Co: folds
Btn: calls $8
*** FLOP *** [Qs 9h 4d]
Bb: bets $12
Btn: raises $28 to $40
Bb: calls $28
*** TURN *** [Qs 9h 4d] [2h]
Bb: checks
Btn: bets $30
Bb: folds
Uncalled bet ($30) returned to Btn
Btn collected $104 from pot
*** SUMMARY ***
Total pot $104 | Rake $0)",
    R"(Utg: calls $1
Hj: calls $1
Co: folds
Btn: folds
Sb: calls $0.50
Bb: checks
*** FLOP *** [Kc 9d 4s]
Sb: checks
Bb: bets $3
Utg: folds
Hj: raises $6 to $9
Sb: folds
Bb: folds
Uncalled bet ($6) returned to Hj
Hj collected $10 from pot
*** SUMMARY ***
Total pot $10 | Rake $0)",
    R"(Utg: raises $2 to $3
Hj: folds
Co: folds
Btn: calls $3
Sb: folds
Bb: folds
*** FLOP *** [9s 6d 3c]
Utg: bets $4
Btn: calls $4
*** TURN *** [9s 6d 3c] [Th]
Utg: checks
Btn: bets $10
Utg: calls $10
*** RIVER *** [9s 6d 3c Th] [Ac]
Utg: checks
Btn: checks
*** SHOW DOWN ***
Utg: shows [Ad Kd] (a pair of Aces)
Btn: shows [9h 9c] (three of a kind, Nines)
Btn collected $35 from pot
*** SUMMARY ***
Total pot $35.50 | Rake $0.50)",
};

// Aces against kings all in preflop: 10000 sampled run-outs.
constexpr std::string_view kAllInPreflop = R"(Utg: folds
Hj: raises $1.50 to $2.50
Co: raises $97.50 to $100 and is all-in
Btn: folds
Sb: folds
Bb: folds
Hj: calls $97.50 and is all-in
*** FLOP *** [2c 7d 9h]
*** TURN *** [2c 7d 9h] [Js]
*** RIVER *** [2c 7d 9h Js] [3d]
*** SHOW DOWN ***
Hj: shows [Ah As] (a pair of Aces)
Co: shows [Kd Kc] (a pair of Kings)
Hj collected $201.50 from pot
*** SUMMARY ***
Total pot $201.50 | Rake $0)";

// A set against a flush draw all in on the flop: 990 enumerated run-outs.
constexpr std::string_view kAllInFlop = R"(Utg: folds
Hj: folds
Co: raises $1.50 to $2.50
Btn: folds
Sb: folds
Bb: calls $1.50
*** FLOP *** [Qh 7h 2c]
Bb: bets $97.50 and is all-in
Co: calls $97.50 and is all-in
*** TURN *** [Qh 7h 2c] [3s]
*** RIVER *** [Qh 7h 2c 3s] [4d]
*** SHOW DOWN ***
Bb: shows [Qs Qd] (three of a kind, Queens)
Co: shows [Ah Kh] (high card Ace)
Bb collected $200.50 from pot
*** SUMMARY ***
Total pot $200.50 | Rake $0)";

// Joins the parts and reads them as one PokerStars hand. It either returns a parsed hand or ends
// the program, so callers need no error path.
Mano leer(std::string_view acciones, int numero) {
  // The stakes written here have to agree with the blinds posted in kMesa. kMesa ends with its own
  // line break but the action blocks do not, hence the one added last.
  const std::string texto = "PokerStars Hand #" + std::to_string(numero) +
                            ": Hold'em No Limit ($0.50/$1 USD) - 2024/01/15 20:00:00 UTC\n" +
                            std::string(kMesa) + std::string(acciones) + "\n";
  auto leidas = leer_mano_pokerstars(texto);
  if (leidas.size() != 1 || !std::holds_alternative<Mano>(leidas[0])) {
    // The pointer stays null when nothing was read, or when the first of several results is a
    // hand; the message then prints empty.
    const auto* error = leidas.empty() ? nullptr : std::get_if<ErrorLectura>(&leidas[0]);
    std::fprintf(stderr, "mano %d no leida: %s\n", numero, error ? error->mensaje.c_str() : "");
    std::exit(1);
  }
  return std::get<Mano>(std::move(leidas[0]));
}

// With the four sample hands taken in turn, each is computed 25000 times per iteration.
constexpr std::size_t kManos = 100000;

// The computation over kManos hands on `estado.range(0)` threads (0: every logical processor).
void BM_CalcularFilas(benchmark::State& estado) {
  std::vector<Mano> modelos;
  // This vector has to be complete before the next loop takes addresses into it, since a later
  // push_back could move the hands and leave those pointers dangling.
  for (std::size_t k = 0; k < std::size(kSinAllIn); ++k) modelos.push_back(leer(kSinAllIn[k], 1 + k));
  std::vector<ManoConClave> manos;
  // Entries borrow the parsed hands instead of copying them: entries 0, 4 and 8 all point to the
  // first one.
  for (std::size_t i = 0; i < kManos; ++i) manos.push_back({&modelos[i % modelos.size()], ""});
  const unsigned hilos = estado.range(0) == 0 ? procesadores() : static_cast<unsigned>(estado.range(0));
  for (auto _ : estado) {
    // Built inside the loop, so setting up and tearing down the calculation count towards the
    // time.
    CalculoEnHilos calculo(manos, hilos);
    auto filas = calculo.esperar();
    if (!filas) estado.SkipWithError("el calculo fallo");
    benchmark::DoNotOptimize(filas);
  }
  // Reports the resolved thread count, because the benchmark's name shows only 0 for the run on
  // every processor.
  estado.counters["hilos"] = hilos;
  // Counting hands rather than iterations makes the reported rate hands per second.
  estado.SetItemsProcessed(estado.iterations() * manos.size());
}
// Wall-clock time is needed here: by default the CPU time covers the main thread alone and would
// miss work done on others.
BENCHMARK(BM_CalcularFilas)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilasDeUnaMano(benchmark::State& estado, std::string_view acciones) {
  // Read once, outside the loop, so that only the row computation is timed.
  const Mano mano = leer(acciones, 99);
  for (auto _ : estado) benchmark::DoNotOptimize(calcular_filas_mano(mano));
  estado.SetItemsProcessed(estado.iterations());
}
// The baseline: this hand ends with a fold on the river and nobody all-in, so the next two show
// what dealing run-outs adds.
BENCHMARK_CAPTURE(BM_FilasDeUnaMano, sin_all_in, kSinAllIn[0])->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilasDeUnaMano, all_in_flop, kAllInFlop)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilasDeUnaMano, all_in_preflop, kAllInPreflop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvex

BENCHMARK_MAIN();
