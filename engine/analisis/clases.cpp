/*
 * Sorts a player's hand, his draw and the flop into small classes, and gives the word for each.
 * fuerza_mano and proyecto_mano first pass the cards through `juego`, which refuses streets not
 * reached and cards that are unknown or repeated, and then rely on the evaluator. valor_mano does
 * no such check: it takes their two results for the same street and adds kickers and high cards.
 * clases_board stands apart and reads the first three board cards alone.
 */
#include "engine/analisis/clases.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/evaluador.h"

#include "engine/analisis/palabras.h"

namespace talvex {

std::string_view palabra(Fuerza fuerza) {
  // Words stand in the order of the enumerators, with the empty text first for the none value. The
  // same holds for the tables below, so a new enumerator needs its word at the same place.
  static constexpr std::string_view kPalabras[] = {
      "",     "escalera_color", "poker",    "full", "color", "escalera", "set",
      "trio", "dobles",         "overpair", "top",  "media", "baja",     "nada"};
  return palabra_de_tabla(kPalabras, fuerza);
}

std::string_view palabra(Proyecto proyecto) {
  static constexpr std::string_view kPalabras[] = {"", "combo", "color", "oesd", "gutshot"};
  return palabra_de_tabla(kPalabras, proyecto);
}

std::string_view palabra(Valor valor) {
  static constexpr std::string_view kPalabras[] = {
      "",         "two_pair_plus", "set",       "overpair", "tpgk",    "tpwk",      "middle_pair",
      "low_pair", "low_pockets",   "draw_pair", "draw",     "gutshot", "overcards", "ace_high",
      "kq_kj_qj", "trash"};
  return palabra_de_tabla(kPalabras, valor);
}

std::string_view palabra(BoardPalos palos) {
  static constexpr std::string_view kPalabras[] = {"", "mono", "dos", "arco"};
  return palabra_de_tabla(kPalabras, palos);
}

std::string_view palabra(BoardPareja pareja) {
  static constexpr std::string_view kPalabras[] = {"", "pareja", "trio"};
  return palabra_de_tabla(kPalabras, pareja);
}

std::string_view palabra(BoardAlta alta) {
  static constexpr std::string_view kPalabras[] = {"", "A", "K", "Q", "J", "T", "bajo"};
  return palabra_de_tabla(kPalabras, alta);
}

std::string_view palabra(BoardConexion conexion) {
  static constexpr std::string_view kPalabras[] = {"", "conectado", "seco"};
  return palabra_de_tabla(kPalabras, conexion);
}

namespace {

// Suits run from 0 to 3 and ranks from 2 to 14, the ace. The arrays and bit shifts below are sized
// for exactly these ranges.
bool valida(Carta carta) { return carta.palo <= 3 && carta.valor >= 2 && carta.valor <= 14; }

// The hole cards and the first k board cards, when they form a real set of known cards.
struct Juego {
  // The two hole cards come first and the board follows, which `board` depends on when it skips
  // two.
  std::array<Carta, 7> cartas{};
  std::size_t total = 0;
  std::span<const Carta> todas() const { return {cartas.data(), total}; }
  std::span<const Carta> board() const { return {cartas.data() + 2, total - 2}; }
};

// Gives nothing unless all k + 2 cards are valid and different, so callers need no checks of their
// own.
std::optional<Juego> juego(const ParCartas& propias, std::span<const Carta> board, std::size_t k) {
  if (k < 3 || k > 5 || board.size() < k) return std::nullopt;
  Juego j;
  j.cartas[0] = propias[0];
  j.cartas[1] = propias[1];
  std::copy_n(board.begin(), k, j.cartas.begin() + 2);
  j.total = k + 2;
  std::uint64_t vistas = 0;
  for (const Carta& c : j.todas()) {
    if (!valida(c)) return std::nullopt;
    // One bit per card, 16 to a suit; the highest is 3 * 16 + 14 = 62, which fits in 64 bits.
    const std::uint64_t bit = std::uint64_t{1} << (c.palo * 16 + c.valor);
    if (vistas & bit) return std::nullopt;
    vistas |= bit;
  }
  return j;
}

// Paired ranks share a bit, and an ace sets only bit 14.
std::uint32_t mascara_rangos(std::span<const Carta> cartas) {
  std::uint32_t mascara = 0;
  for (const Carta& c : cartas) mascara |= 1u << c.valor;
  return mascara;
}

// Looks only at how the hole cards pair with the board; a pair or trips lying on the board alone
// count for nothing.
Fuerza parejas_con_board(const ParCartas& propias, std::span<const Carta> board) {
  int alta = 0, baja = 15;
  int veces[15] = {};
  for (const Carta& c : board) {
    alta = std::max<int>(alta, c.valor);
    baja = std::min<int>(baja, c.valor);
    ++veces[c.valor];
  }
  const int a = propias[0].valor, b = propias[1].valor;
  if (a == b) {
    // From here on a pocket pair has no match on the board, so it can be ranked against the
    // board's highest and lowest cards: 99 on K-7-2 is neither above nor below and is media.
    if (veces[a] > 0) return Fuerza::set;
    if (a > alta) return Fuerza::overpair;
    if (a < baja) return Fuerza::baja;
    return Fuerza::media;
  }
  if (veces[a] > 0 && veces[b] > 0) return Fuerza::dobles;
  // The rank of the one hole card that pairs, or 0 when neither does.
  const int x = veces[a] > 0 ? a : veces[b] > 0 ? b : 0;
  if (x == 0) return Fuerza::nada;
  if (veces[x] >= 2) return Fuerza::trio;
  if (x == alta) return Fuerza::top;
  if (x == baja) return Fuerza::baja;
  return Fuerza::media;
}

bool es_proyecto_fuerte(Proyecto p) {
  return p == Proyecto::oesd || p == Proyecto::combo || p == Proyecto::color;
}

}  // namespace

Fuerza fuerza_mano(const ParCartas& cartas, std::span<const Carta> board, std::size_t k) {
  const auto j = juego(cartas, board, k);
  if (!j) return Fuerza::ninguna;
  const ValorMano d = evaluar(j->todas());
  const ValorMano e = evaluar(j->board());
  // Equal values mean the hole cards improve nothing. Before the river the board has fewer than
  // five cards, so this does not apply.
  const bool juega_el_board = k == 5 && d == e;
  switch (categoria(d)) {
    case CategoriaMano::escalera_color:
      if (!juega_el_board) return Fuerza::escalera_color;
      break;
    case CategoriaMano::poker:
      if (categoria(e) != CategoriaMano::poker) return Fuerza::poker;
      break;
    case CategoriaMano::full:
      // Compares the category, not the value: 33 on K-K-K-2-2 makes a better full house than the
      // board, yet it falls through and ends as media.
      if (categoria(e) != CategoriaMano::full) return Fuerza::full;
      break;
    case CategoriaMano::color:
      if (!juega_el_board) return Fuerza::color;
      break;
    case CategoriaMano::escalera:
      if (!juega_el_board) return Fuerza::escalera;
      break;
    default:
      break;
  }
  return parejas_con_board(cartas, j->board());
}

Proyecto proyecto_mano(const ParCartas& cartas, std::span<const Carta> board, std::size_t k) {
  if (k != 3 && k != 4) return Proyecto::ninguno;
  const auto j = juego(cartas, board, k);
  if (!j) return Proyecto::ninguno;
  // Depends on CategoriaMano rising with the strength of the hand.
  if (categoria(evaluar(j->todas())) >= CategoriaMano::escalera) return Proyecto::ninguno;

  int por_palo[4] = {};
  for (const Carta& c : j->todas()) ++por_palo[c.palo];
  bool color = false;
  for (int palo = 0; palo < 4; ++palo) {
    // Exactly four is enough to ask for, as five of a suit have already returned above. Four on
    // the board alone are not the player's draw.
    color = color || (por_palo[palo] == 4 && (cartas[0].palo == palo || cartas[1].palo == palo));
  }

  const std::uint32_t todas = mascara_rangos(j->todas());
  const std::uint32_t del_board = mascara_rangos(j->board());
  // Counts ranks, not cards: 9-8 on 7-6-2 is completed by a five or a ten, so it has 2.
  int salidas = 0;
  for (std::uint32_t rango = 2; rango <= 14; ++rango) {
    const std::uint32_t bit = 1u << rango;
    if (todas & bit) continue;
    const std::uint32_t con_mano = escalera_mas_alta(todas | bit);
    // A rank counts only if the hole cards lead to a different straight from the board's own. With
    // A-K on 6-7-8-9 a ten gives everyone the same straight, so it adds nothing.
    salidas += con_mano != 0 && con_mano != escalera_mas_alta(del_board | bit);
  }

  if (color) return salidas > 0 ? Proyecto::combo : Proyecto::color;
  // Two ranks need not be the two ends: J-7 on 9-8-5 is filled by a six or a ten and counts as
  // oesd too.
  if (salidas >= 2) return Proyecto::oesd;
  return salidas == 1 ? Proyecto::gutshot : Proyecto::ninguno;
}

Valor valor_mano(Fuerza fuerza, Proyecto proyecto, const ParCartas& cartas, std::span<const Carta> board,
                 std::size_t k) {
  // The length check also protects `first(k)`, which must not be asked for more cards than there
  // are.
  if (fuerza == Fuerza::ninguna || k > board.size()) return Valor::ninguno;
  int alta_board = 0;
  for (const Carta& c : board.first(k)) alta_board = std::max<int>(alta_board, c.valor);
  const int hi = std::max(cartas[0].valor, cartas[1].valor);
  const int lo = std::min(cartas[0].valor, cartas[1].valor);
  const bool pocket = cartas[0].valor == cartas[1].valor;
  switch (fuerza) {
    case Fuerza::escalera_color:
    case Fuerza::poker:
    case Fuerza::full:
    case Fuerza::color:
    case Fuerza::escalera:
    case Fuerza::dobles:
    case Fuerza::trio:
      return Valor::two_pair_plus;
    case Fuerza::set:
      return Valor::set;
    case Fuerza::overpair:
      return Valor::overpair;
    case Fuerza::top: {
      // The hole card that did not pair. A pocket pair never gets here, because Fuerza::top needs
      // two different ranks.
      const int kicker = cartas[0].valor == alta_board ? cartas[1].valor : cartas[0].valor;
      return kicker >= 11 ? Valor::tpgk : Valor::tpwk;
    }
    case Fuerza::media:
      // A strong draw outranks the middle or low pair in the naming; a gutshot does not.
      if (es_proyecto_fuerte(proyecto)) return Valor::draw_pair;
      return pocket ? Valor::low_pockets : Valor::middle_pair;
    case Fuerza::baja:
      if (es_proyecto_fuerte(proyecto)) return Valor::draw_pair;
      return pocket ? Valor::low_pockets : Valor::low_pair;
    default:
      break;
  }
  if (es_proyecto_fuerte(proyecto)) return Valor::draw;
  if (proyecto == Proyecto::gutshot) return Valor::gutshot;
  // Both cards must beat the board: A-K on Q-7-2 are overcards, while A-J there goes on to
  // ace_high.
  if (lo >= 11 && lo > alta_board) return Valor::overcards;
  if (hi == 14) return Valor::ace_high;
  // With aces gone and no pair possible, two cards of jack or better can only be KQ, KJ or QJ.
  if (lo >= 11) return Valor::kq_kj_qj;
  return Valor::trash;
}

ClasesBoard clases_board(std::span<const Carta> board) {
  ClasesBoard clases;
  if (board.size() < 3 || !valida(board[0]) || !valida(board[1]) || !valida(board[2])) return clases;
  const Carta a = board[0], b = board[1], c = board[2];

  // Counts equal pairs among three cards, which can be 0, 1 or 3 but never 2, since two equalities
  // imply the third.
  const int mismos_palos = (a.palo == b.palo) + (a.palo == c.palo) + (b.palo == c.palo);
  clases.palos = mismos_palos == 3   ? BoardPalos::mono
                 : mismos_palos == 1 ? BoardPalos::dos
                                     : BoardPalos::arco;
  const int mismos_rangos = (a.valor == b.valor) + (a.valor == c.valor) + (b.valor == c.valor);
  clases.pareja = mismos_rangos == 3   ? BoardPareja::trio
                  : mismos_rangos == 1 ? BoardPareja::pareja
                                       : BoardPareja::ninguna;

  const int alta = std::max({a.valor, b.valor, c.valor});
  const int baja = std::min({a.valor, b.valor, c.valor});
  switch (alta) {
    case 14:
      clases.alta = BoardAlta::as;
      break;
    case 13:
      clases.alta = BoardAlta::rey;
      break;
    case 12:
      clases.alta = BoardAlta::dama;
      break;
    case 11:
      clases.alta = BoardAlta::jota;
      break;
    case 10:
      clases.alta = BoardAlta::diez;
      break;
    default:
      clases.alta = BoardAlta::bajo;
      break;
  }

  // With an ace counted as 1 the board A-2-4 is as connected as 2-4-5.
  const auto bajo = [](int v) { return v == 14 ? 1 : v; };
  const int alta_as_bajo = std::max({bajo(a.valor), bajo(b.valor), bajo(c.valor)});
  const int baja_as_bajo = std::min({bajo(a.valor), bajo(b.valor), bajo(c.valor)});
  // Three different ranks at most 4 apart fit in one straight: 5-7-9 is connected, 5-7-10 is not.
  // A paired flop is always seco.
  const bool conectado = mismos_rangos == 0 && (alta - baja <= 4 || alta_as_bajo - baja_as_bajo <= 4);
  clases.conexion = conectado ? BoardConexion::conectado : BoardConexion::seco;
  return clases;
}

}  // namespace talvex
