#pragma once

// A thin RAII layer over DuckDB's C API: the database file and its connection, prepared statements with
// bound parameters, results, transactions and appenders. Every failure is reported as the engine's
// database error ("base de datos: ...").

#include <duckdb.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/errores.h"
#include "engine/bd/interrupcion.h"

namespace talvex {

class Anexador;
class Sentencia;

// Counts what may have changed the data of a connection. DuckDB 1.4.4 plans a prepared statement with the
// table statistics of the moment it was prepared, and such a plan can return wrong rows once the tables
// change; a kept statement is prepared again when the count moved.
using Cambios = std::shared_ptr<std::uint64_t>;

// A materialised query result. Values are read either one by one (texto, entero...: any column type,
// converted) or a chunk at a time (siguiente_bloque: fast, typed); one result is read in one way only.
class ResultadoBd {
 public:
  explicit ResultadoBd(duckdb_result resultado) : r_(resultado), vivo_(true) {}
  ResultadoBd(ResultadoBd&& otro) noexcept : r_(otro.r_), vivo_(std::exchange(otro.vivo_, false)) {}
  ResultadoBd& operator=(ResultadoBd&&) = delete;
  ~ResultadoBd();

  std::uint64_t filas() { return duckdb_row_count(&r_); }
  std::uint64_t columnas() { return duckdb_column_count(&r_); }
  // Rows changed by an INSERT, UPDATE or DELETE.
  std::uint64_t cambiadas() { return duckdb_rows_changed(&r_); }
  std::string_view nombre_columna(std::uint64_t col) { return duckdb_column_name(&r_, col); }
  bool es_nulo(std::uint64_t col, std::uint64_t fila) { return duckdb_value_is_null(&r_, col, fila); }
  // The value converted to text; nothing for NULL.
  std::optional<std::string> texto(std::uint64_t col, std::uint64_t fila);
  std::int64_t entero(std::uint64_t col, std::uint64_t fila) { return duckdb_value_int64(&r_, col, fila); }
  bool booleano(std::uint64_t col, std::uint64_t fila) { return duckdb_value_boolean(&r_, col, fila); }
  double real(std::uint64_t col, std::uint64_t fila) { return duckdb_value_double(&r_, col, fila); }

  duckdb_result* crudo() { return &r_; }

  // The next chunk of rows, or an empty chunk at the end.
  class Bloque;
  Bloque siguiente_bloque();

 private:
  duckdb_result r_;
  bool vivo_;
};

// A chunk of a result: typed access to its columns.
class ResultadoBd::Bloque {
 public:
  explicit Bloque(duckdb_data_chunk bloque) : b_(bloque) {}
  Bloque(Bloque&& otro) noexcept : b_(std::exchange(otro.b_, nullptr)) {}
  Bloque& operator=(Bloque&& otro) noexcept {
    std::swap(b_, otro.b_);
    return *this;
  }
  ~Bloque() {
    if (b_) duckdb_destroy_data_chunk(&b_);
  }

  std::uint64_t filas() const { return b_ ? duckdb_data_chunk_get_size(b_) : 0; }
  bool es_nulo(std::uint64_t col, std::uint64_t fila) const;
  // VARCHAR column; the view lives as long as the chunk.
  std::string_view texto(std::uint64_t col, std::uint64_t fila) const;
  // BIGINT column.
  std::int64_t entero(std::uint64_t col, std::uint64_t fila) const;

 private:
  duckdb_data_chunk b_;
};

// A prepared statement. Parameters are numbered from 1, as in DuckDB.
class Sentencia {
 public:
  Sentencia(duckdb_prepared_statement s, Cambios cambios) : s_(s), cambios_(std::move(cambios)) {}
  Sentencia(Sentencia&& otro) noexcept
      : s_(std::exchange(otro.s_, nullptr)),
        cambios_(std::move(otro.cambios_)),
        vinculo_fallido_(otro.vinculo_fallido_) {}
  Sentencia& operator=(Sentencia&&) = delete;
  ~Sentencia() {
    if (s_) duckdb_destroy_prepare(&s_);
  }

  std::uint64_t parametros() const { return duckdb_nparams(s_); }
  // A failed bind is reported by the next ejecutar.
  Sentencia& vincular(std::uint64_t indice, std::string_view texto);
  Sentencia& vincular(std::uint64_t indice, const char* texto) {
    return vincular(indice, std::string_view(texto));
  }
  Sentencia& vincular(std::uint64_t indice, std::int32_t entero);
  Sentencia& vincular(std::uint64_t indice, std::int64_t entero);
  Sentencia& vincular(std::uint64_t indice, bool booleano);
  Sentencia& vincular(std::uint64_t indice, double real);
  Sentencia& vincular_nulo(std::uint64_t indice);
  void limpiar();

  Resultado<ResultadoBd> ejecutar();
  Resultado<void> ejecutar_sin_filas();

 private:
  void anotar(duckdb_state estado, std::uint64_t indice);

  duckdb_prepared_statement s_;
  Cambios cambios_;
  std::optional<std::uint64_t> vinculo_fallido_;
};

// The database and its connection. The connection is closed before the database.
class Conexion {
 public:
  Conexion(Conexion&&) noexcept;
  Conexion& operator=(Conexion&&) = delete;
  ~Conexion();

  // Executes one or more statements whose results are not needed.
  Resultado<void> ejecutar(const std::string& sql);
  Resultado<ResultadoBd> consultar(const std::string& sql);
  Resultado<Sentencia> preparar(const std::string& sql);
  // For statements that change no data the kept statements or answers read (the connection's settings, its
  // own temporary tables): running them leaves the change count where it is.
  Resultado<Sentencia> preparar_sin_cambios(const std::string& sql);
  // A statement kept by the connection, prepared again only when data may have changed since; its bindings
  // come cleared. The pointer serves until the next call or the next change of data. At most kMaxSentencias
  // are kept, all prepared since the last change of data.
  Resultado<Sentencia*> sentencia(const std::string& sql);
  static constexpr std::size_t kMaxSentencias = 256;
  std::size_t sentencias_guardadas() const { return cache_.size(); }
  // An appender on a table of the schema "main". Inside a transaction use Transaccion::anexador.
  Resultado<Anexador> anexador(const char* tabla);

  duckdb_connection crudo() { return con_; }
  // What lets another thread stop the statement running for a request; it outlives no use of the
  // connection, since only the holder of the connection names the request it works for.
  const std::shared_ptr<Interrupcion>& interrupcion() const { return interrupcion_; }
  // How many times the data may have changed so far (see Cambios).
  std::uint64_t cambios() const { return *cambios_; }
  // The key of the rows each temporary table kept by guardar_tabla holds (tabla_guardada.h), by table name.
  std::unordered_map<std::string, std::string>& claves_guardadas() { return claves_guardadas_; }

 private:
  friend Resultado<Conexion> abrir_base_datos(const std::filesystem::path&,
                                              const std::vector<std::pair<std::string, std::string>>&);
  friend Resultado<Conexion> abrir_en_memoria();
  Conexion(duckdb_database bd, duckdb_connection con)
      : bd_(bd),
        con_(con),
        cambios_(std::make_shared<std::uint64_t>(0)),
        interrupcion_(std::make_shared<Interrupcion>(con)) {}

  Resultado<Sentencia> preparar_contando(const std::string& sql, Cambios cambios);

  struct Guardada {
    std::unique_ptr<Sentencia> sentencia;
    std::uint64_t cambios = 0;  // the count when it was prepared
  };

  duckdb_database bd_;
  duckdb_connection con_;
  Cambios cambios_;
  std::shared_ptr<Interrupcion> interrupcion_;
  std::unordered_map<std::string, Guardada> cache_;
  std::unordered_map<std::string, std::string> claves_guardadas_;
};

// Opens (or creates) the database file with the client's name and without row group merging, and connects
// to it. `opciones` adds configuration options; the program passes its allocator option (abrir_base).
Resultado<Conexion> abrir_base_datos(const std::filesystem::path& ruta,
                                     const std::vector<std::pair<std::string, std::string>>& opciones = {});
Resultado<Conexion> abrir_en_memoria();

// Ends an open transaction: "COMMIT", then a "ROLLBACK" whose outcome is ignored (after a good COMMIT no
// transaction is open and it is refused). The outcome is the COMMIT's.
Resultado<void> confirmar_transaccion(Conexion& con);
// Leaves an open transaction: "ROLLBACK", whose outcome is ignored.
void deshacer_transaccion(Conexion& con);

// A data chunk with the column types of a table, filled column by column and appended whole.
// The pointers given for a column are valid until the next vaciar().
class BloqueEscritura {
 public:
  BloqueEscritura(BloqueEscritura&& otro) noexcept;
  BloqueEscritura& operator=(BloqueEscritura&&) = delete;
  ~BloqueEscritura();

  static std::uint64_t capacidad() { return duckdb_vector_size(); }
  std::uint64_t columnas() const { return datos_.size(); }
  duckdb_type tipo(std::uint64_t col) const { return tipos_[col]; }

  template <class T>
  T* columna(std::uint64_t col) {
    return static_cast<T*>(datos_[col]);
  }
  void texto(std::uint64_t col, std::uint64_t fila, std::string_view valor) {
    duckdb_vector_assign_string_element_len(vectores_[col], fila, valor.data(), valor.size());
  }
  void nulo(std::uint64_t col, std::uint64_t fila);
  void fijar_filas(std::uint64_t filas) { duckdb_data_chunk_set_size(b_, filas); }
  std::uint64_t filas() const { return duckdb_data_chunk_get_size(b_); }
  void vaciar();

  duckdb_data_chunk crudo() { return b_; }

 private:
  friend class Anexador;
  explicit BloqueEscritura(duckdb_data_chunk b);
  void leer_punteros();

  duckdb_data_chunk b_;
  std::vector<duckdb_vector> vectores_;
  std::vector<duckdb_type> tipos_;
  std::vector<void*> datos_;
  std::vector<std::uint64_t*> validez_;
};

// An appender on one table. Row-wise values record the first failure, which fin_fila reports.
class Anexador {
 public:
  Anexador(Anexador&& otro) noexcept
      : a_(std::exchange(otro.a_, nullptr)),
        cambios_(std::move(otro.cambios_)),
        fallo_(std::move(otro.fallo_)),
        tabla_(std::move(otro.tabla_)) {}
  Anexador& operator=(Anexador&&) = delete;
  // Destroying an appender flushes what it still holds: inside a transaction, always before its end.
  ~Anexador() { destruir(); }

  Anexador& valor(std::int64_t entero);
  Anexador& valor(std::string_view texto);
  Anexador& valor(const char* texto) { return valor(std::string_view(texto)); }
  Anexador& valor(bool booleano);
  Anexador& valor(double real);
  Anexador& nulo();
  Resultado<void> fin_fila();

  // A chunk with this table's column types.
  Resultado<BloqueEscritura> bloque();
  Resultado<void> anexar(BloqueEscritura& bloque);
  Resultado<void> vaciar();  // flush
  void destruir();

 private:
  friend class Conexion;
  Anexador(duckdb_appender a, Cambios cambios, std::string tabla)
      : a_(a), cambios_(std::move(cambios)), tabla_(std::move(tabla)) {}
  void anotar(duckdb_state estado);
  Fallo error();

  duckdb_appender a_;
  Cambios cambios_;
  std::optional<Fallo> fallo_;
  std::string tabla_;
};

// A "BEGIN TRANSACTION" block. It owns the appenders created through it, so they are always flushed
// and destroyed before the block ends: an appender destroyed after the ROLLBACK would write its rows
// outside the transaction. Abandoned without confirmar, the block is rolled back.
class Transaccion {
 public:
  static Resultado<Transaccion> iniciar(Conexion& con);
  Transaccion(Transaccion&& otro) noexcept
      : con_(std::exchange(otro.con_, nullptr)), anexadores_(std::move(otro.anexadores_)) {}
  Transaccion& operator=(Transaccion&&) = delete;
  ~Transaccion() { deshacer(); }

  Resultado<Anexador*> anexador(const char* tabla);
  // Flushes the appenders in creation order, destroys them in the opposite order, then
  // confirmar_transaccion. On any failure the block is rolled back and the first error returned.
  Resultado<void> confirmar();
  // Destroys the appenders, then deshacer_transaccion.
  void deshacer();

 private:
  explicit Transaccion(Conexion& con) : con_(&con) {}
  void destruir_anexadores();

  Conexion* con_;
  std::vector<std::unique_ptr<Anexador>> anexadores_;
};

}  // namespace talvex
