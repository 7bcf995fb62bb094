/*
 * Turns the cards and actions of a hand into the texts and numbers stored with it. The sequence
 * builder walks the actions once and collects one text per street. derivar_acciones walks them
 * twice over tables indexed by seat and street: forward for pot, level, stacks, folds and first
 * actions, then backward for what depends on later actions and on who raised on the street before.
 * The actions must come in the order played.
 */
#include "engine/importacion/valores_fila.h"

#include <algorithm>

#include "engine/analisis/lineas.h"

namespace talvex {
namespace {

constexpr std::size_t kNinguno = static_cast<std::size_t>(-1);

// A seat without a position (no button, or outside the position list) reads as "?".
std::string_view palabra_en_secuencia(std::span<const Posicion> posiciones, std::size_t jugador) {
  if (jugador >= posiciones.size()) return "?";
  std::string_view p = palabra(posiciones[jugador]);
  return p.empty() ? "?" : p;
}

// The street sequences write a preflop bet as a raise: preflop there is always a blind to raise.
char letra_secuencia(const Accion& a) {
  return a.tipo == TipoAccion::bet && a.calle == Calle::preflop ? 'R' : letra_accion(a.tipo);
}

// The mask keeps the index within the four-element arrays whatever value the enum holds.
std::size_t indice_calle(Calle calle) { return static_cast<std::size_t>(calle) & 3; }

}  // namespace

std::string texto_board(std::span<const Carta> board) {
  std::string texto;
  texto.reserve(board.size() * 2);
  for (Carta c : board) texto += texto_carta(c);
  return texto;
}

std::optional<std::string> texto_cartas_jugador(const ParCartas& cartas) {
  if (!cartas[0].conocida() && !cartas[1].conocida()) return std::nullopt;
  return texto_carta(cartas[0]) + texto_carta(cartas[1]);
}

std::array<std::string, 4> secuencias_calle(std::span<const Accion> acciones,
                                            std::span<const Posicion> posiciones) {
  std::array<std::string, 4> secuencias;
  for (const Accion& a : acciones) {
    const char letra = letra_secuencia(a);
    // A zero letter marks an action that the sequences leave out, such as a blind.
    if (!letra) continue;
    std::string& s = secuencias[indice_calle(a.calle)];
    if (!s.empty()) s += ' ';
    s += palabra_en_secuencia(posiciones, a.jugador);
    s += ':';
    s += letra;
  }
  return secuencias;
}

std::vector<AccionDerivada> derivar_acciones(const Mano& mano) {
  const auto& acciones = mano.acciones;
  const std::size_t m = acciones.size();
  const std::size_t n = mano.jugadores.size();
  std::vector<AccionDerivada> derivadas(m);
  if (m == 0) return derivadas;

  // Per seat and street: its first action, and whether it acted voluntarily so far (forward) or later
  // (backward). Seats outside the seat list share one spare slot so that nothing is read out of bounds.
  auto casilla = [&](std::size_t jugador, Calle calle) {
    // In a hand of 2 seats, seat 7 falls on slot 2, so its river entry is 2 * 4 + 3 = 11, the last
    // of the 12.
    return std::min(jugador, n) * 4 + indice_calle(calle);
  };
  std::vector<std::size_t> primera_accion((n + 1) * 4, kNinguno);
  std::vector<std::uint8_t> voluntaria((n + 1) * 4, 0);
  std::vector<std::int64_t> aportado(n + 1, 0);
  std::vector<std::uint8_t> retirado(n + 1, 0);
  std::array<std::size_t, 4> inicio_calle{kNinguno, kNinguno, kNinguno, kNinguno};
  std::array<std::int64_t, 4> nivel{};
  std::array<std::size_t, 4> ultimo_agresor{kNinguno, kNinguno, kNinguno, kNinguno};
  std::array<std::uint64_t, 4> vivos_al_empezar{};
  std::uint64_t retirados = 0;
  std::int64_t bote = 0;

  for (std::size_t k = 0; k < m; ++k) {
    const Accion& a = acciones[k];
    const std::size_t c = indice_calle(a.calle);
    const std::size_t j = std::min(a.jugador, n);
    if (inicio_calle[c] == kNinguno) {
      inicio_calle[c] = k;
      // Taken at the first action of the street, so later folds on it do not count: three seats
      // with one preflop fold give 2 on the flop.
      vivos_al_empezar[c] = n > retirados ? n - retirados : 0;
    }
    if (primera_accion[casilla(j, a.calle)] == kNinguno) primera_accion[casilla(j, a.calle)] = k;

    AccionDerivada& d = derivadas[k];
    // The record is filled before the action is applied: after blinds of 5 and 10, a raise sees a
    // pot of 15 and a level of 10.
    d.bote_previo = bote;
    d.nivel_previo = nivel[c];
    d.restante = (j < n ? mano.jugadores[j].stack : 0) - aportado[j];
    d.jugadores_calle = vivos_al_empezar[c];
    d.primera = !voluntaria[casilla(j, a.calle)];

    bote += a.importe;
    aportado[j] += a.importe;
    if (a.tipo == TipoAccion::bb || a.tipo == TipoAccion::bet || a.tipo == TipoAccion::raise) {
      // total_calle is the seat's whole street amount, not the chips just added: a big blind that
      // adds 20 to its 10 moves the level to 30.
      nivel[c] = std::max(nivel[c], a.total_calle);
    }
    if (a.tipo == TipoAccion::bet || a.tipo == TipoAccion::raise) ultimo_agresor[c] = j;
    // The flag counts the fold of a seat once, which keeps retirados at or below n.
    if (a.tipo == TipoAccion::fold && j < n && !retirado[j]) {
      retirado[j] = 1;
      ++retirados;
    }
    if (es_voluntaria(a.tipo)) voluntaria[casilla(j, a.calle)] = 1;
  }

  // The table is reused for the backward pass and must not carry over marks from the forward one.
  std::fill(voluntaria.begin(), voluntaria.end(), 0);
  for (std::size_t k = m; k-- > 0;) {
    const Accion& a = acciones[k];
    const std::size_t j = std::min(a.jugador, n);
    derivadas[k].ultima = !voluntaria[casilla(j, a.calle)];
    if (es_voluntaria(a.tipo)) voluntaria[casilla(j, a.calle)] = 1;

    if (a.calle == Calle::preflop) continue;
    // Preflop is skipped above, so the index minus one cannot wrap. Only the street directly
    // before counts: a flop without bets leaves the turn without an aggressor.
    const std::size_t agresor = ultimo_agresor[indice_calle(a.calle) - 1];
    if (agresor == kNinguno) continue;
    if (agresor == j) {
      derivadas[k].agresor = "agresor";
      continue;
    }
    const std::size_t pos_actor = primera_accion[casilla(j, a.calle)];
    const std::size_t pos_agresor = primera_accion[casilla(agresor, a.calle)];
    // An aggressor with no action on this street, for example one all-in before it, leaves the
    // field empty.
    if (pos_agresor == kNinguno) continue;
    // The forward pass has filled primera_accion for the whole hand, so an aggressor who first
    // acts after action k is already known here. The seat that acts later is in position.
    derivadas[k].agresor = pos_agresor < pos_actor ? "ip" : "oop";
  }
  return derivadas;
}

}  // namespace talvex
