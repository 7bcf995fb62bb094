/*
 * Wraps DuckDB's C handles in owning objects and turns its error states into Fallo values, copying
 * DuckDB's message before the handle that holds it is destroyed. A Conexion hands out statements,
 * results and appenders, and shares one change counter with them through a shared pointer. Work
 * that may alter data raises that counter, and the statement cache compares against it to drop
 * plans made for older data. Bulk rows travel from a BloqueEscritura or single values into an
 * Anexador, which a Transaccion owns so that it is flushed and gone before the COMMIT or ROLLBACK.
 */
#include "engine/bd/bd.h"

#include <cstring>

#include "core/texto.h"

namespace talvex {
namespace {

constexpr const char* kNombreCliente = "talvex-tracker";

// Takes ownership of datos, which may be null. The message belongs to datos, so it is copied into
// a string before the destroy; without an error in it, the default text stands.
Fallo fallo_error_data(duckdb_error_data datos, std::string_view por_defecto) {
  std::string mensaje(por_defecto);
  if (datos && duckdb_error_data_has_error(datos)) mensaje = duckdb_error_data_message(datos);
  if (datos) duckdb_destroy_error_data(&datos);
  return fallo_duckdb(mensaje);
}

}  // namespace

// ---- ResultadoBd

ResultadoBd::~ResultadoBd() {
  // Moving copies the duckdb_result struct by value, so both objects point at the same internals;
  // the flag lets just the last owner free them.
  if (vivo_) duckdb_destroy_result(&r_);
}

// DuckDB allocates the converted text, so it is copied and then released with duckdb_free, not
// with free or delete.
std::optional<std::string> ResultadoBd::texto(std::uint64_t col, std::uint64_t fila) {
  if (duckdb_value_is_null(&r_, col, fila)) return std::nullopt;
  char* v = duckdb_value_varchar(&r_, col, fila);
  if (!v) return std::nullopt;
  std::string s(v);
  duckdb_free(v);
  return s;
}

// At the end DuckDB returns a null chunk, which Bloque accepts and reports as 0 rows; that ends a
// caller's loop.
ResultadoBd::Bloque ResultadoBd::siguiente_bloque() { return Bloque(duckdb_fetch_chunk(r_)); }

// DuckDB leaves the validity mask null when the vector holds no NULL, so a missing mask means that
// every row is valid.
bool ResultadoBd::Bloque::es_nulo(std::uint64_t col, std::uint64_t fila) const {
  auto* validez = duckdb_vector_get_validity(duckdb_data_chunk_get_vector(b_, col));
  return validez && !duckdb_validity_row_is_valid(validez, fila);
}

// The string struct is addressed in place, not copied: short strings live inside the struct
// itself, and a view into a local copy would dangle. A NULL row has no meaningful text, so ask
// es_nulo first.
std::string_view ResultadoBd::Bloque::texto(std::uint64_t col, std::uint64_t fila) const {
  auto* datos = static_cast<duckdb_string_t*>(duckdb_vector_get_data(duckdb_data_chunk_get_vector(b_, col)));
  return {duckdb_string_t_data(&datos[fila]), duckdb_string_t_length(datos[fila])};
}

// Reads the raw column data as 8-byte values with no conversion. On a 4-byte INTEGER column, row 1
// would be read from byte 8, which is where row 2 starts.
std::int64_t ResultadoBd::Bloque::entero(std::uint64_t col, std::uint64_t fila) const {
  return static_cast<const std::int64_t*>(
      duckdb_vector_get_data(duckdb_data_chunk_get_vector(b_, col)))[fila];
}

// ---- Sentencia

void Sentencia::anotar(duckdb_state estado, std::uint64_t indice) {
  // Keeps the first failure only: if parameters 2 and 3 both fail, ejecutar names 2. This is what
  // lets the vincular calls be chained without a check after each.
  if (estado != DuckDBSuccess && !vinculo_fallido_) vinculo_fallido_ = indice;
}

Sentencia& Sentencia::vincular(std::uint64_t indice, std::string_view texto) {
  anotar(duckdb_bind_varchar_length(s_, indice, texto.data(), texto.size()), indice);
  return *this;
}

Sentencia& Sentencia::vincular(std::uint64_t indice, std::int32_t entero) {
  anotar(duckdb_bind_int32(s_, indice, entero), indice);
  return *this;
}

Sentencia& Sentencia::vincular(std::uint64_t indice, std::int64_t entero) {
  anotar(duckdb_bind_int64(s_, indice, entero), indice);
  return *this;
}

Sentencia& Sentencia::vincular(std::uint64_t indice, bool booleano) {
  anotar(duckdb_bind_boolean(s_, indice, booleano), indice);
  return *this;
}

Sentencia& Sentencia::vincular(std::uint64_t indice, double real) {
  anotar(duckdb_bind_double(s_, indice, real), indice);
  return *this;
}

Sentencia& Sentencia::vincular_nulo(std::uint64_t indice) {
  anotar(duckdb_bind_null(s_, indice), indice);
  return *this;
}

// Also forgets a failed bind. Until this is called, that failure makes every later ejecutar return
// the same error.
void Sentencia::limpiar() {
  duckdb_clear_bindings(s_);
  vinculo_fallido_.reset();
}

Resultado<ResultadoBd> Sentencia::ejecutar() {
  if (vinculo_fallido_) {
    return fallo_duckdb("no se pudo vincular el parametro " + std::to_string(*vinculo_fallido_));
  }
  // Counted before running, so that a statement that fails also makes the kept plans stale. A
  // SELECT leaves the count alone, which is what lets cached queries be reused.
  if (duckdb_prepared_statement_type(s_) != DUCKDB_STATEMENT_TYPE_SELECT) ++*cambios_;
  duckdb_result r;
  if (duckdb_execute_prepared(s_, &r) != DuckDBSuccess) {
    Fallo f = fallo_duckdb(duckdb_result_error(&r) ? duckdb_result_error(&r) : "la consulta fallo");
    // A failed execution still fills the result with its error, so it has to be destroyed here; on
    // success ResultadoBd takes it over.
    duckdb_destroy_result(&r);
    return f;
  }
  return ResultadoBd(r);
}

Resultado<void> Sentencia::ejecutar_sin_filas() {
  auto r = ejecutar();
  if (!r) return std::move(r).fallo();
  return {};
}

// ---- Conexion

Resultado<Conexion> abrir_base_datos(const std::filesystem::path& ruta,
                                     const std::vector<std::pair<std::string, std::string>>& opciones) {
  const std::string& texto = ruta.native();
  // DuckDB receives the path as a C string, so a path such as "a", a zero byte and "b" would open
  // the file "a" instead.
  if (texto.find('\0') != std::string::npos || !es_utf8(texto)) {
    return fallo_duckdb("la ruta de la base de datos no es texto valido");
  }
  duckdb_config config = nullptr;
  if (duckdb_create_config(&config) != DuckDBSuccess) {
    return fallo_duckdb("no se pudo crear la configuracion");
  }
  bool opciones_ok = duckdb_set_config(config, "duckdb_api", kNombreCliente) == DuckDBSuccess;
  // No checkpoint merges row groups. An import in slices ends every slice on a small row group per writing
  // thread, between full ones, and merging each such run would read and compress the full ones again: 20 s
  // and more at the close after a million hands. Scans take small row groups as any other, and merging has
  // little else to reclaim: the hand tables never lose rows, the other large one (tournament players) only
  // when a fuller summary replaces a tournament's, and a row group left empty is still dropped.
  opciones_ok = opciones_ok && duckdb_set_config(config, "max_vacuum_tasks", "0") == DuckDBSuccess;
  // Once one option fails, the && skips the remaining ones and the database is not opened with a
  // partial configuration.
  for (const auto& [nombre, valor] : opciones) {
    opciones_ok = opciones_ok && duckdb_set_config(config, nombre.c_str(), valor.c_str()) == DuckDBSuccess;
  }
  if (!opciones_ok) {
    duckdb_destroy_config(&config);
    return fallo_duckdb("no se pudo crear la configuracion");
  }
  duckdb_database bd = nullptr;
  char* error = nullptr;
  duckdb_state abierta = duckdb_open_ext(texto.c_str(), &bd, config, &error);
  // The configuration is only needed during the open, so it is released here for both outcomes.
  duckdb_destroy_config(&config);
  if (abierta != DuckDBSuccess) {
    Fallo f = fallo_duckdb(error ? error : "no se pudo abrir la base de datos");
    if (error) duckdb_free(error);
    duckdb_close(&bd);
    return f;
  }
  duckdb_connection con = nullptr;
  if (duckdb_connect(bd, &con) != DuckDBSuccess) {
    duckdb_close(&bd);
    return fallo_duckdb("no se pudo conectar con la base de datos");
  }
  return Conexion(bd, con);
}

// A null path asks DuckDB for a database in memory. No configuration is passed, so the settings of
// abrir_base_datos do not apply here.
Resultado<Conexion> abrir_en_memoria() {
  duckdb_database bd = nullptr;
  if (duckdb_open(nullptr, &bd) != DuckDBSuccess) return fallo_duckdb("no se pudo abrir la base de datos");
  duckdb_connection con = nullptr;
  if (duckdb_connect(bd, &con) != DuckDBSuccess) {
    duckdb_close(&bd);
    return fallo_duckdb("no se pudo conectar con la base de datos");
  }
  return Conexion(bd, con);
}

// The counter moves as a shared pointer, so statements and appenders created earlier go on raising
// the same number the new object reads. The null handles left behind make the old object's
// destructor do nothing to the database.
Conexion::Conexion(Conexion&& otra) noexcept
    : bd_(std::exchange(otra.bd_, nullptr)),
      con_(std::exchange(otra.con_, nullptr)),
      cambios_(std::move(otra.cambios_)),
      interrupcion_(std::move(otra.interrupcion_)),
      cache_(std::move(otra.cache_)),
      claves_guardadas_(std::move(otra.claves_guardadas_)) {}

Conexion::~Conexion() {
  // Kept statements belong to the connection, so they are destroyed before it is disconnected. The
  // interruption object may outlive this one through its shared pointer, so it is closed while the
  // connection still exists.
  cache_.clear();
  if (interrupcion_) interrupcion_->cerrar();
  if (con_) duckdb_disconnect(&con_);
  if (bd_) duckdb_close(&bd_);
}

Resultado<void> Conexion::ejecutar(const std::string& sql) {
  // Raised whatever the SQL is, even for BEGIN, COMMIT and ROLLBACK, because the text is not
  // examined and earlier statements of a failed batch may have taken effect.
  ++*cambios_;
  duckdb_result r;
  duckdb_state estado = duckdb_query(con_, sql.c_str(), &r);
  std::optional<Fallo> f;
  if (estado != DuckDBSuccess)
    f = fallo_duckdb(duckdb_result_error(&r) ? duckdb_result_error(&r) : "la consulta fallo");
  // The result is destroyed on success and on failure alike; the error text was copied into f
  // first.
  duckdb_destroy_result(&r);
  if (f) return std::move(*f);
  return {};
}

Resultado<ResultadoBd> Conexion::consultar(const std::string& sql) {
  duckdb_result r;
  if (duckdb_query(con_, sql.c_str(), &r) != DuckDBSuccess) {
    // With an error there is no reliable statement type to ask for, so the failure is counted as a
    // possible change.
    ++*cambios_;
    Fallo f = fallo_duckdb(duckdb_result_error(&r) ? duckdb_result_error(&r) : "la consulta fallo");
    duckdb_destroy_result(&r);
    return f;
  }
  if (duckdb_result_statement_type(r) != DUCKDB_STATEMENT_TYPE_SELECT) ++*cambios_;
  return ResultadoBd(r);
}

Resultado<Sentencia> Conexion::preparar(const std::string& sql) { return preparar_contando(sql, cambios_); }

Resultado<Sentencia> Conexion::preparar_sin_cambios(const std::string& sql) {
  // The statement gets a private counter that nobody else reads, so its executions do not reach
  // the connection's count.
  return preparar_contando(sql, std::make_shared<std::uint64_t>(0));
}

Resultado<Sentencia> Conexion::preparar_contando(const std::string& sql, Cambios cambios) {
  duckdb_prepared_statement s = nullptr;
  if (duckdb_prepare(con_, sql.c_str(), &s) != DuckDBSuccess) {
    // A failed prepare can still leave a handle carrying the error, which must be read before the
    // handle is destroyed.
    const char* error = s ? duckdb_prepare_error(s) : nullptr;
    Fallo f = fallo_duckdb(error ? error : "no se pudo preparar la consulta");
    duckdb_destroy_prepare(&s);
    return f;
  }
  return Sentencia(s, std::move(cambios));
}

// An entry is reused only if its count equals the current one: prepared at 5 with the count now at
// 6, it is discarded. A kept statement that is not a SELECT raises the count when run, so it is
// prepared afresh on the next call.
Resultado<Sentencia*> Conexion::sentencia(const std::string& sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end() || it->second.cambios != *cambios_) {
    // What was prepared before the last change of data would be prepared again anyway: it goes now, and so
    // does everything once the cache is full, so that the plans of long reports do not pile up.
    std::erase_if(cache_, [&](const auto& guardada) { return guardada.second.cambios != *cambios_; });
    // With 256 current statements kept, a new text empties the cache and then stands alone in it.
    // This also invalidates pointers handed out earlier.
    if (cache_.size() >= kMaxSentencias) cache_.clear();
    auto s = preparar(sql);
    if (!s) return std::move(s).fallo();
    // The old iterator may have been erased above, so it is replaced here. The unique_ptr keeps
    // the statement's address fixed when the map rehashes.
    it = cache_.emplace(sql, Guardada{std::make_unique<Sentencia>(std::move(*s)), *cambios_}).first;
  }
  it->second.sentencia->limpiar();
  return it->second.sentencia.get();
}

Resultado<Anexador> Conexion::anexador(const char* tabla) {
  duckdb_appender a = nullptr;
  if (duckdb_appender_create_ext(con_, nullptr, "main", tabla, &a) != DuckDBSuccess) {
    // The appender handle can exist even though its creation failed; it holds the error and still
    // needs destroying.
    Fallo f = fallo_error_data(a ? duckdb_appender_error_data(a) : nullptr, "no se pudo crear el anexador");
    if (a) duckdb_appender_destroy(&a);
    return f;
  }
  return Anexador(a, cambios_, tabla);
}

Resultado<void> confirmar_transaccion(Conexion& con) {
  auto commit = con.ejecutar("COMMIT");
  (void)con.ejecutar("ROLLBACK");
  return commit;
}

// Going through ejecutar raises the change count, so plans prepared on rows that the rollback
// removes are not reused.
void deshacer_transaccion(Conexion& con) { (void)con.ejecutar("ROLLBACK"); }

// ---- BloqueEscritura

BloqueEscritura::BloqueEscritura(duckdb_data_chunk b) : b_(b) {
  auto n = duckdb_data_chunk_get_column_count(b_);
  vectores_.resize(n);
  datos_.resize(n);
  validez_.resize(n);
  // Needs the vectors already resized, since it loops over their size. The types are read once
  // afterwards because emptying the chunk does not change them.
  leer_punteros();
  for (auto v : vectores_) {
    duckdb_logical_type t = duckdb_vector_get_column_type(v);
    tipos_.push_back(duckdb_get_type_id(t));
    duckdb_destroy_logical_type(&t);
  }
}

// The column pointers refer to memory owned by the chunk, not by this object, so they stay valid
// after the move.
BloqueEscritura::BloqueEscritura(BloqueEscritura&& otro) noexcept
    : b_(std::exchange(otro.b_, nullptr)),
      vectores_(std::move(otro.vectores_)),
      tipos_(std::move(otro.tipos_)),
      datos_(std::move(otro.datos_)),
      validez_(std::move(otro.validez_)) {}

BloqueEscritura::~BloqueEscritura() {
  if (b_) duckdb_destroy_data_chunk(&b_);
}

void BloqueEscritura::leer_punteros() {
  for (std::uint64_t c = 0; c < vectores_.size(); ++c) {
    vectores_[c] = duckdb_data_chunk_get_vector(b_, c);
    datos_[c] = duckdb_vector_get_data(vectores_[c]);
    // Null means that no writable mask has been requested since the chunk was created or last
    // emptied.
    validez_[c] = nullptr;
  }
}

// The mask is created at the first NULL of a column and its pointer kept: with three NULLs, only
// the first call requests it and the other two just clear their bit.
void BloqueEscritura::nulo(std::uint64_t col, std::uint64_t fila) {
  if (!validez_[col]) {
    duckdb_vector_ensure_validity_writable(vectores_[col]);
    validez_[col] = duckdb_vector_get_validity(vectores_[col]);
  }
  duckdb_validity_set_row_invalid(validez_[col], fila);
}

void BloqueEscritura::vaciar() {
  duckdb_data_chunk_reset(b_);
  // A reset can change where the vectors keep their data and masks, so pointers taken before it
  // must not be used.
  leer_punteros();
}

// ---- Anexador

Fallo Anexador::error() {
  return fallo_error_data(a_ ? duckdb_appender_error_data(a_) : nullptr,
                          "no se pudo anadir a la tabla " + tabla_);
}

void Anexador::anotar(duckdb_state estado) {
  // The first failure is kept for the appender's whole life: fin_fila, anexar and vaciar all
  // return it from then on.
  if (estado != DuckDBSuccess && !fallo_) fallo_ = error();
}

// Every call that may put rows into the table counts as a change (a full appender flushes by itself).
Anexador& Anexador::valor(std::int64_t entero) {
  anotar(duckdb_append_int64(a_, entero));
  return *this;
}

Anexador& Anexador::valor(std::string_view texto) {
  anotar(duckdb_append_varchar_length(a_, texto.data(), texto.size()));
  return *this;
}

Anexador& Anexador::valor(bool booleano) {
  anotar(duckdb_append_bool(a_, booleano));
  return *this;
}

Anexador& Anexador::valor(double real) {
  anotar(duckdb_append_double(a_, real));
  return *this;
}

Anexador& Anexador::nulo() {
  anotar(duckdb_append_null(a_));
  return *this;
}

Resultado<void> Anexador::fin_fila() {
  ++*cambios_;
  // After a failed value the row is not closed, so an incomplete row is not submitted.
  if (!fallo_) anotar(duckdb_appender_end_row(a_));
  if (fallo_) return *fallo_;
  return {};
}

// The chunk copies the column types it is given, so the logical types are destroyed right after,
// even if the creation failed.
Resultado<BloqueEscritura> Anexador::bloque() {
  auto n = duckdb_appender_column_count(a_);
  std::vector<duckdb_logical_type> tipos(n);
  for (std::uint64_t c = 0; c < n; ++c) tipos[c] = duckdb_appender_column_type(a_, c);
  duckdb_data_chunk b = duckdb_create_data_chunk(tipos.data(), n);
  for (auto& t : tipos) duckdb_destroy_logical_type(&t);
  if (!b) return fallo_duckdb("no se pudo crear un bloque para la tabla " + tabla_);
  return BloqueEscritura(b);
}

// The block stays the caller's: set its row count with fijar_filas before this call, and empty it
// before filling it again.
Resultado<void> Anexador::anexar(BloqueEscritura& bloque) {
  ++*cambios_;
  if (fallo_) return *fallo_;
  anotar(duckdb_append_data_chunk(a_, bloque.crudo()));
  if (fallo_) return *fallo_;
  return {};
}

Resultado<void> Anexador::vaciar() {
  if (fallo_) return *fallo_;
  anotar(duckdb_appender_flush(a_));
  if (fallo_) return *fallo_;
  return {};
}

void Anexador::destruir() {
  // Destroying flushes pending rows, hence the count. The check on a_ also covers a moved-from
  // appender, whose counter pointer is null, and makes a second call harmless.
  if (a_) ++*cambios_;
  if (a_) duckdb_appender_destroy(&a_);
  a_ = nullptr;
}

// ---- Transaccion

Resultado<Transaccion> Transaccion::iniciar(Conexion& con) {
  auto r = con.ejecutar("BEGIN TRANSACTION");
  if (!r) return std::move(r).fallo();
  return Transaccion(con);
}

Resultado<Anexador*> Transaccion::anexador(const char* tabla) {
  auto a = con_->anexador(tabla);
  if (!a) return std::move(a).fallo();
  // Held by unique_ptr so that the pointer returned stays valid as the list grows; it dies with
  // confirmar or deshacer.
  anexadores_.push_back(std::make_unique<Anexador>(std::move(*a)));
  return anexadores_.back().get();
}

void Transaccion::destruir_anexadores() {
  while (!anexadores_.empty()) anexadores_.pop_back();
}

Resultado<void> Transaccion::confirmar() {
  for (auto& a : anexadores_) {
    // Flushed explicitly because the destructor has no way to report a failed flush, and the
    // COMMIT would then go ahead without those rows.
    auto r = a->vaciar();
    if (!r) {
      // This empties the list being walked, so the function must return straight away.
      deshacer();
      return r;
    }
  }
  destruir_anexadores();
  auto r = confirmar_transaccion(*con_);
  // Marks the block as finished, so the destructor's deshacer sends no further ROLLBACK.
  con_ = nullptr;
  return r;
}

// Can be called again, or after confirmar: by then the list is empty and con_ is null, so nothing
// happens.
void Transaccion::deshacer() {
  destruir_anexadores();
  if (con_) deshacer_transaccion(*con_);
  con_ = nullptr;
}

}  // namespace talvex
