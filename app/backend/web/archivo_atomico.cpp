#include "app/backend/web/archivo_atomico.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace talvex::app::web {

Resultado<void> escribir_atomico(const std::filesystem::path& destino, std::string_view texto) {
  std::error_code error;
  std::filesystem::create_directories(destino.parent_path(), error);
  if (error) return Fallo{error.message()};

  std::string plantilla = destino.string() + ".XXXXXX.tmp";
  const int fd = mkstemps(plantilla.data(), 4);
  if (fd < 0) return Fallo{std::strerror(errno)};
  const auto abandonar = [&](int codigo) -> Resultado<void> {
    close(fd);
    unlink(plantilla.c_str());
    return Fallo{std::strerror(codigo)};
  };
  for (std::size_t hecho = 0; hecho < texto.size();) {
    const ssize_t escritos = write(fd, texto.data() + hecho, texto.size() - hecho);
    if (escritos < 0) {
      if (errno == EINTR) continue;
      return abandonar(errno);
    }
    hecho += static_cast<std::size_t>(escritos);
  }
  if (close(fd) != 0) {
    const int codigo = errno;
    unlink(plantilla.c_str());
    return Fallo{std::strerror(codigo)};
  }
  if (std::rename(plantilla.c_str(), destino.c_str()) != 0) {
    const int codigo = errno;
    unlink(plantilla.c_str());
    return Fallo{std::strerror(codigo)};
  }
  return {};
}

}  // namespace talvex::app::web
