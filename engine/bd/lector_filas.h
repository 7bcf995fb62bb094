#pragma once

#include <duckdb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

// Reads a result row by row, each column by position as its fixed type, a chunk at a time.
//
// The `duckdb_value_*` calls answer 0 both for NULL and for a failed conversion, so every read checks the
// column's type and the value's validity first. A NULL where a value is required, a column of another
// type or an integer beyond 64 bits is recorded as the first failure (a database error), the read gives
// 0 or the empty text, and `siguiente` stops. The caller checks `fin` after the loop and then discards
// whatever it read: nothing partial leaves the engine.
//
//   LectorFilas l(*resultado);
//   while (l.siguiente()) filas.push_back({l.entero(0), l.texto_opcional(1)});
//   if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
class LectorFilas {
 public:
  explicit LectorFilas(ResultadoBd& resultado);
  LectorFilas(const LectorFilas&) = delete;
  LectorFilas& operator=(const LectorFilas&) = delete;
  ~LectorFilas();

  // Moves to the next row; false at the end and after a failure.
  bool siguiente();
  // The first failure, if any.
  Resultado<void> fin() const;

  // BIGINT or INTEGER, or HUGEINT (what sum() of BIGINT gives) within the range of 64 bits.
  std::int64_t entero(std::uint64_t col);
  // HUGEINT, its low 64 bits: a running sum wider than 64 bits wraps as a 64-bit sum would.
  std::int64_t entero128_bajo(std::uint64_t col);
  // INTEGER.
  std::int32_t entero32(std::uint64_t col);
  // DOUBLE.
  double real(std::uint64_t col);
  // VARCHAR.
  std::string texto(std::uint64_t col);
  // BOOLEAN.
  bool booleano(std::uint64_t col);
  std::optional<double> real_opcional(std::uint64_t col);
  std::optional<std::string> texto_opcional(std::uint64_t col);
  // A list of BIGINT without NULL elements.
  std::vector<std::int64_t> enteros(std::uint64_t col);

 private:
  bool nulo(std::uint64_t col);
  bool comprobar_tipo(std::uint64_t col, bool valido, const char* tipo);
  bool requerido(std::uint64_t col);
  void fallar(std::string mensaje);

  ResultadoBd& resultado_;
  std::vector<duckdb_type> tipos_;
  std::vector<duckdb_type> tipos_hijos_;  // element type of LIST columns
  duckdb_data_chunk bloque_ = nullptr;
  std::uint64_t filas_bloque_ = 0;
  std::uint64_t fila_ = 0;  // within the chunk
  bool empezado_ = false;
  std::optional<Fallo> fallo_;
};

}  // namespace talvex
