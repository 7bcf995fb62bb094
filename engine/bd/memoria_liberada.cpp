/*
 * Drives the jemalloc inside DuckDB through its `mallctl` entry point, where settings and actions
 * are addressed by name. The free functions set, read and purge for the whole allocator;
 * `DevolucionInmediata` combines them with a database setting to change the regime for a scope and
 * restore it.
 */
#include "engine/bd/memoria_liberada.h"

#include <dlfcn.h>
#include <sys/types.h>

#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/bd/bd.h"

namespace talvex {
namespace {

using Mallctl = int (*)(const char*, void*, std::size_t*, void*, std::size_t);

// Looked up once, on the first call; a missing symbol is remembered as null too, and each caller
// checks for that.
Mallctl control() {
  static const Mallctl mallctl = reinterpret_cast<Mallctl>(dlsym(RTLD_DEFAULT, "duckdb_je_mallctl"));
  return mallctl;
}

// jemalloc's index that stands for every arena in "arena.<i>.purge".
constexpr unsigned kTodasLasArenas = 4096;

// DuckDB's own decay, which its workers' purges go with.
constexpr std::chrono::seconds kPlazoDuckdb{1};

// A failed query counts as off, so the guard then leaves the setting alone at both ends.
bool hilos_de_fondo(Conexion& con) {
  auto r = con.consultar("SELECT current_setting('allocator_background_threads')::BOOLEAN");
  return r.ok() && r->filas() == 1 && r->booleano(0, 0);
}

// A setting, not data: what the connection keeps for unchanged data stays valid.
void fijar_hilos_de_fondo(Conexion& con, bool activos) {
  auto s = con.preparar_sin_cambios(activos ? "SET allocator_background_threads = true"
                                            : "SET allocator_background_threads = false");
  if (s) (void)s->ejecutar_sin_filas();
}

}  // namespace

void conservar_memoria_liberada(std::chrono::milliseconds plazo) {
  Mallctl mallctl = control();
  if (!mallctl) return;
  ssize_t ms = static_cast<ssize_t>(plazo.count());
  unsigned arenas = 0;
  std::size_t largo = sizeof arenas;
  if (mallctl("arenas.narenas", &arenas, &largo, nullptr, 0) != 0) return;
  // Freed pages pass from dirty to muzzy before they are fully given back, so both stages need the
  // delay. For each, the default comes first, for arenas still to be created, and then the
  // existing arenas, which no longer follow it.
  for (const char* clase : {"dirty", "muzzy"}) {
    const std::string sufijo = std::string(".") + clase + "_decay_ms";
    (void)mallctl(("arenas" + sufijo).c_str(), nullptr, nullptr, &ms, sizeof ms);
    // An arena not created yet answers an error; it takes the default just set when it is.
    for (unsigned i = 0; i < arenas; ++i) {
      (void)mallctl(("arena." + std::to_string(i) + sufijo).c_str(), nullptr, nullptr, &ms, sizeof ms);
    }
  }
}

void devolver_memoria_liberada() {
  Mallctl mallctl = control();
  if (!mallctl) return;
  (void)mallctl(("arena." + std::to_string(kTodasLasArenas) + ".purge").c_str(), nullptr, nullptr, nullptr,
                0);
}

std::optional<std::chrono::milliseconds> plazo_memoria_liberada() {
  Mallctl mallctl = control();
  if (!mallctl) return std::nullopt;
  ssize_t ms = 0;
  std::size_t largo = sizeof ms;
  // Reads the default for new arenas; `conservar_memoria_liberada` writes the same delay to both
  // classes, so one stands for both.
  if (mallctl("arenas.dirty_decay_ms", &ms, &largo, nullptr, 0) != 0) return std::nullopt;
  return std::chrono::milliseconds(ms);
}

// The initialisers record the setting and the delay before the body changes them; reading later
// would save the temporary values.
DevolucionInmediata::DevolucionInmediata(Conexion& con)
    : con_(con), hilos_de_fondo_(hilos_de_fondo(con)), plazo_(plazo_memoria_liberada()) {
  if (hilos_de_fondo_) fijar_hilos_de_fondo(con_, false);
  conservar_memoria_liberada(kPlazoDuckdb);
}

// Purges before the longer delay returns, so that what the scope freed is not kept under it.
// Threads found off stay off.
DevolucionInmediata::~DevolucionInmediata() {
  devolver_memoria_liberada();
  if (plazo_) conservar_memoria_liberada(*plazo_);
  if (hilos_de_fondo_) fijar_hilos_de_fondo(con_, true);
}

}  // namespace talvex
