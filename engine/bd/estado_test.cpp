/*
 * Exercises the pieces of shared state that threads use together: a mutex that stays locked out
 * once an exception has crossed its guard, a wake-up channel, the watcher that sends through it,
 * and the state that keeps a connection behind such a mutex. Each test builds its own objects, so
 * none depends on another having run.
 */
#include "engine/bd/estado.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace talvex {
namespace {

using namespace std::chrono_literals;
using Recibido = CanalDespertar::Receptor::Recibido;

TEST(MutexEnvenenable, UnaExcepcionQueAtraviesaLaGuardiaLoEnvenena) {
  MutexEnvenenable<int> m(1);
  {
    auto g = m.bloquear();
    ASSERT_TRUE(g);
    **g = 2;
  }
  EXPECT_FALSE(m.envenenado());
  // An exception caught inside the guard's scope does not poison it.
  {
    auto g = m.bloquear();
    try {
      throw std::runtime_error("dentro");
    } catch (const std::exception&) {
    }
  }
  EXPECT_FALSE(m.envenenado());
  try {
    // The guard is destroyed while the exception unwinds, after the value has already changed, so
    // later users are refused what may be a half-made change.
    auto g = m.bloquear();
    **g = 3;
    throw std::runtime_error("a medias");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(m.envenenado());
  EXPECT_FALSE(m.bloquear().has_value());
  auto intento = m.intentar_bloquear();
  EXPECT_FALSE(intento.guardia.has_value());
  EXPECT_TRUE(intento.envenenado);
}

TEST(MutexEnvenenable, IntentarSinEsperarCuandoOtroLoTiene) {
  MutexEnvenenable<> m;
  auto g = m.bloquear();
  ASSERT_TRUE(g);
  std::thread otro([&] {
    auto intento = m.intentar_bloquear();
    EXPECT_FALSE(intento.guardia.has_value());
    EXPECT_FALSE(intento.envenenado);
  });
  // Joined before the guard is released, so the attempt surely meets a held lock; that is reported
  // as no guard, but not as poisoned.
  otro.join();
  g.reset();
  auto intento = m.intentar_bloquear();
  EXPECT_TRUE(intento.guardia.has_value());
}

TEST(CanalDespertar, MensajesEncoladosTiempoYCierre) {
  auto [emisor, receptor] = CanalDespertar::crear();
  EXPECT_EQ(receptor.recibir(1ms), Recibido::tiempo_agotado);
  EXPECT_TRUE(emisor.enviar());
  EXPECT_TRUE(emisor.enviar());
  EXPECT_EQ(receptor.recibir(1ms), Recibido::mensaje);
  // Of the two messages sent, recibir took one, so one is left to drain, and then none.
  EXPECT_EQ(receptor.vaciar(), 1u);
  EXPECT_EQ(receptor.vaciar(), 0u);
  {
    auto copia = emisor;
    // The original sender is moved from, and both the copy and the moved one end with this block,
    // leaving no sending end.
    auto movido = std::move(emisor);
    std::thread otro([&] { copia.enviar(); });
    otro.join();
    EXPECT_EQ(receptor.recibir(10s), Recibido::mensaje);
  }
  // Every sending end is gone: the channel is closed, without waiting for the time-out.
  EXPECT_EQ(receptor.recibir(1h), Recibido::cerrado);
}

TEST(CanalDespertar, EnviarSinReceptorFalla) {
  auto canal = CanalDespertar::crear();
  auto emisor = std::move(canal.first);
  { auto receptor = std::move(canal.second); }
  EXPECT_FALSE(emisor.enviar());
}

TEST(Vigilancia, DespertarEncolaUnMensajeYCallaSiNoPuede) {
  auto [emisor, receptor] = CanalDespertar::crear();
  Vigilancia vigilancia(std::move(emisor));
  despertar_vigilancia(&vigilancia);
  despertar_vigilancia(&vigilancia);
  EXPECT_EQ(receptor.vaciar(), 2u);
  despertar_vigilancia(nullptr);

  try {
    auto g = vigilancia.despertar.bloquear();
    throw std::runtime_error("envenenar");
  } catch (const std::runtime_error&) {
  }
  // The poisoned lock on the sender makes this call return quietly, with nothing queued.
  despertar_vigilancia(&vigilancia);
  EXPECT_EQ(receptor.vaciar(), 0u);
}

TEST(Estado, ConexionTrasSuCerrojo) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok());
  Estado estado("/datos", std::move(*con), true);
  auto g = estado.conexion_bd.bloquear();
  ASSERT_TRUE(g);
  EXPECT_TRUE((*g)->reiniciada);
  EXPECT_TRUE((*g)->conexion.ejecutar("SELECT 1").ok());
  EXPECT_FALSE(estado.entrada_cancelada.load());
}

}  // namespace
}  // namespace talvex
