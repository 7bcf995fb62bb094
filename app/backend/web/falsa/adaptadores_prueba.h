#pragma once

// Stand-ins for the system's services in the tests: a credential store in memory and a browser that
// records the addresses it is given.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/backend/web/credenciales.h"
#include "app/backend/web/navegador.h"
#include "app/backend/web/servicios.h"

namespace talvex::app::web {

class CredencialesMemoria final : public Credenciales {
 public:
  Resultado<std::optional<std::string>> leer() override {
    std::lock_guard cerrojo(mutex_);
    if (caido) return Fallo{"Cannot autolaunch D-Bus without X11 $DISPLAY"};
    return secreto;
  }
  Resultado<void> guardar(std::string_view nuevo) override {
    std::lock_guard cerrojo(mutex_);
    if (caido) return Fallo{"Cannot autolaunch D-Bus without X11 $DISPLAY"};
    secreto = std::string(nuevo);
    return {};
  }
  Resultado<void> borrar() override {
    std::lock_guard cerrojo(mutex_);
    if (caido) return Fallo{"Cannot autolaunch D-Bus without X11 $DISPLAY"};
    secreto.reset();
    return {};
  }

  // Set by the tests before the code under test runs.
  std::optional<std::string> secreto;
  bool caido = false;  // the store cannot be reached

 private:
  std::mutex mutex_;
};

// Records every address; `al_abrir`, when set, runs on a thread of its own as a browser would, and is
// joined when the recorder goes away. `fallo` refuses the start; `termina_con` is how every opening ends
// at once (an opener that finds nothing to open the address with).
class NavegadorGrabador final : public Navegador {
 public:
  ~NavegadorGrabador() override { esperar(); }

  Resultado<std::shared_ptr<const Apertura>> abrir(const std::string& direccion) override {
    std::lock_guard cerrojo(mutex_);
    if (fallo) return Fallo{*fallo};
    abiertas_.push_back(direccion);
    if (al_abrir) hilos_.emplace_back(al_abrir, direccion);
    auto apertura = std::make_shared<Apertura>();
    if (termina_con) apertura->terminar(*termina_con);
    return std::shared_ptr<const Apertura>(std::move(apertura));
  }

  std::vector<std::string> abiertas() const {
    std::lock_guard cerrojo(mutex_);
    return abiertas_;
  }

  void esperar() {
    std::vector<std::thread> hilos;
    {
      std::lock_guard cerrojo(mutex_);
      hilos.swap(hilos_);
    }
    for (auto& hilo : hilos) hilo.join();
  }

  std::optional<std::string> fallo;
  std::optional<Resultado<void>> termina_con;
  std::function<void(std::string)> al_abrir;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> abiertas_;
  std::vector<std::thread> hilos_;
};

// The system's services with the credential store and the browser replaced.
struct ServiciosPrueba {
  std::shared_ptr<CredencialesMemoria> credenciales = std::make_shared<CredencialesMemoria>();
  std::shared_ptr<NavegadorGrabador> navegador = std::make_shared<NavegadorGrabador>();
  std::shared_ptr<ServiciosWeb> servicios = [this] {
    auto s = std::make_shared<ServiciosWeb>(servicios_del_sistema());
    s->credenciales = credenciales;
    s->navegador = navegador;
    return s;
  }();
};

}  // namespace talvex::app::web
