#pragma once

#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"

namespace talvex::app {

struct ArgumentosImportarCarpeta {
  std::string ruta;
  static constexpr auto campos() { return std::tuple{campo("ruta", &ArgumentosImportarCarpeta::ruta)}; }
};
// Imports one folder on the blocking pool and answers from there, with "importacion-progreso" events
// on the way and "importacion-carpeta-fin" (the summary) at the end of an import that read the folder. The
// dispatcher's entry itself: it answers when the import ends, not when it returns.
void importar_carpeta(Aplicacion& app, const MensajeComando& mensaje);

struct ArgumentosInformeImportacion {
  bool automatica = false;
  static constexpr auto campos() {
    return std::tuple{campo_con_defecto("automatica", &ArgumentosInformeImportacion::automatica)};
  }
};
// The whole report of the last folder import, or of the last automatic pass that imported something; null
// before the first since the program started.
Respuesta informe_importacion(Aplicacion& app, const MensajeComando& mensaje,
                              const ArgumentosInformeImportacion& args);

}  // namespace talvex::app
