/*
 * Turns full rows into fixed-size records for a run of hands and reads them back. anadir_mano
 * replaces texts by dictionary ids and appends profits and rivals to arrays shared by the run,
 * while each record keeps only its start offsets. Readers recover a row's part from those offsets
 * together with its flags or counts, so the order of appending is part of the format. Values too
 * large for their narrow fields raise an exception instead of being cut.
 */
#include "engine/analisis/filas_compactas.h"

#include <limits>
#include <stdexcept>

namespace talvex {
namespace {

// The empty entry at 0 keeps the place of "absent", so a code indexes the table directly.
constexpr std::string_view kLetrasDecision[] = {"", "F", "X", "C", "B", "R"};

// Works from the letter, since the counter's own numeric code is private.
std::uint8_t codigo_da(std::optional<std::string_view> da) {
  if (!da) return 0;
  for (std::uint8_t c = 1; c < std::size(kLetrasDecision); ++c) {
    if (*da == kLetrasDecision[c]) return c;
  }
  throw std::logic_error("letra de decision desconocida");
}

// Offsets into the run's shared arrays are 32 bits: a run never holds that many profits or rivals.
std::uint32_t desplazamiento(std::size_t n) {
  // Must come before the cast, which would silently wrap a larger offset.
  if (n > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("demasiados valores en un tramo");
  return static_cast<std::uint32_t>(n);
}

}  // namespace

std::uint32_t Diccionario::internar(std::string_view texto) {
  if (auto it = ids_.find(texto); it != ids_.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(textos_.size());
  // The map's keys and the pointers refer to this stored copy. A deque does not move its elements
  // when it grows at the end; a vector would, and short strings would leave the keys dangling.
  const std::string& guardado = guardados_.emplace_back(texto);
  textos_.push_back(&guardado);
  ids_.emplace(guardado, id);
  return id;
}

void LoteFilas::reservar(std::size_t manos, std::size_t filas) {
  inicio_mano_.reserve(manos);
  filas_.reserve(filas);
}

void LoteFilas::anadir_mano(std::span<const Fila> filas) {
  // Recorded before the rows are added, so a hand with no rows starts where the next one does and
  // reads as empty.
  inicio_mano_.push_back(filas_.size());
  for (const Fila& f : filas) {
    FilaCompacta& c = filas_.emplace_back();
    c.stack_bb = f.stack_bb;
    c.stack_ef_bb = f.stack_ef_bb;
    c.neto_bb = f.neto_bb;
    c.neto_ev_bb = f.neto_ev_bb;
    // The flag keeps an equity of 0 apart from an absent one, as both store 0.
    c.con_equity = f.equity_allin.has_value();
    c.equity_allin = f.equity_allin.value_or(0);
    c.neto = f.neto;
    c.neto_ev = f.neto_ev;
    c.contadores = {f.agresivas_post, f.calls_post, f.folds_post, f.agr_flop,  f.call_flop,  f.fold_flop,
                    f.agr_turn,       f.call_turn,  f.fold_turn,  f.agr_river, f.call_river, f.fold_river};

    c.lineas[0] = lineas_.internar(f.linea);
    for (std::size_t i = 0; i < 4; ++i)
      c.lineas[i + 1] = lineas_.internar(f.texto(static_cast<ColumnaClasificacion>(i)));
    for (std::size_t i = 0; i < c.palabras.size(); ++i) {
      // Skips the four street lines: column 4 goes to slot 0 and column 32 to slot 28. Ids fit in
      // a byte, which allows 256 distinct words per run, the empty one included.
      const auto id = palabras_.internar(f.texto(static_cast<ColumnaClasificacion>(i + 4)));
      if (id > std::numeric_limits<std::uint8_t>::max())
        throw std::length_error("demasiadas palabras distintas");
      c.palabras[i] = static_cast<std::uint8_t>(id);
    }

    // Taken before the loop, because only present profits are appended; a reader advances one
    // place for each kConBp flag it meets.
    c.inicio_bp = desplazamiento(bps_.size());
    for (std::size_t s = 0; s < kNumEstadisticas; ++s) {
      const ContadorEstadistica& k = f.contadores[s];
      std::uint8_t banderas = (k.op() ? FilaCompacta::kOp : 0) | (k.hecho() ? FilaCompacta::kHecho : 0) |
                              (k.vh() ? FilaCompacta::kVh : 0);
      if (auto bp = k.bp()) {
        banderas |= FilaCompacta::kConBp;
        bps_.push_back(*bp);
      }
      // The letter code sits above the four flags: op, hecho and a profit with "R" give 1 + 2 + 8
      // + 5 * 16 = 91.
      banderas |= static_cast<std::uint8_t>(codigo_da(k.da()) << FilaCompacta::kDesplazamientoDa);
      c.estadisticas[s] = banderas;
    }

    c.inicio_rivales = desplazamiento(rivales_.size());
    for (std::size_t i = 0; i < 5; ++i) {
      const auto& lista = f.rivales[i];
      // A list can hold 256 rivals, one more than the byte count can express.
      if (lista.size() > std::numeric_limits<std::uint8_t>::max())
        throw std::length_error("demasiados rivales");
      c.num_rivales[i] = static_cast<std::uint8_t>(lista.size());
      rivales_.insert(rivales_.end(), lista.begin(), lista.end());
    }

    if (f.mano169) {
      const auto t = f.mano169->texto();
      c.largo_mano169 = static_cast<std::uint8_t>(std::min(t.size(), c.mano169.size()));
      t.copy(c.mano169.data(), c.largo_mano169);
    }
    c.posicion = static_cast<std::uint8_t>(f.posicion);
    c.vio_flop = f.vio_flop;
    c.showdown = f.showdown;
  }
}

std::span<const FilaCompacta> LoteFilas::filas_de(std::size_t mano) const {
  const std::size_t inicio = inicio_mano_[mano];
  // The last hand has no following start, so it ends with the row array. `mano` must be below
  // manos().
  const std::size_t fin = mano + 1 < inicio_mano_.size() ? inicio_mano_[mano + 1] : filas_.size();
  return {filas_.data() + inicio, fin - inicio};
}

std::span<const std::uint8_t> LoteFilas::rivales(const FilaCompacta& fila, std::size_t c) const {
  std::size_t inicio = fila.inicio_rivales;
  // The five lists lie end to end, so earlier counts locate a later one: with counts 2, 0, 3 the
  // list of column 2 starts 2 places in.
  for (std::size_t i = 0; i < c; ++i) inicio += fila.num_rivales[i];
  return {rivales_.data() + inicio, fila.num_rivales[c]};
}

std::optional<std::string_view> LoteFilas::letra_da(std::uint8_t banderas) {
  const auto codigo = banderas >> FilaCompacta::kDesplazamientoDa;
  // Codes 6 and above have no letter and are answered like an absent one; flags of 91 give 5, "R".
  if (codigo == 0 || codigo >= static_cast<int>(std::size(kLetrasDecision))) return std::nullopt;
  return kLetrasDecision[codigo];
}

}  // namespace talvex
