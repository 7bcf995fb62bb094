#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/mano.h"
#include "engine/analisis/catalogo.h"
#include "engine/analisis/clases.h"
#include "engine/analisis/lineas.h"
#include "engine/analisis/posiciones.h"

namespace talvex {

// One statistic of one player in one hand. An import holds millions of these before writing them,
// so the record is 12 bytes: the bits of `bp`, then one word with the decision letter, the three
// flags, the presence bits and the action index.
class ContadorEstadistica {
 public:
  // Action indexes beyond this are a broken invariant (no hand comes near 16 million actions).
  static constexpr std::size_t kMaxIndiceAccion = (std::size_t{1} << 24) - 1;

  bool op() const { return estado_ & kOp; }
  bool hecho() const { return estado_ & kHecho; }
  bool vh() const { return estado_ & kVh; }
  // Profit of the decision in big blinds.
  std::optional<double> bp() const;
  // Position in the hand's action list of the action at which the opportunity arose (never stored).
  std::optional<std::size_t> indice_accion() const;
  // Letter of that action: "F", "X", "C", "B" or "R".
  std::optional<std::string_view> da() const;

  void poner_op(bool valor) { poner_bit(kOp, valor); }
  void poner_hecho(bool valor) { poner_bit(kHecho, valor); }
  void poner_vh(bool valor) { poner_bit(kVh, valor); }
  void poner_bp(double bp);
  void poner_indice_accion(std::size_t indice);
  // The action's type; antes and blinds have no letter and are a broken invariant here.
  void poner_da(TipoAccion tipo);

  friend bool operator==(const ContadorEstadistica&, const ContadorEstadistica&) = default;

 private:
  static constexpr std::uint32_t kDa = 7;  // 0 absent, 1..5 = F, X, C, B, R
  static constexpr std::uint32_t kOp = 1u << 3;
  static constexpr std::uint32_t kHecho = 1u << 4;
  static constexpr std::uint32_t kVh = 1u << 5;
  static constexpr std::uint32_t kConBp = 1u << 6;
  static constexpr std::uint32_t kConIndice = 1u << 7;
  static constexpr int kDesplazamientoIndice = 8;

  void poner_bit(std::uint32_t bit, bool valor) { estado_ = valor ? estado_ | bit : estado_ & ~bit; }

  std::array<std::uint32_t, 2> bp_{};  // a double split in two keeps the record 4-byte aligned
  std::uint32_t estado_ = 0;
};

// The 33 classification text columns of `hand_players`, in their fixed order; the index is used by
// filters, report groupings and `respondedores` (whose columns are the five frente_ ones).
enum class ColumnaClasificacion : std::uint8_t {
  linea_preflop,
  linea_flop,
  linea_turn,
  linea_river,
  resp_preflop,
  resp_flop,
  resp_turn,
  resp_river,
  frente_preflop,
  frente_flop,
  frente_turn,
  frente_river,
  frente_preflop_ult,
  previo_preflop,
  previo_flop,
  previo_turn,
  previo_river,
  fuerza_flop,
  fuerza_turn,
  fuerza_river,
  proyecto_flop,
  proyecto_turn,
  board_palos,
  board_pareja,
  board_alta,
  board_conexion,
  tam_flop,
  tam_turn,
  tam_river,
  valor_flop,
  valor_turn,
  valor_river,
  bote_preflop,
};

inline constexpr std::size_t kNumColumnasClasificacion = 33;

// The column's name, "linea_preflop" .. "bote_preflop".
std::string_view nombre_columna(ColumnaClasificacion columna);
// The column with exactly this name, if any.
std::optional<ColumnaClasificacion> buscar_columna_clasificacion(std::string_view nombre);

// Starting-hand class: higher rank letter, lower rank letter, then "s" (suited) or "o"; pairs have
// no third letter (AKs, T9o, 77).
class Mano169 {
 public:
  std::string_view texto() const { return {letras_.data(), largo_}; }
  friend bool operator==(const Mano169&, const Mano169&) = default;

 private:
  friend std::optional<Mano169> calcular_mano169(const ParCartas& cartas);
  std::array<char, 3> letras_{};
  std::uint8_t largo_ = 0;
};

// Absent unless both hole cards are known.
std::optional<Mano169> calcular_mano169(const ParCartas& cartas);

// The statistics row of one player in one hand; the writer stores it as one `hand_players` row and
// one `respondedores` row per rival. Name, seat, stack, winnings, cards and hero flag are taken from
// the `Mano` by the same player index. Every word starts unset (the empty text).
struct Fila {
  // One per catalogued statistic, in catalogue order.
  std::array<ContadorEstadistica, kNumEstadisticas> contadores{};

  // The player's whole line, street lines joined by "/" without trailing empty ones ("RC/B/X");
  // the four street lines are its segments (see linea_calle).
  std::string linea;
  // The rivals behind frente_preflop, frente_flop, frente_turn, frente_river and frente_preflop_ult.
  std::array<ListaRivales, 5> rivales;

  std::optional<double> equity_allin;
  double stack_bb = 0;
  double stack_ef_bb = 0;
  std::int64_t neto = 0;
  double neto_bb = 0;
  std::int64_t neto_ev = 0;
  double neto_ev_bb = 0;

  std::uint32_t agr_flop = 0, call_flop = 0, fold_flop = 0;
  std::uint32_t agr_turn = 0, call_turn = 0, fold_turn = 0;
  std::uint32_t agr_river = 0, call_river = 0, fold_river = 0;
  std::uint32_t agresivas_post = 0, calls_post = 0, folds_post = 0;

  std::optional<Mano169> mano169;
  Posicion posicion = Posicion::ninguna;
  bool vio_flop = false;
  bool showdown = false;

  Respuesta resp_preflop{}, resp_flop{}, resp_turn{}, resp_river{};
  Frente frente_preflop{}, frente_flop{}, frente_turn{}, frente_river{}, frente_preflop_ult{};
  Previo previo_preflop{}, previo_flop{}, previo_turn{}, previo_river{};
  Fuerza fuerza_flop{}, fuerza_turn{}, fuerza_river{};
  Proyecto proyecto_flop{}, proyecto_turn{};
  Valor valor_flop{}, valor_turn{}, valor_river{};
  BoardPalos board_palos{};
  BoardPareja board_pareja{};
  BoardAlta board_alta{};
  BoardConexion board_conexion{};
  Tamano tam_flop{}, tam_turn{}, tam_river{};
  BotePreflop bote_preflop{};

  // The player's letters on one street, "" when he did not act on it.
  std::string_view linea_calle(Calle calle) const;
  // The stored text of a classification column ("" when unset).
  std::string_view texto(ColumnaClasificacion columna) const;
  // The rivals of one of the five frente_ columns; any other column has none.
  const ListaRivales& rivales_de(ColumnaClasificacion columna) const;
};

}  // namespace talvex
