/*
 * Works out the user's data folder from the environment. An absolute XDG_DATA_HOME wins; otherwise
 * the home folder is used, and the answer is an error when there is none. An empty path passes
 * between the helpers as the sign that no usable value was found.
 */
#include "app/backend/aplicacion/rutas.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace talvex::app {
namespace {

std::filesystem::path variable_absoluta(const char* nombre) {
  const char* valor = std::getenv(nombre);
  if (valor == nullptr) return {};
  std::filesystem::path ruta(valor);
  return ruta.is_absolute() ? ruta : std::filesystem::path{};
}

// HOME, or the account's home folder when HOME is not usable.
std::filesystem::path carpeta_personal() {
  if (auto home = variable_absoluta("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd cuenta{};
  passwd* encontrada = nullptr;
  // getpwuid_r answers 0 with a null result when the user has no entry, so both are checked.
  // pw_dir points into buffer, so it is copied into a path before buffer goes.
  if (getpwuid_r(getuid(), &cuenta, buffer.data(), buffer.size(), &encontrada) == 0 &&
      encontrada != nullptr && encontrada->pw_dir != nullptr) {
    std::filesystem::path ruta(encontrada->pw_dir);
    if (ruta.is_absolute()) return ruta;
  }
  return {};
}

}  // namespace

ResolutorRutas::ResolutorRutas(std::string identificador) : identificador_(std::move(identificador)) {}

Resultado<std::filesystem::path> ResolutorRutas::carpeta_datos() const {
  if (auto datos = variable_absoluta("XDG_DATA_HOME"); !datos.empty()) return datos / identificador_;
  auto personal = carpeta_personal();
  if (personal.empty()) return Fallo{"no se encuentra la carpeta personal del usuario"};
  return personal / ".local" / "share" / identificador_;
}

}  // namespace talvex::app
