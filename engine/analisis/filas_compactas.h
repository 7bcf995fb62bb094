#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/analisis/catalogo.h"
#include "engine/analisis/fila.h"

namespace talvex {

// A count as an INTEGER column stores it: clamped at the largest it holds.
inline std::int32_t entero32(std::uint64_t v) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(v, std::numeric_limits<std::int32_t>::max()));
}

// One statistics row reduced to fixed-size fields. An import holds millions of rows between their
// computation and their writing, so texts are interned per run of hands, each statistic is one byte of
// flags, and the variable parts (profits, rivals) live in the run's shared arrays.
struct FilaCompacta {
  static constexpr std::uint8_t kOp = 1, kHecho = 2, kVh = 4, kConBp = 8;
  static constexpr int kDesplazamientoDa = 4;  // 0 absent, 1..5 = F, X, C, B, R

  double stack_bb = 0, stack_ef_bb = 0, neto_bb = 0, neto_ev_bb = 0, equity_allin = 0;
  std::int64_t neto = 0, neto_ev = 0;
  std::uint32_t inicio_bp = 0;       // first of this row's profits in the run
  std::uint32_t inicio_rivales = 0;  // first of this row's rival indexes in the run
  // agresivas_post, calls_post, folds_post, then agr_, call_, fold_ of flop, turn and river.
  std::array<std::uint32_t, 12> contadores{};
  std::array<std::uint32_t, 5> lineas{};    // linea, then linea_preflop .. linea_river (interned)
  std::array<std::uint8_t, 29> palabras{};  // resp_preflop .. bote_preflop (interned: a small vocabulary)
  std::array<std::uint8_t, kNumEstadisticas> estadisticas{};
  std::array<std::uint8_t, 5> num_rivales{};  // per frente_ column
  std::array<char, 3> mano169{};
  std::uint8_t largo_mano169 = 0;  // 0: absent
  std::uint8_t posicion = 255;
  bool vio_flop = false;
  bool showdown = false;
  bool con_equity = false;
};

// Texts stored once, named by their order of arrival.
class Diccionario {
 public:
  std::uint32_t internar(std::string_view texto);
  std::string_view texto(std::uint32_t id) const { return *textos_[id]; }
  std::size_t size() const { return textos_.size(); }

 private:
  std::deque<std::string> guardados_;
  std::vector<const std::string*> textos_;
  std::unordered_map<std::string_view, std::uint32_t> ids_;
};

// The rows of a run of consecutive hands, as one worker computes them.
class LoteFilas {
 public:
  // Room for the rows of a run of `manos` hands with `filas` seats in all.
  void reservar(std::size_t manos, std::size_t filas);
  // Adds the rows of the next hand of the run, one per seat.
  void anadir_mano(std::span<const Fila> filas);

  std::size_t manos() const { return inicio_mano_.size(); }
  std::span<const FilaCompacta> filas_de(std::size_t mano) const;
  std::string_view linea(const FilaCompacta& fila, std::size_t i) const {
    return lineas_.texto(fila.lineas[i]);
  }
  std::string_view palabra(const FilaCompacta& fila, std::size_t i) const {
    return palabras_.texto(fila.palabras[i]);
  }
  // The profits of the statistics whose flags have kConBp, in catalogue order.
  const double* bps(const FilaCompacta& fila) const { return bps_.data() + fila.inicio_bp; }
  // The rival indexes of frente_ column c (0..4) of a row.
  std::span<const std::uint8_t> rivales(const FilaCompacta& fila, std::size_t c) const;
  // The decision letter kept in a statistic's flags.
  static std::optional<std::string_view> letra_da(std::uint8_t banderas);

 private:
  std::vector<FilaCompacta> filas_;
  std::vector<std::size_t> inicio_mano_;
  std::vector<double> bps_;
  std::vector<std::uint8_t> rivales_;
  Diccionario lineas_;
  Diccionario palabras_;
};

}  // namespace talvex
