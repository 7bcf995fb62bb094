#include "app/backend/enlaces.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/backend/pendiente.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

class ActualizadorFijo final : public Actualizador {
 public:
  Resultado<std::optional<Actualizacion>> buscar() override {
    return std::optional(Actualizacion{"2.0.0", {1, 2}});
  }
  Resultado<void> instalar(Actualizacion) override { return {}; }
};

TEST(DescargarActualizacion, GuardaLaActualizacionYLaAnuncia) {
  Plugins plugins;
  plugins.actualizador = std::make_unique<ActualizadorFijo>();
  Aplicacion app(construir_configuracion(), std::move(plugins));
  app.estados().registrar(std::make_shared<Pendiente>());
  std::vector<std::string> eventos;
  const auto oyente = app.eventos().suscribir(
      [&](const Evento& e) { eventos.push_back(e.nombre + " " + texto_json(e.carga)); });
  descargar_actualizacion(app);
  app.eventos().desuscribir(oyente);
  EXPECT_EQ(eventos, std::vector<std::string>{R"(actualizacion-lista {"version":"2.0.0"})"});
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_actualizacion")), R"("2.0.0")");
}

TEST(DescargarActualizacion, SinActualizacionNadaCambia) {
  Aplicacion app(construir_configuracion(), {});
  app.estados().registrar(std::make_shared<Pendiente>());
  descargar_actualizacion(app);
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_actualizacion")), "null");
}

TEST(SegundaInstancia, SoloUnEnlaceDelEsquemaComoUnicoArgumento) {
  Aplicacion app(construir_configuracion(), {});
  std::vector<std::string> recibidos;
  app.enlaces().escuchar([&](const std::vector<std::string>& enlaces) {
    recibidos.insert(recibidos.end(), enlaces.begin(), enlaces.end());
  });
  atender_segunda_instancia(app, {"talvex-tracker", "talvex-tracker://filtro/abc"}, "/");
  atender_segunda_instancia(app, {"talvex-tracker", "TALVEX-TRACKER://mano/x"}, "/");
  atender_segunda_instancia(app, {"talvex-tracker", "https://ejemplo.org"}, "/");
  atender_segunda_instancia(app, {"talvex-tracker", "talvex-tracker://a", "talvex-tracker://b"}, "/");
  atender_segunda_instancia(app, {"talvex-tracker"}, "/");
  EXPECT_EQ(recibidos, (std::vector<std::string>{"talvex-tracker://filtro/abc", "TALVEX-TRACKER://mano/x"}));
}

}  // namespace
}  // namespace talvex::app
