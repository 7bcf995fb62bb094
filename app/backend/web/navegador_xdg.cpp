#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "app/backend/web/navegador.h"

extern char** environ;

namespace talvex::app::web {

Resultado<void> NavegadorXdg::abrir(const std::string& direccion) {
  std::string programa = "xdg-open";
  std::string argumento = direccion;
  char* argumentos[] = {programa.data(), argumento.data(), nullptr};
  pid_t hijo = 0;
  // glibc's posix_spawnp reports a program that could not be executed as its own error.
  const int error = posix_spawnp(&hijo, programa.c_str(), nullptr, nullptr, argumentos, environ);
  if (error != 0) return Fallo{std::strerror(error)};
  // Nobody waits for the browser; a thread of its own collects the child so that none is left behind.
  std::thread([hijo] {
    int estado = 0;
    while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

}  // namespace talvex::app::web
