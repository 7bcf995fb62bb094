/*
 * Walks the preflop actions once, in order, and turns each voluntary decision into statistics on
 * the acting player's row. Every decision is measured against the betting as it stood before it,
 * and only then changes that state, so the order inside the loop matters. How many raises have
 * gone in selects which statistics apply. The returned state carries folds, all-ins and the last
 * aggressor into the postflop pass.
 */
#include "engine/analisis/reglas_preflop.h"

namespace talvex {
namespace {

// Resolved at compile time to indexes into a row's `contadores`, so the walk never looks up a key
// by text.
constexpr std::size_t kVpip = indice_estadistica("vpip");
constexpr std::size_t kPfr = indice_estadistica("pfr");
constexpr std::size_t kRfi = indice_estadistica("rfi");
constexpr std::size_t kLimp = indice_estadistica("limp");
constexpr std::size_t kRobo = indice_estadistica("robo");
constexpr std::size_t kFbbRobo = indice_estadistica("fbb_robo");
constexpr std::size_t kFsbRobo = indice_estadistica("fsb_robo");
constexpr std::size_t k3bet = indice_estadistica("3bet");
constexpr std::size_t kSqueeze = indice_estadistica("squeeze");
constexpr std::size_t kF3bet = indice_estadistica("f3bet");
constexpr std::size_t k4bet = indice_estadistica("4bet");
constexpr std::size_t kF4bet = indice_estadistica("f4bet");
constexpr std::size_t kCallOpen = indice_estadistica("call_open");
constexpr std::size_t kC3bet = indice_estadistica("c3bet");
constexpr std::size_t kC4bet = indice_estadistica("c4bet");
constexpr std::size_t k5bet = indice_estadistica("5bet");
constexpr std::size_t kF5bet = indice_estadistica("f5bet");
constexpr std::size_t kLimpFold = indice_estadistica("limp_fold");
constexpr std::size_t kCRobo = indice_estadistica("c_robo");
constexpr std::size_t k3betRobo = indice_estadistica("3bet_robo");
constexpr std::size_t k3betIp = indice_estadistica("3bet_ip");
constexpr std::size_t k3betOop = indice_estadistica("3bet_oop");
constexpr std::size_t kIso = indice_estadistica("iso");
constexpr std::size_t kSqueeze2 = indice_estadistica("squeeze2");
constexpr std::size_t kCold4bet = indice_estadistica("cold4bet");
constexpr std::size_t kF3betIp = indice_estadistica("f3bet_ip");
constexpr std::size_t kF3betOop = indice_estadistica("f3bet_oop");
constexpr std::size_t kC3betIp = indice_estadistica("c3bet_ip");
constexpr std::size_t kC3betOop = indice_estadistica("c3bet_oop");
constexpr std::size_t k4bet3 = indice_estadistica("4bet3");
constexpr std::size_t k4bet3Ip = indice_estadistica("4bet3_ip");
constexpr std::size_t k4bet3Oop = indice_estadistica("4bet3_oop");
constexpr std::size_t kC5bet = indice_estadistica("c5bet");
constexpr std::size_t kPfrLibre = indice_estadistica("pfr_libre");

// False for `ninguna`, so a hand without positions never counts a steal.
bool puede_robar(Posicion p) { return p == Posicion::co || p == Posicion::btn || p == Posicion::sb; }

// Like `registrar`, but once the opportunity exists every later decision of the player adds to it.
void acumular(Fila& fila, std::size_t estadistica, bool hecho, std::size_t x) {
  ContadorEstadistica& c = fila.contadores[estadistica];
  if (!c.op()) {
    registrar(fila, estadistica, hecho, x);
  } else if (hecho) {
    // Done only goes from no to yes, and the action index stays at the first decision: a player
    // who calls and later re-raises has `pfr` done, indexed at his call.
    c.poner_hecho(true);
  }
}

}  // namespace

// Only the comparison of two results matters: the higher one acts later after the flop. Heads-up
// SB is also the button, so it gets 1 against 0 for BB; with more players the blinds come before
// everyone else.
int orden_postflop(Posicion posicion, std::size_t jugadores) {
  switch (posicion) {
    case Posicion::sb:
      return jugadores == 2 ? 1 : 0;
    case Posicion::bb:
      return jugadores == 2 ? 0 : 1;
    case Posicion::ninguna:
      return -1;
    default:
      return static_cast<int>(posicion) + 2;  // UTG 2 .. BTN 8
  }
}

void registrar(Fila& fila, std::size_t estadistica, bool hecho, std::size_t x) {
  ContadorEstadistica& c = fila.contadores[estadistica];
  // The first decision wins. Callers may repeat a statistic for the same player, but the rows must
  // arrive with these counters unset.
  if (c.op()) return;
  c.poner_op(true);
  c.poner_hecho(hecho);
  c.poner_indice_accion(x);
}

// `posiciones` and `filas` run parallel to the players of the hand, `subida_posible` to its
// actions.
EstadoMano aplicar_reglas_preflop(const Mano& mano, std::span<const Posicion> posiciones,
                                  std::span<const std::uint8_t> subida_posible, std::span<Fila> filas) {
  const std::size_t n = mano.jugadores.size();
  EstadoMano estado(n);
  std::vector<std::uint8_t> actuo(n, 0), limpo(n, 0);
  std::size_t en_all_in = 0;
  int limpers = 0, callers = 0;
  std::optional<std::size_t> abridor, tres_bettor, cuatro_bettor;
  bool robo = false;

  // In position against `otro`, when both positions are known.
  const auto en_posicion = [&](std::size_t p, std::size_t otro) -> std::optional<bool> {
    const int a = orden_postflop(posiciones[p], n), b = orden_postflop(posiciones[otro], n);
    if (a < 0 || b < 0) return std::nullopt;
    return a > b;
  };

  for (std::size_t x = 0; x < mano.acciones.size(); ++x) {
    const Accion& a = mano.acciones[x];
    if (a.calle != Calle::preflop) continue;
    const std::size_t p = a.jugador;
    // Comes before the voluntary filter so that a blind posted all in counts too; the check on the
    // flag counts each player once.
    if (a.all_in && !estado.all_in[p]) {
      estado.all_in[p] = 1;
      ++en_all_in;
    }
    if (!es_voluntaria(a.tipo)) continue;

    Fila& f = filas[p];
    const Posicion pos = posiciones[p];
    const bool agresiva = es_agresiva(a.tipo);
    const bool call = a.tipo == TipoAccion::call;
    const bool fold = a.tipo == TipoAccion::fold;
    // Nobody else is all in. If the player himself just shoved, 1 == 1 holds; if only a rival did,
    // 1 == 0 fails.
    const bool libre = en_all_in == estado.all_in[p];
    // A raise statistic has no opportunity where the player could only call or fold.
    const auto registrar_subida = [&](std::size_t estadistica) {
      if (subida_posible[x]) registrar(f, estadistica, agresiva, x);
    };

    // Once opened with no rival all in, the opportunity keeps accumulating even if a rival shoves
    // later.
    if (f.contadores[kPfrLibre].op()) {
      acumular(f, kPfrLibre, agresiva, x);
    } else if (libre) {
      registrar(f, kPfrLibre, agresiva, x);
    }
    acumular(f, kVpip, call || agresiva, x);
    acumular(f, kPfr, agresiva, x);

    // The level before this action: 0 unraised, 1 opened, 2 after a 3-bet, 3 after a 4-bet.
    const int nivel = estado.nivel_preflop;
    if (nivel == 0 && !actuo[p]) {
      if (limpers == 0) {
        registrar_subida(kRfi);
        registrar(f, kLimp, call, x);
        if (puede_robar(pos)) registrar_subida(kRobo);
      } else {
        registrar_subida(kIso);
      }
    }

    // `robo` survives folds but not a call or another raise: if SB folds to the steal, BB still
    // gets his opportunity; if SB calls, he does not.
    if (nivel == 1 && robo && !actuo[p] && (pos == Posicion::sb || pos == Posicion::bb)) {
      registrar(f, pos == Posicion::bb ? kFbbRobo : kFsbRobo, fold, x);
      registrar(f, kCRobo, call, x);
      registrar_subida(k3betRobo);
    }

    if (limpo[p]) {
      registrar(f, kLimpFold, fold, x);
      // Only the first decision after the limp counts, so limp, call, then fold is no limp-fold.
      limpo[p] = 0;
    }

    if (nivel == 1 && abridor != p) {
      registrar_subida(k3bet);
      registrar(f, kCallOpen, call, x);
      // With one earlier caller both squeeze statistics apply, with two or more only the first.
      if (callers >= 1) registrar_subida(kSqueeze);
      if (callers == 1) registrar_subida(kSqueeze2);
      if (const auto ip = en_posicion(p, *abridor)) registrar_subida(*ip ? k3betIp : k3betOop);
    } else if (nivel == 2) {
      registrar_subida(k4bet);
      // Cold means no earlier voluntary action, so someone who called the open gets `4bet` but not
      // this one.
      if (!actuo[p]) registrar_subida(kCold4bet);
      if (abridor == p) {
        registrar(f, kF3bet, fold, x);
        registrar(f, kC3bet, call, x);
        registrar_subida(k4bet3);
        if (const auto ip = tres_bettor ? en_posicion(p, *tres_bettor) : std::nullopt) {
          registrar(f, *ip ? kF3betIp : kF3betOop, fold, x);
          registrar(f, *ip ? kC3betIp : kC3betOop, call, x);
          registrar_subida(*ip ? k4bet3Ip : k4bet3Oop);
        }
      }
    } else if (nivel == 3 && tres_bettor == p) {
      registrar(f, kF4bet, fold, x);
      registrar(f, kC4bet, call, x);
      registrar_subida(k5bet);
    } else if (nivel == 4 && cuatro_bettor == p) {
      registrar(f, kF5bet, fold, x);
      registrar(f, kC5bet, call, x);
    }

    const bool primera = !actuo[p];
    actuo[p] = 1;
    if (fold) {
      estado.retirado[p] = 1;
      estado.calle_retirada[p] = Calle::preflop;
    } else if (call) {
      // Calls of the unraised pot are limps; calls of the first raise feed the squeeze conditions
      // above.
      if (nivel == 0) {
        ++limpers;
        if (primera) limpo[p] = 1;
      } else {
        if (nivel == 1) ++callers;
        robo = false;
      }
    } else if (agresiva) {
      if (nivel == 0) {
        abridor = p;
        robo = limpers == 0 && puede_robar(pos);
      } else {
        robo = false;
      }
      // The level rises before the roles are assigned. If A opens, B 3-bets and A 4-bets, the
      // level is 3, `abridor` and `cuatro_bettor` are A and `tres_bettor` is B; A, the last
      // aggressor, is the flop's continuation-bet candidate.
      ++estado.nivel_preflop;
      if (estado.nivel_preflop == 2) tres_bettor = p;
      if (estado.nivel_preflop == 3) cuatro_bettor = p;
      estado.ultimo_agresor_preflop = p;
    }
  }
  return estado;
}

}  // namespace talvex
