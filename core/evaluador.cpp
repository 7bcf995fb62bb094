#include "core/evaluador.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/invariante.h"

namespace talvex {
namespace {

// Out of line, so that building the message costs the evaluation nothing.
[[noreturn, gnu::cold, gnu::noinline]] void rota(const char* motivo) { invariante_rota(motivo); }

// Rank masks hold bit r for rank r (2..14). Bit 0 is never a rank, so it stands in for "none".

// Highest rank of a mask, 0 when it is empty.
inline std::uint32_t alta(std::uint32_t mascara) {
  return static_cast<std::uint32_t>(__builtin_clz(mascara | 1u)) ^ 31u;
}

inline std::uint32_t sin(std::uint32_t mascara, std::uint32_t rango) { return mascara & ~(1u << rango); }

// Top card of the highest straight in a rank mask, 0 when there is none. The ace also plays low.
constexpr std::uint32_t escalera_calculada(std::uint32_t mascara) {
  mascara |= (mascara >> 13) & 2u;
  // Bit r survives when ranks r, r-1, ..., r-4 are all present.
  const std::uint32_t tramos = mascara & (mascara << 1) & (mascara << 2) & (mascara << 3) & (mascara << 4);
  return tramos == 0 ? 0 : static_cast<std::uint32_t>(std::bit_width(tramos)) - 1;
}

// The five highest ranks of a mask in 4-bit fields from bit 16 down (0 once it runs out).
constexpr std::uint32_t cinco_altas_calculadas(std::uint32_t mascara) {
  std::uint32_t valor = 0;
  for (int desde = 16; desde >= 0 && mascara != 0; desde -= 4) {
    const std::uint32_t rango = static_cast<std::uint32_t>(std::bit_width(mascara)) - 1;
    valor |= rango << desde;
    mascara &= ~(1u << rango);
  }
  return valor;
}

// Figures by rank mask (bits 2..14, taken as 13 bits), 56 KiB in all: a load in place of a chain of
// dependent steps, which was most of what an evaluation cost.
struct TablasRangos {
  std::array<std::uint32_t, 1u << 13> cinco_altas{};
  std::array<std::uint8_t, 1u << 13> escalera{};
  // The cards of one suit, plus 256 when they are five or more: the four suits' sum holds the count of
  // cards in its low byte and whether some suit makes a flush above it.
  std::array<std::uint16_t, 1u << 13> por_palo{};
};

constexpr TablasRangos construir_tablas() {
  TablasRangos t;
  for (std::uint32_t i = 0; i < (1u << 13); ++i) {
    t.cinco_altas[i] = cinco_altas_calculadas(i << 2);
    t.escalera[i] = static_cast<std::uint8_t>(escalera_calculada(i << 2));
    const int cartas = std::popcount(i);
    t.por_palo[i] = static_cast<std::uint16_t>(cartas + (cartas >= 5 ? 256 : 0));
  }
  return t;
}

constexpr TablasRangos kTablas = construir_tablas();

inline std::uint32_t escalera(std::uint32_t mascara) { return kTablas.escalera[(mascara >> 2) & 0x1FFFu]; }
inline std::uint32_t cinco_altas(std::uint32_t mascara) {
  return kTablas.cinco_altas[(mascara >> 2) & 0x1FFFu];
}

constexpr std::uint32_t cabeza(CategoriaMano cat) { return static_cast<std::uint32_t>(cat) << 20; }

// Per-rank counts of the set, as rank masks.
struct Cuentas {
  std::uint32_t todos, sueltas, parejas, trios, cuatros;
};

// Hands with a flush suit, quads, trips or a straight: the rarer categories, in order of strength.
ValorMano evaluar_fuerte(std::uint64_t mano, bool con_color, const Cuentas& c, std::uint32_t recta) {
  std::uint32_t color = 0;
  if (con_color) {
    for (int palo = 0; palo < 4 && color == 0; ++palo) {
      const std::uint32_t cartas = static_cast<std::uint32_t>(mano >> (16 * palo)) & 0xFFFFu;
      if (kTablas.por_palo[cartas >> 2] >= 256) color = cartas;
    }
    if (const std::uint32_t alta_color = escalera(color)) {
      return cabeza(CategoriaMano::escalera_color) | alta_color << 16;
    }
  }
  if (c.cuatros != 0) {
    const std::uint32_t rango = alta(c.cuatros);
    return cabeza(CategoriaMano::poker) | rango << 16 | alta(c.todos & ~c.cuatros) << 12;
  }
  if (c.trios != 0) {
    const std::uint32_t rango = alta(c.trios);
    // The pair of a full house is the best of the other trips and the pairs.
    const std::uint32_t otros = sin(c.trios, rango) | c.parejas;
    if (otros != 0) return cabeza(CategoriaMano::full) | rango << 16 | alta(otros) << 12;
  }
  if (color != 0) return cabeza(CategoriaMano::color) | cinco_altas(color);
  if (recta != 0) return cabeza(CategoriaMano::escalera) | recta << 16;
  return cabeza(CategoriaMano::trio) | alta(c.trios) << 16 | ((cinco_altas(c.sueltas) >> 4) & 0xFF00u);
}

}  // namespace

std::uint32_t escalera_mas_alta(std::uint32_t rangos) { return escalera(rangos & 0x7FFCu); }

ValorMano evaluar(std::span<const Carta> cartas) {
  if (cartas.size() > 7) invariante_rota("mas de siete cartas");
  MascaraCartas mano = 0;
  for (const Carta& carta : cartas) mano |= mascara_carta(carta);
  return evaluar(mano);
}

ValorMano evaluar(MascaraCartas mano) {
  // Bits 0, 1 and 15 of each suit's 16 are no rank.
  if ((mano & 0x8003800380038003u) != 0) rota("carta no valida");

  // Per-rank counts as bit slices over the four suit masks.
  const std::uint32_t a = mano & 0xFFFFu, b = (mano >> 16) & 0xFFFFu, c = (mano >> 32) & 0xFFFFu;
  const std::uint32_t d = static_cast<std::uint32_t>(mano >> 48);
  std::uint32_t unos = a ^ b;
  std::uint32_t doses = a & b;
  std::uint32_t acarreo = unos & c;
  unos ^= c;
  std::uint32_t cuatros = doses & acarreo;
  doses ^= acarreo;
  acarreo = unos & d;
  unos ^= d;
  cuatros |= doses & acarreo;
  doses ^= acarreo;
  const Cuentas cuentas{a | b | c | d, unos & ~doses, doses & ~unos, unos & doses, cuatros};

  const std::uint32_t por_palos = kTablas.por_palo[a >> 2] + kTablas.por_palo[b >> 2] +
                                  kTablas.por_palo[c >> 2] + kTablas.por_palo[d >> 2];
  if ((por_palos & 0xFFu) > 7) rota("mas de siete cartas");
  const std::uint32_t con_color = por_palos >> 8;
  const std::uint32_t recta = escalera(cuentas.todos);
  if ((con_color | cuentas.cuatros | cuentas.trios | recta) != 0) {
    return evaluar_fuerte(mano, con_color != 0, cuentas, recta);
  }

  // Two pair, one pair or high card: the pairs' ranks come packed like the singles', so three pairs give
  // the third pair in the field of bits 8..11.
  const std::uint32_t parejas = cinco_altas(cuentas.parejas);
  const std::uint32_t alto = cinco_altas(cuentas.sueltas);
  // Three pairs: the third pair competes with the best single for the kicker.
  const std::uint32_t kicker = std::max((parejas >> 8) & 0xFu, alto >> 16);
  const std::uint32_t dobles = cabeza(CategoriaMano::dobles_parejas) | (parejas & 0xFF000u) | kicker << 8;
  const std::uint32_t pareja = cabeza(CategoriaMano::pareja) | (parejas & 0xF0000u) | ((alto >> 4) & 0xFFF0u);
  // Chosen with masks: which of the three applies is a coin toss that a branch would mispredict.
  const std::uint32_t con_pareja = 0u - (parejas != 0), con_dobles = 0u - ((parejas & 0xF000u) != 0);
  return (dobles & con_dobles) | (~con_dobles & ((pareja & con_pareja) | (alto & ~con_pareja)));
}

}  // namespace talvex
