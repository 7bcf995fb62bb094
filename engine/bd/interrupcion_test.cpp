#include "engine/bd/interrupcion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/bd/bd.h"
#include "engine/bd/consulta.h"
#include "engine/bd/orden_escrito.h"

namespace talvex {
namespace {

// Minutes of work unless something stops it.
constexpr const char* kSinFin = "SELECT sum(i) FROM range(100000000000) t(i)";
// Enough work to be running while the test pokes at it, and to end by itself.
constexpr const char* kConFin = "SELECT sum(i) FROM range(30000000) t(i)";

// Runs `sql` on another thread while `tocar` is called again and again until it ends; its outcome.
template <class Tocar>
Resultado<std::int64_t> mientras_corre(Conexion& con, const std::string& sql, Tocar tocar) {
  std::atomic<bool> hecho{false};
  Resultado<std::int64_t> r = Fallo{"sin correr"};
  std::thread hilo([&] {
    r = consultar_entero(con, sql);
    hecho = true;
  });
  while (!hecho) {
    tocar();
    std::this_thread::yield();
  }
  hilo.join();
  return r;
}

// A statement running for a request is stopped by that request's mark, and the connection then serves
// the next statement; the mark of another request, or any mark once the work for it ended, stops nothing.
TEST(Interrupcion, ParaLaSentenciaDeSuPeticionYLaConexionSigue) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok()) << con.error();
  Interrupcion& interrupcion = *con->interrupcion();
  MarcaAbandono suya{true};
  MarcaAbandono otra{true};
  {
    const Interrupcion::Encargo encargo(interrupcion, &suya);
    auto ajena = mientras_corre(*con, kConFin, [&] { interrupcion.interrumpir(&otra); });
    ASSERT_TRUE(ajena.ok()) << ajena.error();
    EXPECT_EQ(*ajena, std::int64_t{30000000} * 29999999 / 2);

    auto parada = mientras_corre(*con, kSinFin, [&] { interrupcion.interrumpir(&suya); });
    ASSERT_FALSE(parada.ok());
    EXPECT_NE(parada.error().find("Interrupted"), std::string::npos) << parada.error();
  }
  interrupcion.interrumpir(&suya);
  auto siguiente = consultar_entero(*con, "SELECT 42");
  ASSERT_TRUE(siguiente.ok()) << siguiente.error();
  EXPECT_EQ(*siguiente, 42);
  auto libre = mientras_corre(*con, kConFin, [&] { interrupcion.interrumpir(&suya); });
  EXPECT_TRUE(libre.ok()) << libre.error();
}

// While a pause holds, the request's own mark stops nothing: the connection is put back as it was even
// for a request nobody waits for.
TEST(Interrupcion, UnaPausaNoSeInterrumpe) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok()) << con.error();
  Interrupcion& interrupcion = *con->interrupcion();
  MarcaAbandono marca{true};
  const Interrupcion::Encargo encargo(interrupcion, &marca);
  const Interrupcion::Pausa pausa(interrupcion);
  auto r = mientras_corre(*con, kConFin, [&] { interrupcion.interrumpir(&marca); });
  EXPECT_TRUE(r.ok()) << r.error();
}

// Steps in the written join order that are stopped still leave the connection planning as before.
TEST(Interrupcion, ElOrdenEscritoSeQuitaTrasUnaParada) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok()) << con.error();
  Interrupcion& interrupcion = *con->interrupcion();
  MarcaAbandono marca{true};
  {
    const Interrupcion::Encargo encargo(interrupcion, &marca);
    std::atomic<bool> dentro{false};
    std::atomic<bool> hecho{false};
    Resultado<void> r;
    std::thread hilo([&] {
      r = en_orden_escrito(*con, [&]() -> Resultado<void> {
        dentro = true;
        auto n = consultar_entero(*con, kSinFin);
        if (!n) return std::move(n).fallo();
        return {};
      });
      hecho = true;
    });
    while (!hecho) {
      if (dentro) interrupcion.interrumpir(&marca);
      std::this_thread::yield();
    }
    hilo.join();
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("Interrupted"), std::string::npos) << r.error();
  }
  auto ajuste = con->consultar("SELECT current_setting('disabled_optimizers')");
  ASSERT_TRUE(ajuste.ok()) << ajuste.error();
  EXPECT_EQ(ajuste->texto(0, 0).value_or("NULL"), "");
}

}  // namespace
}  // namespace talvex
