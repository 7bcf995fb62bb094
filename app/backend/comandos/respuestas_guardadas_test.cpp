#include "app/backend/comandos/respuestas_guardadas.h"

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

MensajeComando peticion(std::string_view argumentos) {
  return {"informe", "main", Json::parse(argumentos), Respondedor([](Respuesta) {})};
}

// The same request made three times while the connection is busy with another command is computed once:
// the first computes it and the others are answered with its text, also when the connection serves
// another command before the first has stored its answer. Another request is computed apart.
TEST(RespuestasGuardadas, LaMismaPeticionALaVezSeCalculaUnaVez) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  std::atomic<int> calculadas{0};
  const auto responder = [&](std::string_view argumentos) {
    return std::async(std::launch::async, [&, argumentos] {
      return texto_respuesta(responder_guardada<int>(
          prueba.app(), peticion(argumentos), [&](Conexion&) -> Resultado<int> { return ++calculadas; },
          [](int n) { return std::to_string(n); }));
    });
  };
  std::vector<std::future<std::string>> iguales;
  std::future<std::string> otra;
  {
    auto ocupada = prueba.estado().conexion_bd.bloquear();
    for (int i = 0; i < 3; ++i) iguales.push_back(responder(R"({"agrupacion":"mano","filtro":{}})"));
    otra = responder(R"({"agrupacion":"dia","filtro":{}})");
  }
  std::vector<std::string> textos;
  for (auto& f : iguales) textos.push_back(f.get());
  const std::string otro = otra.get();
  EXPECT_EQ(calculadas, 2);
  EXPECT_EQ(textos[1], textos[0]);
  EXPECT_EQ(textos[2], textos[0]);
  EXPECT_NE(otro, textos[0]);
}

}  // namespace
}  // namespace talvex::app
