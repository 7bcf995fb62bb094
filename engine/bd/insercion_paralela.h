#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/bd/tablas_manos.h"

namespace talvex {

// Typed writing into the columns of a table function's output chunk, which DuckDB owns.
class VistaBloque {
 public:
  explicit VistaBloque(duckdb_data_chunk b);

  template <class T>
  T* columna(std::uint64_t col) {
    return static_cast<T*>(datos_[col]);
  }
  void texto(std::uint64_t col, std::uint64_t fila, std::string_view valor) {
    duckdb_vector_assign_string_element_len(vectores_[col], fila, valor.data(), valor.size());
  }
  void nulo(std::uint64_t col, std::uint64_t fila);

 private:
  std::vector<duckdb_vector> vectores_;
  std::vector<void*> datos_;
  std::vector<std::uint64_t*> validez_;
};

// Rows that several threads write at once: one appender flushes a wide table column by column on one
// thread, while a table function is scanned by DuckDB on as many threads as it is allowed.
class FuenteFilas {
 public:
  // What one writing thread keeps between its chunks.
  class Cursor {
   public:
    virtual ~Cursor() = default;
    // Writes rows [desde, desde + n) of the source into rows 0 .. n - 1 of `salida`.
    virtual void escribir(std::uint64_t desde, std::uint64_t n, VistaBloque& salida) = 0;
  };

  virtual ~FuenteFilas() = default;
  virtual std::uint64_t filas() const = 0;
  virtual std::unique_ptr<Cursor> cursor() const = 0;
};

// DuckDB's row group: a thread that claims whole ones fills row groups of its own.
inline constexpr std::uint64_t kFilasPorGrupo = 122880;

// Inserts every row of `fuente` into `tabla` as one statement of the current transaction, on at most
// `hilos` threads that claim `filas_por_tramo` rows at a time (the last piece in one tail per thread),
// counting the rows written into `escritas` as they go. Rows are stored in no particular order when the
// connection has `preserve_insertion_order` off.
Resultado<void> insertar_en_paralelo(Conexion& con, const TablaManos& tabla, const FuenteFilas& fuente,
                                     std::size_t hilos, std::uint64_t filas_por_tramo,
                                     std::atomic<std::uint64_t>& escritas);

// Whether the stored table has the declared column types, in order: a table of another shape (a file
// written by some other program under our version number) must not be written through the wrong types.
Resultado<bool> columnas_como_declaradas(Conexion& con, const TablaManos& tabla);

}  // namespace talvex
