/*
 * Reduces the recorded actions of a hand to short words and codes: a player's line of letters, how
 * rivals answered him, what came before his first decision, the size of his bets and the kind of
 * preflop pot. The functions that take a span expect one street without antes or blinds, as
 * lista_calle builds it, and find their place by the player's index. tamanos_jugador walks the
 * full hand instead, because posted money is part of the pot. No state is kept between calls.
 */
#include "engine/analisis/lineas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/aritmetica.h"
#include "core/invariante.h"
#include "engine/analisis/palabras.h"

namespace talvex {

std::string_view palabra(Respuesta respuesta) {
  // The enumerator's number is the index, so these words must stay in the order of the enum; the
  // first slot belongs to ninguna.
  static constexpr std::string_view kPalabras[] = {"", "fold", "check", "call", "bet", "raise"};
  return palabra_de_tabla(kPalabras, respuesta);
}

std::string_view palabra(Frente frente) {
  static constexpr std::string_view kPalabras[] = {"",      "fold", "check", "call1",     "call2",
                                                   "call3", "bet",  "raise", "call_raise"};
  return palabra_de_tabla(kPalabras, frente);
}

std::string_view palabra(Previo previo) {
  static constexpr std::string_view kPalabras[] = {"",        "nada",  "limp", "raise",    "raise2",
                                                   "primero", "check", "bet",  "bet_raise"};
  return palabra_de_tabla(kPalabras, previo);
}

std::string_view palabra(Tamano tamano) {
  static constexpr std::string_view kPalabras[] = {"", "0-25", "25-40", "40-60", "60-80", "80-100", "100+"};
  return palabra_de_tabla(kPalabras, tamano);
}

std::string_view palabra(BotePreflop bote) {
  static constexpr std::string_view kPalabras[] = {"", "limp", "subido", "3bet", "4bet"};
  return palabra_de_tabla(kPalabras, bote);
}

char letra_accion(TipoAccion tipo) {
  switch (tipo) {
    case TipoAccion::fold:
      return 'F';
    case TipoAccion::check:
      return 'X';
    case TipoAccion::call:
      return 'C';
    case TipoAccion::bet:
      return 'B';
    case TipoAccion::raise:
      return 'R';
    case TipoAccion::ante:
    case TipoAccion::sb:
    case TipoAccion::bb:
      break;
  }
  // Zero doubles as the mark of a forced post: es_voluntaria tests for it, so an action type
  // without a letter drops out of the street lists and lines.
  return 0;
}

ListaRivales::ListaRivales(std::initializer_list<std::size_t> jugadores) {
  for (std::size_t j : jugadores) anadir(j);
}

void ListaRivales::anadir(std::size_t jugador) {
  // One byte holds each index: 255 fits, while 256 would be cut to 0 and name another player.
  if (jugador > 255) invariante_rota("rivales: indice de jugador fuera de rango");
  jugadores_.push_back(static_cast<char>(jugador));
}

namespace {

// raise / base * 100 <= limite + 0.5, exactly: the bounds belong to the lower bucket.
bool hasta(std::int64_t subida, std::int64_t base, int limite) {
  // Amounts may come near the 64-bit limit, so multiplying by 200 needs 128 bits. With base 200
  // and limit 25 the right side is 200 * 51 = 10200: a raise of 51 gives 10200 and stays in, 52
  // gives 10400 and does not.
  __extension__ using Entero = __int128;
  return static_cast<Entero>(subida) * 200 <= static_cast<Entero>(base) * (2 * limite + 1);
}

Tamano tamano_de(std::int64_t subida, std::int64_t base) {
  if (hasta(subida, base, 25)) return Tamano::hasta_25;
  if (hasta(subida, base, 40)) return Tamano::hasta_40;
  if (hasta(subida, base, 60)) return Tamano::hasta_60;
  if (hasta(subida, base, 80)) return Tamano::hasta_80;
  if (hasta(subida, base, 100)) return Tamano::hasta_100;
  return Tamano::mas_de_100;
}

Respuesta respuesta_de(TipoAccion tipo) {
  switch (tipo) {
    case TipoAccion::fold:
      return Respuesta::fold;
    case TipoAccion::check:
      return Respuesta::check;
    case TipoAccion::call:
      return Respuesta::call;
    case TipoAccion::bet:
      return Respuesta::bet;
    case TipoAccion::raise:
      return Respuesta::raise;
    case TipoAccion::ante:
    case TipoAccion::sb:
    case TipoAccion::bb:
      break;
  }
  return Respuesta::ninguna;
}

constexpr std::size_t kNinguna = static_cast<std::size_t>(-1);

std::size_t primera_de(std::span<const Accion> lista, std::size_t jugador) {
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (lista[i].jugador == jugador) return i;
  }
  return kNinguna;
}

}  // namespace

bool es_voluntaria(TipoAccion tipo) { return letra_accion(tipo) != 0; }

bool es_agresiva(TipoAccion tipo) { return tipo == TipoAccion::bet || tipo == TipoAccion::raise; }

std::vector<Accion> lista_calle(const Mano& mano, Calle calle) {
  std::vector<Accion> lista;
  for (const Accion& a : mano.acciones) {
    if (a.calle == calle && es_voluntaria(a.tipo)) lista.push_back(a);
  }
  return lista;
}

std::string linea_jugador(const Mano& mano, std::size_t jugador) {
  std::string calles[4];
  for (const Accion& a : mano.acciones) {
    if (a.jugador != jugador || !es_voluntaria(a.tipo)) continue;
    std::string& linea = calles[static_cast<int>(a.calle) & 3];
    linea += letra_accion(a.tipo);
    if (a.all_in) linea += '*';
  }
  // Only empty streets at the end are cut: checks on flop and river alone give "/X//X". Without
  // voluntary actions ultima reaches -1 and the loop below adds nothing.
  int ultima = 3;
  while (ultima >= 0 && calles[ultima].empty()) --ultima;
  std::string linea;
  for (int c = 0; c <= ultima; ++c) {
    if (c > 0) linea += '/';
    linea += calles[c];
  }
  return linea;
}

Respuesta respuesta_calle(std::span<const Accion> lista, std::size_t jugador) {
  const std::size_t primera = primera_de(lista, jugador);
  if (primera == kNinguna) return Respuesta::ninguna;
  Respuesta mas_fuerte = Respuesta::ninguna;
  for (std::size_t i = primera + 1; i < lista.size() && lista[i].jugador != jugador; ++i) {
    // The enumerators are numbered by strength, so bet, raise, fold yields raise although the fold
    // came last.
    mas_fuerte = std::max(mas_fuerte, respuesta_de(lista[i].tipo));
  }
  return mas_fuerte;
}

FrenteRivales clasificar_respuesta(std::span<const Accion> lista, std::size_t indice, std::size_t jugador) {
  FrenteRivales resultado;
  if (indice >= lista.size()) return resultado;
  ListaRivales folds, checks, calls;
  for (std::size_t i = indice + 1; i < lista.size() && lista[i].jugador != jugador; ++i) {
    const Accion& a = lista[i];
    switch (a.tipo) {
      case TipoAccion::fold:
        folds.anadir(a.jugador);
        break;
      case TipoAccion::check:
        checks.anadir(a.jugador);
        break;
      case TipoAccion::call:
        calls.anadir(a.jugador);
        break;
      case TipoAccion::bet:
        resultado.frente = Frente::bet;
        resultado.rivales.anadir(a.jugador);
        return resultado;
      case TipoAccion::raise:
        // A raise after calls names the callers first and then the raiser; folds and checks seen
        // on the way are dropped.
        if (calls.empty()) {
          resultado.frente = Frente::raise;
        } else {
          resultado.frente = Frente::call_raise;
          resultado.rivales = std::move(calls);
        }
        resultado.rivales.anadir(a.jugador);
        return resultado;
      case TipoAccion::ante:
      case TipoAccion::sb:
      case TipoAccion::bb:
        break;
    }
  }
  if (!calls.empty()) {
    resultado.frente = calls.size() == 1 ? Frente::call1 : calls.size() == 2 ? Frente::call2 : Frente::call3;
    resultado.rivales = std::move(calls);
  } else if (!checks.empty()) {
    resultado.frente = Frente::check;
    resultado.rivales = std::move(checks);
  } else if (!folds.empty()) {
    resultado.frente = Frente::fold;
    resultado.rivales = std::move(folds);
  }
  return resultado;
}

FrenteRivales frente_calle(std::span<const Accion> lista, std::size_t jugador) {
  std::size_t referencia = kNinguna;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (lista[i].jugador != jugador) continue;
    // His first action holds the place until a bet or raise of his replaces it: after check and
    // raise, the answers to the raise are read.
    if (referencia == kNinguna) referencia = i;
    if (es_agresiva(lista[i].tipo)) {
      referencia = i;
      break;
    }
  }
  if (referencia == kNinguna) return {};
  return clasificar_respuesta(lista, referencia, jugador);
}

FrenteRivales frente_ultimo(std::span<const Accion> lista, std::size_t jugador) {
  std::size_t referencia = kNinguna;
  // The test comes before the decrement, so the unsigned index stops at 0 without wrapping and an
  // empty list skips the body. Going backwards, the first own action met is his last.
  for (std::size_t i = lista.size(); i-- > 0;) {
    if (lista[i].jugador != jugador) continue;
    if (referencia == kNinguna) referencia = i;
    if (es_agresiva(lista[i].tipo)) {
      referencia = i;
      break;
    }
  }
  if (referencia == kNinguna) return {};
  return clasificar_respuesta(lista, referencia, jugador);
}

Previo previo_calle(std::span<const Accion> lista, std::size_t jugador, Calle calle) {
  const std::size_t primera = primera_de(lista, jugador);
  if (primera == kNinguna) return Previo::ninguno;
  int agresivas = 0;
  bool call = false, check = false;
  for (std::size_t i = 0; i < primera; ++i) {
    agresivas += es_agresiva(lista[i].tipo);
    call = call || lista[i].tipo == TipoAccion::call;
    check = check || lista[i].tipo == TipoAccion::check;
  }
  if (calle == Calle::preflop) {
    // A raise outranks a limp: call then raise gives raise, with the call ignored. Folds alone
    // leave nada.
    if (agresivas == 0) return call ? Previo::limp : Previo::nada;
    return agresivas == 1 ? Previo::raise : Previo::raise2;
  }
  if (agresivas == 0) return check ? Previo::check : Previo::primero;
  return agresivas == 1 ? Previo::bet : Previo::bet_raise;
}

TamanosJugador tamanos_jugador(const Mano& mano, std::size_t jugador) {
  TamanosJugador tamanos;
  // aportado and nivel hold what each player, and the highest of them, has put in on the current
  // street; bote runs through the whole hand.
  std::vector<std::int64_t> aportado(mano.jugadores.size(), 0);
  std::int64_t bote = 0;
  std::int64_t nivel = 0;
  Calle calle = Calle::preflop;
  for (const Accion& a : mano.acciones) {
    // Bets are matched street by street, so contributions restart while the pot carries over; this
    // needs the actions grouped by street.
    if (a.calle != calle) {
      calle = a.calle;
      std::fill(aportado.begin(), aportado.end(), 0);
      nivel = 0;
    }
    if (a.jugador >= aportado.size()) continue;
    Tamano* tamano = calle == Calle::flop    ? &tamanos.flop
                     : calle == Calle::turn  ? &tamanos.turn
                     : calle == Calle::river ? &tamanos.river
                                             : nullptr;
    if (a.jugador == jugador && es_agresiva(a.tipo) && tamano && *tamano == Tamano::ninguno) {
      // importe is what the action adds, not the total reached. A raise of 300 over a bet of 100
      // into 200 finds bote at 300: 100 to call, base 400, subida 200, so 50 %.
      const std::int64_t para_igualar = std::max<std::int64_t>(0, nivel - aportado[a.jugador]);
      const std::int64_t base = sumar_saturado(bote, para_igualar);
      const std::int64_t subida = a.importe - para_igualar;
      // An all-in too short to cover the call leaves subida at zero or below; the slot stays empty
      // for a later raise.
      if (base > 0 && subida > 0) *tamano = tamano_de(subida, base);
    }
    bote = sumar_saturado(bote, a.importe);
    // An ante goes to the pot but does not count towards the bet to match; blind posts do both.
    if (a.tipo != TipoAccion::ante) {
      aportado[a.jugador] = sumar_saturado(aportado[a.jugador], a.importe);
      nivel = std::max(nivel, aportado[a.jugador]);
    }
  }
  return tamanos;
}

BotePreflop bote_preflop(const Mano& mano) {
  int agresivas = 0;
  for (const Accion& a : mano.acciones) agresivas += a.calle == Calle::preflop && es_agresiva(a.tipo);
  switch (agresivas) {
    case 0:
      return BotePreflop::limp;
    case 1:
      return BotePreflop::subido;
    case 2:
      return BotePreflop::tres_bet;
    // Three raises or more end here. ninguno is not returned even for a hand without actions,
    // which gives limp.
    default:
      return BotePreflop::cuatro_bet;
  }
}

}  // namespace talvex
