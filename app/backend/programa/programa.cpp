#include "app/backend/programa/programa.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "app/backend/actualizador/actualizador_https.h"
#include "app/backend/actualizador/pendiente.h"
#include "app/backend/anfitriones/anfitrion.h"
#include "app/backend/anfitriones/gtk.h"
#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/aplicacion/configuracion.h"
#include "app/backend/aplicacion/plugins.h"
#include "app/backend/arranque/dialogos_elegidos.h"
#include "app/backend/arranque/instancia_unica.h"
#include "app/backend/arranque/preparar.h"
#include "app/backend/enlaces/enlaces.h"
#include "app/backend/enlaces/escritorio.h"
#include "app/backend/hilos/hilo_con_pila.h"
#include "app/backend/hilos/senales_parada.h"

namespace talvex::app {
namespace {

constexpr std::size_t kPilaConfiguracion = 8 * 1024 * 1024;

int fallo_inicio(const std::string& error) {
  std::fprintf(stderr, "no se pudo iniciar Talvex Tracker: %s\n", error.c_str());
  return kCodigoFalloInicio;
}

}  // namespace

int run(const std::vector<std::string>& argumentos) {
  std::optional<Configuracion> configuracion;
  switch (ejecutar_con_pila("talvex-config", kPilaConfiguracion,
                            [&] { configuracion = construir_configuracion(); })) {
    case FinHilo::terminado:
      break;
    case FinHilo::fallido:
      std::fprintf(stderr, "la configuracion generada fallo durante su creacion\n");
      return kCodigoFalloInicio;
    case FinHilo::no_creado:
      return kCodigoFalloInicio;
  }

  Plugins plugins;
  // The test option: without a display, every file dialog answers that path (with one, GTK's dialogs ask).
  static std::mutex salida_dialogos;
  if (auto elegida = ruta_elegida(argumentos))
    plugins.dialogos = std::make_unique<DialogosElegidos>(std::move(*elegida), salida_dialogos);
  plugins.enlaces_iniciales = EnlacesProfundos::de_argumentos(argumentos, configuracion->esquema_enlaces);
  auto ajustes =
      ajustes_del_programa(configuracion->endpoints.front(), configuracion->pubkey, configuracion->version);
  // After an update the same path holds the new version, which starts afresh, without this start's links.
  if (!ajustes.carpeta_programa.empty())
    plugins.reinicio = {(ajustes.carpeta_programa / ajustes.ejecutable).string()};
  plugins.actualizador = std::make_unique<ActualizadorHttps>(std::move(ajustes));
  Aplicacion app(std::move(*configuracion), std::move(plugins));
  app.estados().registrar(std::make_shared<Pendiente>());

  // A second start hands its arguments over and ends here, before it touches the database. Without a
  // runtime folder (no login session) every start runs on its own.
  std::unique_ptr<InstanciaUnica> instancia;
  if (auto carpeta = carpeta_instancia(app.configuracion().identificador)) {
    instancia = std::make_unique<InstanciaUnicaSocket>(std::move(*carpeta));
  } else {
    instancia = std::make_unique<InstanciaSinExclusion>();
  }
  auto reclamada =
      instancia->reclamar(argumentos, [&app](std::vector<std::string> otros, std::filesystem::path carpeta) {
        // On the main loop, which drops it once the program is closing.
        app.principal().publicar([&app, otros = std::move(otros), carpeta = std::move(carpeta)]() mutable {
          atender_segunda_instancia(app, std::move(otros), std::move(carpeta));
        });
      });
  if (!reclamada.ok()) return fallo_inicio(reclamada.error());
  if (!*reclamada) return 0;
  // The links of the scheme open this program; a failure here costs nothing else.
  (void)registrar_esquema(app);

  if (auto preparada = preparar_app(app); !preparada.ok()) return fallo_inicio(preparada.error());
  // With a display the windows; without one (a server, CI) the pages' address to open in a browser.
  if (abrir_pantalla()) {
    AnfitrionGtk anfitrion(app);
    if (auto servido = anfitrion.ejecutar(); !servido.ok()) return fallo_inicio(servido.error());
    return 0;
  }
  AnfitrionSinPantalla anfitrion(app);
  if (auto servido = anfitrion.ejecutar(); !servido.ok()) return fallo_inicio(servido.error());
  return 0;
}

int principal(int argc, char** argv) {
  if (!instalar_senales_parada()) return fallo_inicio("no se pudo atender las senales de parada");
  return run(std::vector<std::string>(argv, argv + argc));
}

}  // namespace talvex::app
