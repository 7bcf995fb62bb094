/*
 * Defines how a report can group its hands, from the name a caller gives to the order of the
 * finished groups. A text becomes a one-byte code, the code becomes the SQL expression that yields
 * the group labels, and the same code later picks the rule that orders those labels. Labels and
 * fixed lists have to be spelled alike, because a label missing from its list goes to the end.
 * Nothing is kept between calls besides constant tables.
 */
#include "engine/informes/agrupacion.h"

#include <charconv>
#include <span>

#include "engine/analisis/fila.h"
#include "engine/analisis/posiciones.h"

namespace talvex {
namespace {

// The place of a name is added to kTotal to give its code, so the order here must follow that of
// the codes in Agrupacion.
constexpr std::array<std::string_view, 6> kNombradas = {"total", "posicion",  "mano",
                                                        "dia",   "jugadores", "stack"};

// Upper limits, each excluded from its own range. Entry i closes label i below, and the one extra
// label takes the rest, so a new cut needs a new label.
constexpr std::array<unsigned, 5> kCortesStack = {8, 12, 16, 20, 25};
constexpr std::array<std::string_view, 6> kTramosStack = {"0-8", "8-12", "12-16", "16-20", "20-25", "25+"};

// The values of the classification columns whose groups are listed in a fixed order; "" is the empty text.
constexpr std::string_view kFrente[] = {"fold",       "call1", "call2", "call3", "raise",
                                        "call_raise", "check", "bet",   ""};
constexpr std::string_view kPrevio[] = {"nada",  "limp", "raise",     "raise2", "primero",
                                        "check", "bet",  "bet_raise", ""};
constexpr std::string_view kFuerza[] = {"escalera_color", "poker",  "full",     "color", "escalera", "set",
                                        "trio",           "dobles", "overpair", "top",   "media",    "baja",
                                        "nada",           ""};
constexpr std::string_view kProyecto[] = {"combo", "color", "oesd", "gutshot", ""};
constexpr std::string_view kBoardAlta[] = {"A", "K", "Q", "J", "T", "bajo", ""};
constexpr std::string_view kTamano[] = {"0-25", "25-40", "40-60", "60-80", "80-100", "100+", ""};
constexpr std::string_view kValor[] = {
    "trash",    "kq_kj_qj",    "ace_high", "overcards", "gutshot",  "draw", "draw_pair",     "low_pockets",
    "low_pair", "middle_pair", "tpwk",     "tpgk",      "overpair", "set",  "two_pair_plus", ""};
// This list has no "", so an empty label ties with the unlisted ones after "4bet", whereas the
// lists above place it ahead of them.
constexpr std::string_view kBotePreflop[] = {"limp", "subido", "3bet", "4bet"};

// The fixed value order of a classification column; empty when its groups go by hand count.
std::span<const std::string_view> orden_fijo(ColumnaClasificacion columna) {
  using C = ColumnaClasificacion;
  switch (columna) {
    case C::frente_preflop:
    case C::frente_flop:
    case C::frente_turn:
    case C::frente_river:
    case C::frente_preflop_ult:
      return kFrente;
    case C::previo_preflop:
    case C::previo_flop:
    case C::previo_turn:
    case C::previo_river:
      return kPrevio;
    case C::fuerza_flop:
    case C::fuerza_turn:
    case C::fuerza_river:
      return kFuerza;
    case C::proyecto_flop:
    case C::proyecto_turn:
      return kProyecto;
    case C::board_alta:
      return kBoardAlta;
    case C::tam_flop:
    case C::tam_turn:
    case C::tam_river:
      return kTamano;
    case C::valor_flop:
    case C::valor_turn:
    case C::valor_river:
      return kValor;
    case C::bote_preflop:
      return kBotePreflop;
    // An empty list sends the column to the ordering by hand count in grupo_antes.
    default:
      return {};
  }
}

// Place of the label in the list; labels outside it come after all listed ones.
std::size_t lugar(std::span<const std::string_view> lista, std::string_view etiqueta) {
  // A miss gives the size of the list, so two unlisted labels tie.
  return static_cast<std::size_t>(std::find(lista.begin(), lista.end(), etiqueta) - lista.begin());
}

// The label read as an unsigned 32-bit decimal, with an optional leading "+".
std::optional<std::uint32_t> numero_jugadores(std::string_view etiqueta) {
  // from_chars does not accept a plus sign itself.
  if (etiqueta.starts_with('+')) etiqueta.remove_prefix(1);
  std::uint32_t n = 0;
  const auto [fin, error] = std::from_chars(etiqueta.data(), etiqueta.data() + etiqueta.size(), n);
  // The whole label must be used up: "9" and "+9" give 9, while "6max", an empty label and
  // "4294967296" give nothing.
  if (etiqueta.empty() || error != std::errc() || fin != etiqueta.data() + etiqueta.size())
    return std::nullopt;
  return n;
}

bool por_manos(std::string_view etiqueta_a, std::int64_t manos_a, std::string_view etiqueta_b,
               std::int64_t manos_b) {
  // More hands come first; the label breaks ties so that the order does not depend on how the
  // groups arrive.
  return manos_a != manos_b ? manos_a > manos_b : etiqueta_a < etiqueta_b;
}

}  // namespace

Resultado<Agrupacion> leer_agrupacion(std::string_view texto) {
  // Named groupings are tried first, so they win over a classification column of the same name.
  for (std::size_t i = 0; i < kNombradas.size(); ++i) {
    if (kNombradas[i] == texto) return Agrupacion{static_cast<std::uint8_t>(Agrupacion::kTotal + i)};
  }
  if (auto columna = buscar_columna_clasificacion(texto))
    return Agrupacion{static_cast<std::uint8_t>(*columna)};
  return Fallo{"agrupacion desconocida"};
}

std::optional<std::string> expresion_agrupacion(Agrupacion agrupacion) {
  // The prefixes p and h have to be the table aliases of the query that takes the expression.
  switch (agrupacion.codigo) {
    case Agrupacion::kTotal:
      return std::nullopt;
    case Agrupacion::kPosicion:
      return "p.posicion";
    case Agrupacion::kMano:
      return "p.mano169";
    case Agrupacion::kDia:
      // Year first and padded with zeros, so that ordering the labels as text orders them by date.
      return "strftime(to_timestamp(h.inicio_utc), '%Y-%m-%d')";
    case Agrupacion::kJugadores:
      return "h.jugadores::VARCHAR";
    case Agrupacion::kStack: {
      std::string s = "CASE";
      // SQL takes the first WHEN that holds, so only upper limits are needed and the cuts must
      // rise. A stack of 10 fails < 8 and passes < 12, giving "8-12"; exactly 12 goes on to
      // "12-16".
      for (std::size_t i = 0; i < kCortesStack.size(); ++i) {
        s += " WHEN p.stack_ef_bb < " + std::to_string(kCortesStack[i]) + " THEN '" +
             std::string(kTramosStack[i]) + "'";
      }
      return s + " ELSE '" + std::string(kTramosStack.back()) + "' END";
    }
    default:
      // The remaining codes are values of ColumnaClasificacion, as leer_agrupacion stored them.
      return "p." + std::string(nombre_columna(static_cast<ColumnaClasificacion>(agrupacion.codigo)));
  }
}

const std::array<std::string_view, 6>& tramos_stack() { return kTramosStack; }

int orden_posicion(std::optional<std::string_view> etiqueta) {
  // The loop condition tests etiqueta before the body reads it; a missing or unknown label ends at
  // 9.
  for (int p = 0; etiqueta && p <= static_cast<int>(Posicion::bb); ++p) {
    if (palabra(static_cast<Posicion>(p)) == *etiqueta) return p;
  }
  return 9;
}

// Labels with equal places return false in both directions, as a sort comparison requires.
bool grupo_antes(Agrupacion agrupacion, std::string_view etiqueta_a, std::int64_t manos_a,
                 std::string_view etiqueta_b, std::int64_t manos_b) {
  switch (agrupacion.codigo) {
    case Agrupacion::kTotal:
    case Agrupacion::kDia:
      return etiqueta_a < etiqueta_b;
    case Agrupacion::kPosicion:
      return orden_posicion(etiqueta_a) < orden_posicion(etiqueta_b);
    case Agrupacion::kMano:
      return por_manos(etiqueta_a, manos_a, etiqueta_b, manos_b);
    case Agrupacion::kJugadores: {
      // A label that is no number sorts before every number.
      const auto a = numero_jugadores(etiqueta_a);
      const auto b = numero_jugadores(etiqueta_b);
      // Comparing as numbers puts "6" before "10", which text order would reverse; two labels
      // without a number tie.
      return b && (!a || *a < *b);
    }
    case Agrupacion::kStack:
      // Goes by place in the list, because as text "12-16" would come before "8-12".
      return lugar(kTramosStack, etiqueta_a) < lugar(kTramosStack, etiqueta_b);
    default: {
      const auto lista = orden_fijo(static_cast<ColumnaClasificacion>(agrupacion.codigo));
      if (lista.empty()) return por_manos(etiqueta_a, manos_a, etiqueta_b, manos_b);
      return lugar(lista, etiqueta_a) < lugar(lista, etiqueta_b);
    }
  }
}

}  // namespace talvex
