#include "engine/analisis/reglas_postflop.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace talvex {
namespace {

// Per street: flop, turn, river.
using PorCalle = std::array<std::size_t, 3>;
constexpr PorCalle kCbet = {indice_estadistica("cbet_f"), indice_estadistica("cbet_t"),
                            indice_estadistica("cbet_r")};
constexpr PorCalle kFcbet = {indice_estadistica("fcbet_f"), indice_estadistica("fcbet_t"),
                             indice_estadistica("fcbet_r")};
constexpr PorCalle kCcbet = {indice_estadistica("ccbet_f"), indice_estadistica("ccbet_t"),
                             indice_estadistica("ccbet_r")};
constexpr PorCalle kDonk = {indice_estadistica("donk_f"), indice_estadistica("donk_t"),
                            indice_estadistica("donk_r")};
constexpr PorCalle kBet = {indice_estadistica("bet_f"), indice_estadistica("bet_t"),
                           indice_estadistica("bet_r")};
constexpr PorCalle kCheck = {indice_estadistica("check_f"), indice_estadistica("check_t"),
                             indice_estadistica("check_r")};
// Flop and turn only.
constexpr std::array<std::size_t, 2> kFmcb = {indice_estadistica("fmcb_f"), indice_estadistica("fmcb_t")};
constexpr std::array<std::size_t, 2> kBmcb = {indice_estadistica("bmcb_f"), indice_estadistica("bmcb_t")};
constexpr std::size_t kRcbetF = indice_estadistica("rcbet_f");
constexpr std::size_t kCbetFIp = indice_estadistica("cbet_f_ip");
constexpr std::size_t kCbetFOop = indice_estadistica("cbet_f_oop");
constexpr std::size_t kXrF = indice_estadistica("xr_f");
constexpr std::size_t kWtsd = indice_estadistica("wtsd");
constexpr std::size_t kWsd = indice_estadistica("wsd");
constexpr std::size_t kWwsf = indice_estadistica("wwsf");

// The state of the street being walked; it starts again with the first action of every street.
struct EstadoCalle {
  explicit EstadoCalle(std::size_t n) : actuo(n, 0), contesto(n, 0), paso_primero(n, 0), xr_hecho(n, 0) {}

  // Moves to `nueva`: the candidate is the last preflop aggressor on the flop, later the previous
  // street's continuation bettor if he stayed its last aggressor; either must still be in the hand and
  // not all in.
  void empezar(Calle nueva, const Mano& mano, const EstadoMano& estado) {
    std::optional<std::size_t> siguiente;
    bool vale = false;
    if (nueva == Calle::flop) {
      siguiente = estado.ultimo_agresor_preflop;
      vale = siguiente && mano.board.size() >= 3;
    } else if (empezada && static_cast<int>(calle) + 1 == static_cast<int>(nueva)) {
      siguiente = cbettor;
      vale = cbettor && cbettor == ultimo_agresor;
    }
    if (vale) vale = !estado.retirado[*siguiente] && !estado.all_in[*siguiente];

    empezada = true;
    calle = nueva;
    candidato = siguiente;
    valido = vale;
    cbettor.reset();
    ultimo_agresor.reset();
    apuestas = 0;
    fallada = false;
    fmcb_hecho = false;
    for (auto* lista : {&actuo, &contesto, &paso_primero, &xr_hecho})
      std::fill(lista->begin(), lista->end(), 0);
  }

  bool empezada = false;
  Calle calle = Calle::flop;
  std::optional<std::size_t> candidato;  // who may make the continuation bet
  bool valido = false;
  std::optional<std::size_t> cbettor;
  std::optional<std::size_t> ultimo_agresor;
  int apuestas = 0;
  bool fallada = false;  // the valid candidate checked his spot (flop and turn)
  bool fmcb_hecho = false;
  std::vector<std::uint8_t> actuo;
  std::vector<std::uint8_t> contesto;      // answered the continuation bet
  std::vector<std::uint8_t> paso_primero;  // flop: his first action was a check
  std::vector<std::uint8_t> xr_hecho;      // flop: his check-raise was evaluated
};

// Every other player still able to act has acted on this street: `p` is the last to act.
bool actua_ultimo(const EstadoCalle& calle, const EstadoMano& estado, std::size_t p) {
  for (std::size_t j = 0; j < calle.actuo.size(); ++j) {
    if (j != p && !estado.retirado[j] && !estado.all_in[j] && !calle.actuo[j]) return false;
  }
  return true;
}

void contar(Fila& f, Calle calle, TipoAccion tipo) {
  std::uint32_t* agr[] = {&f.agr_flop, &f.agr_turn, &f.agr_river};
  std::uint32_t* call[] = {&f.call_flop, &f.call_turn, &f.call_river};
  std::uint32_t* fold[] = {&f.fold_flop, &f.fold_turn, &f.fold_river};
  const int s = static_cast<int>(calle) - 1;
  if (es_agresiva(tipo)) {
    ++*agr[s];
    ++f.agresivas_post;
  } else if (tipo == TipoAccion::call) {
    ++*call[s];
    ++f.calls_post;
  } else if (tipo == TipoAccion::fold) {
    ++*fold[s];
    ++f.folds_post;
  }
}

}  // namespace

void aplicar_reglas_postflop(const Mano& mano, std::span<const std::uint8_t> subida_posible, EstadoMano& estado,
                             std::span<Fila> filas) {
  const std::size_t n = mano.jugadores.size();
  EstadoCalle e(n);
  for (std::size_t x = 0; x < mano.acciones.size(); ++x) {
    const Accion& a = mano.acciones[x];
    if (a.calle == Calle::preflop) continue;
    const std::size_t p = a.jugador;
    // The candidate is chosen before this action counts: an all-in continuation bet is still one.
    if (!e.empezada || e.calle != a.calle) e.empezar(a.calle, mano, estado);
    if (a.all_in) estado.all_in[p] = 1;
    if (!es_voluntaria(a.tipo)) continue;
    Fila& f = filas[p];
    const std::size_t s = static_cast<std::size_t>(a.calle) - 1;
    const bool flop = a.calle == Calle::flop;
    const bool flop_o_turn = a.calle != Calle::river;
    const bool agresiva = es_agresiva(a.tipo);
    const bool check = a.tipo == TipoAccion::check;
    const bool fold = a.tipo == TipoAccion::fold;
    const bool es_candidato = e.valido && e.candidato == p;
    // A bet or raise statistic has no opportunity where the player could only check, call or fold.
    const auto registrar_apuesta = [&](std::size_t estadistica) {
      if (subida_posible[x]) registrar(f, estadistica, agresiva, x);
    };

    if (es_candidato && e.apuestas == 0 && !e.actuo[p]) {
      registrar_apuesta(kCbet[s]);
      if (flop) registrar_apuesta(actua_ultimo(e, estado, p) ? kCbetFIp : kCbetFOop);
      if (agresiva) e.cbettor = p;
      if (check && flop_o_turn) e.fallada = true;
    } else if (flop_o_turn && e.fallada && es_candidato && e.apuestas >= 1 && !e.fmcb_hecho) {
      registrar(f, kFmcb[s], fold, x);
      e.fmcb_hecho = true;
    } else if (e.apuestas == 1 && e.cbettor && !e.contesto[p]) {
      registrar(f, kFcbet[s], fold, x);
      registrar(f, kCcbet[s], a.tipo == TipoAccion::call, x);
      if (flop) registrar_apuesta(kRcbetF);
      e.contesto[p] = 1;
    }

    if (e.apuestas == 0 && !e.actuo[p]) {
      registrar_apuesta(kBet[s]);
      registrar(f, kCheck[s], check, x);
      if (e.valido && e.candidato != p && !e.actuo[*e.candidato]) registrar_apuesta(kDonk[s]);
      if (flop_o_turn && e.fallada && !es_candidato) registrar_apuesta(kBmcb[s]);
    }

    if (flop) {
      if (e.apuestas >= 1 && e.paso_primero[p] && !e.xr_hecho[p]) {
        registrar_apuesta(kXrF);
        e.xr_hecho[p] = 1;
      }
      if (check && !e.actuo[p]) e.paso_primero[p] = 1;
    }

    e.actuo[p] = 1;
    contar(f, a.calle, a.tipo);
    if (agresiva) {
      ++e.apuestas;
      e.ultimo_agresor = p;
    } else if (fold) {
      estado.retirado[p] = 1;
      estado.calle_retirada[p] = a.calle;
    }
  }
}

void registrar_showdown(Fila& fila, bool gano) {
  if (!fila.vio_flop) return;
  const auto poner = [&fila](std::size_t estadistica, bool hecho) {
    ContadorEstadistica& c = fila.contadores[estadistica];
    c.poner_op(true);
    c.poner_hecho(hecho);
  };
  poner(kWtsd, fila.showdown);
  poner(kWwsf, gano);
  if (fila.showdown) poner(kWsd, gano);
}

}  // namespace talvex
