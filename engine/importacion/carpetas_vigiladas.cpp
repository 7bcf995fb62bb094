#include "engine/importacion/carpetas_vigiladas.h"

#include <utility>

namespace talvex {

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
    if (!ruta) return fallo_duckdb("no se pudo leer una carpeta vigilada");
    carpetas.push_back(std::move(*ruta));
  }
  return carpetas;
}

std::string prefijo_carpeta(std::string_view carpeta) {
  while (!carpeta.empty() && carpeta.back() == '/') carpeta.remove_suffix(1);
  std::string prefijo(carpeta);
  prefijo += '/';
  return prefijo;
}

Resultado<std::vector<std::uint64_t>> contar_importados(Conexion& con,
                                                        const std::vector<std::string>& carpetas) {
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
    const std::int64_t cuenta = resultado->filas() > 0 ? resultado->entero(0, 0) : 0;
    cuentas.push_back(cuenta > 0 ? static_cast<std::uint64_t>(cuenta) : 0);
  }
  return cuentas;
}

}  // namespace talvex
