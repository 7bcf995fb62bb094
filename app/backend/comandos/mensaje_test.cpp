/*
 * Checks that a responder delivers the first answer given through any of its copies, and an error
 * once all are gone.
 */
#include "app/backend/comandos/mensaje.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

TEST(Respondedor, SoloCuentaLaPrimeraRespuesta) {
  std::vector<std::string> recibidas;
  {
    Respondedor r([&](Respuesta respuesta) {
      recibidas.push_back(respuesta.ok() ? respuesta->texto() : respuesta.error());
    });
    const Respondedor copia = r;
    copia.responder(nlohmann::ordered_json(7));
    // Dropped, because the copy has already claimed the answer they share.
    r.responder(Fallo{"tarde"});
  }
  EXPECT_EQ(recibidas, std::vector<std::string>{"7"});
}

TEST(Respondedor, SinRespuestaAlDesaparecerAvisaAlQueEspera) {
  std::optional<std::string> error;
  {
    // Nobody answers before the scope ends, so the error comes from the shared state's destructor.
    Respondedor r([&](Respuesta respuesta) { error = respuesta.error(); });
  }
  EXPECT_EQ(error, "el comando termino sin respuesta");
}

}  // namespace
}  // namespace talvex::app
