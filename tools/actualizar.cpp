// talvex-dev actualizar: one update attempt of the program, against any endpoint, key and authority.
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "app/backend/actualizador/actualizaciones.h"
#include "app/backend/actualizador/actualizador_https.h"
#include "app/backend/actualizador/pendiente.h"
#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/comandos/despachador.h"
#include "app/backend/puente/json_en_orden.h"
#include "engine/importacion/resumen_importacion.h"
#include "tools/verbos.h"

namespace talvex::dev {
namespace {

constexpr const char* kUso =
    "uso: talvex-dev actualizar --endpoint URL --clave PUBKEY --ca PEM [--version-actual V] [--instalar "
    "CARPETA]\n";

// A synchronous command, answered before the dispatcher returns.
app::Respuesta llamar_sincrono(app::Aplicacion& aplicacion, const std::string& nombre) {
  // The responder writes to this local by reference, so this works only for commands that answer
  // before `despachar_comando` returns.
  std::optional<app::Respuesta> respuesta;
  app::Respondedor respondedor([&](app::Respuesta r) { respuesta = std::move(r); });
  app::despachar_comando(aplicacion, app::MensajeComando{nombre, aplicacion.configuracion().ventana_principal,
                                                         nlohmann::ordered_json::object(), respondedor});
  // The dispatcher's result is not looked at: a command it does not handle also leaves the
  // optional empty and ends as this failure.
  return respuesta ? std::move(*respuesta) : app::Respuesta(Fallo{"command " + nombre + " not answered"});
}

}  // namespace

// Returns 2 for wrong arguments, 0 when the attempt went well and 1 otherwise.
int actualizar(std::span<const std::string_view> args) {
  auto configuracion = app::construir_configuracion();
  app::AjustesActualizador ajustes;
  // The program's own version is the default; `--version-actual` replaces it.
  ajustes.version_actual = configuracion.version;
  std::optional<std::filesystem::path> instalar;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    // Options go in pairs, so a last one without its value ends here: with three arguments, `i` is
    // 2 and `i + 1` is already the size.
    if (i + 1 >= args.size()) {
      std::fputs(kUso, stderr);
      return 2;
    }
    const std::string valor(args[i + 1]);
    if (args[i] == "--endpoint") {
      ajustes.endpoint = valor;
    } else if (args[i] == "--clave") {
      ajustes.pubkey = valor;
    } else if (args[i] == "--ca") {
      ajustes.archivo_ca = valor;
    } else if (args[i] == "--version-actual") {
      ajustes.version_actual = valor;
    } else if (args[i] == "--instalar") {
      // A relative folder is fixed against the working directory now, so the restart path built
      // from it is absolute too.
      instalar = std::filesystem::absolute(valor);
    } else {
      std::fputs(kUso, stderr);
      return 2;
    }
  }
  // An option that was left out and one given an empty value are treated alike.
  if (ajustes.endpoint.empty() || ajustes.pubkey.empty() || ajustes.archivo_ca.empty()) {
    std::fputs(kUso, stderr);
    return 2;
  }

  app::Plugins plugins;
  if (instalar) {
    ajustes.carpeta_programa = *instalar;
    ajustes.ejecutable = "talvex-tracker";
    // Built before `ajustes` is moved into the updater, since it reads the executable name from
    // there.
    plugins.reinicio = {(*instalar / ajustes.ejecutable).string()};
  }
  plugins.actualizador = std::make_unique<app::ActualizadorHttps>(std::move(ajustes));
  // From here on `configuracion` is moved from; later code reads it through `aplicacion`, as
  // `llamar_sincrono` does.
  app::Aplicacion aplicacion(std::move(configuracion), std::move(plugins));
  aplicacion.estados().registrar(std::make_shared<app::Pendiente>());

  std::mutex mutex_salida;
  const auto oyente = aplicacion.eventos().suscribir([&](const app::Evento& evento) {
    // Keeps event lines whole if events arrive from several threads.
    std::lock_guard cerrojo(mutex_salida);
    std::fprintf(stderr, "evento %s%s%s %s\n", evento.nombre.c_str(), evento.destino.empty() ? "" : " @",
                 evento.destino.c_str(), texto_json(evento.carga).c_str());
  });
  app::AvisosActualizaciones avisos;
  bool bien = app::intentar_actualizacion(aplicacion, avisos);
  const auto estado = llamar_sincrono(aplicacion, "estado_actualizacion");
  // The state goes alone to standard output, apart from the events, with "null" standing in when
  // the command fails.
  std::printf("%s\n", estado.ok() ? estado->texto().c_str() : "null");
  if (instalar) {
    // Answers only when it failed: on success this process is now the new program.
    const auto instalada = llamar_sincrono(aplicacion, "instalar_actualizacion");
    std::fprintf(stderr, "%s\n", instalada.ok() ? "" : instalada.error().c_str());
    // Reaching this line means the process was not replaced, so the exit code is 1 even if the
    // attempt itself went well.
    bien = false;
  }
  // Closing comes before unsubscribing, so events raised while closing are still printed. The
  // listener refers to `mutex_salida` and is removed before that local ends.
  aplicacion.cerrar();
  aplicacion.eventos().desuscribir(oyente);
  return bien ? 0 : 1;
}

}  // namespace talvex::dev
