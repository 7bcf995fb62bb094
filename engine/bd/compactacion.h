#pragma once

// Giving back the space a database file holds beyond its rows. DuckDB never appends to a row group once a
// checkpoint has stored it: every checkpoint after an import stores the new rows of each table it wrote as
// a row group of their own, and each such row group, however few its rows, takes a block of its own
// (256 KiB). Those row groups are never merged (the program opens its files with that merging off, see
// abrir_base_datos), and the tables with a key could not be merged anyway, so a file fed by many small
// imports, each a process of its own or ended by the close, grows by a few blocks per import whatever it
// holds. The only way to reclaim them is a fresh file: every table is copied into one beside it, which then
// takes the old one's place by a rename.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

// The rows of a full row group.
inline constexpr std::uint64_t kFilasGrupo = 122'880;

struct EspacioBase {
  std::uint64_t archivo = 0;   // bytes of the file's blocks
  std::uint64_t sobrante = 0;  // of them, the free blocks and a block per row group beyond a full table's
};

// How much of the file the rows do not need, from the block counts and each table's row groups.
Resultado<EspacioBase> medir_espacio(Conexion& con);

// A copy is worth its cost once the spare space passes 4 MiB and a quarter of the file: a file fed by
// small imports stays within a third of its compact size, and a large one is not copied for little.
bool merece_compactar(const EspacioBase& espacio);

// The copy beside the file (and its journal): what a compaction stopped half way leaves. The file itself
// is never touched before the copy is whole and closed.
std::filesystem::path ruta_copia(const std::filesystem::path& ruta);

// Removes the copy a compaction stopped half way left.
void quitar_copia(const std::filesystem::path& ruta);

// The points a compaction passes, for the tests that stop the process there.
enum class EtapaCompactacion { copia_creada, copia_llena, copia_cerrada, original_cerrada, sustituida };
using AvisoEtapa = std::function<void(EtapaCompactacion)>;

// Copies every table of `con`'s file `ruta` into a fresh file, checks that each table has as many rows in
// both, closes both and puts the copy in the file's place, then opens it with `abrir`. A failure before the
// rename leaves the file as it was and opens it again; the connection given back is always the file's.
Resultado<Conexion> compactar(Conexion con, const std::filesystem::path& ruta,
                              const std::function<Resultado<Conexion>()>& abrir,
                              const AvisoEtapa& aviso = {});

}  // namespace talvex
