#include "app/backend/hilos/senales_parada.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace talvex::app {
namespace {

int g_tubo[2] = {-1, -1};
std::atomic<bool> g_instaladas{false};

constexpr char kSenal = 1;
constexpr char kDespertar = 0;

void al_recibir(int) {
  const int guardado = errno;
  // A full pipe already holds a request to stop.
  [[maybe_unused]] const ssize_t escrito = write(g_tubo[1], &kSenal, 1);
  errno = guardado;
}

}  // namespace

bool instalar_senales_parada() {
  if (g_instaladas.load()) return true;
  // The handler's end never blocks; neither end reaches the programs this one starts.
  if (pipe2(g_tubo, O_CLOEXEC) != 0 || fcntl(g_tubo[1], F_SETFL, O_NONBLOCK) != 0) return false;
  struct sigaction accion = {};
  accion.sa_handler = al_recibir;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART;
  if (sigaction(SIGINT, &accion, nullptr) != 0 || sigaction(SIGTERM, &accion, nullptr) != 0) return false;
  g_instaladas.store(true);
  return true;
}

bool senales_parada_instaladas() { return g_instaladas.load(); }

bool esperar_senal_parada() {
  char leido = kDespertar;
  while (true) {
    const ssize_t n = read(g_tubo[0], &leido, 1);
    if (n == 1) return leido == kSenal;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

void despertar_espera_parada() { [[maybe_unused]] const ssize_t escrito = write(g_tubo[1], &kDespertar, 1); }

}  // namespace talvex::app
