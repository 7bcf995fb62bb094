/*
 * Collects one hand in a `ManoEnCurso` while a reader works through its text, then checks it and
 * turns it into a `Mano`. Seats come first: `anadir_asiento` returns the index under which a
 * player's cards, chips and winnings sit in parallel lists. `anotar_accion` and `anotar_board`
 * share the current street, its totals per player and its highest total, so calls must follow the
 * order of play. Once the betting is over `calcular_devuelto` works out the refund, and
 * `construir_mano` drops the seats without a part before it moves the rest across.
 */
#include "core/constructor_mano.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "core/boton.h"
#include "core/nombre_jugador.h"

namespace talvex {
namespace {

// Both ends count as inside and the sign is not judged, so a loss as large as the bound passes.
bool en_cota(std::int64_t importe) { return importe >= -kMaximoImporteMano && importe <= kMaximoImporteMano; }

// The first amount of the finished hand past the bound, named as the error names it.
std::optional<std::string> importe_fuera_de_cota(const CabeceraMano& cabecera, const ManoEnCurso& mano) {
  // The order decides which name is reported when several amounts are out: a bad pot hides a bad
  // rake.
  const std::pair<std::optional<std::int64_t>, const char*> cabeceras[] = {
      {cabecera.bote, "bote"}, {cabecera.sb, "ciegas"}, {cabecera.bb, "ciegas"},
      {cabecera.ante, "ante"}, {cabecera.rake, "rake"}, {cabecera.buyin, "buy-in"},
  };
  for (const auto& [importe, nombre] : cabeceras) {
    if (importe && !en_cota(*importe)) return nombre;
  }
  // Stacks and chips put in are bounded on entry by `anadir_asiento` and `anotar_accion`; winnings
  // are checked here.
  for (std::size_t j = 0; j < mano.ganado.size(); ++j) {
    if (!en_cota(mano.ganado[j])) return "ganancia del asiento " + std::to_string(mano.jugadores[j].asiento);
  }
  return std::nullopt;
}

// Whether each seat took part in the hand: dealt in, posted, acted, won or showed. A seat the room lists
// without any of these (sitting out, waiting for the big blind, left with no chips) is no player of it.
std::vector<bool> en_juego(const ManoEnCurso& mano) {
  std::vector<bool> juega(mano.jugadores.size(), false);
  // Even a fold of 0 counts, so a player who left before betting stays in the hand.
  for (const Accion& a : mano.acciones) juega[a.jugador] = true;
  for (std::size_t j = 0; j < juega.size(); ++j) {
    const bool repartido = j < mano.repartido.size() && mano.repartido[j] != 0;
    const bool cartas = mano.cartas[j][0].conocida() || mano.cartas[j][1].conocida();
    // Counting the hero by himself also guarantees that his index has a new value when the seats
    // are renumbered.
    if (repartido || cartas || mano.ganado[j] != 0 || mano.mostro[j] != 0 || mano.heroe == j) juega[j] = true;
  }
  return juega;
}

// Leaves out the seats that took no part in the hand, as if the room had not written them.
void quitar_asientos_fuera_de_juego(ManoEnCurso& mano, std::vector<std::int64_t>& devuelto) {
  const std::vector<bool> juega = en_juego(mano);
  if (std::find(juega.begin(), juega.end(), false) == juega.end()) return;

  // Old index to new index. With seats {out, Ann, out, Bob} it becomes {0, 0, 0, 1}; the zeros of
  // dropped seats are not read, because a seat named by an action or as hero is kept.
  std::vector<std::size_t> nuevo(juega.size(), 0);
  std::size_t quedan = 0;
  for (std::size_t j = 0; j < juega.size(); ++j) {
    if (!juega[j]) continue;
    nuevo[j] = quedan;
    // `quedan` is at most `j`, so a write lands on a slot already read. When both are equal the
    // move is skipped, since moving a player onto himself could lose his name.
    if (quedan != j) mano.jugadores[quedan] = std::move(mano.jugadores[j]);
    mano.cartas[quedan] = mano.cartas[j];
    mano.aportado[quedan] = mano.aportado[j];
    mano.ganado[quedan] = mano.ganado[j];
    mano.mostro[quedan] = mano.mostro[j];
    if (devuelto.size() == juega.size()) devuelto[quedan] = devuelto[j];
    ++quedan;
  }
  mano.jugadores.resize(quedan);
  mano.cartas.resize(quedan);
  mano.aportado.resize(quedan);
  mano.ganado.resize(quedan);
  mano.mostro.resize(quedan);
  // `juega` still has the old number of seats, so this asks the same question as inside the loop.
  if (devuelto.size() == juega.size()) devuelto.resize(quedan);
  for (Accion& a : mano.acciones) a.jugador = nuevo[a.jugador];
  if (mano.heroe) mano.heroe = nuevo[*mano.heroe];
}

}  // namespace

Resultado<std::size_t> anadir_asiento(ManoEnCurso& mano, std::uint8_t asiento, std::string_view nombre,
                                      std::int64_t stack) {
  const bool ocupado = std::any_of(mano.jugadores.begin(), mano.jugadores.end(), [&](const JugadorMano& j) {
    return j.nombre == nombre || j.asiento == asiento;
  });
  if (nombre.empty() || ocupado) return Fallo{"asiento repetido o sin nombre: " + std::to_string(asiento)};
  if (!nombre_jugador_valido(nombre)) return Fallo{"nombre demasiado largo: " + std::to_string(asiento)};
  if (!en_cota(stack)) return Fallo{"importe no valido: fichas del asiento " + std::to_string(asiento)};

  // Taken before the lists grow, this is the position the new player gets in them. The refusals
  // come earlier, so a refused seat leaves the lists equally long.
  const std::size_t indice = mano.jugadores.size();
  mano.jugadores.push_back({std::string(nombre), stack, asiento});
  mano.cartas.push_back({kCartaDesconocida, kCartaDesconocida});
  mano.aportado.push_back(0);
  mano.ganado.push_back(0);
  mano.mostro.push_back(0);
  mano.repartido.push_back(0);
  mano.en_calle.push_back(0);
  mano.orden_nombres.push_back(indice);
  // Length is in bytes, and the stable sort keeps seating order among equal lengths.
  std::stable_sort(mano.orden_nombres.begin(), mano.orden_nombres.end(), [&](std::size_t a, std::size_t b) {
    return mano.jugadores[a].nombre.size() > mano.jugadores[b].nombre.size();
  });
  return indice;
}

// `resto` points into the text of `linea`, which must outlive the result.
std::optional<JugadorEncontrado> buscar_jugador(const ManoEnCurso& mano, std::string_view linea,
                                                std::string_view separador) {
  // The first match wins. With separator " ", "Bob 2 wins" fits both "Bob 2" and "Bob"; trying
  // "Bob" first would leave "2 wins" as the rest.
  for (std::size_t indice : mano.orden_nombres) {
    const std::string& nombre = mano.jugadores[indice].nombre;
    if (linea.starts_with(nombre) && linea.substr(nombre.size()).starts_with(separador)) {
      return JugadorEncontrado{indice, linea.substr(nombre.size() + separador.size())};
    }
  }
  return std::nullopt;
}

Resultado<void> anotar_cartas(std::vector<ParCartas>& cartas, std::size_t jugador,
                              std::span<const Carta> nuevas) {
  ParCartas& par = cartas[jugador];
  for (const Carta& carta : nuevas) {
    // Tested before looking for a gap, so a pair shown again at showdown does not count as a third
    // card.
    if (par[0] == carta || par[1] == carta) continue;
    if (!par[0].conocida()) {
      par[0] = carta;
    } else if (!par[1].conocida()) {
      par[1] = carta;
    } else {
      return Fallo{"mas de dos cartas para un jugador"};
    }
  }
  return {};
}

Resultado<void> anotar_accion(ManoEnCurso& mano, std::size_t jugador, TipoAccion tipo, std::int64_t importe,
                              bool all_in) {
  const bool sin_importe = tipo == TipoAccion::fold || tipo == TipoAccion::check;
  if (importe < 0 || (importe == 0 && !sin_importe)) return Fallo{"importe no valido"};

  // Totals are summed from untrusted amounts, each within the bound, so neither sum can leave 64 bits; the
  // street total never exceeds what the player put in.
  const bool cuenta_en_calle = tipo != TipoAccion::ante;
  if (importe > kMaximoImporteMano) return Fallo{"importe no valido"};
  const std::int64_t aportado = mano.aportado[jugador] + importe;
  if (aportado > kMaximoImporteMano) return Fallo{"importe no valido"};
  const std::int64_t en_calle = mano.en_calle[jugador] + (cuenta_en_calle ? importe : 0);

  // The hand changes from here on, after the last refusal.
  mano.aportado[jugador] = aportado;
  mano.en_calle[jugador] = en_calle;
  mano.nivel = std::max(mano.nivel, en_calle);
  // A total equal to the stack is all in even when the text does not say so: an ante of 10 and a
  // bet of 90 from 100. The test for zero keeps a later check or fold from being marked by that
  // comparison.
  const bool todo = all_in || (importe != 0 && aportado == mano.jugadores[jugador].stack);
  mano.acciones.push_back({jugador, importe, en_calle, tipo, mano.calle, todo});
  return {};
}

Resultado<void> anotar_board(ManoEnCurso& mano, Calle calle, std::span<const Carta> nuevas) {
  std::size_t antes = 0;
  std::size_t llegan = 1;
  switch (calle) {
    case Calle::preflop:
      return Fallo{"el preflop no lleva board"};
    case Calle::flop:
      llegan = 3;
      break;
    case Calle::turn:
      antes = 3;
      break;
    case Calle::river:
      antes = 4;
      break;
  }
  // The board must go from 0 to 3, 4 and 5 cards. A river straight after the flop finds 3 cards
  // where 4 are expected.
  if (mano.board.size() != antes || nuevas.size() != llegan || calle <= mano.calle) {
    return Fallo{"board incoherente en el " + std::string(nombre_calle(calle))};
  }
  mano.board.insert(mano.board.end(), nuevas.begin(), nuevas.end());
  mano.calle = calle;
  // `aportado` is left alone because it runs over the whole hand.
  std::fill(mano.en_calle.begin(), mano.en_calle.end(), 0);
  mano.nivel = 0;
  return {};
}

std::vector<std::int64_t> calcular_devuelto(const ManoEnCurso& mano) {
  std::vector<std::int64_t> devuelto(mano.aportado.size(), 0);
  if (devuelto.size() < 2) return devuelto;
  std::vector<std::size_t> orden(devuelto.size());
  std::iota(orden.begin(), orden.end(), 0);
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t b) { return mano.aportado[a] > mano.aportado[b]; });
  // Contributions are never negative (anotar_accion refuses negative amounts), so this cannot overflow.
  devuelto[orden[0]] = mano.aportado[orden[0]] - mano.aportado[orden[1]];
  return devuelto;
}

Resultado<std::optional<Mano>> construir_mano(CabeceraMano cabecera, ManoEnCurso mano,
                                              std::vector<std::int64_t> devuelto) {
  if (mano.jugadores.size() < 2) return Fallo{std::string(kMenosDeDosJugadores)};
  if (!cabecera.max_jugadores) return Fallo{"falta el tamano de la mesa"};
  if (!cabecera.sb || !cabecera.bb) return Fallo{"faltan las ciegas"};
  if (!cabecera.bote) return Fallo{"falta el bote"};
  if (auto nombre = importe_fuera_de_cota(cabecera, mano)) return Fallo{"importe no valido: " + *nombre};
  // Goes before the second count and before `situar_boton`, whose index has to refer to the
  // players left.
  quitar_asientos_fuera_de_juego(mano, devuelto);
  if (mano.jugadores.size() < 2) return std::optional<Mano>{};  // nobody played

  Mano resultado;
  resultado.buyin = cabecera.buyin;
  // Reads the hand, so it must run before the moves below empty its lists.
  resultado.boton = situar_boton(mano);
  resultado.heroe = mano.heroe;
  resultado.id_mano = std::move(cabecera.id_mano);
  resultado.mesa = std::move(cabecera.mesa);
  resultado.jugadores = std::move(mano.jugadores);
  resultado.cartas = std::move(mano.cartas);
  resultado.board = std::move(mano.board);
  resultado.acciones = std::move(mano.acciones);
  resultado.aportado = std::move(mano.aportado);
  resultado.devuelto = std::move(devuelto);
  resultado.ganado = std::move(mano.ganado);
  resultado.mostro = std::move(mano.mostro);
  resultado.numero_mesa = std::move(cabecera.numero_mesa);
  resultado.id_torneo = std::move(cabecera.id_torneo);
  resultado.inicio_utc = cabecera.inicio_utc;
  resultado.sb = *cabecera.sb;
  resultado.bb = *cabecera.bb;
  resultado.ante = cabecera.ante;
  resultado.bote = *cabecera.bote;
  resultado.rake = cabecera.rake;
  resultado.torneo = cabecera.torneo;
  resultado.sala = cabecera.sala;
  resultado.max_jugadores = *cabecera.max_jugadores;
  return std::optional<Mano>{std::move(resultado)};
}

}  // namespace talvex
