#pragma once

// Notes on players (at most 200 per name, each maybe about one statistic and written from one hand) and
// one note per hand.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bd/bd.h"

namespace talvex {

struct Nota {
  std::int64_t id = 0;
  std::string jugador;
  std::string texto;
  std::optional<std::string> estadistica;  // a catalogue key
  std::optional<std::string> hand_key;
  std::int64_t creada = 0;    // Unix seconds
  std::int64_t cambiada = 0;  // Unix seconds of the last save

  friend bool operator==(const Nota&, const Nota&) = default;
};

// A player note as the pages save it: without `id` a new one.
struct NotaGuardada {
  std::optional<std::int64_t> id;
  std::string jugador;
  std::string texto;
  std::optional<std::string> estadistica;
  std::optional<std::string> hand_key;
};

Resultado<std::int64_t> insertar_nota(Conexion& con, std::string_view jugador, std::string_view texto,
                                      const std::optional<std::string>& estadistica,
                                      const std::optional<std::string>& hand_key, std::int64_t creada,
                                      std::int64_t cambiada);
// Rows of the listing: id, jugador, texto, estadistica, hand_key, creada, cambiada.
Resultado<std::vector<Nota>> leer_notas(ResultadoBd& filas);

// The name's notes, last saved first (ties: higher id first).
Resultado<std::vector<Nota>> listar_notas(Conexion& con, std::string_view jugador);
// Saves at `ahora` (Unix seconds); answers the note's id. Refusals are the note error, and all checks
// come before the first write. An update keeps the note's hand key and creation time.
Resultado<std::int64_t> guardar_nota(Conexion& con, const NotaGuardada& nota, std::int64_t ahora);
Resultado<void> borrar_nota(Conexion& con, std::int64_t id);
// [name, count] for each name with notes, once, in the database's order of names.
Resultado<std::vector<std::pair<std::string, std::int64_t>>> contar_notas(
    Conexion& con, const std::vector<std::string>& jugadores);
// A text that is blank after trimming deletes the hand's note.
Resultado<void> guardar_nota_mano(Conexion& con, std::string_view hand_key, std::string_view texto);

// Whole seconds since 1970 from the system clock; 0 for a clock set before it.
std::int64_t segundos_ahora();

}  // namespace talvex
