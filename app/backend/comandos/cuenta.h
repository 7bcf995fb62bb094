/*
 * Declares the web account's commands and the arguments some of them decode. Those returning void
 * get the raw message and must answer through its responder on every path, including failed
 * decoding. The one returning Respuesta has a form that `comando` can run, which decodes its
 * arguments first.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/comandos/argumentos.h"
#include "app/backend/comandos/mensaje.h"

namespace talvex::app {

struct ArgumentosSetCuenta {
  // Must arrive as a JSON integer: 7 is read, while "7" in quotes is answered as an invalid type.
  std::int64_t id = 0;
  static constexpr auto campos() { return std::tuple{campo("id", &ArgumentosSetCuenta::id)}; }
};

struct ArgumentosAbrirNotificacion {
  std::string pagina;
  static constexpr auto campos() { return std::tuple{campo("pagina", &ArgumentosAbrirNotificacion::pagina)}; }
};

struct ArgumentosAbrirEnWeb {
  std::string destino;
  std::string codigo;
  static constexpr auto campos() {
    return std::tuple{campo("destino", &ArgumentosAbrirEnWeb::destino),
                      campo("codigo", &ArgumentosAbrirEnWeb::codigo)};
  }
};

// abrir_practica and enlace_practica.
struct ArgumentosPractica {
  std::int64_t id = 0;
  std::string tabla;
  // May hold no value; web::url_practica receives it as it is, with no default put in.
  std::optional<std::string> codigo;
  static constexpr auto campos() {
    return std::tuple{campo("id", &ArgumentosPractica::id), campo("tabla", &ArgumentosPractica::tabla),
                      campo("codigo", &ArgumentosPractica::codigo)};
  }
};

// The web account's commands. All but enlace_practica answer from the blocking pool, where their web
// requests, credential and file work and browser starts run.
void estado_cuenta(Aplicacion& app, const MensajeComando& mensaje);
// Clears the flag and notes the cancellation count before queueing, so a cancellation made while
// the job waits for a thread still counts.
void entrar_cuenta(Aplicacion& app, const MensajeComando& mensaje);
// Raises the count, then sets the flag, and answers on the calling thread, so it never queues
// behind the sign-in it stops.
void cancelar_entrada(Aplicacion& app, const MensajeComando& mensaje);
void salir_cuenta(Aplicacion& app, const MensajeComando& mensaje);
// Answers null when there is no photo to give, not a failure.
void foto_cuenta(Aplicacion& app, const MensajeComando& mensaje);
void notificaciones_web(Aplicacion& app, const MensajeComando& mensaje);
void notificaciones_leidas(Aplicacion& app, const MensajeComando& mensaje);
void abrir_notificacion(Aplicacion& app, const MensajeComando& mensaje);
void abrir_en_web(Aplicacion& app, const MensajeComando& mensaje);
void abrir_practica(Aplicacion& app, const MensajeComando& mensaje);
void sets_cuenta(Aplicacion& app, const MensajeComando& mensaje);
void set_cuenta(Aplicacion& app, const MensajeComando& mensaje);
// Only checks and formats: answered at once on the main thread.
Respuesta enlace_practica(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosPractica& args);

}  // namespace talvex::app
