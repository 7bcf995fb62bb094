/*
 * Builds the action and street lines in the English wording that two rooms share, with their
 * differences passed in as a `RedaccionInglesa`. Both functions append to the caller's string, and
 * each line written ends with its newline.
 */
#include "tools/generador_formatos.h"

namespace talvex {

void anadir_accion_inglesa(std::string& s, const RedaccionInglesa& redaccion, const EstiloImporte& estilo,
                           const ManoSimulada& mano, const AccionSimulada& a) {
  s += mano.jugadores[a.jugador].nombre;
  s += redaccion.separador;
  switch (a.tipo) {
    case TipoAccion::ante:
      s += redaccion.ante;
      break;
    case TipoAccion::sb:
      s += "posts small blind ";
      break;
    case TipoAccion::bb:
      s += "posts big blind ";
      break;
    case TipoAccion::fold:
      s += "folds\n";
      return;
    case TipoAccion::check:
      s += "checks\n";
      return;
    case TipoAccion::call:
      s += "calls ";
      break;
    case TipoAccion::bet:
      s += "bets ";
      break;
    case TipoAccion::raise:
      s += "raises ";
      anadir_importe(s, a.subida, estilo);
      s += " to ";
      anadir_importe(s, a.total_calle, estilo);
      break;
  }
  // A raise has already written its two amounts above; folds and checks have returned, so they get
  // neither an amount nor the all-in ending.
  if (a.tipo != TipoAccion::raise) anadir_importe(s, a.importe, estilo);
  if (a.all_in) s += " and is all-in";
  s += '\n';
}

// Accepts a board longer than the street needs and writes just its part, so a full board of five
// serves all three streets.
bool anadir_calle_inglesa(std::string& s, std::span<const Carta> board, Calle calle) {
  const std::size_t hasta = calle == Calle::flop ? 3 : calle == Calle::turn ? 4 : 5;
  if (board.size() < hasta) return false;
  static constexpr std::string_view kNombres[] = {"", "*** FLOP *** [", "*** TURN *** [", "*** RIVER *** ["};
  s += kNombres[static_cast<int>(calle)];
  if (calle == Calle::flop) {
    anadir_cartas(s, board.first(3));
  } else {
    // The turn repeats three cards and sets the fourth apart; the river repeats four and sets the
    // fifth apart.
    anadir_cartas(s, board.first(hasta - 1));
    s += "] [";
    anadir_carta(s, board[hasta - 1]);
  }
  s += "]\n";
  return true;
}

}  // namespace talvex
