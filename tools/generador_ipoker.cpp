/*
 * Writes simulated hands in iPoker's two layouts, plain text and XML. In each, a small writer
 * object walks once through the hand's actions with a single index: first the forced posts, then
 * street by street as far as the board goes. Everything is appended to the caller's string. For
 * XML the session must be opened before its games and closed after them; a text hand stands alone.
 */
#include "tools/generador_formatos.h"

namespace talvex {
namespace {

// Antes count too. Both writers use this to put the forced posts ahead of the cards, and to treat
// an all-in post differently from other all-ins.
bool es_ciega(TipoAccion tipo) {
  return tipo == TipoAccion::ante || tipo == TipoAccion::sb || tipo == TipoAccion::bb;
}

// Not meant for preflop: whatever isn't flop or turn yields 5, so the callers leave preflop out
// first.
std::size_t cartas_hasta(Calle calle) { return calle == Calle::flop ? 3 : calle == Calle::turn ? 4 : 5; }

// Keeps references only, so the table, the hand and the string must outlive it; it is created for
// a single hand.
class EscritorIpokerTexto {
 public:
  EscritorIpokerTexto(const MesaGenerada& mesa, const ManoSimulada& mano, std::string& s)
      : mesa_(mesa), m_(mano), s_(s) {}

  void escribir(const CabeceraGenerada& c) {
    s_ += "GAME #";
    s_ += c.id;
    s_ += mesa_.torneo ? " Tournament Texas Hold'em NL " : " Texas Hold'em NL ";
    importe(m_.sb);
    s_ += '/';
    importe(m_.bb);
    s_ += ' ';
    anadir_fecha(s_, c.inicio_utc);
    s_ += "/GMT\nTable ";
    s_ += mesa_.nombre;
    s_ += ", ";
    s_ += mesa_.numero;
    if (mesa_.torneo) {
      s_ += ", ";
      s_ += mesa_.id_torneo;
      s_ += " (Tournament: ";
      s_ += mesa_.nombre_torneo;
      s_ += " Buy-In: ";
      // The entry and the fee are money, while the hand's amounts in a tournament are chips, so
      // these use `dinero` instead of the `importe` helper.
      anadir_importe(s_, mesa_.buyin, mesa_.dinero);
      s_ += '+';
      anadir_importe(s_, mesa_.comision, mesa_.dinero);
      s_ += ')';
    }
    s_ += "\nTable Info: Size: ";
    anadir_numero(s_, mesa_.max_jugadores);
    s_ += ", Blinds: ";
    importe(m_.sb);
    s_ += '/';
    importe(m_.bb);
    s_ += ", Ante: ";
    importe(m_.ante);
    s_ += '\n';
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
      s_ += "Seat ";
      anadir_numero(s_, m_.jugadores[i].asiento);
      s_ += ": ";
      s_ += m_.jugadores[i].nombre;
      s_ += " (";
      importe(m_.jugadores[i].stack);
      // `boton` is compared with the position in `jugadores`, not with the seat number printed.
      s_ += i == m_.boton ? " in chips) DEALER\n" : " in chips)\n";
    }
    // This index is shared by all the loops below and never goes back. The actions must therefore
    // come with the forced posts first and then in street order; one out of place would stop the
    // walk and leave the rest unwritten.
    std::size_t a = 0;
    for (; a < m_.acciones.size() && es_ciega(m_.acciones[a].tipo); ++a) accion(m_.acciones[a]);
    s_ += "*** HOLE CARDS ***\nDealt to ";
    s_ += m_.jugadores[m_.heroe].nombre;
    cartas(m_.heroe);
    s_ += '\n';
    // Preflop passes through the loop for its actions but has no board line.
    for (Calle calle : {Calle::preflop, Calle::flop, Calle::turn, Calle::river}) {
      if (calle != Calle::preflop) {
        const std::size_t hasta = cartas_hasta(calle);
        // Without the cards for this street there can't be a later one, so the loop ends.
        if (m_.board.size() < hasta) break;
        static constexpr std::string_view kNombres[] = {"", "*** FLOP *** [", "*** TURN *** [",
                                                        "*** RIVER *** ["};
        s_ += kNombres[static_cast<int>(calle)];
        // Only the new cards are shown: the flop takes positions 0 to 2, the turn position 3 and
        // the river position 4.
        const std::size_t desde = calle == Calle::flop ? 0 : hasta - 1;
        anadir_cartas(s_, std::span(m_.board).subspan(desde, hasta - desde), true);
        s_ += "]\n";
      }
      for (; a < m_.acciones.size() && m_.acciones[a].calle == calle; ++a) accion(m_.acciones[a]);
    }
    s_ += "*** SUMMARY ***\nTotal pot ";
    importe(m_.bote);
    s_ += " Rake ";
    importe(m_.rake);
    s_ += '\n';
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
      // A hand that is shown gets "Shows". One that isn't shown gets "Mucks" only if its cards are
      // uncovered, there was a showdown and the player hadn't folded; otherwise there is no line.
      if (m_.muestra[i] || (m_.descubierto[i] && m_.showdown && !m_.retirado[i])) {
        s_ += m_.jugadores[i].nombre;
        s_ += m_.muestra[i] ? ": Shows" : ": Mucks";
        cartas(i);
        s_ += '\n';
      }
    }
    // A second pass keeps the wins after all the hands. A split pot gives one line per winner.
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
      if (m_.ganado[i] == 0) continue;
      s_ += m_.jugadores[i].nombre;
      s_ += ": wins ";
      importe(m_.ganado[i]);
      s_ += '\n';
    }
  }

 private:
  void accion(const AccionSimulada& a) {
    s_ += m_.jugadores[a.jugador].nombre;
    // The amount is `a.importe`, except for a raise that isn't all-in, which gives the player's
    // total on the street.
    std::int64_t cantidad = a.importe;
    switch (a.tipo) {
      case TipoAccion::ante:
        s_ += ": Post Ante";
        break;
      case TipoAccion::sb:
        s_ += ": Post SB";
        break;
      case TipoAccion::bb:
        s_ += ": Post BB";
        break;
      case TipoAccion::fold:
        s_ += ": Fold\n";
        return;
      case TipoAccion::check:
        s_ += ": Check\n";
        return;
      case TipoAccion::call:
        // An all-in call, bet or raise has the same wording, so the line alone doesn't tell which
        // it was.
        s_ += a.all_in ? ": Allin " : ": Call ";
        break;
      case TipoAccion::bet:
        s_ += a.all_in ? ": Allin " : ": Bet ";
        break;
      case TipoAccion::raise:
        if (a.all_in) {
          s_ += ": Allin ";
        } else {
          s_ += ": Raise ";
          cantidad = a.total_calle;
        }
        break;
    }
    // The blind and ante texts above end without a space; this adds it, giving ": Post SB " or,
    // all-in, ": Post SB Allin ".
    if (es_ciega(a.tipo)) s_ += a.all_in ? " Allin " : " ";
    importe(cantidad);
    s_ += '\n';
  }

  void cartas(std::size_t i) {
    s_ += " [";
    anadir_cartas(s_, m_.cartas[i], true);
    s_ += ']';
  }

  void importe(std::int64_t centesimos) { anadir_importe(s_, centesimos, mesa_.estilo); }

  const MesaGenerada& mesa_;
  const ManoSimulada& m_;
  std::string& s_;
};

// iPoker's action codes.
std::string_view codigo_accion(const AccionSimulada& a) {
  // Tested before the type, so an all-in call, bet or raise gives "7", while an all-in blind or
  // ante keeps its own code.
  if (a.all_in && !es_ciega(a.tipo)) return "7";
  switch (a.tipo) {
    case TipoAccion::ante:
      return "15";
    case TipoAccion::sb:
      return "1";
    case TipoAccion::bb:
      return "2";
    case TipoAccion::fold:
      return "0";
    case TipoAccion::check:
      return "4";
    case TipoAccion::call:
      return "3";
    case TipoAccion::bet:
      return "5";
    case TipoAccion::raise:
      return "23";
  }
  return "0";
}

class EscritorIpokerXml {
 public:
  EscritorIpokerXml(const MesaGenerada& mesa, const ManoSimulada& mano, std::string& s)
      : mesa_(mesa), m_(mano), s_(s) {}

  void escribir(const CabeceraGenerada& c) {
    s_ += "  <game gamecode=\"";
    s_ += c.id;
    s_ += "\">\n    <general>\n      <startdate>";
    anadir_fecha(s_, c.inicio_utc, '-');
    s_ += "</startdate>\n      <smallblind>";
    importe(m_.sb);
    s_ += "</smallblind>\n      <bigblind>";
    importe(m_.bb);
    s_ += "</bigblind>\n";
    // The ante element is left out when there is none, whereas the text layout writes its ante
    // field even for 0.
    if (m_.ante > 0) {
      s_ += "      <ante>";
      importe(m_.ante);
      s_ += "</ante>\n";
    }
    s_ += "      <players>\n";
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
      s_ += "        <player seat=\"";
      anadir_numero(s_, m_.jugadores[i].asiento);
      s_ += "\" name=\"";
      // Names are inserted as they are, so they must hold no character that XML needs escaped;
      // `crear_poblacion` forms its names that way.
      s_ += m_.jugadores[i].nombre;
      s_ += "\" chips=\"";
      importe(m_.jugadores[i].stack);
      s_ += i == m_.boton ? "\" dealer=\"1\" win=\"" : "\" dealer=\"0\" win=\"";
      importe(m_.ganado[i]);
      s_ += "\" bet=\"";
      // The bet is net of what came back: 300 put in with 100 returned gives 200.
      importe(m_.aportado[i] - m_.devuelto[i]);
      s_ += "\" rebuy=\"0\" addon=\"0\" reg_code=\"\" />\n";
    }
    s_ += "      </players>\n    </general>\n";
    std::size_t a = 0;
    s_ += "    <round no=\"0\">\n";
    for (; a < m_.acciones.size() && es_ciega(m_.acciones[a].tipo); ++a) accion(a);
    s_ += "    </round>\n    <round no=\"1\">\n";
    // Each player gets a cards element, folded or not; hands that aren't uncovered are written as
    // "X X".
    for (std::size_t i = 0; i < m_.jugadores.size(); ++i) {
      s_ += "      <cards type=\"Pocket\" player=\"";
      s_ += m_.jugadores[i].nombre;
      s_ += "\">";
      if (m_.descubierto[i]) {
        anadir_cartas(s_, m_.cartas[i], true);
      } else {
        s_ += "X X";
      }
      s_ += "</cards>\n";
    }
    for (; a < m_.acciones.size() && m_.acciones[a].calle == Calle::preflop; ++a) accion(a);
    s_ += "    </round>\n";
    for (Calle calle : {Calle::flop, Calle::turn, Calle::river}) {
      const std::size_t hasta = cartas_hasta(calle);
      if (m_.board.size() < hasta) break;
      // Indexed by the street's value, which is one less than the round number: flop, 1, opens
      // round 2. Each text opens both the round and its cards element, closed separately below.
      static constexpr std::string_view kRondas[] = {
          "", "    <round no=\"2\">\n      <cards type=\"Flop\" player=\"\">",
          "    <round no=\"3\">\n      <cards type=\"Turn\" player=\"\">",
          "    <round no=\"4\">\n      <cards type=\"River\" player=\"\">"};
      s_ += kRondas[static_cast<int>(calle)];
      const std::size_t desde = calle == Calle::flop ? 0 : hasta - 1;
      anadir_cartas(s_, std::span(m_.board).subspan(desde, hasta - desde), true);
      s_ += "</cards>\n";
      for (; a < m_.acciones.size() && m_.acciones[a].calle == calle; ++a) accion(a);
      s_ += "    </round>\n";
    }
    s_ += "  </game>\n";
  }

 private:
  // Takes the index instead of the action because the number written is the position in the whole
  // hand, from 1, and doesn't restart with each round.
  void accion(std::size_t k) {
    const AccionSimulada& a = m_.acciones[k];
    s_ += "      <action no=\"";
    anadir_numero(s_, static_cast<std::int64_t>(k + 1));
    s_ += "\" player=\"";
    s_ += m_.jugadores[a.jugador].nombre;
    s_ += "\" type=\"";
    s_ += codigo_accion(a);
    s_ += "\" sum=\"";
    // Same rule as in the text layout: the street total for a raise, but the action's own amount
    // when it is all-in.
    importe(a.tipo == TipoAccion::raise && !a.all_in ? a.total_calle : a.importe);
    s_ += "\" />\n";
  }

  void importe(std::int64_t centesimos) { anadir_importe(s_, centesimos, mesa_.estilo); }

  const MesaGenerada& mesa_;
  const ManoSimulada& m_;
  std::string& s_;
};

}  // namespace

void escribir_mano_ipoker_texto(const MesaGenerada& mesa, const CabeceraGenerada& cabecera,
                                const ManoSimulada& mano, std::string& salida) {
  EscritorIpokerTexto(mesa, mano, salida).escribir(cabecera);
}

// Leaves the session element open for the games that follow, so `cerrar_sesion_ipoker_xml` must
// come last or the XML is incomplete.
void abrir_sesion_ipoker_xml(const MesaGenerada& mesa, std::string& s) {
  s += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"";
  s += mesa.codigo_sesion;
  s += "\">\n  <general>\n    <mode>real</mode>\n    <gametype>";
  s += mesa.tipo_juego;
  s += "</gametype>\n    <tablename>";
  s += mesa.nombre;
  s += ", ";
  s += mesa.numero;
  s += "</tablename>\n    <tablecurrency>";
  s += mesa.moneda;
  s += "</tablecurrency>\n    <tablesize>";
  anadir_numero(s, mesa.max_jugadores);
  s += "</tablesize>\n    <startdate>";
  anadir_fecha(s, mesa.inicio_utc, '-');
  s += "</startdate>\n    <currency>";
  s += mesa.moneda;
  s += "</currency>\n    <nickname>";
  s += mesa.heroe;
  s += "</nickname>\n";
  if (mesa.torneo) {
    s += "    <tournamentcode>";
    s += mesa.id_torneo;
    s += "</tournamentcode>\n    <tournamentname>";
    s += mesa.nombre_torneo;
    s += "</tournamentname>\n    <buyin>";
    anadir_importe(s, mesa.buyin, mesa.dinero);
    s += '+';
    anadir_importe(s, mesa.comision, mesa.dinero);
    s += '+';
    // The buy-in has three parts joined by plus signs; the third is written as zero in the same
    // money style.
    anadir_importe(s, 0, mesa.dinero);
    s += "</buyin>\n    <place>";
    anadir_numero(s, mesa.puesto);
    s += "</place>\n    <win>";
    // `premio` is the hero's own result and `premios` the whole prize pool, which goes into the
    // next element.
    anadir_importe(s, mesa.premio, mesa.dinero);
    s += "</win>\n    <rewarddrawn>";
    anadir_importe(s, mesa.premios, mesa.dinero);
    s += "</rewarddrawn>\n";
  }
  s += "  </general>\n";
}

void escribir_juego_ipoker_xml(const MesaGenerada& mesa, const CabeceraGenerada& cabecera,
                               const ManoSimulada& mano, std::string& salida) {
  EscritorIpokerXml(mesa, mano, salida).escribir(cabecera);
}

void cerrar_sesion_ipoker_xml(std::string& salida) { salida += "</session>\n"; }

}  // namespace talvex
