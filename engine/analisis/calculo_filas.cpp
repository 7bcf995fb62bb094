/*
 * Turns a hand into one row of statistics per player, and does so for long lists of hands on
 * several threads. calcular_filas_mano first has comprobar_mano reject hands whose indices would
 * run outside the arrays, then fills the rows in passes that build on each other: money and all-in
 * equity, preflop rules, postflop rules, then texts, hand classes, showdown and the amounts of
 * each decision. The fold state that the preflop rules return is handed on to the later passes.
 * CalculoEnHilos splits the list into chunks, runs calcular_filas on each, and esperar gathers the
 * rows in input order.
 */
#include "engine/analisis/calculo_filas.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <string>

#include "core/aritmetica.h"
#include "engine/analisis/clases.h"
#include "engine/analisis/ev.h"
#include "engine/analisis/lineas.h"
#include "engine/analisis/posiciones.h"
#include "engine/analisis/reglas_postflop.h"
#include "engine/analisis/reglas_preflop.h"
#include "engine/analisis/subida_posible.h"

namespace talvex {
namespace {

constexpr std::size_t kEstadisticaWtsd = indice_estadistica("wtsd");
constexpr std::size_t kEstadisticaWsd = indice_estadistica("wsd");
constexpr std::size_t kEstadisticaWwsf = indice_estadistica("wwsf");
constexpr std::size_t kNadie = std::numeric_limits<std::size_t>::max();

bool carta_valida(Carta c) { return c.palo <= 3 && c.valor >= 2 && c.valor <= 14; }

// A hand without a positive big blind gives 0 instead of a division by zero.
double en_bb(double valor, std::int64_t bb) { return bb > 0 ? valor / static_cast<double>(bb) : 0.0; }

// What the final passes need to know of every action, each found in one walk of the action list
// instead of one walk per record.
struct HechosAcciones {
  // Chips the action's player put in from this action on, this one included.
  std::vector<std::int64_t> aportado_desde;
  // The player of the last bet or raise before the action on its street, or kNadie.
  std::vector<std::size_t> agresor_previo;
};

// The backward walk keeps a running sum per player, so a player who puts in 100, 300 and 600 gets
// 1000, 900 and 600 at those three actions. It indexes by player and street unchecked, which is
// why comprobar_mano has to come first.
HechosAcciones hechos_acciones(const Mano& mano) {
  const std::size_t na = mano.acciones.size();
  HechosAcciones h{std::vector<std::int64_t>(na), std::vector<std::size_t>(na)};
  std::vector<std::int64_t> suma(mano.jugadores.size(), 0);
  for (std::size_t x = na; x-- > 0;) {
    const Accion& a = mano.acciones[x];
    suma[a.jugador] = sumar_saturado(suma[a.jugador], a.importe);
    h.aportado_desde[x] = suma[a.jugador];
  }
  std::size_t agresor[4] = {kNadie, kNadie, kNadie, kNadie};
  for (std::size_t x = 0; x < na; ++x) {
    const Accion& a = mano.acciones[x];
    // Read before the update below, so that a bet or raise sees the aggressor it faced and not
    // itself.
    h.agresor_previo[x] = agresor[static_cast<int>(a.calle)];
    if (es_agresiva(a.tipo)) agresor[static_cast<int>(a.calle)] = a.jugador;
  }
  return h;
}

// Sets the effective stack to the smaller of a player's own stack and the largest one among his
// opponents. With stacks 500, 2000 and 800 the second player faces 800 and the others face 2000,
// which gives 500, 800 and 800. On a tie for the largest, the second value equals the first; a
// lone player keeps his own stack.
void primera_pasada(const Mano& mano, std::span<Fila> filas) {
  const std::size_t n = mano.jugadores.size();
  // The two largest stacks give every player's largest opponent stack.
  std::size_t mayor = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (mano.jugadores[i].stack > mano.jugadores[mayor].stack) mayor = i;
  }
  std::optional<std::int64_t> segundo;
  for (std::size_t i = 0; i < n; ++i) {
    if (i != mayor && (!segundo || mano.jugadores[i].stack > *segundo)) segundo = mano.jugadores[i].stack;
  }
  for (std::size_t i = 0; i < n; ++i) {
    Fila& f = filas[i];
    const std::int64_t stack = mano.jugadores[i].stack;
    const std::optional<std::int64_t> rival = i == mayor ? segundo : mano.jugadores[mayor].stack;
    const std::int64_t efectivo = rival ? std::min(stack, *rival) : stack;
    f.mano169 = calcular_mano169(mano.cartas[i]);
    f.stack_bb = en_bb(static_cast<double>(stack), mano.bb);
    f.stack_ef_bb = en_bb(static_cast<double>(efectivo), mano.bb);
    f.neto = restar_saturado(sumar_saturado(mano.devuelto[i], mano.ganado[i]), mano.aportado[i]);
    f.neto_bb = en_bb(static_cast<double>(f.neto), mano.bb);
    // The EV figures start as the real result and stay so unless aplicar_ev replaces them.
    f.neto_ev = f.neto;
    f.neto_ev_bb = f.neto_bb;
  }
}

// Has to run after primera_pasada, which would otherwise overwrite these values with the plain net
// result.
void aplicar_ev(const Mano& mano, std::span<Fila> filas) {
  const auto ev = calcular_ev_allin(mano);
  if (!ev) return;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    filas[i].equity_allin = ev->equity[i];
    filas[i].neto_ev = ev->neto_ev[i];
    filas[i].neto_ev_bb = en_bb(static_cast<double>(ev->neto_ev[i]), mano.bb);
  }
}

// Line, answers, facing words, previous-action words and bet sizes of one player.
void textos_jugador(const Mano& mano, const std::array<std::vector<Accion>, 4>& listas, std::size_t i,
                    Fila& f) {
  f.linea = linea_jugador(mano, i);
  Respuesta* respuestas[] = {&f.resp_preflop, &f.resp_flop, &f.resp_turn, &f.resp_river};
  Frente* frentes[] = {&f.frente_preflop, &f.frente_flop, &f.frente_turn, &f.frente_river};
  Previo* previos[] = {&f.previo_preflop, &f.previo_flop, &f.previo_turn, &f.previo_river};
  // Index s is the street, 0 for preflop up to 3 for the river; slot 4 of rivales belongs to the
  // last preflop spot, filled after the loop.
  for (std::size_t s = 0; s < 4; ++s) {
    *respuestas[s] = respuesta_calle(listas[s], i);
    FrenteRivales frente = frente_calle(listas[s], i);
    *frentes[s] = frente.frente;
    f.rivales[s] = std::move(frente.rivales);
    *previos[s] = previo_calle(listas[s], i, static_cast<Calle>(s));
  }
  FrenteRivales ultimo = frente_ultimo(listas[0], i);
  f.frente_preflop_ult = ultimo.frente;
  f.rivales[4] = std::move(ultimo.rivales);
  const TamanosJugador tamanos = tamanos_jugador(mano, i);
  f.tam_flop = tamanos.flop;
  f.tam_turn = tamanos.turn;
  f.tam_river = tamanos.river;
}

// Made hand, draw and value on every street the player reached: one who folds on a street still gets
// that street's words.
void clases_jugador(const Mano& mano, const EstadoMano& estado, std::size_t i, Fila& f) {
  Fuerza* fuerzas[] = {&f.fuerza_flop, &f.fuerza_turn, &f.fuerza_river};
  // The river has no draw field, so the null entry makes the loop pass Proyecto::ninguno to
  // valor_mano there.
  Proyecto* proyectos[] = {&f.proyecto_flop, &f.proyecto_turn, nullptr};
  Valor* valores[] = {&f.valor_flop, &f.valor_turn, &f.valor_river};
  for (std::size_t s = 0; s < 3; ++s) {
    const Calle calle = static_cast<Calle>(s + 1);
    // Strictly earlier: a flop fold still gets the flop words and stops at the turn, while a
    // preflop fold gets none.
    if (estado.retirado[i] && estado.calle_retirada[i] < calle) break;
    const std::size_t k = s + 3;
    const Fuerza fuerza = fuerza_mano(mano.cartas[i], mano.board, k);
    const Proyecto proyecto = proyectos[s] ? proyecto_mano(mano.cartas[i], mano.board, k) : Proyecto::ninguno;
    *fuerzas[s] = fuerza;
    if (proyectos[s]) *proyectos[s] = proyecto;
    *valores[s] = valor_mano(fuerza, proyecto, mano.cartas[i], mano.board, k);
  }
}

// `bp` and `da` of every record that arose at an action.
void decisiones(const Mano& mano, const HechosAcciones& hechos, std::size_t i, Fila& fila) {
  // A decision is worth what the player got back in the whole hand less what he put in from that
  // action on; chips already in the pot do not count against it. With a big blind of 100, putting
  // in 100 and then 300 and collecting 900 gives 5 bb at the first action and 6 bb at the second.
  const std::int64_t recibido = sumar_saturado(mano.devuelto[i], mano.ganado[i]);
  for (ContadorEstadistica& c : fila.contadores) {
    const auto x = c.indice_accion();
    if (!x) continue;
    c.poner_da(mano.acciones[*x].tipo);
    c.poner_bp(en_bb(static_cast<double>(restar_saturado(recibido, hechos.aportado_desde[*x])), mano.bb));
  }
}

// Which opportunities came up against the hero: he had not folded, and the last bet or raise of the
// street before the decision was his or there was none.
void contra_heroe(const Mano& mano, const HechosAcciones& hechos, std::span<Fila> filas) {
  // Dereferenced without a test: the caller must make sure that the hand has a hero.
  const std::size_t heroe = *mano.heroe;
  // Being the largest index, kNadie also means that a hero who never folds passes the comparison
  // with any action below.
  std::size_t retirada_heroe = kNadie;
  for (std::size_t x = 0; x < mano.acciones.size(); ++x) {
    if (mano.acciones[x].jugador == heroe && mano.acciones[x].tipo == TipoAccion::fold) {
      retirada_heroe = x;
      break;
    }
  }
  for (std::size_t i = 0; i < filas.size(); ++i) {
    if (i == heroe) continue;
    for (std::size_t e = 0; e < kNumEstadisticas; ++e) {
      ContadorEstadistica& c = filas[i].contadores[e];
      if (!c.op()) continue;
      // These three statistics are not judged by an action: the hero counts as an opponent if he
      // saw the flop or, for wsd, if he reached showdown.
      if (e == kEstadisticaWtsd || e == kEstadisticaWwsf) {
        c.poner_vh(filas[heroe].vio_flop);
      } else if (e == kEstadisticaWsd) {
        c.poner_vh(filas[heroe].showdown);
      } else if (const auto x = c.indice_accion(); x && *x < mano.acciones.size()) {
        const std::size_t agresor = hechos.agresor_previo[*x];
        c.poner_vh(retirada_heroe >= *x && (agresor == kNadie || agresor == heroe));
      }
    }
  }
}

}  // namespace

Resultado<void> comprobar_mano(const Mano& mano) {
  const std::size_t n = mano.jugadores.size();
  if (n > 256) return Fallo{"mas de 256 jugadores"};
  if (!listas_por_jugador_completas(mano))
    return Fallo{"las listas por jugador no tienen un valor por jugador"};
  if (mano.boton && *mano.boton >= n) return Fallo{"el boton no es un jugador de la mano"};
  if (mano.heroe && *mano.heroe >= n) return Fallo{"el heroe no es un jugador de la mano"};
  // Indices start at 0, so a hand may hold one action more than the largest index a counter can
  // store.
  if (mano.acciones.size() > ContadorEstadistica::kMaxIndiceAccion + 1) return Fallo{"demasiadas acciones"};
  for (std::size_t x = 0; x < mano.acciones.size(); ++x) {
    const Accion& a = mano.acciones[x];
    if (a.jugador >= n) return Fallo{"la accion " + std::to_string(x) + " no es de un jugador de la mano"};
    // Street and type are enums that may hold a value outside their list; a street beyond the
    // river would overrun the four-entry arrays indexed by it.
    if (a.calle > Calle::river || a.tipo > TipoAccion::raise) {
      return Fallo{"la accion " + std::to_string(x) + " no tiene calle o tipo conocidos"};
    }
  }
  if (mano.board.size() == 1 || mano.board.size() == 2 || mano.board.size() > 5) {
    return Fallo{"board de " + std::to_string(mano.board.size()) + " cartas"};
  }
  for (Carta c : mano.board) {
    if (!carta_valida(c)) return Fallo{"carta de board no valida"};
  }
  for (const ParCartas& par : mano.cartas) {
    for (Carta c : par) {
      // Unknown hole cards are accepted, unlike unknown board cards.
      if (c.conocida() && !carta_valida(c)) return Fallo{"carta de jugador no valida"};
    }
  }
  return {};
}

Resultado<std::vector<Fila>> calcular_filas_mano(const Mano& mano) {
  if (auto ok = comprobar_mano(mano); !ok) return std::move(ok).fallo();
  const std::size_t n = mano.jugadores.size();
  std::vector<Fila> filas(n);

  const std::vector<Posicion> posiciones = asignar_posiciones(mano);
  for (std::size_t i = 0; i < n; ++i) filas[i].posicion = posiciones[i];
  primera_pasada(mano, filas);
  aplicar_ev(mano, filas);

  const std::vector<std::uint8_t> subida_posible = subidas_posibles(mano);
  EstadoMano estado = aplicar_reglas_preflop(mano, posiciones, subida_posible, filas);
  // Taken between the two rule passes, while the fold state is still the one preflop left: a
  // player who folds on the flop has seen it, and the postflop rules already find the flag set.
  for (std::size_t i = 0; i < n; ++i) filas[i].vio_flop = mano.board.size() >= 3 && !estado.retirado[i];
  aplicar_reglas_postflop(mano, subida_posible, estado, filas);

  const ClasesBoard board = clases_board(mano.board);
  const BotePreflop bote = bote_preflop(mano);
  for (Fila& f : filas) {
    f.board_palos = board.palos;
    f.board_pareja = board.pareja;
    f.board_alta = board.alta;
    f.board_conexion = board.conexion;
    f.bote_preflop = bote;
  }

  std::size_t en_mano = 0;
  for (std::size_t i = 0; i < n; ++i) en_mano += estado.retirado[i] ? 0 : 1;
  const HechosAcciones hechos = hechos_acciones(mano);
  const std::array<std::vector<Accion>, 4> listas = {
      lista_calle(mano, Calle::preflop), lista_calle(mano, Calle::flop), lista_calle(mano, Calle::turn),
      lista_calle(mano, Calle::river)};
  for (std::size_t i = 0; i < n; ++i) {
    Fila& f = filas[i];
    textos_jugador(mano, listas, i, f);
    clases_jugador(mano, estado, i, f);
    // A single player left wins without showing, so it takes at least two who have not folded.
    f.showdown = en_mano > 1 && !estado.retirado[i];
    registrar_showdown(f, mano.ganado[i] > 0);
    decisiones(mano, hechos, i, f);
  }
  // Waits for the loop to end because it reads the hero's showdown flag, which is not yet set
  // while rows of earlier seats are being filled.
  if (mano.heroe) contra_heroe(mano, hechos, filas);
  return filas;
}

// Runs as the body of a worker thread, where an escaping exception would end the process, so
// failures of either kind come back as the same Fallo. The mano pointers are dereferenced
// unchecked and must not be null.
Resultado<std::vector<std::vector<Fila>>> calcular_filas(std::span<const ManoConClave> manos,
                                                         std::atomic<std::uint64_t>& hechas) {
  std::vector<std::vector<Fila>> filas;
  try {
    filas.reserve(manos.size());
    for (const ManoConClave& m : manos) {
      auto r = calcular_filas_mano(*m.mano);
      if (!r) return Fallo{std::string(kErrorCalculo)};
      filas.push_back(std::move(r).valor());
      // Relaxed order is enough for a progress count; the rows themselves are handed over by the
      // join.
      hechas.fetch_add(1, std::memory_order_relaxed);
    }
  } catch (const std::exception&) {
    // Out of memory, say: the import stops, the process does not.
    return Fallo{std::string(kErrorCalculo)};
  }
  return filas;
}

// Rounds the chunk size up: 10 hands on 4 threads make chunks of 3, 3, 3 and 1, but 5 hands make
// only three, of 2, 2 and 1. Zero threads count as one, and an empty list creates no chunk, so
// terminado holds at once. The hands are not copied and must outlive the workers.
CalculoEnHilos::CalculoEnHilos(std::span<const ManoConClave> manos, unsigned hilos) {
  const std::size_t n = manos.size();
  const std::size_t p = std::max(1u, hilos);
  const std::size_t trozo = std::max<std::size_t>(1, (n + p - 1) / p);
  // Sized once before any thread starts, since the workers keep references to their elements and
  // terminado compares against this size.
  trabajos_.resize((n + trozo - 1) / trozo);
  for (std::size_t k = 0; k < trabajos_.size(); ++k) {
    trabajos_[k].manos = manos.subspan(k * trozo, std::min(trozo, n - k * trozo));
  }
  for (std::size_t k = 0; k < trabajos_.size(); ++k) {
    Trabajo& t = trabajos_[k];
    try {
      t.hilo = std::thread([this, &t] {
        t.resultado = calcular_filas(t.manos, hechas_);
        terminados_.fetch_add(1, std::memory_order_release);
      });
    } catch (const std::exception& e) {
      fallo_arranque_ = Fallo{std::string("no se pudo crear un hilo de calculo: ") + e.what()};
      // The chunks that never started count as finished, so that polling ends.
      terminados_.fetch_add(trabajos_.size() - k, std::memory_order_release);
      break;
    }
  }
}

// Workers write into this object, and destroying a joinable std::thread terminates the program, so
// both need the join when esperar was not called.
CalculoEnHilos::~CalculoEnHilos() {
  for (Trabajo& t : trabajos_) {
    if (t.hilo.joinable()) t.hilo.join();
  }
}

// Joins all the workers before any return. The rows are moved out, so it is meant to be called
// once.
Resultado<std::vector<std::vector<Fila>>> CalculoEnHilos::esperar() {
  for (Trabajo& t : trabajos_) {
    if (t.hilo.joinable()) t.hilo.join();
  }
  // Comes before the results are read, because a chunk that never started has no resultado to
  // dereference.
  if (fallo_arranque_) return *fallo_arranque_;
  std::vector<std::vector<Fila>> filas;
  filas.reserve(hechas());
  for (Trabajo& t : trabajos_) {
    // Chunks are visited in input order, so the failure returned is that of the earliest failing
    // chunk, whichever worker stopped first.
    if (!t.resultado->ok()) return std::move(*t.resultado).fallo();
    for (auto& f : t.resultado->valor()) filas.push_back(std::move(f));
  }
  return filas;
}

// hardware_concurrency may return 0 when the number is not known.
unsigned procesadores() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace talvex
