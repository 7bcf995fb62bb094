/*
 * Writes one simulated hand as a Winamax text history. The public function builds a short-lived
 * writer over the table, the hand and the output string, and escribir appends the sections in the
 * order a reader expects: header, table and seats, blinds, hole cards, streets, collections,
 * summary. A single index moves through the actions, so they must come in playing order with the
 * blinds first. Refunds get no line of their own, and the collections and the summary both have to
 * account for them.
 */
#include "tools/generador_formatos.h"

namespace talvex {
namespace {

constexpr RedaccionInglesa kRedaccionWinamax{" ", "posts ante "};

class EscritorWinamax {
 public:
  EscritorWinamax(const MesaGenerada& mesa, const ManoSimulada& mano, std::string& s)
      : mesa_(mesa), m_(mano), s_(s) {}

  void escribir(const CabeceraGenerada& cabecera) {
    cabecera_linea(cabecera);
    s_ += "Table: '";
    s_ += mesa_.nombre;
    s_ += "' ";
    anadir_numero(s_, mesa_.max_jugadores);
    s_ += "-max (real money) Seat #";
    // boton is an index into jugadores, while the text needs the seat number; the two differ as
    // soon as a seat is empty.
    anadir_numero(s_, m_.jugadores[m_.boton].asiento);
    s_ += " is the button\n";
    for (const auto& j : m_.jugadores) {
      s_ += "Seat ";
      anadir_numero(s_, j.asiento);
      s_ += ": ";
      s_ += j.nombre;
      s_ += " (";
      importe(j.stack);
      s_ += ")\n";
    }
    s_ += "*** ANTE/BLINDS ***\n";
    std::size_t a = 0;
    // The index is declared outside the loop because the streets below go on from where the blinds
    // stop. Without that, the blinds could be written a second time.
    for (; a < m_.acciones.size() && es_ciega(m_.acciones[a].tipo); ++a)
      anadir_accion_inglesa(s_, kRedaccionWinamax, mesa_.estilo, m_, m_.acciones[a]);
    s_ += "Dealt to ";
    s_ += m_.jugadores[m_.heroe].nombre;
    cartas(m_.heroe);
    s_ += "\n*** PRE-FLOP *** \n";
    for (Calle calle : {Calle::preflop, Calle::flop, Calle::turn, Calle::river}) {
      // Preflop has its heading written above, so only later streets ask for one; the first street
      // that yields none ends the hand. A street with a heading but no actions, as after an
      // all-in, falls straight through the inner loop.
      if (calle != Calle::preflop && !anadir_calle_inglesa(s_, m_.board, calle)) break;
      for (; a < m_.acciones.size() && m_.acciones[a].calle == calle; ++a)
        anadir_accion_inglesa(s_, kRedaccionWinamax, mesa_.estilo, m_, m_.acciones[a]);
    }
    cobros();
    resumen();
  }

 private:
  static bool es_ciega(TipoAccion tipo) {
    return tipo == TipoAccion::ante || tipo == TipoAccion::sb || tipo == TipoAccion::bb;
  }

  void cabecera_linea(const CabeceraGenerada& c) {
    s_ += "Winamax Poker - ";
    if (mesa_.torneo) {
      s_ += "Tournament \"";
      s_ += mesa_.nombre_torneo;
      s_ += "\" buyIn: ";
      // The buy-in is real money and takes the dinero style; in a tournament the estilo style
      // writes chips.
      anadir_importe(s_, mesa_.buyin, mesa_.dinero);
      s_ += " + ";
      anadir_importe(s_, mesa_.comision, mesa_.dinero);
      s_ += " level: ";
      anadir_numero(s_, c.nivel);
    } else {
      s_ += "CashGame";
    }
    s_ += " - HandId: #";
    s_ += c.id;
    s_ += " - Holdem no limit (";
    // The ante comes before the blinds and is left out when zero: level 100/200 with ante 25 reads
    // "(25/100/200)", and a cash table shows just the two blinds.
    if (m_.ante > 0) {
      importe(m_.ante);
      s_ += '/';
    }
    importe(m_.sb);
    s_ += '/';
    importe(m_.bb);
    s_ += ") - ";
    anadir_fecha(s_, c.inicio_utc);
    s_ += " UTC\n";
  }

  // Winamax writes no uncalled-bet line: what goes back is part of what the player collects.
  void cobros() {
    if (m_.showdown) {
      s_ += "*** SHOW DOWN ***\n";
      for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
        if (!m_.muestra[i]) continue;
        s_ += m_.jugadores[i].nombre;
        s_ += " shows";
        cartas(i);
        s_ += '\n';
      }
    }
    const std::size_t n = m_.botes.size();
    // Marks the players whose refund was already added to a collection line, so that the last loop
    // does not write it twice.
    std::vector<std::uint8_t> con_devolucion(m_.jugadores.size(), 0);
    // Goes from the last side pot back to the main pot, which is index 0. The decrement sits in
    // the condition because b is unsigned and could not drop below zero to end the loop.
    for (std::size_t b = n; b-- > 0;) {
      for (const auto& [jugador, cobro] : m_.botes[b].cobros) {
        s_ += m_.jugadores[jugador].nombre;
        s_ += " collected ";
        std::int64_t total = cobro;
        // The refund joins the last pot only, so a player who wins several pots gets it once. With
        // a main pot of 300, a side pot of 200 and 50 returned, the winner of both collects 250
        // from side pot 1 and then 300 from the main pot.
        if (b + 1 == n) {
          total += m_.devuelto[jugador];
          con_devolucion[jugador] = 1;
        }
        importe(total);
        if (n == 1) {
          s_ += " from pot\n";
        } else if (b == 0) {
          s_ += " from main pot\n";
        } else {
          s_ += " from side pot ";
          anadir_numero(s_, static_cast<std::int64_t>(b));
          s_ += '\n';
        }
      }
    }
    // Left over are refunds to players who won no share of the last pot: someone who bets 300, is
    // called by an all-in of 100 and loses still collects 200.
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
      if (m_.devuelto[i] == 0 || con_devolucion[i]) continue;
      s_ += m_.jugadores[i].nombre;
      s_ += " collected ";
      importe(m_.devuelto[i]);
      s_ += " from pot\n";
    }
  }

  void resumen() {
    // Sums everything put in, refunds included, because the collection lines include them too:
    // collections plus rake equal this total. A bet of 300 against an all-in of 100 gives 400
    // here, although m_.bote is 200.
    std::int64_t total = 0;
    for (std::int64_t a : m_.aportado) total += a;
    s_ += "*** SUMMARY ***\nTotal pot ";
    importe(total);
    if (m_.rake > 0) {
      s_ += " | Rake ";
      importe(m_.rake);
      s_ += '\n';
    } else {
      s_ += " | No rake\n";
    }
    if (!m_.board.empty()) {
      s_ += "Board: [";
      anadir_cartas(s_, m_.board);
      s_ += "]\n";
    }
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
      const std::int64_t cobrado = m_.ganado[i] + m_.devuelto[i];
      // Someone who neither shows nor collects is listed only if the hand got to showdown and
      // retirado is not set for them; that is the one case that reaches "mucked" below.
      if (!m_.muestra[i] && cobrado == 0 && (m_.retirado[i] || !m_.showdown)) continue;
      s_ += "Seat ";
      anadir_numero(s_, m_.jugadores[i].asiento);
      s_ += ": ";
      s_ += m_.jugadores[i].nombre;
      // Separate tests, not a chain: a player in two positions gets both marks, in this order.
      if (i == m_.ciega_pequena) s_ += " (small blind)";
      if (i == m_.ciega_grande) s_ += " (big blind)";
      if (i == m_.boton) s_ += " (button)";
      if (m_.muestra[i]) {
        s_ += " showed";
        cartas(i);
        if (cobrado > 0) {
          s_ += " and won ";
          importe(cobrado);
          s_ += '\n';
        } else {
          s_ += " and lost\n";
        }
      } else if (cobrado > 0) {
        s_ += " won ";
        importe(cobrado);
        s_ += '\n';
      } else {
        s_ += " mucked\n";
      }
    }
  }

  // Starts with the space, so the text written before a call must not end in one.
  void cartas(std::size_t i) {
    s_ += " [";
    anadir_cartas(s_, m_.cartas[i]);
    s_ += ']';
  }

  void importe(std::int64_t centesimos) { anadir_importe(s_, centesimos, mesa_.estilo); }

  // References only: the table, the hand and the string must outlive the writer, which holds here
  // because it lasts for a single call.
  const MesaGenerada& mesa_;
  const ManoSimulada& m_;
  std::string& s_;
};

}  // namespace

// Appends without clearing salida and adds no blank lines between hands; the caller puts those in.
void escribir_mano_winamax(const MesaGenerada& mesa, const CabeceraGenerada& cabecera,
                           const ManoSimulada& mano, std::string& salida) {
  EscritorWinamax(mesa, mano, salida).escribir(cabecera);
}

}  // namespace talvex
