#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/mano.h"

namespace talvex {

// The strongest answer that followed a player's first action on a street.
enum class Respuesta : std::uint8_t { ninguna = 0, fold = 1, check = 2, call = 3, bet = 4, raise = 5 };

// How the others answered the player's reference action on a street (the frente_ columns).
enum class Frente : std::uint8_t { ninguno, fold, check, call1, call2, call3, bet, raise, call_raise };

// What happened on a street before the player's first decision: nada, limp, raise, raise2 preflop;
// primero, check, bet, bet_raise on the flop, turn and river.
enum class Previo : std::uint8_t { ninguno, nada, limp, raise, raise2, primero, check, bet, bet_raise };

// The player's first sized bet or raise on a street, as a share of the pot it faced.
enum class Tamano : std::uint8_t { ninguno, hasta_25, hasta_40, hasta_60, hasta_80, hasta_100, mas_de_100 };

// Bets and raises made preflop: none "limp", one "subido", two "3bet", more "4bet".
enum class BotePreflop : std::uint8_t { ninguno, limp, subido, tres_bet, cuatro_bet };

// The stored words; the empty text for the "none" values.
std::string_view palabra(Respuesta respuesta);  // "fold", "check", "call", "bet", "raise"
std::string_view palabra(Frente frente);  // "fold", "check", "call1".."call3", "bet", "raise", "call_raise"
std::string_view palabra(Previo previo);
std::string_view palabra(Tamano tamano);  // "0-25", "25-40", "40-60", "60-80", "80-100", "100+"
std::string_view palabra(BotePreflop bote);

// Fold, check, call, bet and raise are voluntary; antes and blind posts are not.
bool es_voluntaria(TipoAccion tipo);
// Bets and raises.
bool es_agresiva(TipoAccion tipo);

// The letter of a voluntary action in lines and decision codes: "F", "X", "C", "B", "R"; antes and
// blinds have none (0).
char letra_accion(TipoAccion tipo);

// Player indexes of the rivals named by a response word, in response order. One byte per rival kept
// inline up to 15 rivals, so no real hand puts them on the heap.
class ListaRivales {
 public:
  using value_type = std::uint8_t;
  using const_iterator = const std::uint8_t*;

  ListaRivales() = default;
  ListaRivales(std::initializer_list<std::size_t> jugadores);

  // A hand has at most 256 players (seat numbers are bytes); a larger index is a broken invariant.
  void anadir(std::size_t jugador);
  std::size_t size() const { return jugadores_.size(); }
  bool empty() const { return jugadores_.empty(); }
  std::size_t operator[](std::size_t i) const { return begin()[i]; }
  const_iterator begin() const { return reinterpret_cast<const std::uint8_t*>(jugadores_.data()); }
  const_iterator end() const { return begin() + jugadores_.size(); }
  friend bool operator==(const ListaRivales&, const ListaRivales&) = default;

 private:
  std::string jugadores_;
};

// The voluntary actions of one street, in hand order: the street list that the texts below read.
std::vector<Accion> lista_calle(const Mano& mano, Calle calle);

// The player's whole line: per street the letters of his voluntary actions, each followed by "*" when
// it put him all in; the street lines joined by "/" without the trailing empty ones ("RC/B/X").
std::string linea_jugador(const Mano& mano, std::size_t jugador);

// The strongest answer among the actions between the player's first action on the street and his
// next one; none when nobody answered or he did not act.
Respuesta respuesta_calle(std::span<const Accion> lista, std::size_t jugador);

struct FrenteRivales {
  Frente frente = Frente::ninguno;
  ListaRivales rivales;
  friend bool operator==(const FrenteRivales&, const FrenteRivales&) = default;
};

// How the others answered the action at `indice` of the street list (an action of `jugador`),
// walking to his next action: the first bet or raise ends the walk; otherwise callers, then checkers,
// then folders name the answer. An index outside the list gives none.
FrenteRivales clasificar_respuesta(std::span<const Accion> lista, std::size_t indice, std::size_t jugador);
// The answer to the player's first aggressive action on the street, else to his first action.
FrenteRivales frente_calle(std::span<const Accion> lista, std::size_t jugador);
// The answer to the player's last aggressive action, else to his last action (frente_preflop_ult).
FrenteRivales frente_ultimo(std::span<const Accion> lista, std::size_t jugador);

// What the street list held before the player's first action on it; none when he did not act.
Previo previo_calle(std::span<const Accion> lista, std::size_t jugador, Calle calle);

// The size of the player's first bucketed bet or raise on the flop, turn and river.
struct TamanosJugador {
  Tamano flop = Tamano::ninguno;
  Tamano turn = Tamano::ninguno;
  Tamano river = Tamano::ninguno;
};
TamanosJugador tamanos_jugador(const Mano& mano, std::size_t jugador);

// From the number of bets and raises made preflop; the same for every player of the hand.
BotePreflop bote_preflop(const Mano& mano);

}  // namespace talvex
