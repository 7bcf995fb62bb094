/*
 * Keeps the list of watched folders in the database and reads the registry of imported files,
 * which it can also count per folder. Adding a folder first goes through the listing, because both
 * the limit and the duplicate test need the current rows. Counting turns each folder into a prefix
 * and lets the database match it against the registered paths. Database failures are handed back
 * to the caller as they come.
 */
#include "engine/importacion/carpetas_vigiladas.h"

#include <utility>

#include "core/texto.h"
#include "engine/bd/errores.h"

namespace talvex {
namespace {

constexpr std::size_t kLargoMaximoCarpeta = 1024;

Fallo carpeta_no_valida() { return fallo_motor(ErrorFiltro{TipoErrorFiltro::CarpetaNoValida, {}}); }

}  // namespace

Resultado<std::vector<std::string>> listar_carpetas_vigiladas(Conexion& con) {
  // Kept with the connection, which prepares it again after any change to the data: a plan prepared over
  // an empty list would otherwise return garbled paths once rows exist.
  auto sentencia = con.sentencia("SELECT ruta FROM carpetas_vigiladas ORDER BY anadida, ruta");
  if (!sentencia.ok()) return std::move(sentencia).fallo();
  auto resultado = (*sentencia)->ejecutar();
  if (!resultado.ok()) return std::move(resultado).fallo();
  std::vector<std::string> carpetas;
  carpetas.reserve(resultado->filas());
  for (std::uint64_t fila = 0; fila < resultado->filas(); ++fila) {
    auto ruta = resultado->texto(0, fila);
    // One unreadable path fails the whole listing, so a caller never takes a partial list for the
    // full one.
    if (!ruta) return fallo_duckdb("no se pudo leer una carpeta vigilada");
    carpetas.push_back(std::move(*ruta));
  }
  return carpetas;
}

Resultado<void> anadir_carpeta_vigilada(Conexion& con, std::string_view ruta) {
  // Trimming serves only the blank test: the path is stored as given, surrounding spaces included.
  if (recortar(ruta).empty() || caracteres(ruta) > kLargoMaximoCarpeta) return carpeta_no_valida();
  auto carpetas = listar_carpetas_vigiladas(con);
  if (!carpetas.ok()) return std::move(carpetas).fallo();
  if (carpetas->size() >= kMaximoCarpetasVigiladas) return carpeta_no_valida();
  for (const auto& carpeta : *carpetas) {
    if (iguales_sin_mayusculas_ascii(carpeta, ruta)) return carpeta_no_valida();
  }
  auto insercion = con.preparar("INSERT INTO carpetas_vigiladas (ruta, anadida) VALUES (?, epoch_ms(now()))");
  if (!insercion.ok()) return std::move(insercion).fallo();
  insercion->vincular(1, ruta);
  return insercion->ejecutar_sin_filas();
}

Resultado<void> quitar_carpeta_vigilada(Conexion& con, std::string_view ruta) {
  auto borrado = con.preparar("DELETE FROM carpetas_vigiladas WHERE ruta = ?");
  if (!borrado.ok()) return std::move(borrado).fallo();
  borrado->vincular(1, ruta);
  return borrado->ejecutar_sin_filas();
}

Resultado<void> leer_archivos_importados(Conexion& con, RegistroImportados& registro) {
  auto sentencia = con.sentencia("SELECT ruta, tamano, modificado FROM archivos_importados");
  if (!sentencia.ok()) return std::move(sentencia).fallo();
  auto resultado = (*sentencia)->ejecutar();
  if (!resultado.ok()) return std::move(resultado).fallo();
  // Rows arrive in blocks, and an empty block marks the end.
  for (auto bloque = resultado->siguiente_bloque(); bloque.filas() > 0;
       bloque = resultado->siguiente_bloque()) {
    for (std::uint64_t fila = 0; fila < bloque.filas(); ++fila) {
      // emplace leaves an entry already in the map untouched, so values read earlier for the same
      // path win over the row.
      registro.emplace(std::string(bloque.texto(0, fila)),
                       ArchivoRegistrado{bloque.entero(1, fila), bloque.entero(2, fila)});
    }
  }
  return {};
}

std::string prefijo_carpeta(std::string_view carpeta) {
  while (!carpeta.empty() && carpeta.back() == '/') carpeta.remove_suffix(1);
  // "/" has been stripped to nothing by now and gets its separator back below; an empty folder
  // ends up as "/" too.
  std::string prefijo(carpeta);
  prefijo += '/';
  return prefijo;
}

Resultado<std::vector<std::uint64_t>> contar_importados(Conexion& con,
                                                        const std::vector<std::string>& carpetas) {
  // Prepared once and bound again for each folder. Both sides are lower-cased, so "/h/stars" is
  // bound as "/h/stars/" and matches "/H/STARS/SUB/c.txt" but not "/h/stars2/d.txt".
  auto sentencia =
      con.preparar("SELECT count(*) FROM archivos_importados WHERE starts_with(lower(ruta), lower(?))");
  if (!sentencia.ok()) return std::move(sentencia).fallo();
  std::vector<std::uint64_t> cuentas;
  cuentas.reserve(carpetas.size());
  for (const auto& carpeta : carpetas) {
    sentencia->limpiar();
    sentencia->vincular(1, prefijo_carpeta(carpeta));
    auto resultado = sentencia->ejecutar();
    if (!resultado.ok()) return std::move(resultado).fallo();
    // A missing row or a negative count becomes 0, which keeps the cast to unsigned from wrapping.
    const std::int64_t cuenta = resultado->filas() > 0 ? resultado->entero(0, 0) : 0;
    cuentas.push_back(cuenta > 0 ? static_cast<std::uint64_t>(cuenta) : 0);
  }
  return cuentas;
}

}  // namespace talvex
