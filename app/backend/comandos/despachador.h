#pragma once

#include <string_view>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/comandos/mensaje.h"

// The pages' commands: one table of names in despachador.cpp, the bodies beside it, one file per subsystem.
// How to add a command: app/backend/comandos/comando.h.

namespace talvex::app {

// A command body: decodes its arguments, does its work and answers through the message's responder.
using CuerpoComando = void (*)(Aplicacion& app, const MensajeComando& mensaje);

struct Comando {
  std::string_view nombre;
  // Runs at once on the thread that delivers the message (the main loop); the others run as tasks.
  bool sincrono;
  CuerpoComando cuerpo;
  // Only reads: not run when its page has given up on it before its turn came, stopped when it gives up
  // while it runs.
  bool consulta;
};

// The command of exactly that name (byte for byte: no case folding, trimming or prefixes), or null.
const Comando* buscar_comando(std::string_view nombre);

// The handler of every command of the pages. False when the name is not a command (the message is
// consumed all the same). A synchronous command has answered when it returns; an asynchronous one has
// been started as a task of its own, which answers when it ends.
bool despachar_comando(Aplicacion& app, MensajeComando mensaje);

}  // namespace talvex::app
