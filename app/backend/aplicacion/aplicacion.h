#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/backend/aplicacion/claves_mano.h"
#include "app/backend/aplicacion/configuracion.h"
#include "app/backend/aplicacion/eventos.h"
#include "app/backend/aplicacion/geometria.h"
#include "app/backend/aplicacion/plugins.h"
#include "app/backend/aplicacion/puerto.h"
#include "app/backend/aplicacion/registro_estados.h"
#include "app/backend/aplicacion/rutas.h"
#include "app/backend/hilos/bucle_principal.h"
#include "app/backend/hilos/grupo_hilos.h"
#include "core/resultado.h"

namespace talvex::app {

// The plugins an application is built with; an empty slot takes the headless behaviour.
struct Plugins {
  std::unique_ptr<Dialogos> dialogos;
  std::unique_ptr<Actualizador> actualizador;
  std::unique_ptr<Ventanas> ventanas;
  std::vector<std::string> enlaces_iniciales;
  // What a restart runs: the program's path, then its arguments; empty: the program cannot restart.
  std::vector<std::string> reinicio;
};

// The application shell: its states, events, paths, thread pools, main loop and plugins. One per
// process in the program; the tests build as many as they like.
class Aplicacion {
 public:
  Aplicacion(Configuracion configuracion, Plugins plugins);
  Aplicacion(const Aplicacion&) = delete;
  Aplicacion& operator=(const Aplicacion&) = delete;
  ~Aplicacion();

  const Configuracion& configuracion() const { return configuracion_; }
  RegistroEstados& estados() { return estados_; }
  EmisorEventos& eventos() { return eventos_; }
  const ResolutorRutas& rutas() const { return rutas_; }
  BuclePrincipal& principal() { return principal_; }
  // Command tasks.
  GrupoHilos& tareas() { return tareas_; }
  // Work that blocks: dialogs, web requests, folder imports.
  GrupoHilos& bloqueantes() { return bloqueantes_; }
  EnlacesProfundos& enlaces() { return enlaces_; }
  Dialogos& dialogos() { return *dialogos_; }
  // The host's dialogs take the place of the headless ones; only before the bridge serves.
  void usar_dialogos(std::unique_ptr<Dialogos> dialogos) { dialogos_ = std::move(dialogos); }
  Actualizador& actualizador() { return *actualizador_; }
  Ventanas& ventanas() { return *ventanas_; }
  // The host's windows take the place of the headless ones; only before the bridge serves.
  void usar_ventanas(std::unique_ptr<Ventanas> ventanas) { ventanas_ = std::move(ventanas); }
  Geometrias& geometrias() { return geometrias_; }
  ClavesMano& claves_mano() { return claves_mano_; }

  // Starts a long-lived thread. The application joins it when it closes, after its states are gone
  // (which is what ends the automatic-import thread).
  Resultado<void> lanzar_hilo(std::function<void()> cuerpo);

  // Waits that long, or less when the application closes meanwhile: true when it is closing.
  bool esperar_cierre(std::chrono::steady_clock::duration espera);
  bool cerrando() { return esperar_cierre(std::chrono::steady_clock::duration::zero()); }

  // Replaces the process with a new start of the program (its descriptors closed, its threads gone); comes
  // back only with the reason it could not.
  Fallo reiniciar();

  // Tells the waits that the application is closing (esperar_cierre, cerrando), so that work which waits
  // on the user ends before the bridge stops: its requests hold the bridge's close.
  void avisar_cierre();
  // Stops the main loop and the pools (queued tasks still run), drops the states, joins the threads.
  void cerrar();

 private:
  const Configuracion configuracion_;
  ResolutorRutas rutas_;
  EmisorEventos eventos_;
  EnlacesProfundos enlaces_;
  std::unique_ptr<Dialogos> dialogos_;
  std::unique_ptr<Actualizador> actualizador_;
  std::unique_ptr<Ventanas> ventanas_;
  Geometrias geometrias_;
  ClavesMano claves_mano_;
  BuclePrincipal principal_;
  std::vector<std::string> reinicio_;
  std::mutex mutex_cierre_;
  std::condition_variable cierre_;
  bool cerrando_ = false;
  std::mutex mutex_hilos_;
  std::vector<std::thread> hilos_;
  RegistroEstados estados_;
  GrupoHilos tareas_;
  GrupoHilos bloqueantes_;
};

}  // namespace talvex::app
