// The web account's commands: account state and sign-in, notifications, links into the service's pages
// and the account's range sets.
#include "app/backend/comandos/cuenta.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/backend/comandos/comando.h"
#include "app/backend/web/base_web.h"
#include "app/backend/web/cuenta.h"
#include "app/backend/web/enlaces_web.h"
#include "app/backend/web/entrada.h"
#include "app/backend/web/notificaciones.h"
#include "app/backend/web/servicios.h"
#include "app/backend/web/sets.h"
#include "engine/bd/estado.h"

namespace talvex::app {
namespace {

using web::ServiciosWeb;

// Runs `trabajo` on the blocking pool and answers from there; a failure that escapes it answers with its
// description. If the pool no longer takes work, the dropped responder answers on its own.
template <class Trabajo>
void en_bloqueo(Aplicacion& app, const MensajeComando& mensaje, Trabajo trabajo) {
  app.bloqueantes().lanzar([respondedor = mensaje.respondedor, trabajo = std::move(trabajo)]() mutable {
    try {
      respondedor.responder(trabajo());
    } catch (const std::exception& e) {
      respondedor.responder(Fallo{e.what(), TipoFallo::Interno});
    }
  });
}

// The state (for the data folder and the sign-in flag) and the system services of a command.
struct Contexto {
  std::shared_ptr<Estado> estado;
  std::shared_ptr<ServiciosWeb> servicios;
};

// The context, or none after answering that the state was never registered.
std::optional<Contexto> contexto(Aplicacion& app, const MensajeComando& mensaje) {
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) {
    mensaje.respondedor.responder(std::move(estado).fallo());
    return std::nullopt;
  }
  return Contexto{std::move(*estado), web::servicios_web(app)};
}

// The arguments, or none after answering their failure.
template <class A>
std::optional<A> leer_argumentos(const MensajeComando& mensaje) {
  auto args = argumentos<A>(mensaje);
  if (!args.ok()) {
    mensaje.respondedor.responder(std::move(args).fallo());
    return std::nullopt;
  }
  return std::move(*args);
}

// A web command on the blocking pool with the context: `trabajo(servicios, carpeta)`.
template <class Trabajo>
void en_bloqueo_web(Aplicacion& app, const MensajeComando& mensaje, Trabajo trabajo) {
  auto c = contexto(app, mensaje);
  if (!c) return;
  en_bloqueo(app, mensaje, [c = std::move(*c), trabajo = std::move(trabajo)]() -> Respuesta {
    return trabajo(*c.servicios, c.estado->carpeta_datos);
  });
}

Respuesta texto_o_datos(web::ResultadoWeb<Json> resultado) {
  if (!resultado.ok()) return Fallo{web::texto_error_web(resultado.error())};
  return std::move(*resultado);
}

// Opens the address in the browser from the blocking pool; `prefijo` words the failure.
void abrir(Aplicacion& app, const MensajeComando& mensaje, std::string direccion, std::string prefijo) {
  en_bloqueo(app, mensaje,
             [servicios = web::servicios_web(app), direccion = std::move(direccion),
              prefijo = std::move(prefijo)]() -> Respuesta {
               if (auto abierto = servicios->navegador->abrir(direccion); !abierto.ok()) {
                 return Fallo{prefijo + abierto.error()};
               }
               return Json(nullptr);
             });
}

}  // namespace

void estado_cuenta(Aplicacion& app, const MensajeComando& mensaje) {
  en_bloqueo_web(app, mensaje,
                 [](const ServiciosWeb& servicios, const std::filesystem::path& carpeta) -> Respuesta {
                   return web::estado_cuenta(servicios, carpeta).como_json();
                 });
}

void entrar_cuenta(Aplicacion& app, const MensajeComando& mensaje) {
  auto c = contexto(app, mensaje);
  if (!c) return;
  // A cancellation made before this sign-in is forgotten.
  c->estado->entrada_cancelada.store(false);
  const std::uint64_t canceladas = c->estado->entradas_canceladas.load();
  en_bloqueo(app, mensaje, [&app, c = std::move(*c), canceladas, ventana = mensaje.ventana]() -> Respuesta {
    const web::Cancelacion cancelacion{c.estado->entrada_cancelada, c.estado->entradas_canceladas, canceladas,
                                       [&app] { return app.cerrando(); }};
    // The window that asked shows the address to open by hand while the sign-in waits for it.
    const web::SinNavegador sin_navegador = [&app, &ventana](const std::string& direccion,
                                                             const std::string& motivo) {
      app.eventos().emitir_a(ventana, "entrada-sin-navegador",
                             {{"direccion", direccion}, {"motivo", motivo}});
    };
    auto dentro =
        web::entrar_con_navegador(*c.servicios, c.estado->carpeta_datos, cancelacion, sin_navegador);
    if (!dentro.ok()) return std::move(dentro).fallo();
    return dentro->como_json();
  });
}

void cancelar_entrada(Aplicacion& app, const MensajeComando& mensaje) {
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) {
    mensaje.respondedor.responder(std::move(estado).fallo());
    return;
  }
  (*estado)->entradas_canceladas.fetch_add(1);
  (*estado)->entrada_cancelada.store(true);
  mensaje.respondedor.responder(Json(nullptr));
}

void salir_cuenta(Aplicacion& app, const MensajeComando& mensaje) {
  en_bloqueo_web(app, mensaje,
                 [](const ServiciosWeb& servicios, const std::filesystem::path& carpeta) -> Respuesta {
                   web::salir_cuenta(servicios, carpeta);
                   return Json(nullptr);
                 });
}

void foto_cuenta(Aplicacion& app, const MensajeComando& mensaje) {
  en_bloqueo_web(app, mensaje,
                 [](const ServiciosWeb& servicios, const std::filesystem::path& carpeta) -> Respuesta {
                   auto foto = web::descargar_foto(servicios, carpeta);
                   return foto ? Json(std::move(*foto)) : Json(nullptr);
                 });
}

void notificaciones_web(Aplicacion& app, const MensajeComando& mensaje) {
  en_bloqueo_web(app, mensaje, [](const ServiciosWeb& servicios, const std::filesystem::path& carpeta) {
    return texto_o_datos(web::notificaciones_web(servicios, carpeta));
  });
}

void notificaciones_leidas(Aplicacion& app, const MensajeComando& mensaje) {
  en_bloqueo_web(app, mensaje, [](const ServiciosWeb& servicios, const std::filesystem::path& carpeta) {
    return texto_o_datos(web::notificaciones_leidas(servicios, carpeta));
  });
}

void abrir_notificacion(Aplicacion& app, const MensajeComando& mensaje) {
  auto args = leer_argumentos<ArgumentosAbrirNotificacion>(mensaje);
  if (!args) return;
  // A page that is not one of the service's opens its start page instead; the argument is never refused.
  abrir(app, mensaje, web::base_web() + "/" + web::pagina_notificacion(args->pagina), "no se pudo abrir: ");
}

void abrir_en_web(Aplicacion& app, const MensajeComando& mensaje) {
  auto args = leer_argumentos<ArgumentosAbrirEnWeb>(mensaje);
  if (!args) return;
  auto direccion = web::url_herramienta(args->destino, args->codigo);
  if (!direccion.ok()) {
    mensaje.respondedor.responder(std::move(direccion).fallo());
    return;
  }
  abrir(app, mensaje, std::move(*direccion), "no se pudo abrir el navegador: ");
}

void abrir_practica(Aplicacion& app, const MensajeComando& mensaje) {
  auto args = leer_argumentos<ArgumentosPractica>(mensaje);
  if (!args) return;
  auto direccion = web::url_practica(args->id, args->tabla, args->codigo);
  if (!direccion.ok()) {
    mensaje.respondedor.responder(std::move(direccion).fallo());
    return;
  }
  abrir(app, mensaje, std::move(*direccion), "no se pudo abrir el navegador: ");
}

Respuesta enlace_practica(Aplicacion&, const MensajeComando&, const ArgumentosPractica& args) {
  auto direccion = web::url_practica(args.id, args.tabla, args.codigo);
  if (!direccion.ok()) return std::move(direccion).fallo();
  return Json(std::move(*direccion));
}

void sets_cuenta(Aplicacion& app, const MensajeComando& mensaje) {
  en_bloqueo_web(app, mensaje, [](const ServiciosWeb& servicios, const std::filesystem::path& carpeta) {
    return texto_o_datos(web::sets_cuenta(servicios, carpeta));
  });
}

void set_cuenta(Aplicacion& app, const MensajeComando& mensaje) {
  auto args = leer_argumentos<ArgumentosSetCuenta>(mensaje);
  if (!args) return;
  en_bloqueo_web(
      app, mensaje,
      [id = args->id](const ServiciosWeb& servicios, const std::filesystem::path& carpeta) -> Respuesta {
        auto set = web::set_cuenta(servicios, carpeta, id);
        if (!set) return std::move(set).fallo();
        return std::move(*set);
      });
}

}  // namespace talvex::app
