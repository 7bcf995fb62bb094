#pragma once

// One stored hand with everything known about it: header, players with their made hand, overall figures
// and type, actions, tags and note. The caller holds the connection lock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/carta.h"
#include "core/resultado.h"
#include "engine/bd/bd.h"

namespace talvex {

class LectorFilas;

struct JugadorDetalle {
  std::string nombre;
  std::int32_t asiento = 0;
  std::optional<std::string> posicion;
  std::int64_t stack = 0;
  std::optional<std::string> cartas;
  bool es_heroe = false;
  std::int64_t ganado = 0;
  std::int64_t neto = 0;
  std::string linea;
  std::optional<double> equity_allin;
  std::int64_t neto_ev = 0;
  std::optional<std::string> jugada;  // the made hand's word; none without two hole cards and a flop
  // Over every stored hand of the name, any room.
  std::int64_t manos_jugador = 0;
  std::optional<double> vpip;
  std::optional<double> pfr;
  std::string tipo = "nuevo";
  std::optional<std::string> marcador;
};

struct AccionMano {
  std::string calle;
  std::string jugador;
  std::string tipo;  // antes and blinds included
  std::int64_t importe = 0;
  std::int64_t total_calle = 0;
  bool all_in = false;
};

struct DetalleMano {
  std::string hand_key;
  std::int64_t inicio_utc = 0;
  std::string mesa;
  std::int32_t max_jugadores = 0;
  std::int64_t ciega_pequena = 0;
  std::int64_t ciega_grande = 0;
  std::int64_t ante = 0;
  std::string board;
  std::int64_t bote = 0;
  std::int64_t rake = 0;
  bool torneo = false;
  std::vector<JugadorDetalle> jugadores;  // by seat
  std::vector<AccionMano> acciones;       // in the order of play
  std::vector<std::int64_t> etiquetas;    // ascending
  std::optional<std::string> nota;
};

// The hand of that key (1 to 64 bytes, which the caller checks), or none when no hand has it.
Resultado<std::optional<DetalleMano>> consultar_detalle_mano(Conexion& con, std::string_view hand_key);

// A row of the players statement, with the defaults of the figures filled later.
JugadorDetalle leer_jugador_mano(LectorFilas& l);
// Every row of the actions statement, in order; the first that fails is the result.
Resultado<std::vector<AccionMano>> leer_acciones_mano(ResultadoBd& resultado);

// The cards of a text of two characters each (the last piece may be one character), cut by characters;
// none when any piece is not a card. An empty text is no cards.
std::optional<std::vector<Carta>> partir_cartas(std::string_view texto);

}  // namespace talvex
