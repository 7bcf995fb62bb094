#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/backend/aplicacion/aplicacion.h"
#include "core/resultado.h"

namespace talvex::app {

// The wait between the end of one update attempt and the start of the next.
inline constexpr std::chrono::seconds kPausaActualizaciones{21'600};

// Starts the update thread; once per process, from the start-up hook.
Resultado<void> iniciar_actualizaciones(Aplicacion& app);

// An attempt at once, then one `pausa` after the end of each attempt, until the application closes
// (which also ends the wait).
void bucle_actualizaciones(Aplicacion& app,
                           std::chrono::steady_clock::duration pausa = kPausaActualizaciones);

// One update attempt: while an update is held nothing is asked of the updater; a newer release is
// checked, downloaded and verified, put into Pendiente and announced with "actualizacion-lista" {version}.
Resultado<void> descargar_actualizacion(Aplicacion& app);

// The sentences of an attempt that found no network; they stand alone on their line, without the
// transfer library's words.
inline constexpr const char* kSinConexionComprobar =
    "no se ha podido comprobar si hay actualizaciones: sin conexión";
inline constexpr const char* kSinConexionDescargar =
    "no se ha podido descargar la actualización: sin conexión";

// What the update thread writes on the standard error. A program left without network would repeat the
// same sentence every six hours: it is said once, and again only after another result came between.
class AvisosActualizaciones {
 public:
  // The line an attempt's result leaves, line feed included, or none.
  std::optional<std::string> linea(const Resultado<void>& intento);

 private:
  std::string sin_conexion_dicha_;
};

// One attempt whose failure is written as one line on the standard error: "actualizaciones: {}", or the
// sentence alone when there was no network; true when it succeeded.
bool intentar_actualizacion(Aplicacion& app, AvisosActualizaciones& avisos);

}  // namespace talvex::app
