#include "app/backend/hilos/bucle_principal.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

TEST(BuclePrincipal, InvocarEsperaLaRespuestaDelHiloDelBucle) {
  BuclePrincipal bucle;
  std::thread hilo([&] { bucle.ejecutar(); });
  const auto principal = hilo.get_id();
  auto r = bucle.invocar<int>([&]() -> Resultado<int> {
    // Already on the loop's thread: a nested call runs at once instead of waiting for itself.
    auto anidada = bucle.invocar<int>([]() -> Resultado<int> { return 2; });
    return std::this_thread::get_id() == principal ? *anidada + 1 : -1;
  });
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(*r, 3);
  bucle.detener();
  hilo.join();
  auto tarde = bucle.invocar<int>([]() -> Resultado<int> { return 1; });
  ASSERT_FALSE(tarde.ok());
  EXPECT_EQ(tarde.error(), "the main loop has ended");
}

// Another loop drains the work when woken; stopping drops what it never drained, and its waiters learn it.
TEST(BuclePrincipal, DelegadoEnOtroBucle) {
  BuclePrincipal bucle;
  std::atomic<int> despertares{0};
  std::atomic<bool> drenado{false};
  bucle.delegar([&] { ++despertares; });
  std::thread cliente([&] {
    auto r = bucle.invocar<int>([]() -> Resultado<int> { return 7; });
    EXPECT_TRUE(r.ok());
    // Queued while the drain still runs, it would be drained too: it waits for the drain to end.
    while (!drenado.load()) std::this_thread::yield();
    auto perdida = bucle.invocar<int>([]() -> Resultado<int> { return 8; });
    EXPECT_FALSE(perdida.ok());
  });
  while (despertares.load() == 0) std::this_thread::yield();
  bucle.drenar();
  drenado = true;
  while (despertares.load() == 1) std::this_thread::yield();
  bucle.detener();
  cliente.join();
}

}  // namespace
}  // namespace talvex::app
