/*
 * Plays one no-limit Hold'em hand from the starting stacks to the payout, taking its random
 * choices from the generator passed in. simular_mano seats the players in an empty ManoSimulada
 * and Simulacion fills that record in place. Chips put in go through anotar, which moves the
 * stack, the street total, the contribution and the action list together. The betting rounds read
 * those totals, and the settlement then needs a fixed order: uncalled chips go back, the pots are
 * cut, and the pots are paid.
 */
#include "tools/generador_mano.h"

#include "core/evaluador.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace talvex {
namespace {

constexpr std::size_t kNadie = std::numeric_limits<std::size_t>::max();

// Plays the hand: posts, betting rounds with a simple player model (folds, calls and raises in roughly
// the proportions of small-stakes games, a few shoves), then the pots and who takes them.
class Simulacion {
 public:
  Simulacion(Azar& azar, const ReglasMano& reglas, ManoSimulada& mano)
      : azar_(azar), reglas_(reglas), m_(mano), n_(mano.jugadores.size()) {}

  void jugar() {
    iniciar();
    repartir();
    poner_ciegas();
    // Now and then one player is picked to shove the first time he acts on a chosen street: a draw
    // below 5 means preflop, 5 to 7 the flop, the rest the turn. If he has folded by then, nothing
    // happens.
    if (azar_.por_mil(20)) {
      loco_ = static_cast<std::size_t>(azar_.hasta(n_));
      const auto r = azar_.hasta(10);
      calle_loco_ = r < 5 ? Calle::preflop : r < 8 ? Calle::flop : Calle::turn;
    }
    // Heads-up, the small blind opens preflop and the big blind opens the later streets. With six
    // players and the button at 0, the blinds are 1 and 2, so 3 opens preflop and 1 afterwards.
    ronda(Calle::preflop, n_ == 2 ? m_.ciega_pequena : siguiente(m_.ciega_grande));
    const std::size_t primero = n_ == 2 ? m_.ciega_grande : siguiente(m_.boton);
    for (Calle calle : {Calle::flop, Calle::turn, Calle::river}) {
      // All-in players still count as active, so the board runs out to the river even when ronda
      // has nobody left to ask.
      if (activos() < 2) break;
      const std::size_t nuevas = calle == Calle::flop ? 3 : 1;
      for (std::size_t k = 0; k < nuevas; ++k) m_.board.push_back(pendientes_[m_.board.size()]);
      std::fill(en_calle_.begin(), en_calle_.end(), 0);
      nivel_ = 0;
      ultima_subida_ = m_.bb;
      subidas_ = 0;
      ronda(calle, primero);
    }
    terminar();
  }

 private:
  void iniciar() {
    m_.cartas.assign(n_, ParCartas{});
    m_.aportado.assign(n_, 0);
    m_.devuelto.assign(n_, 0);
    m_.ganado.assign(n_, 0);
    m_.retirado.assign(n_, 0);
    m_.muestra.assign(n_, 0);
    m_.descubierto.assign(n_, 0);
    m_.calle_retirada.assign(n_, Calle::preflop);
    m_.sb = reglas_.sb;
    m_.bb = reglas_.bb;
    m_.ante = reglas_.ante;
    restante_.resize(n_);
    for (std::size_t i = 0; i < n_; ++i) restante_[i] = m_.jugadores[i].stack;
    en_calle_.assign(n_, 0);
  }

  void repartir() {
    std::array<Carta, 52> baraja;
    for (std::uint8_t k = 0; k < 52; ++k)
      baraja[k] = Carta{static_cast<std::uint8_t>(k / 13), static_cast<std::uint8_t>(2 + k % 13)};
    const std::size_t usadas = 2 * n_ + 5;
    // Partial shuffle: position k swaps with one drawn from k onwards, for as many cards as the
    // hand can use. Six players need 2 * 6 + 5 = 17; the deck allows at most 23 players, who need
    // 51.
    for (std::size_t k = 0; k < usadas; ++k) {
      std::swap(baraja[k], baraja[k + azar_.hasta(52 - k)]);
    }
    for (std::size_t i = 0; i < n_; ++i) m_.cartas[i] = {baraja[2 * i], baraja[2 * i + 1]};
    std::copy_n(baraja.begin() + 2 * n_, 5, pendientes_.begin());
  }

  void poner_ciegas() {
    m_.ciega_pequena = n_ == 2 ? m_.boton : siguiente(m_.boton);
    m_.ciega_grande = siguiente(m_.ciega_pequena);
    if (reglas_.ante > 0) {
      // Antes come out before the blinds, so a short stack may have less left: with 100 chips and
      // an ante of 25, a big blind of 200 is posted as 75.
      for (std::size_t k = 0; k < n_; ++k) poner((m_.ciega_pequena + k) % n_, TipoAccion::ante, reglas_.ante);
    }
    poner(m_.ciega_pequena, TipoAccion::sb, reglas_.sb);
    poner(m_.ciega_grande, TipoAccion::bb, reglas_.bb);
    nivel_ = *std::max_element(en_calle_.begin(), en_calle_.end());
    ultima_subida_ = m_.bb;
    // The big blind counts as the first raise, so decidir sees 1 before anyone opens and 2 after
    // the opening raise.
    subidas_ = 1;
  }

  void poner(std::size_t i, TipoAccion tipo, std::int64_t importe) {
    importe = std::min(importe, restante_[i]);
    if (importe > 0) anotar(i, tipo, Calle::preflop, importe, 0);
  }

  // Everyone who can act does so until all have matched the level; a bet or raise reopens the round.
  void ronda(Calle calle, std::size_t primero) {
    std::vector<std::uint8_t> pendiente(n_);
    std::size_t cuantos = 0;
    std::size_t unico = 0;
    for (std::size_t i = 0; i < n_; ++i) {
      pendiente[i] = puede_actuar(i);
      if (pendiente[i]) ++cuantos, unico = i;
    }
    // A lone player with chips who has matched the level has nobody to bet against; if he still
    // owes chips, he must call or fold.
    if (cuantos == 0 || (cuantos == 1 && en_calle_[unico] >= nivel_)) return;
    std::size_t i = primero;
    while (cuantos > 0) {
      if (pendiente[i]) {
        pendiente[i] = 0;
        --cuantos;
        const std::int64_t nivel_antes = nivel_;
        decidir(i, calle);
        if (activos() < 2) return;
        if (nivel_ > nivel_antes) {
          for (std::size_t j = 0; j < n_; ++j) {
            // Players who had already acted must answer the new level. Those still pending are
            // left out, since counting them twice would keep cuantos above zero and the loop
            // turning after the last answer.
            if (j != i && !pendiente[j] && puede_actuar(j)) pendiente[j] = 1, ++cuantos;
          }
        }
      }
      i = siguiente(i);
    }
  }

  void decidir(std::size_t i, Calle calle) {
    const std::int64_t a_pagar = nivel_ - en_calle_[i];
    const std::int64_t resto = restante_[i];
    bool rivales = false;
    for (std::size_t j = 0; j < n_; ++j) rivales = rivales || (j != i && puede_actuar(j));

    if (i == loco_ && calle == calle_loco_) {
      // Cleared on first use, so he shoves once and then plays like the rest.
      loco_ = kNadie;
      if (a_pagar > 0 && (a_pagar >= resto || !rivales)) {
        igualar(i, calle);
        return;
      }
      if (rivales) {
        subir_a(i, calle, en_calle_[i] + resto);
        return;
      }
    }
    if (a_pagar == 0) {
      const unsigned apuesta = calle == Calle::preflop ? 150 : 430;
      if (!rivales || !azar_.por_mil(apuesta)) {
        anotar(i, TipoAccion::check, calle, 0, 0);
      } else if (calle == Calle::preflop) {
        subir_a(i, calle, nivel_ + m_.bb * azar_.entre(3, 4));
      } else {
        subir_a(i, calle, bote_actual() * azar_.entre(33, 100) / 100);
      }
      return;
    }

    // Chances out of 1000 to fold and to call; the remainder raises. These defaults serve
    // postflop, until the street has seen three bets and raises: 420 fold, 450 call, 130 raise.
    unsigned retirarse = 420;
    unsigned pagar = 450;
    if (a_pagar >= resto) {
      retirarse = calle == Calle::preflop ? 550 : 500;
      pagar = 1000 - retirarse;
    } else if (calle == Calle::preflop) {
      if (subidas_ <= 1) {
        retirarse = i == m_.ciega_pequena ? 450 : 700;
        pagar = i == m_.ciega_pequena ? 300 : 90;
      } else if (subidas_ == 2) {
        retirarse = i == m_.ciega_grande ? 480 : 680;
        pagar = i == m_.ciega_grande ? 400 : 250;
      } else {
        retirarse = 530;
        pagar = 380;
      }
    } else if (subidas_ >= 3) {
      retirarse = 450;
      pagar = 520;
    }
    const auto r = azar_.hasta(1000);
    if (r < retirarse) {
      m_.retirado[i] = 1;
      m_.calle_retirada[i] = calle;
      anotar(i, TipoAccion::fold, calle, 0, 0);
    } else if (r < retirarse + pagar || !rivales || a_pagar >= resto) {
      igualar(i, calle);
    } else if (calle != Calle::preflop) {
      subir_a(i, calle, nivel_ * azar_.entre(25, 35) / 10);
    } else if (subidas_ <= 1) {
      subir_a(i, calle, m_.bb * azar_.entre(5, 7) / 2);
    } else if (subidas_ == 2) {
      subir_a(i, calle, nivel_ * azar_.entre(28, 35) / 10);
    } else {
      subir_a(i, calle, nivel_ * azar_.entre(22, 25) / 10);
    }
  }

  void igualar(std::size_t i, Calle calle) {
    anotar(i, TipoAccion::call, calle, std::min(nivel_ - en_calle_[i], restante_[i]), 0);
  }

  // Bets or raises to a street total of at least a legal raise; a bet of most of the stack becomes all in.
  void subir_a(std::size_t i, Calle calle, std::int64_t objetivo) {
    const std::int64_t u = reglas_.unidad;
    objetivo = std::max(objetivo, nivel_ + std::max(ultima_subida_, m_.bb));
    // Rounds up to a whole chip, so the target cannot drop below the legal minimum: 1234 with a
    // unit of 100 becomes 1300.
    objetivo = (objetivo + u - 1) / u * u;
    const std::int64_t maximo = en_calle_[i] + restante_[i];
    if (objetivo >= maximo || (objetivo - en_calle_[i]) * 10 >= restante_[i] * 7) objetivo = maximo;
    // The whole stack may not exceed the level, and then the intended raise is just a call.
    if (objetivo <= nivel_) {
      igualar(i, calle);
      return;
    }
    const std::int64_t subida = objetivo - nivel_;
    const TipoAccion tipo = nivel_ == 0 ? TipoAccion::bet : TipoAccion::raise;
    anotar(i, tipo, calle, objetivo - en_calle_[i], tipo == TipoAccion::raise ? subida : 0);
    // A short all-in raise does not shrink the minimum for the next one, though it lifts the level
    // and makes ronda ask the others again.
    ultima_subida_ = std::max(ultima_subida_, subida);
    nivel_ = objetivo;
    ++subidas_;
  }

  void anotar(std::size_t i, TipoAccion tipo, Calle calle, std::int64_t importe, std::int64_t subida) {
    restante_[i] -= importe;
    m_.aportado[i] += importe;
    // Antes reach the pot but not the street total, so they do not help a player match the level.
    if (tipo != TipoAccion::ante) en_calle_[i] += importe;
    m_.acciones.push_back(AccionSimulada{importe, en_calle_[i], subida, static_cast<std::uint8_t>(i), tipo,
                                         calle, importe > 0 && restante_[i] == 0});
  }

  void terminar() {
    std::vector<std::size_t> orden(n_);
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(),
                     [&](std::size_t a, std::size_t b) { return m_.aportado[a] > m_.aportado[b]; });
    // The top contribution minus the second was matched by nobody: 1000, 600 and 200 return 400,
    // and a tie returns 0. Folded players count, since their chips matched part of the bet.
    m_.devuelto[orden[0]] = m_.aportado[orden[0]] - m_.aportado[orden[1]];
    // With chips back in the stack, a player who shoved for more than anyone matched no longer
    // counts as all in when the pots are formed and the hands shown.
    restante_[orden[0]] += m_.devuelto[orden[0]];
    m_.calle_devolucion = m_.acciones.back().calle;

    std::vector<std::int64_t> neto(n_);
    for (std::size_t i = 0; i < n_; ++i) neto[i] = m_.aportado[i] - m_.devuelto[i];
    m_.bote = std::accumulate(neto.begin(), neto.end(), std::int64_t{0});
    if (reglas_.tope_rake > 0 && m_.board.size() >= 3)
      m_.rake = std::min(m_.bote * 5 / 100, reglas_.tope_rake);
    m_.descubierto[m_.heroe] = 1;
    m_.showdown = activos() >= 2;
    formar_botes(neto);
    repartir_botes();
  }

  // Main pot up to the smallest all-in contribution, one side pot per larger all-in, the rest on top.
  void formar_botes(const std::vector<std::int64_t>& neto) {
    // Folded players set no level, yet their chips fall into the slices. With 200 and 500 all in
    // and two players at 800, levels 200, 500 and 800 give pots of 800, 900 and 600.
    std::vector<std::int64_t> niveles;
    std::int64_t mayor = 0;
    for (std::size_t i = 0; i < n_; ++i) {
      if (m_.retirado[i]) continue;
      mayor = std::max(mayor, neto[i]);
      if (restante_[i] == 0) niveles.push_back(neto[i]);
    }
    niveles.push_back(mayor);
    std::sort(niveles.begin(), niveles.end());
    niveles.erase(std::unique(niveles.begin(), niveles.end()), niveles.end());
    std::int64_t previo = 0;
    for (std::int64_t nivel : niveles) {
      BoteSimulado bote;
      for (std::size_t i = 0; i < n_; ++i) {
        bote.importe += std::max<std::int64_t>(0, std::min(neto[i], nivel) - previo);
      }
      if (bote.importe > 0) {
        m_.botes.push_back(std::move(bote));
        // Pushed together with the pot, so one index finds both the pot and the contribution
        // needed to compete for it.
        niveles_.push_back(nivel);
      }
      previo = nivel;
    }
    for (std::size_t i = 0; i < n_; ++i)
      m_.botes.back().importe += std::max<std::int64_t>(0, neto[i] - previo);
  }

  // Each pot goes to its best eligible hand (ties split it); the rake comes off the main pot first.
  void repartir_botes() {
    // Without a showdown the strengths stay 0, so the one player left equals the initial best of 0
    // and wins.
    std::vector<ValorMano> fuerza(n_, 0);
    for (std::size_t i = 0; i < n_ && m_.showdown; ++i) {
      if (m_.retirado[i]) continue;
      std::array<Carta, 7> siete;
      std::copy(m_.board.begin(), m_.board.end(),
                std::copy(m_.cartas[i].begin(), m_.cartas[i].end(), siete.begin()));
      fuerza[i] = evaluar(siete);
    }
    std::vector<std::int64_t> neto(n_);
    for (std::size_t i = 0; i < n_; ++i) neto[i] = m_.aportado[i] - m_.devuelto[i];

    std::int64_t rake = m_.rake;
    std::vector<std::uint8_t> disputa(n_, 0);
    for (std::size_t b = 0; b < m_.botes.size(); ++b) {
      BoteSimulado& bote = m_.botes[b];
      const std::int64_t quita = std::min(rake, bote.importe);
      rake -= quita;
      const std::int64_t reparto = bote.importe - quita;
      std::vector<std::size_t> elegibles;
      ValorMano mejor = 0;
      // Starting left of the button decides which winner comes first and so receives the odd
      // chips.
      for (std::size_t k = 1; k <= n_; ++k) {
        const std::size_t i = (m_.boton + k) % n_;
        if (m_.retirado[i] || neto[i] < niveles_[b]) continue;
        elegibles.push_back(i);
        mejor = std::max(mejor, fuerza[i]);
      }
      std::vector<std::size_t> ganadores;
      for (std::size_t i : elegibles) {
        if (fuerza[i] == mejor) ganadores.push_back(i);
        if (elegibles.size() > 1) disputa[i] = 1;
      }
      const auto k = static_cast<std::int64_t>(ganadores.size());
      const std::int64_t u = reglas_.unidad;
      // Shares round down to whole chips and the first winner takes the remainder: 1000 among
      // three pays 334, 333 and 333 with a unit of 1, or 400, 300 and 300 with a unit of 100.
      const std::int64_t parte = reparto / (k * u) * u;
      for (std::size_t g = 0; g < ganadores.size(); ++g) {
        const std::int64_t cobro = parte + (g == 0 ? reparto - parte * k : 0);
        if (cobro == 0) continue;
        bote.cobros.emplace_back(ganadores[g], cobro);
        m_.ganado[ganadores[g]] += cobro;
      }
    }

    // One all-in player in a contested pot opens all the contested hands; otherwise winners show
    // and a draw decides for each loser. Winnings are not added to restante_, so zero still marks
    // an all-in here.
    bool all_in = false;
    for (std::size_t i = 0; i < n_; ++i) all_in = all_in || (disputa[i] && restante_[i] == 0);
    for (std::size_t i = 0; i < n_; ++i) {
      if (!disputa[i]) continue;
      if (all_in || m_.ganado[i] > 0 || azar_.por_mil(650)) m_.muestra[i] = m_.descubierto[i] = 1;
    }
  }

  std::size_t siguiente(std::size_t i) const { return (i + 1) % n_; }
  bool puede_actuar(std::size_t i) const { return !m_.retirado[i] && restante_[i] > 0; }
  std::size_t activos() const {
    return static_cast<std::size_t>(std::count(m_.retirado.begin(), m_.retirado.end(), 0));
  }
  std::int64_t bote_actual() const {
    return std::accumulate(m_.aportado.begin(), m_.aportado.end(), std::int64_t{0});
  }

  Azar& azar_;
  const ReglasMano& reglas_;
  ManoSimulada& m_;
  const std::size_t n_;
  std::vector<std::int64_t> restante_;
  std::vector<std::int64_t> en_calle_;
  std::vector<std::int64_t> niveles_;  // the contribution each pot reaches up to
  std::array<Carta, 5> pendientes_{};
  std::int64_t nivel_ = 0;
  std::int64_t ultima_subida_ = 0;
  int subidas_ = 0;
  std::size_t loco_ = kNadie;
  Calle calle_loco_ = Calle::preflop;
};

}  // namespace

ManoSimulada simular_mano(Azar& azar, std::vector<JugadorSimulado> jugadores, std::size_t boton,
                          std::size_t heroe, const ReglasMano& reglas) {
  ManoSimulada mano;
  mano.jugadores = std::move(jugadores);
  mano.boton = boton;
  mano.heroe = heroe;
  // The players must already be in the record, because Simulacion fixes n_ from it on
  // construction.
  Simulacion(azar, reglas, mano).jugar();
  return mano;
}

}  // namespace talvex
