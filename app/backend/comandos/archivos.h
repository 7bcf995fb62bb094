#pragma once

// Files that the user picks in the native dialogs: the exchange documents in both directions and the
// marked hands as CSV. The dialogs run on the blocking pool and are awaited; a cancelled dialog answers
// null (imports) or false (exports).

#include <string>
#include <tuple>

#include "app/backend/aplicacion/plugins.h"
#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"

namespace talvex::app {

// The open dialog with that one filter, and the save dialog with it and a proposed name.
EleccionArchivo pedir_ruta_apertura(Aplicacion& app, const FiltroDialogo& filtro);
EleccionArchivo pedir_ruta_guardado(Aplicacion& app, const FiltroDialogo& filtro,
                                    std::string nombre_sugerido);

// The document's text exactly as read, or null. A file over its kind's limit is refused unread.
Respuesta importar_hud(Aplicacion& app, const MensajeComando& mensaje);
Respuesta importar_resumen(Aplicacion& app, const MensajeComando& mensaje);
Respuesta importar_alias(Aplicacion& app, const MensajeComando& mensaje);
Respuesta importar_filtros(Aplicacion& app, const MensajeComando& mensaje);

struct ArgumentosExportarNombrado {
  std::string contenido;
  std::string nombre;  // only to propose the file's name
  static constexpr auto campos() {
    return std::tuple{campo("contenido", &ArgumentosExportarNombrado::contenido),
                      campo("nombre", &ArgumentosExportarNombrado::nombre)};
  }
};
struct ArgumentosExportar {
  std::string contenido;
  static constexpr auto campos() { return std::tuple{campo("contenido", &ArgumentosExportar::contenido)}; }
};

// True once the document is written whole in place of the chosen file, false when cancelled. The
// document is checked before any dialog shows.
Respuesta exportar_hud(Aplicacion& app, const MensajeComando& mensaje,
                       const ArgumentosExportarNombrado& args);
Respuesta exportar_resumen(Aplicacion& app, const MensajeComando& mensaje,
                           const ArgumentosExportarNombrado& args);
Respuesta exportar_alias(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosExportar& args);
Respuesta exportar_filtros(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosExportar& args);

struct ArgumentosExportarMarcadas {
  FiltroDto filtro;
  static constexpr auto campos() { return std::tuple{campo("filtro", &ArgumentosExportarMarcadas::filtro)}; }
};
// The rows the filter selects as "manos-marcadas.csv"; the text is built under the connection lock and
// the dialog shown after it is released.
Respuesta exportar_marcadas(Aplicacion& app, const MensajeComando& mensaje,
                            const ArgumentosExportarMarcadas& args);

}  // namespace talvex::app
