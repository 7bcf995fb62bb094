#pragma once

// What every command body is built from. To add a command:
//   1. One line in the table of despachador.cpp, beside this file: asincrono("guardar_nota",
//      comando<guardar_nota>) (or sincrono(...) for the few that run on the main loop).
//   2. One struct of its arguments, next to the body's declaration in app/backend/comandos/<subsystem>.h,
//      each field under the camelCase key the page sends (see argumentos.h for lists, optionals, reals;
//      a nested record gives its table as Esquema<R>, engine/filtros/lector_estricto.h):
//        struct ArgumentosGuardarNota {
//          std::string jugador;
//          std::string texto;
//          static constexpr auto campos() {
//            return std::tuple{campo("jugador", &ArgumentosGuardarNota::jugador),
//                              campo("texto", &ArgumentosGuardarNota::texto)};
//          }
//        };
//   3. One body in app/backend/comandos/<subsystem>.cpp that calls one engine function (no SQL here) and
//      shapes the JSON, in one of these forms (the arguments parameter is left out when there are none):
//        Respuesta guardar_nota(ConexionBd& bd, const ArgumentosGuardarNota& args);
//            a database command: `comando` decodes the arguments, finds Estado, takes its connection
//            (answering "la base de datos no esta disponible" when its lock is poisoned) and runs the body
//            under the lock;
//        Respuesta cuerpo(Aplicacion& app, const MensajeComando& mensaje, const Argumentos& args);
//            anything else; it may still open the database with con_base.
// A failure names its kind (TipoFallo); the bridge answers each kind with its HTTP status.

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/comandos/argumentos.h"
#include "app/backend/comandos/mensaje.h"
#include "engine/bd/estado.h"

namespace talvex::app {

// The state of type T for a command, or the shell's text for a state that was never registered.
template <class T>
Resultado<std::shared_ptr<T>> estado_comando(Aplicacion& app, const MensajeComando& mensaje,
                                             std::string_view campo) {
  if (auto estado = app.estados().obtener<T>()) return estado;
  return Fallo{"state not managed for field `" + std::string(campo) + "` on command `" + mensaje.nombre +
                   "`. You must call `.manage()` before using this command",
               TipoFallo::Interno};
}

// Runs `cuerpo(ConexionBd&)` under the connection lock of Estado. A body that throws answers with the
// exception's text; the lock it held is left poisoned, as its data may be half changed. A query whose page
// gave up on it while it waited for the lock is not run, and one that its page gives up on while it runs
// may be stopped (interrumpir_abandonada).
template <class Cuerpo>
Respuesta con_base(Aplicacion& app, const MensajeComando& mensaje, Cuerpo&& cuerpo) {
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  try {
    auto bd = (*estado)->conexion_bd.bloquear();
    if (!bd) return base_no_disponible();
    std::optional<Interrupcion::Encargo> encargo;
    if (mensaje.consulta && mensaje.abandonado) {
      if (mensaje.fue_abandonado()) return Fallo{std::string(kPeticionAbandonada), TipoFallo::Interno};
      encargo.emplace(*(*bd)->conexion.interrupcion(), mensaje.abandonado.get());
    }
    return std::forward<Cuerpo>(cuerpo)(**bd);
  } catch (const std::exception& e) {
    return Fallo{e.what(), TipoFallo::Interno};
  }
}

// Stops the statement that the connection runs for the query with this mark, if it runs one now.
inline void interrumpir_abandonada(Aplicacion& app, const std::atomic<bool>* marca) {
  if (auto estado = app.estados().obtener<Estado>()) estado->interrupcion->interrumpir(marca);
}

// Runs `consulta(ConexionBd&)`, which gives a Resultado<T>, under the lock as con_base does, and hands
// its value out, so the answer is shaped after the lock is released.
template <class T, class Consulta>
Resultado<T> consultar_con_base(Aplicacion& app, const MensajeComando& mensaje, Consulta&& consulta) {
  std::optional<T> valor;
  auto r = con_base(app, mensaje, [&](ConexionBd& bd) -> Respuesta {
    Resultado<T> leido = consulta(bd);
    if (!leido.ok()) return std::move(leido).fallo();
    valor = std::move(*leido);
    return Json();
  });
  if (!r.ok()) return std::move(r).fallo();
  return std::move(*valor);
}

// The forms of a body that `comando` runs.
template <class F>
struct FormaCuerpo;
template <>
struct FormaCuerpo<Respuesta (*)(Aplicacion&, const MensajeComando&)> {
  using Argumentos = void;
  static constexpr bool kBase = false;
};
template <class A>
struct FormaCuerpo<Respuesta (*)(Aplicacion&, const MensajeComando&, const A&)> {
  using Argumentos = A;
  static constexpr bool kBase = false;
};
template <>
struct FormaCuerpo<Respuesta (*)(ConexionBd&)> {
  using Argumentos = void;
  static constexpr bool kBase = true;
};
template <class A>
struct FormaCuerpo<Respuesta (*)(ConexionBd&, const A&)> {
  using Argumentos = A;
  static constexpr bool kBase = true;
};

// The body's answer: its arguments decoded first (their error is the answer), then the database opened
// when the body takes a connection.
template <auto Cuerpo>
Respuesta ejecutar_cuerpo(Aplicacion& app, const MensajeComando& mensaje) {
  using Forma = FormaCuerpo<decltype(Cuerpo)>;
  const auto llamar = [&](const auto&... args) -> Respuesta {
    if constexpr (Forma::kBase) {
      return con_base(app, mensaje, [&](ConexionBd& bd) { return Cuerpo(bd, args...); });
    } else {
      return Cuerpo(app, mensaje, args...);
    }
  };
  if constexpr (std::is_void_v<typename Forma::Argumentos>) {
    return llamar();
  } else {
    auto args = argumentos<typename Forma::Argumentos>(mensaje);
    if (!args.ok()) return std::move(args).fallo();
    return llamar(*args);
  }
}

// The dispatcher's entry for a body that answers when it returns.
template <auto Cuerpo>
void comando(Aplicacion& app, const MensajeComando& mensaje) {
  mensaje.respondedor.responder(ejecutar_cuerpo<Cuerpo>(app, mensaje));
}

}  // namespace talvex::app
