#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "app/backend/web/navegador.h"

extern char** environ;

namespace talvex::app::web {
namespace {

// How the opener ended, as its wait status says.
Resultado<void> fin_del_abridor(int estado) {
  if (WIFEXITED(estado) && WEXITSTATUS(estado) != 0)
    return Fallo{"xdg-open terminó con el código " + std::to_string(WEXITSTATUS(estado))};
  if (WIFSIGNALED(estado)) return Fallo{"xdg-open terminó por la señal " + std::to_string(WTERMSIG(estado))};
  return {};
}

}  // namespace

Resultado<std::shared_ptr<const Apertura>> NavegadorXdg::abrir(const std::string& direccion) {
  std::string programa = "xdg-open";
  std::string argumento = direccion;
  char* argumentos[] = {programa.data(), argumento.data(), nullptr};
  pid_t hijo = 0;
  // glibc's posix_spawnp reports a program that could not be executed as its own error.
  const int error = posix_spawnp(&hijo, programa.c_str(), nullptr, nullptr, argumentos, environ);
  if (error != 0) return Fallo{std::strerror(error)};
  auto apertura = std::make_shared<Apertura>();
  // Nobody waits for the browser (xdg-open may run it in the foreground until it closes): a thread of its own
  // collects the child, so that none is left behind, and notes how it ended.
  std::thread([hijo, apertura] {
    int estado = 0;
    while (waitpid(hijo, &estado, 0) < 0) {
      if (errno == EINTR) continue;
      apertura->terminar({});  // collected elsewhere: nothing is known of its end
      return;
    }
    apertura->terminar(fin_del_abridor(estado));
  }).detach();
  return std::shared_ptr<const Apertura>(std::move(apertura));
}

}  // namespace talvex::app::web
