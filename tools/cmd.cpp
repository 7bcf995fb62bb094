// talvex-dev cmd [--elegir RUTA] COMANDO 'JSON': one command of the pages, through the program's own
// start-up and dispatcher, on the data folder of the program (XDG_DATA_HOME honoured).
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/backend/actualizador/pendiente.h"
#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/arranque/dialogos_elegidos.h"
#include "app/backend/arranque/preparar.h"
#include "app/backend/comandos/despachador.h"
#include "app/backend/programa/programa.h"
#include "app/backend/puente/json_en_orden.h"
#include "engine/importacion/resumen_importacion.h"
#include "tools/verbos.h"

namespace talvex::dev {

int cmd(std::span<const std::string_view> args) {
  std::optional<std::filesystem::path> elegida;
  if (args.size() >= 2 && args[0] == "--elegir") {
    elegida = std::filesystem::path(args[1]);
    args = args.subspan(2);
  }
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "uso: talvex-dev cmd [--elegir RUTA] COMANDO ['JSON']\n");
    return 2;
  }
  const std::string nombre(args[0]);
  auto leidos = app::leer_json_en_orden(args.size() == 2 ? args[1] : "{}");
  if (!leidos || !leidos->is_object()) {
    std::fprintf(stderr, "los argumentos deben ser un objeto JSON\n");
    return 2;
  }

  // Events and dialogs share the error stream, one line each.
  std::mutex mutex_salida;
  app::Plugins plugins;
  if (elegida) plugins.dialogos = std::make_unique<app::DialogosElegidos>(*elegida, mutex_salida);
  app::Aplicacion aplicacion(app::construir_configuracion(), std::move(plugins));
  aplicacion.estados().registrar(std::make_shared<app::Pendiente>());
  if (auto preparada = app::preparar_app(aplicacion); !preparada.ok()) {
    std::fprintf(stderr, "no se pudo iniciar Talvex Tracker: %s\n", preparada.error().c_str());
    return app::kCodigoFalloInicio;
  }

  // Events go to the error stream as they come, one per line, so that the answer stays alone on the
  // standard output.
  const auto oyente = aplicacion.eventos().suscribir([&](const app::Evento& evento) {
    std::lock_guard cerrojo(mutex_salida);
    std::fprintf(stderr, "evento %s%s%s %s\n", evento.nombre.c_str(), evento.destino.empty() ? "" : " @",
                 evento.destino.c_str(), texto_json(evento.carga).c_str());
  });

  auto promesa = std::make_shared<std::promise<app::Respuesta>>();
  auto futura = promesa->get_future();
  app::Respondedor respondedor([promesa](app::Respuesta r) { promesa->set_value(std::move(r)); });
  if (!app::despachar_comando(aplicacion,
                              app::MensajeComando{nombre, aplicacion.configuracion().ventana_principal,
                                                  std::move(*leidos), respondedor})) {
    respondedor.responder(Fallo{"command " + nombre + " not found"});
  }
  const app::Respuesta respuesta = futura.get();
  aplicacion.cerrar();
  aplicacion.eventos().desuscribir(oyente);

  std::lock_guard cerrojo(mutex_salida);
  if (!respuesta.ok()) {
    std::fprintf(stderr, "%s\n", respuesta.error().c_str());
    return 1;
  }
  std::printf("%s\n", respuesta->texto().c_str());
  return 0;
}

}  // namespace talvex::dev
