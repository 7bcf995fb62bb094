#pragma once

#include <vector>

#include "app/backend/aplicacion/aplicacion.h"
#include "core/lectores/listado.h"
#include "core/resultado.h"
#include "engine/importacion/importacion.h"
#include "engine/importacion/resumen_importacion.h"

namespace talvex::app {

// Imports the files through the import routine, its progress going to every window as
// "importacion-progreso". The caller holds the import lock.
Resultado<ImportacionHecha> importar_lote(Aplicacion& app, std::vector<ArchivoImportar> archivos);

// Keeps the report of the last folder import, or of the last automatic pass, for the pages to ask for.
void guardar_informe(Aplicacion& app, InformeImportacion informe, bool automatica);

// A listed file as the import takes it, recorded under the listing's values: the size capped at the
// largest signed 64-bit value, a time before 1970 as 0. Manual and automatic imports record the same
// values, so files imported by hand are not imported again by the watch while they are unchanged.
ArchivoImportar archivo_de_listado(const ArchivoHistorial& historial);

}  // namespace talvex::app
