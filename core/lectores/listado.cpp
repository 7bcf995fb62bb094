/*
 * Walks a folder tree depth first with POSIX calls and returns the history files found in it. The
 * entry point seeds a chain of folder identities with the root, and the recursion shares that
 * chain and one result list, extending the chain only while it is inside a sub-folder. The first
 * system error it does not skip ends the walk and is passed up through each level, so a caller
 * gets a sorted list or a failure, not a partial list.
 */
#include "core/lectores/listado.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/texto.h"

namespace talvex {
namespace {

// Both fields are needed, since an inode number is unique only within its own device.
struct Identidad {
  dev_t dispositivo;
  ino_t inodo;
  bool operator==(const Identidad&) const = default;
};

Identidad identidad(const struct stat& datos) { return {datos.st_dev, datos.st_ino}; }

Fallo fallo_sistema(int error) { return Fallo{std::generic_category().message(error)}; }

Metadatos metadatos_de(const struct stat& datos) {
  return {static_cast<std::uint64_t>(datos.st_size), static_cast<std::int64_t>(datos.st_mtim.tv_sec)};
}

bool es_historial(std::string_view nombre) {
  const auto punto = nombre.rfind('.');
  // A leading dot marks a hidden name, not an extension, so ".txt" alone is refused.
  if (punto == std::string_view::npos || punto == 0) return false;
  const auto extension = nombre.substr(punto + 1);
  if (extension.size() != 3) return false;
  return iguales_sin_mayusculas_ascii(extension, "txt") || iguales_sin_mayusculas_ascii(extension, "xml");
}

struct CerrarCarpeta {
  void operator()(DIR* carpeta) const { closedir(carpeta); }
};

// `camino` holds the folders from the root down to `carpeta`: a link back to any of them would make the
// walk endless, so such a folder is not entered again.
Resultado<void> recorrer_carpeta(const std::filesystem::path& carpeta, std::vector<Identidad>& camino,
                                 std::vector<ArchivoHistorial>& lista) {
  std::unique_ptr<DIR, CerrarCarpeta> listado(opendir(carpeta.c_str()));
  if (!listado) return fallo_sistema(errno);
  while (true) {
    // readdir returns null both at the end and on failure. Only errno tells them apart, so it is
    // cleared each time round: a skipped broken link would otherwise leave a stale value.
    errno = 0;
    const dirent* entrada = readdir(listado.get());
    if (entrada == nullptr) {
      if (errno != 0) return fallo_sistema(errno);
      return {};
    }
    const std::string_view nombre = entrada->d_name;
    if (nombre == "." || nombre == "..") continue;
    auto ruta = carpeta / nombre;
    struct stat datos;
    if (lstat(ruta.c_str(), &datos) != 0) return fallo_sistema(errno);
    // For a link, stat overwrites `datos`, so the checks below see the target.
    if (S_ISLNK(datos.st_mode) && stat(ruta.c_str(), &datos) != 0) continue;
    if (S_ISDIR(datos.st_mode)) {
      if (std::ranges::find(camino, identidad(datos)) != camino.end()) continue;
      camino.push_back(identidad(datos));
      auto hecho = recorrer_carpeta(ruta, camino, lista);
      // Popped before the result is checked, so siblings are compared with their ancestors alone.
      camino.pop_back();
      if (!hecho) return std::move(hecho).fallo();
    } else if (es_historial(nombre)) {
      lista.push_back({std::move(ruta), metadatos_de(datos)});
    }
  }
}

}  // namespace

Resultado<std::vector<ArchivoHistorial>> listar_historiales(const std::filesystem::path& carpeta) {
  std::vector<Identidad> camino;
  struct stat datos;
  // A failure here is left for opendir to report when the walk starts.
  if (stat(carpeta.c_str(), &datos) == 0) camino.push_back(identidad(datos));
  std::vector<ArchivoHistorial> lista;
  auto hecho = recorrer_carpeta(carpeta, camino, lista);
  if (!hecho) return std::move(hecho).fallo();
  // readdir promises no order.
  std::ranges::sort(lista,
                    [](const ArchivoHistorial& a, const ArchivoHistorial& b) { return a.ruta < b.ruta; });
  return lista;
}

}  // namespace talvex
