/*
 * Appends one simulated hand to a string as PokerStars hand history text. The writer takes the
 * finished ManoSimulada as it is and decides nothing about the play. A single cursor walks the
 * action list, first through the antes and blinds, then street by street, so the actions must be
 * stored in the order they were played. The results and the seat summary are then built from the
 * per-player lists and the pots.
 */
#include <iterator>

#include "tools/generador_formatos.h"

namespace talvex {
namespace {

// Greedy conversion: the values run downwards with the subtractive pairs in their place, so 14
// takes X and then IV. Zero appends nothing.
void anadir_romano(std::string& s, unsigned n) {
  static constexpr unsigned kValores[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
  static constexpr std::string_view kCifras[] = {"M",  "CM", "D",  "CD", "C",  "XC", "L",
                                                 "XL", "X",  "IX", "V",  "IV", "I"};
  for (std::size_t k = 0; k < std::size(kValores); ++k) {
    for (; n >= kValores[k]; n -= kValores[k]) s += kCifras[k];
  }
}

constexpr RedaccionInglesa kRedaccionPokerStars{": ", "posts the ante "};

class EscritorPokerStars {
 public:
  EscritorPokerStars(const MesaGenerada& mesa, const ManoSimulada& mano, std::string& s)
      : mesa_(mesa), m_(mano), s_(s) {}

  void escribir(const CabeceraGenerada& cabecera) {
    cabecera_linea(cabecera);
    s_ += "Table '";
    s_ += mesa_.nombre;
    s_ += "' ";
    anadir_numero(s_, mesa_.max_jugadores);
    s_ += "-max Seat #";
    anadir_numero(s_, m_.jugadores[m_.boton].asiento);
    s_ += " is the button\n";
    for (const auto& j : m_.jugadores) {
      s_ += "Seat ";
      anadir_numero(s_, j.asiento);
      s_ += ": ";
      s_ += j.nombre;
      s_ += " (";
      importe(j.stack);
      s_ += " in chips)\n";
    }
    std::size_t a = 0;
    // Stops at the first voluntary action and leaves the cursor there, which is why the posts must
    // lead the list.
    for (; a < m_.acciones.size() && es_ciega(m_.acciones[a].tipo); ++a)
      anadir_accion_inglesa(s_, kRedaccionPokerStars, mesa_.estilo, m_, m_.acciones[a]);
    s_ += "*** HOLE CARDS ***\nDealt to ";
    s_ += m_.jugadores[m_.heroe].nombre;
    cartas(m_.heroe);
    s_ += '\n';
    for (Calle calle : {Calle::preflop, Calle::flop, Calle::turn, Calle::river}) {
      if (calle != Calle::preflop && !anadir_calle_inglesa(s_, m_.board, calle)) break;
      for (; a < m_.acciones.size() && m_.acciones[a].calle == calle; ++a)
        anadir_accion_inglesa(s_, kRedaccionPokerStars, mesa_.estilo, m_, m_.acciones[a]);
      // The uncalled bet goes back after the last action of its street, before a later street or
      // the results are written.
      if (calle == m_.calle_devolucion) devolucion();
    }
    cobros();
    resumen();
  }

 private:
  static bool es_ciega(TipoAccion tipo) {
    return tipo == TipoAccion::ante || tipo == TipoAccion::sb || tipo == TipoAccion::bb;
  }

  void cabecera_linea(const CabeceraGenerada& c) {
    s_ += "PokerStars Hand #";
    s_ += c.id;
    s_ += ": ";
    if (mesa_.torneo) {
      s_ += "Tournament #";
      s_ += mesa_.id_torneo;
      s_ += ", ";
      // The entry price is real money and takes the money style, while the blinds of the same line
      // go through importe in the table's own style.
      anadir_importe(s_, mesa_.buyin, mesa_.dinero);
      s_ += '+';
      anadir_importe(s_, mesa_.comision, mesa_.dinero);
      s_ += ' ';
      s_ += mesa_.moneda;
      s_ += " Hold'em No Limit - Level ";
      anadir_romano(s_, c.nivel);
      s_ += " (";
      importe(m_.sb);
      s_ += '/';
      importe(m_.bb);
      s_ += ") - ";
    } else {
      // The prefix already ends in a space, so a cash header has two spaces before the game name
      // and a tournament header has one.
      s_ += " Hold'em No Limit (";
      importe(m_.sb);
      s_ += '/';
      importe(m_.bb);
      s_ += ' ';
      s_ += mesa_.moneda;
      s_ += ") - ";
    }
    bool verano = false;
    // The call has to come before verano is read, since the zone label depends on it. Both clock
    // times come from the same UTC start.
    anadir_fecha(s_, hora_europa_central(c.inicio_utc, verano));
    s_ += verano ? " CEST [" : " CET [";
    anadir_fecha(s_, hora_este_eeuu(c.inicio_utc));
    s_ += " ET]\n";
  }

  void devolucion() {
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
      if (m_.devuelto[i] == 0) continue;
      s_ += "Uncalled bet (";
      importe(m_.devuelto[i]);
      s_ += ") returned to ";
      s_ += m_.jugadores[i].nombre;
      s_ += '\n';
    }
  }

  void cobros() {
    if (m_.showdown) {
      s_ += "*** SHOW DOWN ***\n";
      for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
        if (m_.retirado[i]) continue;
        s_ += m_.jugadores[i].nombre;
        if (m_.muestra[i]) {
          s_ += ": shows";
          cartas(i);
          s_ += '\n';
        } else {
          s_ += ": mucks hand\n";
        }
      }
    }
    const std::size_t n = m_.botes.size();
    // Side pots are written from last to first and the main pot at the end: three pots give side
    // pot-2, side pot-1, main pot. The decrement inside the condition lets the unsigned index
    // reach 0 without wrapping inside the body.
    for (std::size_t b = n; b-- > 0;) {
      for (const auto& [jugador, cobro] : m_.botes[b].cobros) {
        s_ += m_.jugadores[jugador].nombre;
        s_ += " collected ";
        importe(cobro);
        if (n == 1) {
          s_ += " from pot\n";
        } else if (b == 0) {
          s_ += " from main pot\n";
        } else if (n == 2) {
          s_ += " from side pot\n";
        } else {
          s_ += " from side pot-";
          anadir_numero(s_, static_cast<std::int64_t>(b));
          s_ += '\n';
        }
      }
    }
    if (!m_.showdown) {
      for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
        if (m_.retirado[i]) continue;
        s_ += m_.jugadores[i].nombre;
        s_ += ": doesn't show hand\n";
      }
    }
  }

  void resumen() {
    // The pot amounts in the summary are before rake, so the collected amounts plus the rake add
    // up to the total.
    s_ += "*** SUMMARY ***\nTotal pot ";
    importe(m_.bote);
    if (m_.botes.size() > 1) {
      // Here the main pot comes first, the reverse of the collection lines, and the breakdown is
      // left out when there is a single pot.
      for (std::size_t b = 0; b < m_.botes.size(); ++b) {
        if (b == 0) {
          s_ += " Main pot ";
        } else if (m_.botes.size() == 2) {
          s_ += " Side pot ";
        } else {
          s_ += " Side pot-";
          anadir_numero(s_, static_cast<std::int64_t>(b));
          s_ += ' ';
        }
        importe(m_.botes[b].importe);
        s_ += '.';
      }
    }
    s_ += " | Rake ";
    importe(m_.rake);
    s_ += '\n';
    if (!m_.board.empty()) {
      s_ += "Board [";
      anadir_cartas(s_, m_.board);
      s_ += "]\n";
    }
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) asiento_resumen(i);
  }

  void asiento_resumen(std::size_t i) {
    s_ += "Seat ";
    anadir_numero(s_, m_.jugadores[i].asiento);
    s_ += ": ";
    s_ += m_.jugadores[i].nombre;
    // Heads-up, the button is also the small blind, so that seat gets both labels.
    if (i == m_.boton) s_ += " (button)";
    if (i == m_.ciega_pequena) s_ += " (small blind)";
    if (i == m_.ciega_grande) s_ += " (big blind)";
    if (m_.retirado[i]) {
      // Indexed by the numeric value of the street, so the order must follow Calle. The empty
      // first entry holds the preflop place, which the branches below handle.
      static constexpr std::string_view kCalles[] = {"", " folded on the Flop\n", " folded on the Turn\n",
                                                     " folded on the River\n"};
      if (m_.calle_retirada[i] != Calle::preflop) {
        s_ += kCalles[static_cast<int>(m_.calle_retirada[i])];
      } else if (m_.aportado[i] == antes(i)) {
        s_ += " folded before Flop (didn't bet)\n";
      } else {
        s_ += " folded before Flop\n";
      }
      return;
    }
    if (m_.muestra[i]) {
      s_ += " showed";
      cartas(i);
      if (m_.ganado[i] > 0) {
        s_ += " and won (";
        importe(m_.ganado[i]);
        s_ += ")\n";
      } else {
        s_ += " and lost\n";
      }
    } else if (m_.ganado[i] > 0) {
      // Reached by a player who won without showing, once the others had folded; ganado adds up
      // his share of all the pots.
      s_ += " collected (";
      importe(m_.ganado[i]);
      s_ += ")\n";
    } else {
      s_ += " mucked";
      // Among unshown hands the hero's is still known, so his cards follow the word and the others
      // stay hidden.
      if (m_.descubierto[i]) cartas(i);
      s_ += '\n';
    }
  }

  // Summed from the recorded actions rather than the nominal ante, because a short stack may have
  // posted less.
  std::int64_t antes(std::size_t i) const {
    std::int64_t total = 0;
    for (const auto& a : m_.acciones) {
      if (a.jugador == i && a.tipo == TipoAccion::ante) total += a.importe;
    }
    return total;
  }

  void cartas(std::size_t i) {
    s_ += " [";
    anadir_cartas(s_, m_.cartas[i]);
    s_ += ']';
  }

  void importe(std::int64_t centesimos) { anadir_importe(s_, centesimos, mesa_.estilo); }

  const MesaGenerada& mesa_;
  const ManoSimulada& m_;
  std::string& s_;
};

}  // namespace

void escribir_mano_pokerstars(const MesaGenerada& mesa, const CabeceraGenerada& cabecera,
                              const ManoSimulada& mano, std::string& salida) {
  EscritorPokerStars(mesa, mano, salida).escribir(cabecera);
}

}  // namespace talvex
