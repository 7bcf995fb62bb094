#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

// At most this many folders are watched.
inline constexpr std::size_t kMaximoCarpetasVigiladas = 20;

// The watched folders, oldest added first, then by path. The caller holds the connection lock.
Resultado<std::vector<std::string>> listar_carpetas_vigiladas(Conexion& con);

// Adds a folder to the watch. Refused with CarpetaNoValida when the path is blank or longer than 1024
// characters, when 20 folders are already watched, or when the folder is watched already (ASCII letter
// case ignored). The caller holds the connection lock from the check to the insert, so the limit and the
// duplicate test hold against everyone else using the database.
Resultado<void> anadir_carpeta_vigilada(Conexion& con, std::string_view ruta);

// Stops watching the folder of exactly that path; nothing happens when it is not watched.
Resultado<void> quitar_carpeta_vigilada(Conexion& con, std::string_view ruta);

// A file as the registry of imported files holds it, by path text.
struct ArchivoRegistrado {
  std::int64_t tamano;
  std::int64_t modificado;
};
using RegistroImportados = std::unordered_map<std::string, ArchivoRegistrado>;

// Fills `registro` with the registry of imported files. (Filled in place: GCC 12 at -O3 misreads a map
// moved out of a Resultado as a free of a non-heap object.)
Resultado<void> leer_archivos_importados(Conexion& con, RegistroImportados& registro);

// The prefix that the registered files under a folder begin with: the folder without its trailing
// separators, followed by one '/'. "/a/b", "/a/b/" and "/a/b//" all give "/a/b/", which "/a/b2/x.txt"
// does not begin with.
std::string prefijo_carpeta(std::string_view carpeta);

// For each folder, in order, how many registered imported files lie under it (in any sub-folder),
// ignoring letter case as the database lower-cases. The first database failure ends the list.
Resultado<std::vector<std::uint64_t>> contar_importados(Conexion& con,
                                                        const std::vector<std::string>& carpetas);

}  // namespace talvex
