#pragma once

// What an import's new seats add to the per-player summary, summed while the seats are written: a small
// import then adds its few rows instead of reading every stored seat again to find its own.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>

#include "core/mano.h"
#include "core/resultado.h"
#include "engine/analisis/catalogo.h"
#include "engine/analisis/filas_compactas.h"
#include "engine/bd/bd.h"

namespace talvex {

class ResumenNuevo {
 public:
  // Adds seat `j` of `mano`, whose computed rows are `filas` (one per seat).
  void sumar(const Mano& mano, std::size_t j, std::span<const FilaCompacta> filas);
  // Adds what another writing thread summed.
  void unir(const ResumenNuevo& otro);
  // Appends the sums into the summary's temporary tables and adds them in (see anadir_al_resumen).
  Resultado<void> guardar(Conexion& con) const;

 private:
  Resultado<void> guardar_heroe(Conexion& con) const;

  using Clave = std::tuple<std::string, std::string_view, std::string_view>;  // jugador, sala, tipo_juego
  struct Cifras {
    std::int64_t heroe = 0, manos = 0;
    double neto_bb = 0, neto_ev_bb = 0;
    std::array<std::int64_t, 2 * kNumEstadisticas> estadisticas{};  // op, hecho of each in catalogue order
    std::int64_t manos_contigo = 0;
    double ganado_heroe = 0;
  };
  struct CifrasPosicion {
    std::int64_t manos = 0;
    double neto_bb = 0, neto_ev_bb = 0;
  };
  // A hero seat's figures by position and table size, as resumen_heroe keeps them: results in hundredths
  // summed as reals, which no number of seats overflows.
  struct CifrasHeroe {
    std::int64_t manos = 0;
    double neto_bb = 0, neto_ev_bb = 0, neto = 0, neto_ev = 0;
    std::int64_t ganadas = 0, showdowns = 0, ganadas_showdown = 0;
    std::array<std::int64_t, std::tuple_size_v<decltype(FilaCompacta::contadores)>> contadores{};
    std::array<std::int64_t, 2 * kNumEstadisticas> estadisticas{};  // op, hecho of each in catalogue order
  };

  // Looked up by views of the seat's name (std::less<>), so that only a new key copies it.
  std::map<Clave, Cifras, std::less<>> jugadores_;
  using ClavePosicion = std::tuple<std::string, std::string_view, std::string_view, std::string_view>;
  std::map<ClavePosicion, CifrasPosicion, std::less<>> posiciones_;
  // jugador, sala, tipo_juego, posicion, the hand's seats
  using ClaveHeroe =
      std::tuple<std::string, std::string_view, std::string_view, std::string_view, std::int64_t>;
  std::map<ClaveHeroe, CifrasHeroe, std::less<>> heroe_;
  std::set<std::tuple<std::string, std::string_view, std::string_view, std::string>> torneos_;
};

}  // namespace talvex
