#include "core/evaluador.h"

#include <algorithm>
#include <bit>

#include "core/invariante.h"

namespace talvex {
namespace {

// Rank masks hold bit r for rank r (2..14). Bit 0 is never a rank, so it stands in for "none".

// Highest rank of a mask, 0 when it is empty.
inline std::uint32_t alta(std::uint32_t mascara) {
  return static_cast<std::uint32_t>(__builtin_clz(mascara | 1u)) ^ 31u;
}

inline std::uint32_t sin(std::uint32_t mascara, std::uint32_t rango) { return mascara & ~(1u << rango); }

// Top card of the highest straight in a rank mask, 0 when there is none. The ace also plays low.
inline std::uint32_t escalera(std::uint32_t mascara) {
  mascara |= (mascara >> 13) & 2u;
  // Bit r survives when ranks r, r-1, ..., r-4 are all present.
  return alta(mascara & (mascara << 1) & (mascara << 2) & (mascara << 3) & (mascara << 4));
}

// The highest ranks of a mask, `cuantos` of them (0 once it runs out), in 4-bit fields from `desde` down.
inline std::uint32_t campos(std::uint32_t mascara, int cuantos, int desde) {
  std::uint32_t valor = 0;
  for (; cuantos > 0; --cuantos, desde -= 4) {
    const std::uint32_t rango = alta(mascara);
    valor |= rango << desde;
    mascara = sin(mascara, rango);
  }
  return valor;
}

constexpr std::uint32_t cabeza(CategoriaMano cat) { return static_cast<std::uint32_t>(cat) << 20; }

// Per-rank counts of the set, as rank masks.
struct Cuentas {
  std::uint32_t todos, sueltas, parejas, trios, cuatros;
};

// Hands with a flush suit, quads, trips or a straight: the rarer categories, in order of strength.
ValorMano evaluar_fuerte(std::uint64_t mano, std::uint64_t con_color, const Cuentas& c, std::uint32_t recta) {
  std::uint32_t color = 0;
  if (con_color != 0) {
    // con_color has bit 16 * suit + 4 set for the first suit with five cards or more.
    color = static_cast<std::uint32_t>(mano >> (std::countr_zero(con_color) - 4)) & 0xFFFFu;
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
  if (color != 0) return cabeza(CategoriaMano::color) | campos(color, 5, 16);
  if (recta != 0) return cabeza(CategoriaMano::escalera) | recta << 16;
  return cabeza(CategoriaMano::trio) | alta(c.trios) << 16 | campos(c.sueltas, 2, 12);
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
  if ((mano & 0x8003800380038003u) != 0) invariante_rota("carta no valida");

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

  // Cards per suit in each 16-bit lane; adding 11 carries a count of 5..7 into the lane's bit 4.
  std::uint64_t por_palo = mano - ((mano >> 1) & 0x5555555555555555u);
  por_palo = (por_palo & 0x3333333333333333u) + ((por_palo >> 2) & 0x3333333333333333u);
  por_palo = (por_palo + (por_palo >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  por_palo = (por_palo + (por_palo >> 8)) & 0x00FF00FF00FF00FFu;
  if ((por_palo * 0x0001000100010001u) >> 48 > 7) invariante_rota("mas de siete cartas");
  const std::uint64_t con_color = (por_palo + 0x000B000B000B000Bu) & 0x0010001000100010u;
  const std::uint32_t recta = escalera(cuentas.todos);
  if ((con_color | cuentas.cuatros | cuentas.trios | recta) != 0) {
    return evaluar_fuerte(mano, con_color, cuentas, recta);
  }

  // Two pair, one pair or high card.
  const std::uint32_t p1 = alta(cuentas.parejas);
  const std::uint32_t resto = sin(cuentas.parejas, p1);
  const std::uint32_t p2 = alta(resto);
  const std::uint32_t alto = campos(cuentas.sueltas, 5, 16);
  // Three pairs: the third pair competes with the best single for the kicker.
  const std::uint32_t kicker = std::max(alta(sin(resto, p2)), alto >> 16);
  const std::uint32_t dobles = cabeza(CategoriaMano::dobles_parejas) | p1 << 16 | p2 << 12 | kicker << 8;
  const std::uint32_t pareja = cabeza(CategoriaMano::pareja) | p1 << 16 | ((alto >> 4) & 0xFFF0u);
  // Chosen with masks: which of the three applies is a coin toss that a branch would mispredict.
  const std::uint32_t con_pareja = 0u - (p1 != 0), con_dobles = 0u - (p2 != 0);
  return (dobles & con_dobles) | (~con_dobles & ((pareja & con_pareja) | (alto & ~con_pareja)));
}

}  // namespace talvex
