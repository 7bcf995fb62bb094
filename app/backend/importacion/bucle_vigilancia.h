#pragma once

#include <functional>
#include <vector>

#include "app/backend/aplicacion/aplicacion.h"
#include "core/resultado.h"
#include "engine/importacion/canal_despertar.h"
#include "engine/importacion/importacion.h"
#include "engine/importacion/resumen_importacion.h"

namespace talvex::app {

// Files of one automatic pass go to the import routine in batches of at most this many.
inline constexpr std::size_t kArchivosPorLote = 1000;

// Imports one batch through the import routine; the program passes importar_lote, tests put failures in.
using ImportarLote = std::function<Resultado<ImportacionHecha>(std::vector<ArchivoImportar>)>;

// One pass of the automatic import: under the import lock (tried, never waited for), finds the history
// files of the watched folders that are new or changed since their import and quiet for 5 seconds,
// imports them in batches announced by "importacion-auto-inicio" and "importacion-auto-fin", and keeps
// the record of the pass in Vigilancia and its whole report in Estado. No failure is reported: what failed is
// tried again next pass.
void pasada_vigilancia(Aplicacion& app, const ImportarLote& importar);

// The automatic-import thread: waits for a wake-up for at most 15 seconds, then runs one pass for
// everything queued meanwhile. Ends when the channel closes.
void bucle_vigilancia(Aplicacion& app, CanalDespertar::Receptor& receptor);

}  // namespace talvex::app
