#include "core/evaluador.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

namespace talvex {
namespace {

[[noreturn]] void invariante_rota(const char* mensaje) {
  std::fprintf(stderr, "evaluar: %s\n", mensaje);
  std::abort();
}

// Rank masks hold bit r for rank r (2..14); callers never pass an empty mask.
inline std::uint32_t mas_alto(std::uint32_t mascara) { return std::bit_width(mascara) - 1; }

// Top card of the highest straight in a rank mask, 0 when there is none. The ace also plays low.
inline std::uint32_t escalera(std::uint32_t mascara) {
  mascara |= (mascara >> 13) & 2u;
  // Bit r survives when ranks r, r-1, ..., r-4 are all present.
  const std::uint32_t tramos = mascara & (mascara << 1) & (mascara << 2) & (mascara << 3) & (mascara << 4);
  return tramos ? mas_alto(tramos) : 0;
}

// The highest ranks of a mask, at most `cuantos`, in consecutive 4-bit fields from `desde` downwards.
inline std::uint32_t campos(std::uint32_t mascara, int cuantos, int desde) {
  std::uint32_t valor = 0;
  for (; cuantos > 0 && mascara != 0; --cuantos, desde -= 4) {
    const std::uint32_t rango = mas_alto(mascara);
    valor |= rango << desde;
    mascara ^= 1u << rango;
  }
  return valor;
}

constexpr std::uint32_t cabeza(CategoriaMano cat) { return static_cast<std::uint32_t>(cat) << 20; }

}  // namespace

std::uint32_t escalera_mas_alta(std::uint32_t rangos) { return escalera(rangos & 0x7FFCu); }

ValorMano evaluar(std::span<const Carta> cartas) {
  if (cartas.size() > 7) invariante_rota("mas de siete cartas");
  std::uint32_t palos[4] = {0, 0, 0, 0};
  std::uint32_t por_palo = 0;  // one 4-bit count per suit
  for (const Carta& carta : cartas) {
    if (carta.palo > 3 || carta.valor < 2 || carta.valor > 14) invariante_rota("carta no valida");
    const std::uint32_t bit = 1u << carta.valor;
    if (palos[carta.palo] & bit) invariante_rota("carta repetida");
    palos[carta.palo] |= bit;
    por_palo += 1u << (4 * carta.palo);
  }

  // Per-rank counts as bit slices over the four suit masks.
  const std::uint32_t a = palos[0], b = palos[1], c = palos[2], d = palos[3];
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
  const std::uint32_t todos = a | b | c | d;
  const std::uint32_t sueltas = unos & ~doses;
  const std::uint32_t parejas = doses & ~unos;
  const std::uint32_t trios = unos & doses;

  // A suit with five or more cards: adding 3 carries a count of 5..7 into the nibble's top bit.
  const std::uint32_t con_color = (por_palo + 0x3333u) & 0x8888u;
  std::uint32_t color = 0;
  if (con_color != 0) {
    color = palos[std::countr_zero(con_color) / 4];
    if (const std::uint32_t alta = escalera(color)) return cabeza(CategoriaMano::escalera_color) | alta << 16;
  }
  if (cuatros != 0) {
    const std::uint32_t rango = mas_alto(cuatros);
    const std::uint32_t resto = todos & ~cuatros;
    return cabeza(CategoriaMano::poker) | rango << 16 | (resto ? mas_alto(resto) << 12 : 0);
  }
  if (trios != 0) {
    const std::uint32_t rango = mas_alto(trios);
    // The pair of a full house is the best of the other trips and the pairs.
    const std::uint32_t otros = (trios ^ (1u << rango)) | parejas;
    if (otros != 0) return cabeza(CategoriaMano::full) | rango << 16 | mas_alto(otros) << 12;
  }
  if (color != 0) return cabeza(CategoriaMano::color) | campos(color, 5, 16);
  if (const std::uint32_t alta = escalera(todos)) return cabeza(CategoriaMano::escalera) | alta << 16;
  if (trios != 0) {
    const std::uint32_t rango = mas_alto(trios);
    return cabeza(CategoriaMano::trio) | rango << 16 | campos(sueltas, 2, 12);
  }
  if (parejas != 0) {
    const std::uint32_t primera = mas_alto(parejas);
    const std::uint32_t resto = parejas ^ (1u << primera);
    if (resto != 0) {
      const std::uint32_t segunda = mas_alto(resto);
      const std::uint32_t kicker = (resto ^ (1u << segunda)) | sueltas;
      return cabeza(CategoriaMano::dobles_parejas) | primera << 16 | segunda << 12 |
             (kicker ? mas_alto(kicker) << 8 : 0);
    }
    return cabeza(CategoriaMano::pareja) | primera << 16 | campos(sueltas, 3, 12);
  }
  return cabeza(CategoriaMano::carta_alta) | campos(sueltas, 5, 16);
}

}  // namespace talvex
