#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tools/generador_mano.h"
#include "tools/generador_texto.h"

namespace talvex {

enum class FormatoHistorial : std::uint8_t { pokerstars = 0, winamax = 1, ipoker_xml = 2, ipoker_texto = 3 };

// What stays the same over the hands of one file: the table and, in a tournament, the event.
struct MesaGenerada {
  std::string nombre;  // as the room names its tables
  std::string numero;  // iPoker's table number
  std::string id_torneo;
  std::string nombre_torneo;
  std::string heroe;
  std::string codigo_sesion;  // iPoker XML session code
  std::string tipo_juego;     // iPoker XML game type, "Holdem NL €0.05/€0.10"
  EstiloImporte estilo;       // the hands' amounts (chips in tournaments)
  EstiloImporte dinero;       // buy-ins and prizes
  std::string_view moneda;    // "USD", "EUR"
  std::int64_t buyin = 0;     // tournaments, hundredths: entry, fee, prize pool and the hero's result
  std::int64_t comision = 0;
  std::int64_t premios = 0;
  std::int64_t premio = 0;
  std::int64_t inicio_utc = 0;
  std::uint32_t puesto = 0;
  FormatoHistorial formato = FormatoHistorial::pokerstars;
  std::uint8_t max_jugadores = 6;
  bool torneo = false;
};

// One hand's own header values.
struct CabeceraGenerada {
  std::string id;
  std::int64_t inicio_utc = 0;
  unsigned nivel = 1;  // tournament level, from 1
};

void escribir_mano_pokerstars(const MesaGenerada& mesa, const CabeceraGenerada& cabecera,
                              const ManoSimulada& mano, std::string& salida);
void escribir_mano_winamax(const MesaGenerada& mesa, const CabeceraGenerada& cabecera,
                           const ManoSimulada& mano, std::string& salida);
void escribir_mano_ipoker_texto(const MesaGenerada& mesa, const CabeceraGenerada& cabecera,
                                const ManoSimulada& mano, std::string& salida);

// How PokerStars and Winamax word the lines they share: what follows a player's name, and the ante post.
struct RedaccionInglesa {
  std::string_view separador;  // ": " or " "
  std::string_view ante;       // "posts the ante " or "posts ante "
};

// One action line ("Bob: raises $2 to $3 and is all-in").
void anadir_accion_inglesa(std::string& s, const RedaccionInglesa& redaccion, const EstiloImporte& estilo,
                           const ManoSimulada& mano, const AccionSimulada& a);
// The street line with its board ("*** TURN *** [Ah Kd 2c] [5s]"); false when the board has not reached it.
bool anadir_calle_inglesa(std::string& s, std::span<const Carta> board, Calle calle);

// An iPoker XML session: its opening with the session facts, one game per hand, its closing.
void abrir_sesion_ipoker_xml(const MesaGenerada& mesa, std::string& salida);
void escribir_juego_ipoker_xml(const MesaGenerada& mesa, const CabeceraGenerada& cabecera,
                               const ManoSimulada& mano, std::string& salida);
void cerrar_sesion_ipoker_xml(std::string& salida);

}  // namespace talvex
