#pragma once

// Stopping, from another thread, the statement a connection runs for a request nobody waits for any more:
// there is one connection, so every command queued behind such a statement waits for it to end.

#include <duckdb.h>

#include <atomic>
#include <mutex>

namespace talvex {

// A request's mark of abandonment, set by whoever learns that its answer is no longer wanted.
using MarcaAbandono = std::atomic<bool>;

class Interrupcion {
 public:
  explicit Interrupcion(duckdb_connection con) : con_(con) {}
  Interrupcion(const Interrupcion&) = delete;
  Interrupcion& operator=(const Interrupcion&) = delete;

  // While it lives, the connection works for the request with this mark, which interrumpir may then
  // stop. The holder of the connection's lock makes it after taking the lock and drops it before.
  class Encargo {
   public:
    Encargo(Interrupcion& i, const MarcaAbandono* marca);
    ~Encargo();
    Encargo(const Encargo&) = delete;
    Encargo& operator=(const Encargo&) = delete;

   private:
    Interrupcion& i_;
  };

  // While it lives, no statement of the connection is stopped: the steps that put the connection back as
  // it was must run even for an abandoned request.
  class Pausa {
   public:
    explicit Pausa(Interrupcion& i);
    ~Pausa();
    Pausa(const Pausa&) = delete;
    Pausa& operator=(const Pausa&) = delete;

   private:
    Interrupcion& i_;
  };

  // Stops the statement running for the request with this mark, when the connection works for it and no
  // pause holds; the statement fails with DuckDB's "Interrupted!". DuckDB forgets an interrupt when its
  // next statement starts, so a caller whose request runs several statements repeats this until the
  // request answers.
  void interrumpir(const MarcaAbandono* marca);

  // The connection is closing: nothing is stopped any more.
  void cerrar();

 private:
  std::mutex mutex_;
  duckdb_connection con_;
  const MarcaAbandono* encargo_ = nullptr;
  int pausas_ = 0;
};

}  // namespace talvex
