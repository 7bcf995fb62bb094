#include "app/backend/comandos/comando.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <stdexcept>
#include <tuple>

#include <gtest/gtest.h>

#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

MensajeComando mensaje(std::string nombre, std::string_view argumentos = "{}") {
  return {std::move(nombre), "main", Json::parse(argumentos), Respondedor([](Respuesta) {})};
}

TEST(ConBase, SinEstadoEnvenenadaYConExcepcion) {
  Aplicacion sin_estado(construir_configuracion(), {});
  auto r = con_base(sin_estado, mensaje("x"), [](ConexionBd&) -> Respuesta { return Json(1); });
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(
      r.error(),
      "state not managed for field `estado` on command `x`. You must call `.manage()` before using this "
      "command");
  EXPECT_EQ(r.tipo_fallo(), TipoFallo::Interno);

  AppPrueba prueba(AppPrueba::base_con_esquema());
  auto bien =
      con_base(prueba.app(), mensaje("x"), [](ConexionBd& bd) -> Respuesta { return Json(bd.reiniciada); });
  EXPECT_EQ(texto_respuesta(bien), "false");

  // A body that throws answers with its text and leaves the lock poisoned: its data may be half written.
  auto lanzada = con_base(prueba.app(), mensaje("x"),
                          [](ConexionBd&) -> Respuesta { throw std::runtime_error("a medias"); });
  ASSERT_FALSE(lanzada.ok());
  EXPECT_EQ(lanzada.error(), "a medias");
  EXPECT_EQ(lanzada.tipo_fallo(), TipoFallo::Interno);

  auto envenenada = con_base(prueba.app(), mensaje("x"), [](ConexionBd&) -> Respuesta { return Json(1); });
  ASSERT_FALSE(envenenada.ok());
  EXPECT_EQ(envenenada.error(), "la base de datos no esta disponible");
  EXPECT_EQ(envenenada.tipo_fallo(), TipoFallo::NoDisponible);
}

// A query that its page gave up on while it waited for the connection is not run once it has the
// connection; a command that writes runs all the same, and so does a query still waited for.
TEST(ConBase, UnaConsultaAbandonadaEnLaColaNoCorre) {
  struct Caso {
    const char* nombre;
    bool consulta;
    bool abandonada;
    bool corre;
  };
  const Caso casos[] = {
      {"consulta abandonada", true, true, false},
      {"consulta esperada", true, false, true},
      {"escritura abandonada", false, true, true},
  };
  AppPrueba prueba(AppPrueba::base_con_esquema());
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    MensajeComando m = mensaje("x");
    m.consulta = caso.consulta;
    auto marca = std::make_shared<std::atomic<bool>>(false);
    m.abandonado = marca;
    bool corrio = false;
    Respuesta r = Json(nullptr);
    {
      // The page gives up while another command holds the connection.
      auto estado = prueba.app().estados().obtener<Estado>();
      auto ocupada = estado->conexion_bd.bloquear();
      auto futura = std::async(std::launch::async, [&] {
        return con_base(prueba.app(), m, [&](ConexionBd&) -> Respuesta {
          corrio = true;
          return Json(1);
        });
      });
      marca->store(caso.abandonada);
      ocupada.reset();
      r = futura.get();
    }
    EXPECT_EQ(corrio, caso.corre);
    EXPECT_EQ(texto_respuesta(r), caso.corre ? "1" : "error: " + std::string(kPeticionAbandonada));
  }
}

struct ArgumentosEco {
  std::int64_t n = 0;
  static constexpr auto campos() { return std::tuple{campo("n", &ArgumentosEco::n)}; }
};

Respuesta eco_base(ConexionBd&, const ArgumentosEco& args) { return Json(args.n); }

Respuesta responder(Aplicacion& app, const MensajeComando& m) {
  std::promise<Respuesta> promesa;
  auto futura = promesa.get_future();
  comando<eco_base>(app, MensajeComando{m.nombre, m.ventana, m.argumentos,
                                        Respondedor([&](Respuesta r) { promesa.set_value(std::move(r)); })});
  return futura.get();
}

// The arguments are decoded before the database is opened, so their error wins over an unavailable one.
TEST(Comando, ArgumentosAntesQueLaBase) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  EXPECT_EQ(texto_respuesta(responder(prueba.app(), mensaje("eco", R"({"n":7})"))), "7");
  prueba.envenenar_conexion();
  EXPECT_EQ(texto_respuesta(responder(prueba.app(), mensaje("eco", R"({"n":"7"})"))),
            "error: invalid args `n` for command `eco`: invalid type: string \"7\", expected i64");
  EXPECT_EQ(texto_respuesta(responder(prueba.app(), mensaje("eco", R"({"n":7})"))),
            "error: la base de datos no esta disponible");
}

}  // namespace
}  // namespace talvex::app
