#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/mano.h"
#include "core/texto.h"

namespace talvex {

// Seats 0 to 255, as a hand numbers them.
using AsientosMesa = std::bitset<256>;

// The table size a table or tournament name states, as the clients write it: "6-max", "6 Max", "9max",
// "Six-Max", "6 Seater", "[6 handed]", "6 Player", "Double Up*4", "Heads Up", "Heads-Up", "HU", and the
// names of tables played at one size only ("Zone Poker", six seats). None when it states none, only sizes
// beyond 2 to 10, or two different sizes.
std::optional<std::uint8_t> tamano_en_nombre(std::string_view nombre);

// The size of a table whose seats are numbered 1 to N: the smallest of the usual sizes (2, 6, 9, 10) that
// has its highest seat taken; none beyond ten.
std::optional<std::uint8_t> tamano_por_mayor_asiento(const AsientosMesa& asientos);

// What one read hand of a file tells about the size of its table.
struct IndiciosTamano {
  std::size_t indice = 0;                 // of the hand among the file's entries
  std::optional<std::uint8_t> declarado;  // the size its history states for it
  std::optional<std::uint8_t> en_nombre;  // the size its table's or tournament's name states
  AsientosMesa asientos;                  // the seats taken, players sitting out included
};

// The size of a table from every seat its hands took; none when no table of the room has them all.
using TamanoPorAsientos = std::optional<std::uint8_t> (*)(const AsientosMesa&);

// A game of a file whose hand was refused: its seats still show the table's layout.
struct AsientosRechazados {
  std::string mesa;
  std::optional<std::string> numero_mesa;
  std::optional<std::string> id_torneo;
  AsientosMesa asientos;
};

// Gives the hands of a file their table sizes, one for each table (same name, number and tournament)
// unless its hands state different ones. A size stated for a hand is its size; a hand without one takes
// the size stated for another hand of its table, else the size the table's name states; each only while
// it holds the most players a hand of the table seats. Else the smallest table of the room that has
// every seat the table's games took (`rechazados` too), else that most players seated.
void fijar_tamanos_de_mesa(std::vector<std::variant<Mano, ErrorLectura>>& manos,
                           const std::vector<IndiciosTamano>& indicios, TamanoPorAsientos por_asientos,
                           const std::vector<AsientosRechazados>& rechazados = {});

}  // namespace talvex
