#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/mano.h"
#include "core/progreso.h"
#include "core/resultado.h"
#include "engine/analisis/fila.h"
#include "engine/bd/bd.h"
#include "engine/bd/insercion_paralela.h"

namespace talvex {

struct ManosGuardadas {
  std::uint64_t escritas = 0;
  std::uint64_t omitidas = 0;  // already stored, or repeated in the list
};

// How the writing threads share a table: each claims this many rows at a time (whole row groups but in
// tests). `tras_jugadores`, when given, is called on the writing thread once hand_players is written, the
// write's largest share: what is left (responders, commit) holds far less memory and few cores, so an import
// in slices reads its next slice from there on. It must not throw.
struct OpcionesGuardado {
  std::uint64_t filas_por_tramo = kFilasPorGrupo;
  std::function<void()> tras_jugadores = {};
};

// The statistics rows of one hand, one per seat in seat order.
using CalculoFilas = Resultado<std::vector<Fila>> (*)(const Mano& mano);

// Which of the hand keys are stored, asked in one query whatever their number.
Resultado<std::unordered_set<std::string>> claves_guardadas(Conexion& con,
                                                            std::span<const std::string> claves);

// Stores the hands that are not stored yet, inside one transaction: hands and actions are written while
// `calcular` computes the rows on worker threads, run of hands by run (phase "calculo"), then players and
// responders; each table by several threads ("guardado", reported once every row is computed). A run's
// computed rows are held, compact, only until its hands' players are written. On any failure nothing of
// the call stays stored. Rows are stored in no particular order.
Resultado<ManosGuardadas> guardar_manos(Conexion& con, std::span<const Mano> manos, EmisorProgreso& emisor,
                                        CalculoFilas calcular, OpcionesGuardado opciones = {});

// The same when the caller already asked which hands are stored: `claves` holds the key of each hand and
// `guardadas` the stored ones among them.
Resultado<ManosGuardadas> guardar_manos_nuevas(Conexion& con, std::span<const Mano> manos,
                                               std::vector<std::string> claves,
                                               std::unordered_set<std::string> guardadas,
                                               EmisorProgreso& emisor, CalculoFilas calcular,
                                               OpcionesGuardado opciones = {});

}  // namespace talvex
