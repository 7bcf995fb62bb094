#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/backend/aplicacion.h"
#include "app/backend/argumentos.h"
#include "app/backend/mensaje.h"

namespace talvex::app {

// The state of type T for a command, or the shell's text for a state that was never registered.
template <class T>
Resultado<std::shared_ptr<T>> estado_comando(Aplicacion& app, const MensajeComando& mensaje,
                                             std::string_view campo) {
  if (auto estado = app.estados().obtener<T>()) return estado;
  return Fallo{"state not managed for field `" + std::string(campo) + "` on command `" + mensaje.nombre +
               "`. You must call `.manage()` before using this command"};
}

// Database status.
Respuesta estado_base(Aplicacion& app, const MensajeComando& mensaje);
Respuesta fijar_zona_horaria(Aplicacion& app, const MensajeComando& mensaje);
Respuesta carpetas_vigiladas(Aplicacion& app, const MensajeComando& mensaje);

// Watched folders.
Respuesta vigilar_carpeta(Aplicacion& app, const MensajeComando& mensaje);
Respuesta dejar_de_vigilar(Aplicacion& app, const MensajeComando& mensaje);
Respuesta revisar_carpetas(Aplicacion& app, const MensajeComando& mensaje);
Respuesta ultima_importacion_auto(Aplicacion& app, const MensajeComando& mensaje);
Respuesta carpeta_procesados_pt4(Aplicacion& app, const MensajeComando& mensaje);

// Imports one folder on the blocking pool and answers from there, with "importacion-progreso" events
// on the way.
void importar_carpeta(Aplicacion& app, const MensajeComando& mensaje);

}  // namespace talvex::app
