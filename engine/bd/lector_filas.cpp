/*
 * Walks a DuckDB result forward, one chunk at a time, and reads typed values from the current row.
 * A caller must call siguiente before reading each row, the first included. Typed reads go through
 * comprobar_tipo, and the first failure is kept: from then on siguiente returns false and those
 * reads give zero, false, empty or no value. A loop can therefore read without checking each
 * value, and ask fin afterwards whether it ended by failure or by running out of rows.
 */
#include "engine/bd/lector_filas.h"

#include <limits>

#include "engine/bd/errores.h"

namespace talvex {
namespace {

template <class T>
T* datos(duckdb_vector vector) {
  return static_cast<T*>(duckdb_vector_get_data(vector));
}

bool valido(duckdb_vector vector, std::uint64_t fila) {
  std::uint64_t* validez = duckdb_vector_get_validity(vector);
  // DuckDB gives no validity mask when the vector has no nulls, so a missing mask means a valid
  // row.
  return !validez || duckdb_validity_row_is_valid(validez, fila);
}

// Short strings are stored inside the struct itself: `s` must be the vector's own element.
std::string_view vista(duckdb_string_t& s) { return {duckdb_string_t_data(&s), duckdb_string_t_length(s)}; }

}  // namespace

// Keeps a reference, so the result must outlive the reader. Types are read once here; the child
// type stays INVALID for columns that are not lists.
LectorFilas::LectorFilas(ResultadoBd& resultado) : resultado_(resultado) {
  const std::uint64_t n = duckdb_column_count(resultado_.crudo());
  tipos_.resize(n);
  tipos_hijos_.resize(n, DUCKDB_TYPE_INVALID);
  for (std::uint64_t c = 0; c < n; ++c) {
    tipos_[c] = duckdb_column_type(resultado_.crudo(), c);
    if (tipos_[c] != DUCKDB_TYPE_LIST) continue;
    duckdb_logical_type lista = duckdb_column_logical_type(resultado_.crudo(), c);
    duckdb_logical_type hijo = duckdb_list_type_child_type(lista);
    tipos_hijos_[c] = duckdb_get_type_id(hijo);
    duckdb_destroy_logical_type(&hijo);
    duckdb_destroy_logical_type(&lista);
  }
}

LectorFilas::~LectorFilas() {
  if (bloque_) duckdb_destroy_data_chunk(&bloque_);
}

bool LectorFilas::siguiente() {
  if (fallo_) return false;
  // The first call must land on row 0, so the row advances only from the second call on.
  if (empezado_) ++fila_;
  empezado_ = true;
  // A loop, so that chunks with no rows are skipped. With a chunk of 2 rows, the third call finds
  // row 2 past the end, frees the chunk and fetches the next.
  while (fila_ >= filas_bloque_) {
    if (bloque_) duckdb_destroy_data_chunk(&bloque_);
    bloque_ = duckdb_fetch_chunk(*resultado_.crudo());
    fila_ = 0;
    filas_bloque_ = bloque_ ? duckdb_data_chunk_get_size(bloque_) : 0;
    if (!bloque_) return false;
  }
  return true;
}

Resultado<void> LectorFilas::fin() const {
  if (fallo_) return *fallo_;
  return {};
}

void LectorFilas::fallar(std::string mensaje) {
  // Later failures are often consequences of the first, so only the first is kept.
  if (!fallo_) fallo_ = fallo_duckdb(mensaje);
}

bool LectorFilas::nulo(std::uint64_t col) {
  // Reads the chunk unchecked: it needs a current row and an existing column, which the typed
  // reads establish through comprobar_tipo first.
  return !valido(duckdb_data_chunk_get_vector(bloque_, col), fila_);
}

// Whether the column can be read as asked at the current row; a failure is recorded otherwise.
bool LectorFilas::comprobar_tipo(std::uint64_t col, bool tipo_valido, const char* tipo) {
  if (fallo_) return false;
  if (col >= tipos_.size()) {
    fallar("el resultado no tiene la columna " + std::to_string(col));
    return false;
  }
  if (!bloque_ || fila_ >= filas_bloque_) {
    fallar("no hay fila que leer");
    return false;
  }
  if (!tipo_valido) {
    fallar("la columna " + std::to_string(col) + " no es de tipo " + tipo);
    return false;
  }
  return true;
}

bool LectorFilas::requerido(std::uint64_t col) {
  if (!nulo(col)) return true;
  fallar("la columna " + std::to_string(col) + " es nula");
  return false;
}

std::int64_t LectorFilas::entero(std::uint64_t col) {
  // An out-of-range column gets INVALID here, so that comprobar_tipo can report it as missing
  // without tipos_ being read past its end.
  const duckdb_type t = col < tipos_.size() ? tipos_[col] : DUCKDB_TYPE_INVALID;
  if (!comprobar_tipo(col, t == DUCKDB_TYPE_BIGINT || t == DUCKDB_TYPE_INTEGER || t == DUCKDB_TYPE_HUGEINT,
                      "BIGINT") ||
      !requerido(col)) {
    return 0;
  }
  duckdb_vector v = duckdb_data_chunk_get_vector(bloque_, col);
  if (t == DUCKDB_TYPE_BIGINT) return datos<std::int64_t>(v)[fila_];
  if (t == DUCKDB_TYPE_INTEGER) return datos<std::int32_t>(v)[fila_];
  const duckdb_hugeint h = datos<duckdb_hugeint>(v)[fila_];
  constexpr auto kMaximo = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // The value is upper * 2^64 + lower. It fits when upper only extends the sign of lower: -1 is
  // upper -1 with lower 2^64 - 1, and passes; 2^63 is upper 0 with lower one above the maximum,
  // and fails.
  if ((h.upper == 0 && h.lower <= kMaximo) || (h.upper == -1 && h.lower > kMaximo)) {
    return static_cast<std::int64_t>(h.lower);
  }
  fallar("la columna " + std::to_string(col) + " no cabe en un entero de 64 bits");
  return 0;
}

std::int64_t LectorFilas::entero128_bajo(std::uint64_t col) {
  if (!comprobar_tipo(col, col < tipos_.size() && tipos_[col] == DUCKDB_TYPE_HUGEINT, "HUGEINT") ||
      !requerido(col)) {
    return 0;
  }
  // Drops the upper half without a range check, unlike entero: 2^64 + 5 reads as 5.
  return static_cast<std::int64_t>(
      datos<duckdb_hugeint>(duckdb_data_chunk_get_vector(bloque_, col))[fila_].lower);
}

std::int32_t LectorFilas::entero32(std::uint64_t col) {
  if (!comprobar_tipo(col, col < tipos_.size() && tipos_[col] == DUCKDB_TYPE_INTEGER, "INTEGER") ||
      !requerido(col)) {
    return 0;
  }
  return datos<std::int32_t>(duckdb_data_chunk_get_vector(bloque_, col))[fila_];
}

std::optional<double> LectorFilas::real_opcional(std::uint64_t col) {
  if (!comprobar_tipo(col, col < tipos_.size() && tipos_[col] == DUCKDB_TYPE_DOUBLE, "DOUBLE") || nulo(col)) {
    return std::nullopt;
  }
  return datos<double>(duckdb_data_chunk_get_vector(bloque_, col))[fila_];
}

double LectorFilas::real(std::uint64_t col) {
  auto r = real_opcional(col);
  // No value and no recorded failure can only mean a null, which this variant does not accept.
  if (!r && !fallo_) fallar("la columna " + std::to_string(col) + " es nula");
  return r.value_or(0.0);
}

std::optional<std::string> LectorFilas::texto_opcional(std::uint64_t col) {
  if (!comprobar_tipo(col, col < tipos_.size() && tipos_[col] == DUCKDB_TYPE_VARCHAR, "VARCHAR") ||
      nulo(col)) {
    return std::nullopt;
  }
  // Copied out because the characters belong to the chunk, which siguiente frees when it moves on.
  return std::string(vista(datos<duckdb_string_t>(duckdb_data_chunk_get_vector(bloque_, col))[fila_]));
}

std::string LectorFilas::texto(std::uint64_t col) {
  auto t = texto_opcional(col);
  if (!t && !fallo_) fallar("la columna " + std::to_string(col) + " es nula");
  return std::move(t).value_or(std::string());
}

bool LectorFilas::booleano(std::uint64_t col) {
  if (!comprobar_tipo(col, col < tipos_.size() && tipos_[col] == DUCKDB_TYPE_BOOLEAN, "BOOLEAN") ||
      !requerido(col)) {
    return false;
  }
  return datos<bool>(duckdb_data_chunk_get_vector(bloque_, col))[fila_];
}

std::vector<std::int64_t> LectorFilas::enteros(std::uint64_t col) {
  const bool es_lista =
      col < tipos_.size() && tipos_[col] == DUCKDB_TYPE_LIST && tipos_hijos_[col] == DUCKDB_TYPE_BIGINT;
  if (!comprobar_tipo(col, es_lista, "BIGINT[]") || !requerido(col)) return {};
  duckdb_vector v = duckdb_data_chunk_get_vector(bloque_, col);
  // The lists of a chunk share one child vector, and each row holds its offset and length there:
  // for [7, 8] then [9], the second row may hold offset 2 and length 1.
  const duckdb_list_entry entrada = datos<duckdb_list_entry>(v)[fila_];
  duckdb_vector hijo = duckdb_list_vector_get_child(v);
  const std::int64_t* valores = datos<std::int64_t>(hijo);
  std::vector<std::int64_t> lista;
  lista.reserve(entrada.length);
  for (std::uint64_t i = entrada.offset; i < entrada.offset + entrada.length; ++i) {
    // Validity is asked at the child's own index, not at the row; one null element fails the whole
    // list.
    if (!valido(hijo, i)) {
      fallar("la columna " + std::to_string(col) + " tiene un elemento nulo");
      return {};
    }
    lista.push_back(valores[i]);
  }
  return lista;
}

}  // namespace talvex
