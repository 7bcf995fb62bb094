#include "engine/importacion/escritor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "engine/analisis/calculo_filas.h"
#include "engine/analisis/filas_compactas.h"
#include "engine/analisis/posiciones.h"
#include "engine/importacion/valores_fila.h"

namespace talvex {
namespace {

constexpr std::uint64_t kCadaGuardado = 500;
// Appenders hand their rows to the transaction every this many chunks: a bounded buffer, and faster
// than one very large flush.
constexpr int kBloquesPorVaciado = 32;
constexpr auto kSondeoCalculo = std::chrono::milliseconds(50);

struct ManoNueva {
  const Mano* mano;
  std::string clave;
};

// What the computation and the writer index by seat: the hand's per-seat lists and the actions' seats,
// then the rows and their rivals. A hand that breaks this is a broken invariant, never read out of bounds.
bool mano_coherente(const Mano& mano) {
  const std::size_t n = mano.jugadores.size();
  if (mano.cartas.size() != n || mano.ganado.size() != n || mano.aportado.size() != n ||
      mano.devuelto.size() != n) {
    return false;
  }
  return std::all_of(mano.acciones.begin(), mano.acciones.end(),
                     [n](const Accion& a) { return a.jugador < n; });
}

bool filas_coherentes(const Mano& mano, const std::vector<Fila>& filas) {
  if (filas.size() != mano.jugadores.size()) return false;
  for (const Fila& f : filas) {
    for (const auto& lista : f.rivales) {
      for (std::size_t r : lista) {
        if (r >= mano.jugadores.size()) return false;
      }
    }
  }
  return true;
}

// The worker threads of the "calculo" phase: one per run of consecutive new hands.
class Calculo {
 public:
  Calculo(std::span<const ManoNueva> nuevas, CalculoFilas calcular) : calcular_(calcular) {
    const std::uint64_t n = nuevas.size();
    if (n == 0) return;
    const std::uint64_t p = std::max(1u, std::thread::hardware_concurrency());
    const std::uint64_t tramo = std::max<std::uint64_t>(1, (n + p - 1) / p);
    const std::uint64_t tramos = (n + tramo - 1) / tramo;
    lotes_.resize(tramos);
    hilos_.reserve(tramos);
    for (std::uint64_t t = 0; t < tramos; ++t) {
      auto parte = nuevas.subspan(t * tramo, std::min(tramo, n - t * tramo));
      try {
        hilos_.emplace_back([this, parte, t] { trabajar(parte, lotes_[t]); });
      } catch (const std::system_error&) {
        fallo_.store(true);
        terminar_uno(tramos - t);  // the runs that got no thread count as done
        break;
      }
    }
  }

  // Waits for every worker, reporting progress about every 50 ms.
  void esperar(EmisorProgreso& emisor, std::uint64_t total) {
    std::unique_lock cerrojo(mutex_);
    while (terminados_ < lotes_.size()) {
      if (!aviso_.wait_for(cerrojo, kSondeoCalculo, [&] { return terminados_ == lotes_.size(); })) {
        cerrojo.unlock();
        emisor.emitir_progreso("calculo", hechas_.load(std::memory_order_relaxed), total);
        cerrojo.lock();
      }
    }
    cerrojo.unlock();
    for (auto& h : hilos_) h.join();
    hilos_.clear();
  }

  ~Calculo() {
    for (auto& h : hilos_) {
      if (h.joinable()) h.join();
    }
  }

  bool fallo() const { return fallo_.load(); }
  std::span<LoteFilas> lotes() { return lotes_; }

 private:
  void trabajar(std::span<const ManoNueva> parte, LoteFilas& lote) {
    try {
      std::size_t asientos = 0;
      for (const ManoNueva& nueva : parte) asientos += nueva.mano->jugadores.size();
      lote.reservar(parte.size(), asientos);
      for (const ManoNueva& nueva : parte) {
        if (fallo_.load(std::memory_order_relaxed)) break;
        const Mano& mano = *nueva.mano;
        if (!mano_coherente(mano)) {
          fallo_.store(true);
          break;
        }
        auto filas = calcular_(mano);
        if (!filas || !filas_coherentes(mano, *filas)) {
          fallo_.store(true);
          break;
        }
        lote.anadir_mano(*filas);
        hechas_.fetch_add(1, std::memory_order_relaxed);
      }
    } catch (...) {
      fallo_.store(true);
    }
    terminar_uno(1);
  }

  void terminar_uno(std::uint64_t cuantos) {
    std::lock_guard cerrojo(mutex_);
    terminados_ += cuantos;
    aviso_.notify_all();
  }

  CalculoFilas calcular_;
  std::vector<LoteFilas> lotes_;
  std::vector<std::thread> hilos_;
  std::atomic<std::uint64_t> hechas_{0};
  std::atomic<bool> fallo_{false};
  std::mutex mutex_;
  std::condition_variable aviso_;
  std::uint64_t terminados_ = 0;
};

std::int32_t entero32(std::uint64_t v) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(v, std::numeric_limits<std::int32_t>::max()));
}

// Fills the chunks of the four tables and appends each one whole when it is full.
class Escritura {
 public:
  static Resultado<Escritura> abrir(Transaccion& tx) {
    Escritura e;
    for (std::size_t t = 0; t < kTablas.size(); ++t) {
      auto a = tx.anexador(kTablas[t]);
      if (!a) return std::move(a).fallo();
      auto b = (*a)->bloque();
      if (!b) return std::move(b).fallo();
      if (!columnas_esperadas(static_cast<Tabla>(t), *b)) {
        return fallo_duckdb(std::string("la tabla ") + kTablas[t] + " no tiene las columnas esperadas");
      }
      e.anexadores_[t] = *a;
      e.bloques_[t].emplace(std::move(*b));
    }
    return e;
  }

  Resultado<void> mano(const ManoNueva& nueva, const LoteFilas& lote, std::size_t indice) {
    const Mano& m = *nueva.mano;
    const auto posiciones = asignar_posiciones(m);
    if (auto r = fila_mano(nueva, posiciones); !r) return r;
    const auto filas = lote.filas_de(indice);
    for (std::size_t j = 0; j < filas.size(); ++j) {
      if (auto r = fila_jugador(nueva, j, filas[j], lote); !r) return r;
      for (std::size_t c = 0; c < 5; ++c) {
        for (std::uint8_t rival : lote.rivales(filas[j], c)) {
          if (auto r = fila_respondedor(nueva, j, c, rival); !r) return r;
        }
      }
    }
    const auto derivadas = derivar_acciones(m);
    for (std::size_t k = 0; k < m.acciones.size(); ++k) {
      if (auto r = fila_accion(nueva, k, derivadas[k]); !r) return r;
    }
    return {};
  }

  // Appends what the chunks still hold.
  Resultado<void> terminar() {
    for (std::size_t t = 0; t < kTablas.size(); ++t) {
      if (auto r = anexar(t); !r) return r;
    }
    return {};
  }

 private:
  enum Tabla : std::size_t { kManos, kJugadores, kAcciones, kRespondedores };
  static constexpr std::array<const char*, 4> kTablas = {"hands", "hand_players", "actions", "respondedores"};
  // hand_players: the first of the 29 classification words, the first statistic column, the counters.
  static constexpr std::size_t kColPalabras = 23, kColEstadisticas = 52, kColContadores = 367;

  Escritura() = default;

  // The chunks are filled by position and type: a table of another shape (a file written by some other
  // program under our version number) is refused rather than written through the wrong types.
  static bool columnas_esperadas(Tabla t, const BloqueEscritura& b) {
    constexpr auto V = DUCKDB_TYPE_VARCHAR, G = DUCKDB_TYPE_BIGINT, E = DUCKDB_TYPE_INTEGER,
                   L = DUCKDB_TYPE_BOOLEAN, D = DUCKDB_TYPE_DOUBLE;
    std::vector<duckdb_type> tipos;
    switch (t) {
      case kManos:
        tipos = {V, V, V, V, G, V, V, E, E, G, G, G, V, G, G, V, V, V, V};
        break;
      case kJugadores:
        tipos = {V, V, L, E, G, G, V, V, V, D, D, G, D, G, D, D, L, L};
        tipos.insert(tipos.end(), 34, V);
        for (std::size_t s = 0; s < kNumEstadisticas; ++s) tipos.insert(tipos.end(), {L, L, D, L, V});
        tipos.insert(tipos.end(), 12, E);
        break;
      case kAcciones:
        tipos = {V, E, V, V, V, G, G, L, G, G, G, E, L, L, V};
        break;
      case kRespondedores:
        tipos = {V, V, V, V};
        break;
    }
    if (b.columnas() != tipos.size()) return false;
    for (std::size_t c = 0; c < tipos.size(); ++c) {
      if (b.tipo(c) != tipos[c]) return false;
    }
    return true;
  }

  // The next free row of a table's chunk, appending the chunk first when it is full.
  Resultado<std::uint64_t> fila(Tabla t) {
    BloqueEscritura& b = *bloques_[t];
    if (b.filas() == BloqueEscritura::capacidad()) {
      if (auto r = anexar(t); !r) return std::move(r).fallo();
    }
    const std::uint64_t f = b.filas();
    b.fijar_filas(f + 1);
    return f;
  }

  Resultado<void> anexar(std::size_t t) {
    BloqueEscritura& b = *bloques_[t];
    if (b.filas() == 0) return {};
    auto r = anexadores_[t]->anexar(b);
    b.vaciar();
    if (r && ++anexados_[t] % kBloquesPorVaciado == 0) r = anexadores_[t]->vaciar();
    return r;
  }

  Resultado<void> fila_mano(const ManoNueva& nueva, std::span<const Posicion> posiciones) {
    const Mano& m = *nueva.mano;
    auto f = fila(kManos);
    if (!f) return std::move(f).fallo();
    BloqueEscritura& b = *bloques_[kManos];
    const std::uint64_t i = *f;
    b.texto(0, i, nueva.clave);
    b.texto(1, i, palabra_sala(m.sala));
    b.texto(2, i, m.id_mano);
    b.texto(3, i, m.torneo ? "torneo" : "cash");
    b.columna<std::int64_t>(4)[i] = m.inicio_utc;
    if (m.id_torneo) {
      b.texto(5, i, *m.id_torneo);
    } else {
      b.nulo(5, i);
    }
    b.texto(6, i, m.mesa);
    b.columna<std::int32_t>(7)[i] = m.max_jugadores;
    b.columna<std::int32_t>(8)[i] = entero32(m.jugadores.size());
    b.columna<std::int64_t>(9)[i] = m.sb;
    b.columna<std::int64_t>(10)[i] = m.bb;
    b.columna<std::int64_t>(11)[i] = m.ante;
    b.texto(12, i, texto_board(m.board));
    b.columna<std::int64_t>(13)[i] = m.bote;
    b.columna<std::int64_t>(14)[i] = m.rake;
    const auto secuencias = secuencias_calle(m.acciones, posiciones);
    for (std::size_t c = 0; c < 4; ++c) b.texto(15 + c, i, secuencias[c]);
    return {};
  }

  Resultado<void> fila_jugador(const ManoNueva& nueva, std::size_t j, const FilaCompacta& fc,
                               const LoteFilas& lote) {
    const Mano& m = *nueva.mano;
    auto f = fila(kJugadores);
    if (!f) return std::move(f).fallo();
    BloqueEscritura& b = *bloques_[kJugadores];
    const std::uint64_t i = *f;
    const JugadorMano& jugador = m.jugadores[j];
    b.texto(0, i, nueva.clave);
    b.texto(1, i, jugador.nombre);
    b.columna<bool>(2)[i] = m.heroe && *m.heroe == j;
    b.columna<std::int32_t>(3)[i] = jugador.asiento;
    b.columna<std::int64_t>(4)[i] = jugador.stack;
    b.columna<std::int64_t>(5)[i] = m.ganado[j];
    if (fc.posicion <= static_cast<std::uint8_t>(Posicion::bb)) {
      b.texto(6, i, palabra(static_cast<Posicion>(fc.posicion)));
    } else {
      b.nulo(6, i);
    }
    if (auto cartas = texto_cartas_jugador(m.cartas[j])) {
      b.texto(7, i, *cartas);
    } else {
      b.nulo(7, i);
    }
    if (fc.largo_mano169) {
      b.texto(8, i, {fc.mano169.data(), fc.largo_mano169});
    } else {
      b.nulo(8, i);
    }
    b.columna<double>(9)[i] = fc.stack_bb;
    b.columna<double>(10)[i] = fc.stack_ef_bb;
    b.columna<std::int64_t>(11)[i] = fc.neto;
    b.columna<double>(12)[i] = fc.neto_bb;
    b.columna<std::int64_t>(13)[i] = fc.neto_ev;
    b.columna<double>(14)[i] = fc.neto_ev_bb;
    if (fc.con_equity) {
      b.columna<double>(15)[i] = fc.equity_allin;
    } else {
      b.nulo(15, i);
    }
    b.columna<bool>(16)[i] = fc.vio_flop;
    b.columna<bool>(17)[i] = fc.showdown;
    for (std::size_t l = 0; l < fc.lineas.size(); ++l) b.texto(18 + l, i, lote.linea(fc, l));
    for (std::size_t p = 0; p < fc.palabras.size(); ++p) b.texto(kColPalabras + p, i, lote.palabra(fc, p));

    const double* bp = lote.bps(fc);
    for (std::size_t s = 0; s < kNumEstadisticas; ++s) {
      const std::uint8_t e = fc.estadisticas[s];
      const std::size_t col = kColEstadisticas + 5 * s;
      b.columna<bool>(col)[i] = e & FilaCompacta::kOp;
      b.columna<bool>(col + 1)[i] = e & FilaCompacta::kHecho;
      if (e & FilaCompacta::kConBp) {
        b.columna<double>(col + 2)[i] = *bp++;
      } else {
        b.nulo(col + 2, i);
      }
      b.columna<bool>(col + 3)[i] = e & FilaCompacta::kVh;
      if (auto da = LoteFilas::letra_da(e)) {
        b.texto(col + 4, i, *da);
      } else {
        b.nulo(col + 4, i);
      }
    }
    for (std::size_t c = 0; c < fc.contadores.size(); ++c) {
      b.columna<std::int32_t>(kColContadores + c)[i] = entero32(fc.contadores[c]);
    }
    return {};
  }

  Resultado<void> fila_respondedor(const ManoNueva& nueva, std::size_t j, std::size_t c, std::size_t rival) {
    auto f = fila(kRespondedores);
    if (!f) return std::move(f).fallo();
    BloqueEscritura& b = *bloques_[kRespondedores];
    const std::uint64_t i = *f;
    b.texto(0, i, nueva.clave);
    b.texto(1, i, nueva.mano->jugadores[j].nombre);
    b.texto(2, i,
            nombre_columna(static_cast<ColumnaClasificacion>(
                static_cast<std::size_t>(ColumnaClasificacion::frente_preflop) + c)));
    b.texto(3, i, nueva.mano->jugadores[rival].nombre);
    return {};
  }

  Resultado<void> fila_accion(const ManoNueva& nueva, std::size_t k, const AccionDerivada& d) {
    const Accion& a = nueva.mano->acciones[k];
    auto f = fila(kAcciones);
    if (!f) return std::move(f).fallo();
    BloqueEscritura& b = *bloques_[kAcciones];
    const std::uint64_t i = *f;
    b.texto(0, i, nueva.clave);
    b.columna<std::int32_t>(1)[i] = entero32(k);
    b.texto(2, i, palabra_calle(a.calle));
    b.texto(3, i, nueva.mano->jugadores[a.jugador].nombre);
    b.texto(4, i, palabra_tipo(a.tipo));
    b.columna<std::int64_t>(5)[i] = a.importe;
    b.columna<std::int64_t>(6)[i] = a.total_calle;
    b.columna<bool>(7)[i] = a.all_in;
    b.columna<std::int64_t>(8)[i] = d.bote_previo;
    b.columna<std::int64_t>(9)[i] = d.nivel_previo;
    b.columna<std::int64_t>(10)[i] = d.restante;
    b.columna<std::int32_t>(11)[i] = entero32(d.jugadores_calle);
    b.columna<bool>(12)[i] = d.primera;
    b.columna<bool>(13)[i] = d.ultima;
    if (d.agresor) {
      b.texto(14, i, *d.agresor);
    } else {
      b.nulo(14, i);
    }
    return {};
  }

  std::array<Anexador*, 4> anexadores_{};
  std::array<int, 4> anexados_{};
  std::array<std::optional<BloqueEscritura>, 4> bloques_;
};

Resultado<std::unordered_set<std::string>> claves_guardadas(Conexion& con) {
  auto r = con.consultar("SELECT hand_key FROM hands");
  if (!r) return std::move(r).fallo();
  std::unordered_set<std::string> claves;
  claves.reserve(r->filas());
  for (auto b = r->siguiente_bloque(); b.filas() > 0; b = r->siguiente_bloque()) {
    for (std::uint64_t f = 0; f < b.filas(); ++f) claves.emplace(b.texto(0, f));
  }
  return claves;
}

}  // namespace

Resultado<ManosGuardadas> guardar_manos(Conexion& con, std::span<const Mano> manos, EmisorProgreso& emisor,
                                        CalculoFilas calcular) {
  auto claves = claves_guardadas(con);
  if (!claves) return std::move(claves).fallo();

  ManosGuardadas resultado;
  std::vector<ManoNueva> nuevas;
  for (const Mano& m : manos) {
    std::string clave = clave_mano(m);
    if (!claves->insert(clave).second) {
      ++resultado.omitidas;
      continue;
    }
    nuevas.push_back({&m, std::move(clave)});
  }
  claves->clear();
  const std::uint64_t n = nuevas.size();

  Calculo calculo(nuevas, calcular);
  emisor.emitir_progreso("calculo", 0, n);
  calculo.esperar(emisor, n);
  emisor.emitir_progreso("calculo", n, n);
  if (calculo.fallo()) return Fallo{std::string(kErrorCalculo)};

  auto tx = Transaccion::iniciar(con);
  if (!tx) return std::move(tx).fallo();
  {
    auto escritura = Escritura::abrir(*tx);
    if (!escritura) return std::move(escritura).fallo();
    std::uint64_t i = 0;
    for (LoteFilas& lote : calculo.lotes()) {
      for (std::size_t h = 0; h < lote.manos(); ++h, ++i) {
        if (i % kCadaGuardado == 0) emisor.emitir_progreso("guardado", i, n);
        if (auto r = escritura->mano(nuevas[i], lote, h); !r) return std::move(r).fallo();
      }
      lote = LoteFilas();  // written: its memory goes back while the rest is written
    }
    if (auto r = escritura->terminar(); !r) return std::move(r).fallo();
  }
  if (auto r = tx->confirmar(); !r) return std::move(r).fallo();
  emisor.emitir_progreso("guardado", n, n);
  resultado.escritas = n;
  return resultado;
}

}  // namespace talvex
