#pragma once

#include "app/backend/aplicacion/aplicacion.h"
#include "core/resultado.h"

namespace talvex::app {

// The start-up hook, run once before any command is answered: opens the data folder's "tracker.duckdb"
// and brings its schema up to date, seeds the built-in marker types once, registers Estado, Vigilancia
// and EstadoVivo, starts the update and automatic-import threads and hands on the start-up links. A
// failure of the folder, the database or the schema ends start-up: there is no mode without a database.
Resultado<void> preparar_app(Aplicacion& app);

}  // namespace talvex::app
