/*
 * Packs and unpacks the per-statistic counters, classifies starting hands and reads a row's fields
 * by classification column. In a counter, presence bits share one word with the flags, so setters
 * write a value together with its mark and getters test the mark before decoding. Column reads
 * rest on the enum's numeric order: the name table is indexed by it and rivales_de subtracts from
 * it. Street lines are slices of the row's own string, so such a view lasts only while that string
 * stays unchanged.
 */
#include "engine/analisis/fila.h"

#include <bit>
#include <utility>

#include "core/invariante.h"

namespace talvex {
namespace {

// Indexed by the enum value, so both lists must change together. A missing name at the end would
// still compile and read as an empty one.
constexpr std::string_view kNombresColumnas[kNumColumnasClasificacion] = {
    "linea_preflop",      "linea_flop",     "linea_turn",     "linea_river",   "resp_preflop", "resp_flop",
    "resp_turn",          "resp_river",     "frente_preflop", "frente_flop",   "frente_turn",  "frente_river",
    "frente_preflop_ult", "previo_preflop", "previo_flop",    "previo_turn",   "previo_river", "fuerza_flop",
    "fuerza_turn",        "fuerza_river",   "proyecto_flop",  "proyecto_turn", "board_palos",  "board_pareja",
    "board_alta",         "board_conexion", "tam_flop",       "tam_turn",      "tam_river",    "valor_flop",
    "valor_turn",         "valor_river",    "bote_preflop"};

// A letter's position plus one is its stored code: "C" is at position 2 and is kept as 3, which
// leaves 0 to mean absent.
constexpr std::string_view kLetrasDa = "FXCBR";

}  // namespace

std::optional<double> ContadorEstadistica::bp() const {
  // The bits of 0.0 are the same as those of an unset profit; only the presence bit tells them
  // apart.
  if (!(estado_ & kConBp)) return std::nullopt;
  return std::bit_cast<double>(bp_);
}

std::optional<std::size_t> ContadorEstadistica::indice_accion() const {
  if (!(estado_ & kConIndice)) return std::nullopt;
  // The shift drops the eight low bits of flags and letter, so 0x588 gives index 5.
  return estado_ >> kDesplazamientoIndice;
}

std::optional<std::string_view> ContadorEstadistica::da() const {
  const std::uint32_t codigo = estado_ & kDa;
  if (codigo == 0) return std::nullopt;
  return kLetrasDa.substr(codigo - 1, 1);
}

void ContadorEstadistica::poner_bp(double bp) {
  // Equality of counters compares these raw words, so 0.0 and -0.0 count as different profits.
  bp_ = std::bit_cast<std::array<std::uint32_t, 2>>(bp);
  estado_ |= kConBp;
}

void ContadorEstadistica::poner_indice_accion(std::size_t indice) {
  // Checked before anything is written: 2^24 shifted by 8 would fall out of the 32-bit word and
  // read back as index 0.
  if (indice > kMaxIndiceAccion) invariante_rota("indice de accion fuera de rango");
  // Keeps the low eight bits and replaces the 24 above them, so a smaller index leaves nothing of
  // a larger one behind.
  estado_ = (estado_ & ((1u << kDesplazamientoIndice) - 1)) |
            static_cast<std::uint32_t>(indice) << kDesplazamientoIndice | kConIndice;
}

void ContadorEstadistica::poner_da(TipoAccion tipo) {
  const char letra = letra_accion(tipo);
  if (letra == 0) invariante_rota("decision sin letra");
  // The old code must be cleared first: setting fold (1) over check (2) by OR alone would give 3,
  // which reads as "C".
  estado_ = (estado_ & ~kDa) | static_cast<std::uint32_t>(kLetrasDa.find(letra) + 1);
}

std::string_view nombre_columna(ColumnaClasificacion columna) {
  const auto i = static_cast<std::size_t>(columna);
  return i < kNumColumnasClasificacion ? kNombresColumnas[i] : std::string_view();
}

// Exact, case-sensitive match by linear search over the table.
std::optional<ColumnaClasificacion> buscar_columna_clasificacion(std::string_view nombre) {
  for (std::size_t i = 0; i < kNumColumnasClasificacion; ++i) {
    if (kNombresColumnas[i] == nombre) return static_cast<ColumnaClasificacion>(i);
  }
  return std::nullopt;
}

std::optional<Mano169> calcular_mano169(const ParCartas& cartas) {
  static constexpr char kValores[] = "23456789TJQKA";
  // The rank bounds also guard the table below: 2 maps to index 0 and 14, the ace, to index 12.
  const auto conocida = [](Carta c) { return c.conocida() && c.palo <= 3 && c.valor >= 2 && c.valor <= 14; };
  if (!conocida(cartas[0]) || !conocida(cartas[1])) return std::nullopt;
  Carta alta = cartas[0], baja = cartas[1];
  // Makes the class independent of the order in which the cards come: king then ace also gives
  // "AK".
  if (baja.valor > alta.valor) std::swap(alta, baja);
  Mano169 clase;
  // The third letter is written for pairs too; the length of 2 set next keeps it out of the text,
  // so two sevens read "77".
  clase.letras_ = {kValores[alta.valor - 2], kValores[baja.valor - 2], alta.palo == baja.palo ? 's' : 'o'};
  clase.largo_ = alta.valor == baja.valor ? 2 : 3;
  return clase;
}

std::string_view Fila::linea_calle(Calle calle) const {
  std::string_view resto = linea;
  // Removes one segment per earlier street, which needs Calle to count from preflop as 0. For the
  // turn of "C//B" it drops "C/", then "/", leaving "B"; for the river of "RC/B/X" the third pass
  // finds no slash and the answer is empty.
  for (int i = 0; i < static_cast<int>(calle); ++i) {
    const auto barra = resto.find('/');
    if (barra == std::string_view::npos) return {};
    resto.remove_prefix(barra + 1);
  }
  // With no further slash, find gives npos and substr takes everything left.
  return resto.substr(0, resto.find('/'));
}

std::string_view Fila::texto(ColumnaClasificacion columna) const {
  using C = ColumnaClasificacion;
  switch (columna) {
    case C::linea_preflop:
      return linea_calle(Calle::preflop);
    case C::linea_flop:
      return linea_calle(Calle::flop);
    case C::linea_turn:
      return linea_calle(Calle::turn);
    case C::linea_river:
      return linea_calle(Calle::river);
    case C::resp_preflop:
      return palabra(resp_preflop);
    case C::resp_flop:
      return palabra(resp_flop);
    case C::resp_turn:
      return palabra(resp_turn);
    case C::resp_river:
      return palabra(resp_river);
    case C::frente_preflop:
      return palabra(frente_preflop);
    case C::frente_flop:
      return palabra(frente_flop);
    case C::frente_turn:
      return palabra(frente_turn);
    case C::frente_river:
      return palabra(frente_river);
    case C::frente_preflop_ult:
      return palabra(frente_preflop_ult);
    case C::previo_preflop:
      return palabra(previo_preflop);
    case C::previo_flop:
      return palabra(previo_flop);
    case C::previo_turn:
      return palabra(previo_turn);
    case C::previo_river:
      return palabra(previo_river);
    case C::fuerza_flop:
      return palabra(fuerza_flop);
    case C::fuerza_turn:
      return palabra(fuerza_turn);
    case C::fuerza_river:
      return palabra(fuerza_river);
    case C::proyecto_flop:
      return palabra(proyecto_flop);
    case C::proyecto_turn:
      return palabra(proyecto_turn);
    case C::board_palos:
      return palabra(board_palos);
    case C::board_pareja:
      return palabra(board_pareja);
    case C::board_alta:
      return palabra(board_alta);
    case C::board_conexion:
      return palabra(board_conexion);
    case C::tam_flop:
      return palabra(tam_flop);
    case C::tam_turn:
      return palabra(tam_turn);
    case C::tam_river:
      return palabra(tam_river);
    case C::valor_flop:
      return palabra(valor_flop);
    case C::valor_turn:
      return palabra(valor_turn);
    case C::valor_river:
      return palabra(valor_river);
    case C::bote_preflop:
      return palabra(bote_preflop);
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

const ListaRivales& Fila::rivales_de(ColumnaClasificacion columna) const {
  // A static empty list, so that the returned reference stays valid after the call.
  static const ListaRivales kNinguno;
  // Unsigned subtraction lets one comparison reject both sides: frente_preflop_ult gives 12 - 8 =
  // 4, previo_preflop gives 5, and resp_river (7 - 8) wraps to a huge number.
  const auto i =
      static_cast<std::size_t>(columna) - static_cast<std::size_t>(ColumnaClasificacion::frente_preflop);
  return i < rivales.size() ? rivales[i] : kNinguno;
}

}  // namespace talvex
