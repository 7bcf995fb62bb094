#include "engine/bd/insercion_paralela.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>

namespace talvex {
namespace {

constexpr const char* kFuncion = "talvex_filas";

// What one writing thread keeps: its cursor, the rows it claimed and has not written yet, and whether it
// holds a whole piece that no tail has followed.
struct Local {
  std::unique_ptr<FuenteFilas::Cursor> cursor;
  std::uint64_t fila = 0, fin = 0;
  bool espera_cola = false;
};

// One running insert: the table function reaches it through the number bound to its one parameter. A
// number that is not registered (a statement typed by hand, an insert already finished) binds to an error
// rather than to freed memory.
struct Trabajo {
  Trabajo(const TablaManos& tabla, const FuenteFilas& fuente, std::size_t hilos, std::uint64_t filas_por_tramo,
          std::atomic<std::uint64_t>& escritas)
      : tabla(tabla),
        fuente(fuente),
        filas(fuente.filas()),
        hilos(hilos),
        filas_por_tramo(filas_por_tramo),
        ultimo_tramo((filas - 1) / filas_por_tramo * filas_por_tramo),
        filas_por_cola((filas - ultimo_tramo + hilos - 1) / hilos),
        escritas(escritas) {}

  const TablaManos& tabla;
  const FuenteFilas& fuente;
  const std::uint64_t filas;
  const std::size_t hilos;
  const std::uint64_t filas_por_tramo;
  // DuckDB writes out a thread's full row group only when the thread starts its next one; its last row
  // group is compressed once the thread ends, while it holds the insert's lock, one thread after another.
  // The last piece is therefore split into one tail per thread, claimed after the whole pieces, and a
  // thread that wrote a whole piece is always left a tail: it ends on a small row group, and its full one
  // is compressed while the others still write. Two tails taken by a fast thread left a slow one to
  // compress its whole row group alone at the end (seconds per table and slice on hand_players).
  const std::uint64_t ultimo_tramo;  // the first row of the last piece
  const std::uint64_t filas_por_cola;
  std::atomic<std::uint64_t>& escritas;

  // The next rows [desde, fin) for the thread whose claims `local` keeps; none once every row is claimed.
  bool reclamar(Local& local, std::uint64_t& desde, std::uint64_t& fin) {
    std::lock_guard cerrojo(mutex_);
    if (siguiente_ < ultimo_tramo) {
      desde = siguiente_;
      fin = desde + filas_por_tramo;
      siguiente_ = fin;
      if (!local.espera_cola) {
        local.espera_cola = true;
        ++esperan_cola_;
      }
      return true;
    }
    desde = ultimo_tramo + siguiente_cola_ * filas_por_cola;
    if (desde >= filas) return false;
    // A thread that holds no whole piece takes a tail only when one is left for each thread that does.
    if (local.espera_cola) {
      local.espera_cola = false;
      --esperan_cola_;
    } else if ((filas - desde + filas_por_cola - 1) / filas_por_cola <= esperan_cola_) {
      return false;
    }
    ++siguiente_cola_;
    fin = std::min(desde + filas_por_cola, filas);
    return true;
  }

 private:
  std::mutex mutex_;
  // Under the mutex:
  std::uint64_t siguiente_ = 0;
  std::uint64_t siguiente_cola_ = 0;
  std::uint64_t esperan_cola_ = 0;  // threads holding a whole piece and no tail yet
};

class Registro {
 public:
  std::int64_t anotar(Trabajo& t) {
    std::lock_guard cerrojo(mutex_);
    trabajos_[++ultimo_] = &t;
    return ultimo_;
  }
  void quitar(std::int64_t numero) {
    std::lock_guard cerrojo(mutex_);
    trabajos_.erase(numero);
  }
  Trabajo* buscar(std::int64_t numero) {
    std::lock_guard cerrojo(mutex_);
    const auto it = trabajos_.find(numero);
    return it == trabajos_.end() ? nullptr : it->second;
  }

 private:
  std::mutex mutex_;
  std::int64_t ultimo_ = 0;
  std::unordered_map<std::int64_t, Trabajo*> trabajos_;
};

Registro& registro() {
  static Registro r;
  return r;
}

void enlazar(duckdb_bind_info info) {
  duckdb_value v = duckdb_bind_get_parameter(info, 0);
  const std::int64_t numero = duckdb_get_int64(v);
  duckdb_destroy_value(&v);
  Trabajo* t = registro().buscar(numero);
  if (!t) {
    duckdb_bind_set_error(info, "no hay filas que escribir con ese numero");
    return;
  }
  for (const ColumnaTabla& c : t->tabla.columnas) {
    duckdb_logical_type tipo = duckdb_create_logical_type(c.tipo);
    duckdb_bind_add_result_column(info, c.nombre.c_str(), tipo);
    duckdb_destroy_logical_type(&tipo);
  }
  duckdb_bind_set_cardinality(info, t->filas, true);
  duckdb_bind_set_bind_data(info, t, nullptr);
}

void iniciar(duckdb_init_info info) {
  const auto* t = static_cast<const Trabajo*>(duckdb_init_get_bind_data(info));
  duckdb_init_set_max_threads(info, t->hilos);
}

void iniciar_hilo(duckdb_init_info info) {
  const auto* t = static_cast<const Trabajo*>(duckdb_init_get_bind_data(info));
  try {
    duckdb_init_set_init_data(info, new Local{t->fuente.cursor()},
                              [](void* local) { delete static_cast<Local*>(local); });
  } catch (const std::exception& e) {
    duckdb_init_set_error(info, e.what());
  }
}

// Each thread claims whole row groups, then a tail of the last one, and hands them out a chunk at a time; a
// chunk of no rows ends it.
void producir(duckdb_function_info info, duckdb_data_chunk salida) {
  auto* t = static_cast<Trabajo*>(duckdb_function_get_bind_data(info));
  auto* local = static_cast<Local*>(duckdb_function_get_local_init_data(info));
  try {
    if (local->fila == local->fin && !t->reclamar(*local, local->fila, local->fin)) {
      duckdb_data_chunk_set_size(salida, 0);
      return;
    }
    const std::uint64_t n = std::min<std::uint64_t>(duckdb_vector_size(), local->fin - local->fila);
    VistaBloque vista(salida);
    local->cursor->escribir(local->fila, n, vista);
    duckdb_data_chunk_set_size(salida, n);
    local->fila += n;
    t->escritas.fetch_add(n, std::memory_order_relaxed);
  } catch (const std::exception& e) {
    duckdb_function_set_error(info, e.what());
  } catch (...) {
    duckdb_function_set_error(info, "fallo al escribir filas");
  }
}

// Registered once per database; a second registration is refused by DuckDB and changes nothing.
void registrar_funcion(Conexion& con) {
  duckdb_table_function f = duckdb_create_table_function();
  duckdb_table_function_set_name(f, kFuncion);
  duckdb_logical_type numero = duckdb_create_logical_type(DUCKDB_TYPE_BIGINT);
  duckdb_table_function_add_parameter(f, numero);
  duckdb_destroy_logical_type(&numero);
  duckdb_table_function_set_bind(f, enlazar);
  duckdb_table_function_set_init(f, iniciar);
  duckdb_table_function_set_local_init(f, iniciar_hilo);
  duckdb_table_function_set_function(f, producir);
  (void)duckdb_register_table_function(con.crudo(), f);
  duckdb_destroy_table_function(&f);
}

}  // namespace

VistaBloque::VistaBloque(duckdb_data_chunk b) {
  const auto n = duckdb_data_chunk_get_column_count(b);
  vectores_.resize(n);
  datos_.resize(n);
  validez_.resize(n, nullptr);
  for (std::uint64_t c = 0; c < n; ++c) {
    vectores_[c] = duckdb_data_chunk_get_vector(b, c);
    datos_[c] = duckdb_vector_get_data(vectores_[c]);
  }
}

void VistaBloque::nulo(std::uint64_t col, std::uint64_t fila) {
  if (!validez_[col]) {
    duckdb_vector_ensure_validity_writable(vectores_[col]);
    validez_[col] = duckdb_vector_get_validity(vectores_[col]);
  }
  duckdb_validity_set_row_invalid(validez_[col], fila);
}

Resultado<void> insertar_en_paralelo(Conexion& con, const TablaManos& tabla, const FuenteFilas& fuente,
                                     std::size_t hilos, std::uint64_t filas_por_tramo,
                                     std::atomic<std::uint64_t>& escritas) {
  const std::uint64_t filas = fuente.filas();
  if (filas == 0) return {};
  registrar_funcion(con);
  Trabajo trabajo(tabla, fuente, std::max<std::size_t>(1, hilos), std::max<std::uint64_t>(1, filas_por_tramo),
                  escritas);
  const std::int64_t numero = registro().anotar(trabajo);
  struct Quitar {
    std::int64_t numero;
    ~Quitar() { registro().quitar(numero); }
  } quitar{numero};
  // The table's name comes from the declaration, never from outside.
  auto s = con.preparar("INSERT INTO " + std::string(tabla.nombre) + " SELECT * FROM " + kFuncion + "(?)");
  if (!s) return std::move(s).fallo();
  return s->vincular(1, numero).ejecutar_sin_filas();
}

Resultado<bool> columnas_como_declaradas(Conexion& con, const TablaManos& tabla) {
  auto r = con.consultar("SELECT * FROM " + std::string(tabla.nombre) + " LIMIT 0");
  if (!r) return std::move(r).fallo();
  if (r->columnas() != tabla.columnas.size()) return false;
  for (std::size_t c = 0; c < tabla.columnas.size(); ++c) {
    if (duckdb_column_type(r->crudo(), c) != tabla.columnas[c].tipo) return false;
  }
  return true;
}

}  // namespace talvex
