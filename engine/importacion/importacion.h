#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/lectores/lote.h"
#include "core/progreso.h"
#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/bd/estado.h"
#include "engine/importacion/escritor.h"
#include "engine/importacion/informe_importacion.h"
#include "engine/importacion/resumen_importacion.h"

namespace talvex {

// One file to import and, when given, the size (bytes) and last-write time (seconds since the epoch)
// under which it is recorded in `archivos_importados` once it could be read.
struct ArchivoImportar {
  struct Registro {
    std::int64_t tamano = 0;
    std::int64_t modificado = 0;
  };
  std::filesystem::path ruta;
  std::optional<Registro> registro;
};

// A file to record: its path as text, its size and its last-write time.
struct RegistroArchivo {
  std::string ruta;
  std::int64_t tamano = 0;
  std::int64_t modificado = 0;
};

// A path as text: its bytes as UTF-8, each sequence that is not valid UTF-8 replaced by U+FFFD.
std::string texto_ruta(const std::filesystem::path& ruta);

// Records the files in one transaction, replacing a path already recorded; the import time is the
// database's. Nothing happens for an empty list.
Resultado<void> registrar_archivos(Conexion& con, std::span<const RegistroArchivo> registros);

// The slices an import is stored in: a slice is read, looked up, computed and written as one, the next one
// read only once its hand_players rows are written, so the memory an import holds is about that of one slice
// whatever the number of files. With these bounds (the bytes bound comes first) a generated million hands
// goes in 6 slices and peaks at 2.8 GiB, three million in 18 slices at 2.9 GiB, against 4.8 GiB for a million
// in one slice; 256 MiB slices took three million to 3.1 GiB (bench_importacion). The bytes bound leaves a
// slice at least a row group of hands (fewer hands than the 167,000 of a generated slice): DuckDB merges a
// commit's rows into the table as they were written only when they fill one; fewer are appended again and
// compressed at the checkpoint, at a cost that grows with the table. 260,000 hands in slices of 120,000:
// commits of 7.8, 13.8 and 12.8 s, 189 s in all; in slices of 135,000: 1.0 and 3.8 s, 160 s (load 33 on 8
// cores). Histories of more than 1.6 KB a hand would otherwise go in slices below it.
inline constexpr LimitesTanda kLimitesTanda{250000, std::uint64_t{192} << 20, kFilasPorGrupo};

// What an import did: its summary and its whole report.
struct ImportacionHecha {
  ResumenImportacion resumen;
  InformeImportacion informe;
};

// The one import routine: reads the files in consecutive slices bounded by `limites` (without the connection
// lock, the next slice while a slice's write ends); per slice, under the lock, looks up which hands are
// stored, stores the new balanced ones in one transaction, then the tournaments and the record of the slice's
// files that could be read. A failure stops the import: the slices before it stay stored, nothing of its own.
// The summary sums the slices (a hand repeated in a later slice counts as repeated). The caller holds the
// import lock. Progress goes through `emisor`, one story per phase over the whole call.
Resultado<ImportacionHecha> importar_con_informe(Estado& estado, std::vector<ArchivoImportar> archivos,
                                                 EmisorProgreso& emisor, CalculoFilas calcular,
                                                 OpcionesGuardado opciones = {},
                                                 LimitesTanda limites = kLimitesTanda);

// The same import, when only its summary is wanted.
Resultado<ResumenImportacion> importar_archivos(Estado& estado, std::vector<ArchivoImportar> archivos,
                                                EmisorProgreso& emisor, CalculoFilas calcular,
                                                OpcionesGuardado opciones = {},
                                                LimitesTanda limites = kLimitesTanda);

}  // namespace talvex
