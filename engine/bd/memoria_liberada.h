#pragma once

// What DuckDB's allocator does with the memory a statement frees. Left as it is, every worker gives its
// memory back to the system at the end of each task, and the next statement faults every page in again:
// on a busy or virtual machine that is a third of a report's time after the player paused. The program
// keeps what it freed for a while instead (abrir_base), except while it writes an import's slice, whose
// peak that would raise.
//
// DuckDB allocates through its own jemalloc, whose controls libduckdb exports as "duckdb_je_mallctl". It is
// looked up at run time: with a library that lacks it, the keeping and the giving back do nothing and
// DuckDB keeps its own way.

#include <chrono>
#include <optional>

namespace talvex {

class Conexion;

// How long freed memory is kept before it goes back to the system (jemalloc's decay, for every arena now
// and later). The database option "allocator_background_threads" must be on: jemalloc's background threads
// then give it back in time, and without them DuckDB's workers purge after each task regardless.
void conservar_memoria_liberada(std::chrono::milliseconds plazo);

// Gives every arena's freed memory back now.
void devolver_memoria_liberada();

// How long freed memory is kept now; nothing when the controls are missing.
std::optional<std::chrono::milliseconds> plazo_memoria_liberada();

// While it lives, freed memory goes back as DuckDB gives it by default: by each worker at the end of its
// tasks, with DuckDB's own short decay. When it ends, what was freed meanwhile goes back and the keeping
// set before resumes.
class DevolucionInmediata {
 public:
  explicit DevolucionInmediata(Conexion& con);
  ~DevolucionInmediata();
  DevolucionInmediata(const DevolucionInmediata&) = delete;
  DevolucionInmediata& operator=(const DevolucionInmediata&) = delete;

 private:
  Conexion& con_;
  bool hilos_de_fondo_ = false;
  std::optional<std::chrono::milliseconds> plazo_;
};

}  // namespace talvex
