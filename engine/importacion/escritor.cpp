#include "engine/importacion/escritor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_set>

#include "core/capturar.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/analisis/filas_compactas.h"
#include "engine/analisis/posiciones.h"
#include "engine/bd/insercion_paralela.h"
#include "engine/bd/tablas_manos.h"
#include "engine/importacion/resumen_nuevo.h"
#include "engine/importacion/valores_fila.h"

namespace talvex {
namespace {

constexpr std::uint64_t kCadaGuardado = 500;

// What the write may hold at once. Each writing thread fills row groups of its own, at most about 8 bytes a
// value until DuckDB writes one out, so a table gets no more threads than the budget has row groups of its
// width (hand_players, 379 columns: 5).
constexpr std::uint64_t kMemoriaEscritura = std::uint64_t{2} << 30;
constexpr std::uint64_t kBytesPorValor = 8;
// DuckDB's buffers while the import writes. Its writing threads hold 1.0 to 1.1 GiB (a million hands ran out
// of 1,000 MiB, not of 1,100); whatever a larger limit leaves only keeps blocks already written, and the
// budget's 2 GiB put the peak of an import of three million hands over 3 GiB.
constexpr std::uint64_t kMemoriaDuckdb = std::uint64_t{1600} << 20;

constexpr auto kSondeo = std::chrono::milliseconds(50);

// The hands a computing thread claims at a time.
constexpr std::uint64_t kManosPorTramo = 256;

// How many hand_players pieces the computation may run ahead of those its writing threads hold.
constexpr std::uint64_t kPiezasPorDelante = 3;

struct ManoNueva {
  const Mano* mano;
  std::string clave;
};

// What the computation and the writer index by seat: the hand's per-seat lists and the actions' seats,
// then the rows and their rivals. A hand that breaks this is a broken invariant, never read out of bounds.
bool mano_coherente(const Mano& mano) {
  const std::size_t n = mano.jugadores.size();
  return listas_por_jugador_completas(mano) && std::all_of(mano.acciones.begin(), mano.acciones.end(),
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

// Waits for `hecho` to turn true, calling `sondear` about every 50 ms meanwhile.
template <class Sondear>
void esperar_con_sondeo(std::mutex& mutex, std::condition_variable& aviso, const bool& hecho,
                        Sondear sondear) {
  std::unique_lock cerrojo(mutex);
  while (!hecho) {
    if (!aviso.wait_for(cerrojo, kSondeo, [&] { return hecho; })) {
      cerrojo.unlock();
      sondear();
      cerrojo.lock();
    }
  }
}

// One responder row: the subject seat, the frente_ column (0..4) and the rival seat.
struct Respondedor {
  std::uint8_t jugador, columna, rival;
};

// Appends the responder rows of one hand's computed rows to `r`.
void anadir_respondedores(const LoteFilas& lote, std::span<const FilaCompacta> filas,
                          std::vector<Respondedor>& r) {
  for (std::size_t j = 0; j < filas.size(); ++j) {
    for (std::uint8_t c = 0; c < 5; ++c) {
      for (std::uint8_t rival : lote.rivales(filas[j], c))
        r.push_back({static_cast<std::uint8_t>(j), c, rival});
    }
  }
}

// The worker threads of the "calculo" phase: each claims the next run of hands not yet claimed, so that
// a thread that meets the hands whose all-in equity is enumerated (milliseconds each) holds no other up.
// They run while the tables are written, at most `ventana` hand_players rows ahead of the first piece not
// yet written, and a run's rows are dropped once its hands' hand_players rows are all written: an import
// of millions of hands never holds all its computed rows at once. The responder rows of every hand are
// kept apart, small, for the table written last.
class Calculo {
 public:
  Calculo(std::span<const ManoNueva> nuevas, CalculoFilas calcular, std::uint64_t filas_por_pieza,
          std::uint64_t ventana)
      : nuevas_(nuevas), calcular_(calcular), filas_por_pieza_(std::max<std::uint64_t>(1, filas_por_pieza)) {
    const std::uint64_t n = nuevas.size();
    const std::uint64_t tramos = (n + kManosPorTramo - 1) / kManosPorTramo;
    lotes_.resize(tramos);
    respondedores_.resize(tramos);
    inicio_respondedores_.resize(tramos);
    primera_fila_.reserve(tramos + 1);
    std::uint64_t filas = 0;
    for (std::uint64_t h = 0; h < n; ++h) {
      if (h % kManosPorTramo == 0) primera_fila_.push_back(filas);
      filas += nuevas[h].mano->jugadores.size();
    }
    primera_fila_.push_back(filas);
    escritas_por_pieza_.resize((filas + filas_por_pieza_ - 1) / filas_por_pieza_);
    ventana_ = std::max(ventana, filas_por_pieza_);
    hecho_.resize(tramos);
    limite_ = ventana_;
    if (n == 0) {
      todos_terminados_ = true;
      return;
    }
    hilos_previstos_ = std::min<std::uint64_t>(tramos, std::max(1u, std::thread::hardware_concurrency()));
    hilos_.reserve(hilos_previstos_);
    for (std::uint64_t h = 0; h < hilos_previstos_; ++h) {
      try {
        hilos_.emplace_back([this] { trabajar(); });
      } catch (const std::system_error&) {
        // The threads started claim every run; with none, nothing is computed.
        if (h == 0) fallo_.store(true);
        terminar_uno(hilos_previstos_ - h);
        break;
      }
    }
  }

  Calculo(const Calculo&) = delete;
  Calculo& operator=(const Calculo&) = delete;

  ~Calculo() {
    cancelar();
    for (auto& h : hilos_) h.join();
  }

  // Stops the workers that have not finished: the write they compute for has failed.
  void cancelar() {
    std::lock_guard cerrojo(mutex_);
    cancelado_ = true;
    aviso_.notify_all();
  }

  bool terminado() {
    std::lock_guard cerrojo(mutex_);
    return todos_terminados_;
  }
  // Waits for every worker to end.
  void esperar_fin() {
    std::unique_lock cerrojo(mutex_);
    aviso_.wait(cerrojo, [&] { return todos_terminados_; });
  }
  bool fallo() const { return fallo_.load(); }
  std::uint64_t hechas() const { return hechas_.load(std::memory_order_relaxed); }

  // Waits until the first `manos` hands are computed; false when the computation failed or was stopped.
  // Hands asked for are computed whatever the room left: a piece never waits on one that may not end (a
  // writing thread stopped by an error).
  bool esperar_calculadas(std::uint64_t manos) {
    std::unique_lock cerrojo(mutex_);
    if (manos > pedidas_) {
      pedidas_ = manos;
      aviso_.notify_all();
    }
    aviso_.wait(cerrojo, [&] { return calculadas() >= manos || fallo_.load() || cancelado_; });
    return calculadas() >= manos;
  }

  // Counts hand_players rows [desde, desde + n), all of one piece, as written; once the first pieces are
  // whole, the runs of hands below them are dropped and the workers may run further.
  void filas_escritas(std::uint64_t desde, std::uint64_t n) {
    std::lock_guard cerrojo(mutex_);
    escritas_por_pieza_[desde / filas_por_pieza_] += n;
    const std::uint64_t total = primera_fila_.back();
    const auto filas_de_pieza = [&](std::uint64_t p) {
      return std::min(filas_por_pieza_, total - p * filas_por_pieza_);
    };
    const std::uint64_t antes = pieza_baja_;
    while (pieza_baja_ < escritas_por_pieza_.size() &&
           escritas_por_pieza_[pieza_baja_] == filas_de_pieza(pieza_baja_))
      ++pieza_baja_;
    if (pieza_baja_ == antes) return;
    const std::uint64_t base = std::min(pieza_baja_ * filas_por_pieza_, total);
    limite_ = base + ventana_;
    for (; soltados_ < lotes_.size() && primera_fila_[soltados_ + 1] <= base; ++soltados_)
      lotes_[soltados_] = LoteFilas{};
    aviso_.notify_all();
  }

  // The responder rows of every hand, once every hand is computed.
  std::uint64_t respondedores_totales() const {
    std::uint64_t total = 0;
    for (const auto& r : respondedores_) total += r.size();
    return total;
  }

  const LoteFilas& lote(std::size_t h) const { return lotes_[h / kManosPorTramo]; }
  std::span<const FilaCompacta> filas(std::size_t h) const { return lote(h).filas_de(h % kManosPorTramo); }
  std::span<const Respondedor> respondedores(std::size_t h) const {
    const auto& inicio = inicio_respondedores_[h / kManosPorTramo];
    const std::size_t k = h % kManosPorTramo;
    return std::span(respondedores_[h / kManosPorTramo]).subspan(inicio[k], inicio[k + 1] - inicio[k]);
  }

 private:
  void trabajar() {
    for (std::uint64_t t = siguiente_.fetch_add(1); t < lotes_.size(); t = siguiente_.fetch_add(1)) {
      {
        std::unique_lock cerrojo(mutex_);
        aviso_.wait(cerrojo, [&] {
          return primera_fila_[t] < limite_ || t * kManosPorTramo < pedidas_ || fallo_.load() || cancelado_;
        });
        if (fallo_.load() || cancelado_) break;
      }
      const std::uint64_t desde = t * kManosPorTramo;
      if (!calcular_tramo(
              t, nuevas_.subspan(desde, std::min<std::uint64_t>(kManosPorTramo, nuevas_.size() - desde)))) {
        fallo_.store(true);
        std::lock_guard cerrojo(mutex_);
        aviso_.notify_all();
        break;
      }
      std::lock_guard cerrojo(mutex_);
      hecho_[t] = true;
      while (tramos_hechos_ < lotes_.size() && hecho_[tramos_hechos_]) ++tramos_hechos_;
      aviso_.notify_all();
    }
    terminar_uno(1);
  }

  bool calcular_tramo(std::uint64_t t, std::span<const ManoNueva> parte) {
    try {
      LoteFilas& lote = lotes_[t];
      std::size_t asientos = 0;
      for (const ManoNueva& nueva : parte) asientos += nueva.mano->jugadores.size();
      lote.reservar(parte.size(), asientos);
      std::vector<Respondedor>& respondedores = respondedores_[t];
      std::vector<std::uint32_t>& inicio = inicio_respondedores_[t];
      inicio.assign(1, 0);
      for (const ManoNueva& nueva : parte) {
        if (fallo_.load(std::memory_order_relaxed)) return false;
        const Mano& mano = *nueva.mano;
        auto filas = calcular_(mano);
        if (!filas || !filas_coherentes(mano, *filas)) return false;
        lote.anadir_mano(*filas);
        anadir_respondedores(lote, lote.filas_de(lote.manos() - 1), respondedores);
        inicio.push_back(static_cast<std::uint32_t>(respondedores.size()));
        hechas_.fetch_add(1, std::memory_order_relaxed);
      }
      return true;
    } catch (...) {
      return false;
    }
  }

  // Hands computed from the first on; under the mutex.
  std::uint64_t calculadas() const {
    return std::min<std::uint64_t>(tramos_hechos_ * kManosPorTramo, nuevas_.size());
  }

  void terminar_uno(std::uint64_t cuantos) {
    std::lock_guard cerrojo(mutex_);
    terminados_ += cuantos;
    todos_terminados_ = terminados_ >= hilos_previstos_;
    aviso_.notify_all();
  }

  std::span<const ManoNueva> nuevas_;
  CalculoFilas calcular_;
  const std::uint64_t filas_por_pieza_;
  std::vector<LoteFilas> lotes_;
  std::vector<std::vector<Respondedor>> respondedores_;
  std::vector<std::vector<std::uint32_t>> inicio_respondedores_;
  std::vector<std::uint64_t> primera_fila_;  // of each run in hand_players, then the rows of all
  std::uint64_t hilos_previstos_ = 0;
  std::vector<std::thread> hilos_;
  std::atomic<std::uint64_t> siguiente_{0};
  std::atomic<std::uint64_t> hechas_{0};
  std::atomic<bool> fallo_{false};
  std::mutex mutex_;
  std::condition_variable aviso_;
  // Under the mutex:
  std::uint64_t terminados_ = 0;
  bool todos_terminados_ = false;
  bool cancelado_ = false;
  std::vector<bool> hecho_;
  std::uint64_t tramos_hechos_ = 0;  // runs computed from the first on
  std::vector<std::uint64_t> escritas_por_pieza_;
  std::uint64_t pieza_baja_ = 0;  // the first piece not wholly written
  std::uint64_t soltados_ = 0;    // runs dropped
  std::uint64_t ventana_ = 0;
  std::uint64_t limite_ = 0;   // a run starting at this hand_players row or later waits,
  std::uint64_t pedidas_ = 0;  // unless a writer waits for its hands
};

enum class Destino { manos, jugadores, acciones, respondedores };

// The rows of one table for every new hand; a row is found through the prefix sums of rows per hand.
// Inside each piece a thread claims, hand_players rows go by player name (then in hand order): a player's
// rows fill whole vectors, which a scan for a few players skips, while the pieces stay whole row groups
// that every core scans.
class FuenteManos : public FuenteFilas {
 public:
  FuenteManos(std::span<const ManoNueva> nuevas, Calculo& calculo, Destino destino, std::uint64_t tramo)
      : nuevas_(nuevas),
        calculo_(calculo),
        destino_(destino),
        filas_por_tramo_(std::max<std::uint64_t>(1, tramo)) {
    inicio_.reserve(nuevas.size() + 1);
    inicio_.push_back(0);
    for (std::size_t h = 0; h < nuevas.size(); ++h) inicio_.push_back(inicio_.back() + filas_de(h));
  }

  std::uint64_t filas() const override { return inicio_.back(); }
  std::unique_ptr<Cursor> cursor() const override {
    std::lock_guard cerrojo(mutex_resumenes_);
    resumenes_.push_back(std::make_unique<ResumenNuevo>());
    return std::make_unique<CursorManos>(*this, *resumenes_.back());
  }

  // What the seats written so far add to the per-player summary, once every writing thread is done.
  ResumenNuevo resumen() const {
    ResumenNuevo total;
    std::lock_guard cerrojo(mutex_resumenes_);
    for (const auto& r : resumenes_) total.unir(*r);
    return total;
  }

 private:
  std::uint64_t filas_de(std::size_t h) const {
    const Mano& m = *nuevas_[h].mano;
    switch (destino_) {
      case Destino::manos:
        return 1;
      case Destino::jugadores:
        return m.jugadores.size();
      case Destino::acciones:
        return m.acciones.size();
      case Destino::respondedores:
        return calculo_.respondedores(h).size();
    }
    return 0;
  }

  // The hand that row `fila` belongs to.
  std::size_t mano_de(std::uint64_t fila) const {
    return static_cast<std::size_t>(std::upper_bound(inicio_.begin(), inicio_.end(), fila) -
                                    inicio_.begin()) -
           1;
  }

  // Walks the rows in order; what is derived per hand is derived once, when the walk enters the hand.
  class CursorManos : public Cursor {
   public:
    CursorManos(const FuenteManos& f, ResumenNuevo& resumen) : f_(f), resumen_(resumen) {}

    void escribir(std::uint64_t desde, std::uint64_t n, VistaBloque& salida) override {
      if (f_.destino_ == Destino::jugadores) return escribir_por_nombre(desde, n, salida);
      const auto& inicio = f_.inicio_;
      std::size_t h = f_.mano_de(desde);
      for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t fila = desde + i;
        while (inicio[h + 1] <= fila) ++h;
        if (h != mano_) entrar(h);
        escribir_fila(h, fila - inicio[h], salida, i);
      }
    }

   private:
    struct Plaza {
      std::size_t mano;
      std::uint32_t jugador;
    };

    // A chunk never leaves the piece it was claimed in. A piece waits for its hands' computed rows.
    void escribir_por_nombre(std::uint64_t desde, std::uint64_t n, VistaBloque& salida) {
      const std::uint64_t tramo = desde / f_.filas_por_tramo_;
      if (tramo != tramo_ordenado_) {
        ordenar_tramo(tramo);
        if (!f_.calculo_.esperar_calculadas(manos_hasta_))
          throw std::runtime_error(std::string(kErrorCalculo));
      }
      const std::uint64_t primera = tramo * f_.filas_por_tramo_;
      for (std::uint64_t i = 0; i < n; ++i) {
        const Plaza& p = plazas_[desde + i - primera];
        const auto filas = f_.calculo_.filas(p.mano);
        fila_jugador(f_.nuevas_[p.mano], p.jugador, filas[p.jugador], f_.calculo_.lote(p.mano), salida, i);
        resumen_.sumar(*f_.nuevas_[p.mano].mano, p.jugador, filas);
      }
      f_.calculo_.filas_escritas(desde, n);
    }

    void ordenar_tramo(std::uint64_t tramo) {
      tramo_ordenado_ = tramo;
      const auto& inicio = f_.inicio_;
      const std::uint64_t primera = tramo * f_.filas_por_tramo_;
      const std::uint64_t fin = std::min(primera + f_.filas_por_tramo_, inicio.back());
      plazas_.clear();
      std::size_t h = f_.mano_de(primera);
      for (std::uint64_t fila = primera; fila < fin; ++fila) {
        while (inicio[h + 1] <= fila) ++h;
        plazas_.push_back({h, static_cast<std::uint32_t>(fila - inicio[h])});
      }
      manos_hasta_ = h + 1;
      const auto nombre = [this](const Plaza& p) -> const std::string& {
        return f_.nuevas_[p.mano].mano->jugadores[p.jugador].nombre;
      };
      std::stable_sort(plazas_.begin(), plazas_.end(),
                       [&nombre](const Plaza& a, const Plaza& b) { return nombre(a) < nombre(b); });
    }

    void entrar(std::size_t h) {
      mano_ = h;
      const Mano& m = *f_.nuevas_[h].mano;
      switch (f_.destino_) {
        case Destino::acciones:
          derivadas_ = derivar_acciones(m);
          break;
        case Destino::respondedores:
          respondedores_ = f_.calculo_.respondedores(h);
          break;
        default:
          break;
      }
    }

    void escribir_fila(std::size_t h, std::uint64_t k, VistaBloque& b, std::uint64_t i) {
      const ManoNueva& nueva = f_.nuevas_[h];
      switch (f_.destino_) {
        case Destino::manos:
          return fila_mano(nueva, b, i);
        case Destino::jugadores:
          return fila_jugador(nueva, k, f_.calculo_.filas(h)[k], f_.calculo_.lote(h), b, i);
        case Destino::acciones:
          return fila_accion(nueva, k, derivadas_[k], b, i);
        case Destino::respondedores:
          return fila_respondedor(nueva, respondedores_[k], b, i);
      }
    }

    static void fila_mano(const ManoNueva& nueva, VistaBloque& b, std::uint64_t i) {
      const Mano& m = *nueva.mano;
      using C = ColMano;
      b.texto(C::hand_key, i, nueva.clave);
      b.texto(C::sala, i, palabra_sala(m.sala));
      b.texto(C::id_mano, i, m.id_mano);
      b.texto(C::tipo_juego, i, m.torneo ? "torneo" : "cash");
      b.columna<std::int64_t>(C::inicio_utc)[i] = m.inicio_utc;
      if (m.id_torneo) {
        b.texto(C::id_torneo, i, *m.id_torneo);
      } else {
        b.nulo(C::id_torneo, i);
      }
      b.texto(C::mesa, i, m.mesa);
      b.columna<std::int32_t>(C::max_jugadores)[i] = m.max_jugadores;
      b.columna<std::int32_t>(C::jugadores)[i] = entero32(m.jugadores.size());
      b.columna<std::int64_t>(C::sb)[i] = m.sb;
      b.columna<std::int64_t>(C::bb)[i] = m.bb;
      b.columna<std::int64_t>(C::ante)[i] = m.ante;
      b.texto(C::board, i, texto_board(m.board));
      b.columna<std::int64_t>(C::bote)[i] = m.bote;
      b.columna<std::int64_t>(C::rake)[i] = m.rake;
      const auto secuencias = secuencias_calle(m.acciones, asignar_posiciones(m));
      for (std::size_t c = 0; c < secuencias.size(); ++c) b.texto(C::sec_preflop + c, i, secuencias[c]);
    }

    static void fila_jugador(const ManoNueva& nueva, std::size_t j, const FilaCompacta& fc,
                             const LoteFilas& lote, VistaBloque& b, std::uint64_t i) {
      const Mano& m = *nueva.mano;
      const JugadorMano& jugador = m.jugadores[j];
      using C = ColJugador;
      b.texto(C::hand_key, i, nueva.clave);
      b.texto(C::jugador, i, jugador.nombre);
      b.columna<bool>(C::es_heroe)[i] = m.heroe && *m.heroe == j;
      b.columna<std::int32_t>(C::asiento)[i] = jugador.asiento;
      b.columna<std::int64_t>(C::stack)[i] = jugador.stack;
      b.columna<std::int64_t>(C::ganado)[i] = m.ganado[j];
      if (fc.posicion <= static_cast<std::uint8_t>(Posicion::bb)) {
        b.texto(C::posicion, i, palabra(static_cast<Posicion>(fc.posicion)));
      } else {
        b.nulo(C::posicion, i);
      }
      if (auto cartas = texto_cartas_jugador(m.cartas[j])) {
        b.texto(C::cartas, i, *cartas);
      } else {
        b.nulo(C::cartas, i);
      }
      if (fc.largo_mano169) {
        b.texto(C::mano169, i, {fc.mano169.data(), fc.largo_mano169});
      } else {
        b.nulo(C::mano169, i);
      }
      b.columna<double>(C::stack_bb)[i] = fc.stack_bb;
      b.columna<double>(C::stack_ef_bb)[i] = fc.stack_ef_bb;
      b.columna<std::int64_t>(C::neto)[i] = fc.neto;
      b.columna<double>(C::neto_bb)[i] = fc.neto_bb;
      b.columna<std::int64_t>(C::neto_ev)[i] = fc.neto_ev;
      b.columna<double>(C::neto_ev_bb)[i] = fc.neto_ev_bb;
      if (fc.con_equity) {
        b.columna<double>(C::equity_allin)[i] = fc.equity_allin;
      } else {
        b.nulo(C::equity_allin, i);
      }
      b.columna<bool>(C::vio_flop)[i] = fc.vio_flop;
      b.columna<bool>(C::showdown)[i] = fc.showdown;
      for (std::size_t l = 0; l < fc.lineas.size(); ++l) b.texto(C::linea + l, i, lote.linea(fc, l));
      for (std::size_t p = 0; p < fc.palabras.size(); ++p)
        b.texto(C::resp_preflop + p, i, lote.palabra(fc, p));

      const double* bp = lote.bps(fc);
      for (std::size_t s = 0; s < kNumEstadisticas; ++s) {
        const std::uint8_t e = fc.estadisticas[s];
        b.columna<bool>(columna_estadistica(s, C::op))[i] = e & FilaCompacta::kOp;
        b.columna<bool>(columna_estadistica(s, C::hecho))[i] = e & FilaCompacta::kHecho;
        if (e & FilaCompacta::kConBp) {
          b.columna<double>(columna_estadistica(s, C::bp))[i] = *bp++;
        } else {
          b.nulo(columna_estadistica(s, C::bp), i);
        }
        b.columna<bool>(columna_estadistica(s, C::vh))[i] = e & FilaCompacta::kVh;
        if (auto da = LoteFilas::letra_da(e)) {
          b.texto(columna_estadistica(s, C::da), i, *da);
        } else {
          b.nulo(columna_estadistica(s, C::da), i);
        }
      }
      for (std::size_t c = 0; c < fc.contadores.size(); ++c) {
        b.columna<std::int32_t>(columna_contador(c))[i] = entero32(fc.contadores[c]);
      }
    }

    static void fila_respondedor(const ManoNueva& nueva, const Respondedor& r, VistaBloque& b,
                                 std::uint64_t i) {
      const auto& jugadores = nueva.mano->jugadores;
      using C = ColRespondedor;
      b.texto(C::hand_key, i, nueva.clave);
      b.texto(C::sujeto, i, jugadores[r.jugador].nombre);
      b.texto(C::columna, i,
              nombre_columna(static_cast<ColumnaClasificacion>(
                  static_cast<std::size_t>(ColumnaClasificacion::frente_preflop) + r.columna)));
      b.texto(C::rival, i, jugadores[r.rival].nombre);
    }

    static void fila_accion(const ManoNueva& nueva, std::size_t k, const AccionDerivada& d, VistaBloque& b,
                            std::uint64_t i) {
      const Accion& a = nueva.mano->acciones[k];
      using C = ColAccion;
      b.texto(C::hand_key, i, nueva.clave);
      b.columna<std::int32_t>(C::orden)[i] = entero32(k);
      b.texto(C::calle, i, palabra_calle(a.calle));
      b.texto(C::jugador, i, nueva.mano->jugadores[a.jugador].nombre);
      b.texto(C::tipo, i, palabra_tipo(a.tipo));
      b.columna<std::int64_t>(C::importe)[i] = a.importe;
      b.columna<std::int64_t>(C::total_calle)[i] = a.total_calle;
      b.columna<bool>(C::all_in)[i] = a.all_in;
      b.columna<std::int64_t>(C::bote_previo)[i] = d.bote_previo;
      b.columna<std::int64_t>(C::nivel_previo)[i] = d.nivel_previo;
      b.columna<std::int64_t>(C::restante)[i] = d.restante;
      b.columna<std::int32_t>(C::jugadores_calle)[i] = entero32(d.jugadores_calle);
      b.columna<bool>(C::primera)[i] = d.primera;
      b.columna<bool>(C::ultima)[i] = d.ultima;
      if (d.agresor) {
        b.texto(C::agresor, i, *d.agresor);
      } else {
        b.nulo(C::agresor, i);
      }
    }

    const FuenteManos& f_;
    ResumenNuevo& resumen_;  // this thread's own, held by the source
    std::size_t mano_ = std::numeric_limits<std::size_t>::max();
    std::vector<AccionDerivada> derivadas_;
    std::span<const Respondedor> respondedores_;
    std::uint64_t tramo_ordenado_ = std::numeric_limits<std::uint64_t>::max();
    std::vector<Plaza> plazas_;
    std::size_t manos_hasta_ = 0;  // the piece's hands end before this one
  };

  std::span<const ManoNueva> nuevas_;
  Calculo& calculo_;
  Destino destino_;
  std::uint64_t filas_por_tramo_;
  std::vector<std::uint64_t> inicio_;
  mutable std::mutex mutex_resumenes_;
  mutable std::vector<std::unique_ptr<ResumenNuevo>> resumenes_;  // one per cursor
};

struct Escritura {
  const TablaManos& tabla;
  Destino destino;
};

// Writing threads: each table is written by as many threads as it has pieces to claim, up to the cores and
// to the memory budget.
std::size_t hilos_para(std::uint64_t filas, std::uint64_t filas_por_tramo, std::size_t columnas) {
  const std::uint64_t grupos = (filas + filas_por_tramo - 1) / filas_por_tramo;
  const std::uint64_t por_hilo = std::min(filas_por_tramo, kFilasPorGrupo) * columnas * kBytesPorValor;
  const std::uint64_t por_memoria =
      std::max<std::uint64_t>(1, kMemoriaEscritura / std::max<std::uint64_t>(1, por_hilo));
  const std::uint64_t nucleos = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(grupos, 1, std::min(nucleos, por_memoria)));
}

// The four inserts run on a thread of their own while this one reports "calculo" until every row is
// computed and then "guardado" in steps of 500 hands: the rows written of all four tables, as a share of
// the hands. Hands and actions need no computed rows, so they are written first, while the rows are
// computed; hand_players waits for the hands of each piece it writes.
Resultado<void> escribir_tablas(Conexion& con, std::span<const ManoNueva> nuevas, CalculoFilas calcular,
                                EmisorProgreso& emisor, const OpcionesGuardado& opciones,
                                ResumenNuevo& resumen) {
  const Escritura escrituras[] = {
      {tabla_hands(), Destino::manos},
      {tabla_actions(), Destino::acciones},
      {tabla_hand_players(), Destino::jugadores},
      {tabla_respondedores(), Destino::respondedores},
  };
  for (const Escritura& e : escrituras) {
    auto r = columnas_como_declaradas(con, e.tabla);
    if (!r) return std::move(r).fallo();
    if (!*r)
      return fallo_duckdb("la tabla " + std::string(e.tabla.nombre) + " no tiene las columnas esperadas");
  }
  // Hands and actions are written while the rows are computed, so every hand is checked before either.
  std::uint64_t filas_jugadores = 0;
  for (const ManoNueva& nueva : nuevas) {
    if (!mano_coherente(*nueva.mano)) return Fallo{std::string(kErrorCalculo)};
    filas_jugadores += nueva.mano->jugadores.size();
  }
  const std::uint64_t n = nuevas.size();
  const std::uint64_t tramo = opciones.filas_por_tramo;
  const std::size_t hilos_jugadores =
      hilos_para(filas_jugadores, tramo, tabla_hand_players().columnas.size());
  Calculo calculo(nuevas, calcular, tramo, (hilos_jugadores + kPiezasPorDelante) * tramo);

  // The responders' source counts their rows, which only the computation knows: it is made last.
  std::array<std::unique_ptr<FuenteManos>, std::size(escrituras)> fuentes;
  for (std::size_t t = 0; t + 1 < fuentes.size(); ++t)
    fuentes[t] = std::make_unique<FuenteManos>(nuevas, calculo, escrituras[t].destino, tramo);
  std::atomic<std::uint64_t> escritas{0};
  std::mutex mutex;
  std::condition_variable aviso;
  bool hecho = false;
  Resultado<void> resultado;
  std::thread escritor([&] {
    resultado = capturar_fallo([&]() -> Resultado<void> {
      for (std::size_t t = 0; t < fuentes.size(); ++t) {
        if (!fuentes[t]) {
          if (!calculo.esperar_calculadas(n)) return Fallo{std::string(kErrorCalculo)};
          fuentes[t] = std::make_unique<FuenteManos>(nuevas, calculo, escrituras[t].destino, tramo);
        }
        const std::size_t hilos = hilos_para(fuentes[t]->filas(), tramo, escrituras[t].tabla.columnas.size());
        // Several threads only when the rows need not keep their order. One thread keeps it, and DuckDB then
        // appends straight into the transaction rather than copying a partial row group again at the end.
        if (auto r = con.ejecutar(hilos > 1 ? "SET preserve_insertion_order = false"
                                            : "SET preserve_insertion_order = true");
            !r) {
          return r;
        }
        if (auto r = insertar_en_paralelo(con, escrituras[t].tabla, *fuentes[t], hilos, tramo, escritas);
            !r) {
          return r;
        }
        if (escrituras[t].destino == Destino::jugadores) {
          resumen = fuentes[t]->resumen();
          if (opciones.tras_jugadores) opciones.tras_jugadores();
        }
      }
      return {};
    });
    std::lock_guard cerrojo(mutex);
    hecho = true;
    aviso.notify_all();
  });
  bool calculo_visto = false;
  std::uint64_t total = 0;
  std::uint64_t siguiente = 0;
  const auto avisar = [&] {
    if (!calculo_visto) {
      if (!calculo.terminado()) {
        if (const std::uint64_t hechas = calculo.hechas(); hechas < n)
          emisor.emitir_progreso("calculo", hechas, n);
        return;
      }
      calculo_visto = true;
      emisor.emitir_progreso("calculo", n, n);
      if (calculo.fallo()) return;
      total =
          fuentes[0]->filas() + fuentes[1]->filas() + fuentes[2]->filas() + calculo.respondedores_totales();
    }
    if (calculo.fallo()) return;
    const std::uint64_t filas = escritas.load(std::memory_order_relaxed);
    const std::uint64_t manos =
        total == 0 ? 0 : static_cast<std::uint64_t>(static_cast<double>(filas) / total * n);
    for (; siguiente < n && siguiente <= manos; siguiente += kCadaGuardado)
      emisor.emitir_progreso("guardado", siguiente, n);
  };
  esperar_con_sondeo(mutex, aviso, hecho, avisar);
  escritor.join();
  // Workers still waiting for room are stopped when the write failed; after a whole write none is left.
  calculo.cancelar();
  calculo.esperar_fin();
  if (calculo.fallo()) return Fallo{std::string(kErrorCalculo)};
  if (resultado) avisar();
  return resultado;
}

}  // namespace

Resultado<std::unordered_set<std::string>> claves_guardadas(Conexion& con,
                                                            std::span<const std::string> claves) {
  std::unordered_set<std::string> guardadas;
  if (claves.empty()) return guardadas;
  // One appender and one semi-join: a query per few hundred keys cost seconds on a large import.
  if (auto r = con.ejecutar("CREATE OR REPLACE TEMP TABLE claves_consultadas (hand_key VARCHAR)"); !r) {
    return std::move(r).fallo();
  }
  auto consultar = [&]() -> Resultado<void> {
    {
      auto a = con.anexador("claves_consultadas");
      if (!a) return std::move(a).fallo();
      for (const std::string& clave : claves) {
        if (auto r = a->valor(clave).fin_fila(); !r) return r;
      }
      if (auto r = a->vaciar(); !r) return r;
    }
    auto r = con.consultar("SELECT hand_key FROM claves_consultadas SEMI JOIN hands USING (hand_key)");
    if (!r) return std::move(r).fallo();
    for (auto b = r->siguiente_bloque(); b.filas() > 0; b = r->siguiente_bloque()) {
      for (std::uint64_t f = 0; f < b.filas(); ++f) guardadas.emplace(b.texto(0, f));
    }
    return {};
  };
  auto r = consultar();
  (void)con.ejecutar("DROP TABLE IF EXISTS claves_consultadas");
  if (!r) return std::move(r).fallo();
  return guardadas;
}

Resultado<ManosGuardadas> guardar_manos(Conexion& con, std::span<const Mano> manos, EmisorProgreso& emisor,
                                        CalculoFilas calcular, OpcionesGuardado opciones) {
  std::vector<std::string> claves;
  claves.reserve(manos.size());
  for (const Mano& m : manos) claves.push_back(clave_mano(m));
  auto guardadas = claves_guardadas(con, claves);
  if (!guardadas) return std::move(guardadas).fallo();
  return guardar_manos_nuevas(con, manos, std::move(claves), std::move(*guardadas), emisor, calcular,
                              opciones);
}

Resultado<ManosGuardadas> guardar_manos_nuevas(Conexion& con, std::span<const Mano> manos,
                                               std::vector<std::string> claves,
                                               std::unordered_set<std::string> guardadas,
                                               EmisorProgreso& emisor, CalculoFilas calcular,
                                               OpcionesGuardado opciones) {
  ManosGuardadas resultado;
  std::vector<ManoNueva> nuevas;
  nuevas.reserve(manos.size());
  for (std::size_t i = 0; i < manos.size(); ++i) {
    if (!guardadas.insert(claves[i]).second) {
      ++resultado.omitidas;
      continue;
    }
    nuevas.push_back({&manos[i], std::move(claves[i])});
  }
  guardadas.clear();
  claves.clear();
  const std::uint64_t n = nuevas.size();

  emisor.emitir_progreso("calculo", 0, n);

  // The insertion order (set per table by the writer) and the write's memory budget are given back once the
  // transaction is over.
  struct DevolverAjustes {
    Conexion& con;
    ~DevolverAjustes() {
      (void)con.ejecutar("RESET preserve_insertion_order");
      (void)con.ejecutar("RESET memory_limit");
    }
  } devolver_ajustes{con};
  // DuckDB refuses a limit below what it holds now and cannot free: the write then goes on under its own.
  (void)con.ejecutar("SET memory_limit = '" + std::to_string(kMemoriaDuckdb >> 20) + "MiB'");
  auto tx = Transaccion::iniciar(con);
  if (!tx) return std::move(tx).fallo();
  ResumenNuevo resumen;
  if (auto r = escribir_tablas(con, nuevas, calcular, emisor, opciones, resumen); !r)
    return std::move(r).fallo();
  // The per-player summary takes the new seats in the transaction that stores them, so the two never differ.
  if (auto r = resumen.guardar(con); !r) return std::move(r).fallo();
  if (auto r = tx->confirmar(); !r) return std::move(r).fallo();
  emisor.emitir_progreso("guardado", n, n);
  resultado.escritas = n;
  return resultado;
}

}  // namespace talvex
