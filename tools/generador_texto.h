#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/carta.h"

namespace talvex {

// How a room writes an amount: money with its sign before or after ("$1.50", "1.50€"), whole amounts
// without decimals as the rooms do ("$2", "2€"), or tournament chips as whole numbers ("1500").
struct EstiloImporte {
  std::string_view prefijo;
  std::string_view sufijo;
  bool fichas = false;
};

void anadir_numero(std::string& s, std::int64_t n);
// Hundredths written in the style; chips are multiples of 100.
void anadir_importe(std::string& s, std::int64_t centesimos, const EstiloImporte& estilo);
// "Ah"
void anadir_carta(std::string& s, Carta carta);
// "SA", "H10", as iPoker writes cards.
void anadir_carta_ipoker(std::string& s, Carta carta);
// The cards separated by spaces, in one notation or the other.
void anadir_cartas(std::string& s, std::span<const Carta> cartas, bool ipoker = false);
// "2024/01/15 20:00:00" (or with '-' in the date) for seconds since the epoch, as a wall clock.
void anadir_fecha(std::string& s, std::int64_t segundos, char separador = '/');

// Local wall-clock seconds of a UTC instant in Central European time and in US Eastern time, and whether
// summer time applies (the rules the PokerStars headers follow).
std::int64_t hora_europa_central(std::int64_t utc, bool& verano);
std::int64_t hora_este_eeuu(std::int64_t utc);

// Seconds since the epoch of a UTC date (proleptic Gregorian).
std::int64_t segundos_de_fecha(int anio, unsigned mes, unsigned dia);

}  // namespace talvex
