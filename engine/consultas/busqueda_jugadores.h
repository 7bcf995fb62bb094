#pragma once

// The player search: every player name with his overall figures, statistics, results by position, what
// he won from the hero accounts, his type and marker, filtered, sorted and paged in one statement. The
// caller holds the connection lock.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/bd.h"

namespace talvex {

class LectorFilas;

// Limits the search checks before building anything.
inline constexpr std::size_t kMaxCaracteresTextoBusqueda = 100;
inline constexpr std::size_t kMaxCondicionesBusqueda = 20;
inline constexpr std::uint64_t kMaxFilasBusqueda = 500;

enum class OperacionColumnas : std::uint8_t { resta, division };

// A numeric condition on a column, or on two columns combined, with inclusive bounds.
struct CondicionColumna {
  std::string columna;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<std::string> otra;
  OperacionColumnas operacion = OperacionColumnas::resta;
};

struct BusquedaJugadores {
  std::string texto;  // name fragment, trimmed before use
  bool excluir_heroes = false;
  bool con_notas = false;
  std::int64_t manos_min = 0;
  std::int64_t torneos_min = 0;
  std::optional<std::string> spot;  // a catalogue key whose figures every row adds
  std::vector<std::string> salas;   // empty: every room
  std::uint8_t modo = 2;            // 0 cash, 1 tournament, 2 both
  std::vector<CondicionColumna> condiciones;
  bool alguna = false;  // any condition is enough instead of all
  std::optional<std::string> tipo;
  std::string orden;
  bool descendente = false;
  std::uint64_t limite = 0;  // 0 reads as 1, at most 500
  std::uint64_t desplazamiento = 0;
};

struct PosicionJugador {
  std::string posicion;
  std::int64_t manos = 0;
  std::optional<double> bb100;
  std::optional<double> bb100_ev;
};

struct SpotJugador {
  std::int64_t oportunidades = 0;
  std::int64_t veces = 0;
  std::optional<double> porcentaje;
  std::optional<double> ev_bb;
  std::optional<double> ev_por_mano;
  std::optional<double> beneficio;
};

struct FilaJugador {
  std::string jugador;
  bool heroe = false;
  std::int64_t manos = 0;
  std::int64_t torneos = 0;
  double neto_bb = 0;
  double neto_ev_bb = 0;
  double bb100 = 0;
  double bb100_ev = 0;
  std::int64_t manos_contigo = 0;
  double ganado_heroe = 0;
  std::string tipo = "nuevo";
  std::optional<std::string> marcador;
  std::array<std::optional<double>, kNumEstadisticas> estadisticas{};
  std::vector<PosicionJugador> posiciones;  // only those with hands, in position order
  std::optional<SpotJugador> spot;
};

struct ResultadoBusqueda {
  std::int64_t total = 0;  // players passing every filter, before paging
  std::vector<FilaJugador> filas;
};

Resultado<ResultadoBusqueda> consultar_jugadores(Conexion& con, const BusquedaJugadores& busqueda);

struct FilaJugadorLeida {
  FilaJugador fila;
  std::int64_t total = 0;
};
// A row of the search statement, with the spot's columns when one was asked.
FilaJugadorLeida leer_fila_jugador(LectorFilas& l, bool con_spot);

}  // namespace talvex
