#pragma once

#include <cstdint>

namespace talvex {

// Why a reader refused a hand or a summary: a fault of the file, or a game it leaves out that is no fault
// of the file. The batch counts each apart; the program's command failures (TipoFallo) are another thing.
enum class Rechazo : std::uint8_t {
  Invalida,   // the file is wrong: the hand or the summary cannot be read
  OtroJuego,  // a hand of another game than No-Limit Hold'em
  NoJugada,   // a game fewer than two players took part in
};

}  // namespace talvex
