/*
 * Checks which progress calls reach the destination, using a clock set by hand so that no case
 * waits for real time. The parameterized test replays the calls of each case through one emitter
 * and compares the delivered texts, in order, with those of the calls marked as sent. A separate
 * test makes the destination throw and counts the attempts.
 */
#include "core/progreso.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvex {
namespace {

using std::chrono::nanoseconds;

struct Llamada {
  std::int64_t en_ns;  // clock reading, from an arbitrary origin
  const char* fase;
  std::uint64_t hechos;
  std::uint64_t total;
  bool enviada;
};

struct Caso {
  const char* nombre;
  std::vector<Llamada> llamadas;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of its bytes.
void PrintTo(const Caso& caso, std::ostream* salida) { *salida << caso.nombre; }

class Adelgazado : public ::testing::TestWithParam<Caso> {};

TEST_P(Adelgazado, EnviaSoloLoQueLaReglaDeja) {
  // The clock lambda captures this by reference, so assigning to it before a call is what moves
  // the emitter's time.
  EmisorProgreso::Instante ahora{};
  std::vector<std::string> enviadas;
  EmisorProgreso emisor(
      [&](const Progreso& p) {
        enviadas.push_back(std::string(p.fase) + " " + std::to_string(p.hechos) + "/" +
                           std::to_string(p.total));
      },
      [&] { return ahora; });

  std::vector<std::string> esperadas;
  for (const auto& l : GetParam().llamadas) {
    ahora = EmisorProgreso::Instante{nanoseconds{l.en_ns}};
    emisor.emitir_progreso(l.fase, l.hechos, l.total);
    if (l.enviada)
      esperadas.push_back(std::string(l.fase) + " " + std::to_string(l.hechos) + "/" +
                          std::to_string(l.total));
  }
  EXPECT_EQ(enviadas, esperadas);
}

// Nanoseconds in a millisecond. The table needs this resolution for 80 * ms - 1, which truncates
// to 79 ms and must be dropped.
constexpr std::int64_t ms = 1'000'000;

// Each expectation depends on the last call sent, not the last call made. In
// LoDescartadoNoMueveElUltimo the call at 100 ms passes because it is measured from 0, not from
// the one dropped at 50; 150 is then too close to 100, and 180 is exactly 80 ms after it.
INSTANTIATE_TEST_SUITE_P(
    EmisorProgreso, Adelgazado,
    ::testing::Values(
        Caso{"PrimeraLlamadaSiempre", {{0, "calculo", 3, 10, true}}},
        Caso{"IntermediasA10msSeDescartan",
             {{0, "calculo", 3, 10, true}, {10 * ms, "calculo", 4, 10, false}}},
        Caso{"IntermediasA80msPasan", {{0, "calculo", 3, 10, true}, {80 * ms, "calculo", 4, 10, true}}},
        Caso{"MilisegundosEnterosSinFraccion",
             {{0, "calculo", 3, 10, true},
              {80 * ms - 1, "calculo", 4, 10, false},
              {80 * ms, "calculo", 5, 10, true}}},
        Caso{"UltimaSiemprePasa", {{0, "calculo", 3, 10, true}, {1 * ms, "calculo", 10, 10, true}}},
        Caso{"MasHechosQueTotalCuentaComoUltima",
             {{0, "calculo", 3, 10, true}, {1 * ms, "calculo", 11, 10, true}}},
        Caso{"CeroHechosSiemprePasa", {{0, "calculo", 3, 10, true}, {1 * ms, "guardado", 0, 1000, true}}},
        Caso{"CeroDeCero", {{0, "lectura", 0, 0, true}, {0, "lectura", 0, 0, true}}},
        Caso{"LoDescartadoNoMueveElUltimo",
             {{0, "lectura", 1, 9, true},
              {50 * ms, "lectura", 2, 9, false},
              {100 * ms, "lectura", 3, 9, true},
              {150 * ms, "lectura", 4, 9, false},
              {180 * ms, "lectura", 5, 9, true}}},
        Caso{"CualquierFaseCuentaParaElIntervalo",
             {{0, "calculo", 5, 5, true},
              {20 * ms, "guardado", 1, 5, false},
              {90 * ms, "guardado", 2, 5, true}}},
        Caso{"RelojQueRetrocedeCuentaComoCero",
             {{100 * ms, "calculo", 1, 9, true},
              {0, "calculo", 2, 9, false},
              {180 * ms, "calculo", 3, 9, true}}},
        Caso{"PatronDeLectura",
             {{0, "lectura", 0, 3, true},
              {1 * ms, "lectura", 1, 3, false},
              {90 * ms, "lectura", 2, 3, true},
              {91 * ms, "lectura", 3, 3, true}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(EmisorProgreso, UnFalloDelDestinoSeDescarta) {
  EmisorProgreso::Instante ahora{};
  int intentos = 0;
  EmisorProgreso emisor(
      [&](const Progreso&) {
        ++intentos;
        throw std::runtime_error("ventana cerrada");
      },
      [&] { return ahora; });
  emisor.emitir_progreso("lectura", 0, 2);
  ahora += std::chrono::milliseconds{10};
  // The failed delivery still counts as the last event sent.
  emisor.emitir_progreso("lectura", 1, 2);
  // Equal to the total, so it is attempted although only 10 ms have passed; with the first call
  // that makes the two attempts expected below.
  emisor.emitir_progreso("lectura", 2, 2);
  EXPECT_EQ(intentos, 2);
}

}  // namespace
}  // namespace talvex
