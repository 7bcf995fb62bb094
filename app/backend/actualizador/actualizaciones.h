#pragma once

#include <chrono>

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

// One attempt whose failure is written as the one line "actualizaciones: {}" on the standard error; true
// when it succeeded.
bool intentar_actualizacion(Aplicacion& app);

}  // namespace talvex::app
