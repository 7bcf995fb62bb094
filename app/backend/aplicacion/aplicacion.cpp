#include "app/backend/aplicacion/aplicacion.h"

#include <linux/close_range.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "app/backend/aplicacion/sin_pantalla.h"

namespace talvex::app {
namespace {

std::size_t hilos_de_tareas() {
  const unsigned nucleos = std::thread::hardware_concurrency();
  return nucleos < 4 ? 4 : nucleos;
}

// Blocking work waits on people and the network: many of it may be under way at once.
constexpr std::size_t kHilosBloqueantes = 64;

}  // namespace

Aplicacion::Aplicacion(Configuracion configuracion, Plugins plugins)
    : configuracion_(std::move(configuracion)),
      rutas_(configuracion_.identificador),
      enlaces_(std::move(plugins.enlaces_iniciales)),
      dialogos_(plugins.dialogos ? std::move(plugins.dialogos) : std::make_unique<DialogosSinPantalla>()),
      actualizador_(plugins.actualizador ? std::move(plugins.actualizador)
                                         : std::make_unique<SinActualizaciones>()),
      ventanas_(plugins.ventanas
                    ? std::move(plugins.ventanas)
                    : std::make_unique<VentanasSinPantalla>(eventos_, configuracion_.ventana_principal)),
      reinicio_(std::move(plugins.reinicio)),
      tareas_("talvex-tarea", hilos_de_tareas()),
      bloqueantes_("talvex-bloqueo", kHilosBloqueantes) {}

Aplicacion::~Aplicacion() { cerrar(); }

Resultado<void> Aplicacion::lanzar_hilo(std::function<void()> cuerpo) {
  std::lock_guard cerrojo(mutex_hilos_);
  try {
    // An exception that left a thread would end the program.
    hilos_.emplace_back([cuerpo = std::move(cuerpo)] {
      try {
        cuerpo();
      } catch (...) {
      }
    });
  } catch (const std::system_error& e) {
    return Fallo{std::string("no se pudo crear un hilo: ") + e.what()};
  }
  return {};
}

bool Aplicacion::esperar_cierre(std::chrono::steady_clock::duration espera) {
  std::unique_lock cerrojo(mutex_cierre_);
  return cierre_.wait_for(cerrojo, espera, [this] { return cerrando_; });
}

Fallo Aplicacion::reiniciar() {
  if (reinicio_.empty()) return Fallo{"no se puede reiniciar el programa"};
  std::vector<char*> argumentos;
  for (auto& argumento : reinicio_) argumentos.push_back(argumento.data());
  argumentos.push_back(nullptr);
  // The new start must find the database, the bridge's port and the single-instance lock free.
  std::fflush(nullptr);
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
    return Fallo{std::string("no se pudo reiniciar el programa: ") + std::strerror(errno)};
  ::execv(argumentos.front(), argumentos.data());
  return Fallo{std::string("no se pudo reiniciar el programa: ") + std::strerror(errno)};
}

void Aplicacion::avisar_cierre() {
  {
    std::lock_guard cerrojo(mutex_cierre_);
    cerrando_ = true;
  }
  cierre_.notify_all();
}

void Aplicacion::cerrar() {
  avisar_cierre();
  actualizador_->abandonar();
  principal_.detener();
  // Tasks may hand work to the blocking pool, so the task pool stops first.
  tareas_.detener();
  bloqueantes_.detener();
  estados_.vaciar();
  std::vector<std::thread> hilos;
  {
    std::lock_guard cerrojo(mutex_hilos_);
    hilos.swap(hilos_);
  }
  for (auto& hilo : hilos) hilo.join();
}

}  // namespace talvex::app
