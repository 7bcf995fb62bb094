#include "app/backend/hilos/grupo_hilos.h"

#include <atomic>
#include <latch>
#include <stdexcept>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

TEST(GrupoHilos, AlDetenerCorreLoYaAceptadoYRechazaLoNuevo) {
  GrupoHilos grupo("prueba", 2);
  std::atomic<int> hechas{0};
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(grupo.lanzar([&] { ++hechas; }));
  grupo.detener();
  EXPECT_EQ(hechas, 100);
  EXPECT_FALSE(grupo.lanzar([&] { ++hechas; }));
  grupo.detener();
  EXPECT_EQ(hechas, 100);
}

TEST(GrupoHilos, UnaTareaQueLanzaNoMataAlHilo) {
  GrupoHilos grupo("prueba", 1);
  std::atomic<int> hechas{0};
  grupo.lanzar([] { throw std::runtime_error("fallo"); });
  grupo.lanzar([&] { ++hechas; });
  grupo.detener();
  EXPECT_EQ(hechas, 1);
}

// Tasks that wait for one another finish only if the pool runs them side by side.
TEST(GrupoHilos, CreaHilosHastaElMaximoCuandoNingunoEstaLibre) {
  constexpr int kTareas = 4;
  GrupoHilos grupo("prueba", kTareas);
  std::latch todas(kTareas);
  std::atomic<int> hechas{0};
  for (int i = 0; i < kTareas; ++i) {
    grupo.lanzar([&] {
      todas.arrive_and_wait();
      ++hechas;
    });
  }
  grupo.detener();
  EXPECT_EQ(hechas, kTareas);
}

}  // namespace
}  // namespace talvex::app
