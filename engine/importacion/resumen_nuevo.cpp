/*
 * Sums the seats an import writes into in-memory maps and then stores the totals. sumar adds one
 * seat to the figures by player, by position and, for the hero, by position and table size; unir
 * merges the sums of another object, and guardar writes them out once the summing is over.
 * Players, positions and tournaments go through temporary tables that anadir_al_resumen takes in,
 * while the hero's rows go straight to their own table. A figure added to one of the structs has
 * to be handled in all three steps, or it is lost on the way.
 */
#include "engine/importacion/resumen_nuevo.h"

#include <numeric>

#include "engine/analisis/posiciones.h"
#include "engine/bd/resumen_jugadores.h"

namespace talvex {

// guardar_heroe writes the counters by position, so a difference in length has to stop the build.
static_assert(std::size(kContadoresResumen) == std::tuple_size_v<decltype(FilaCompacta::contadores)>);

namespace {

// The entry of `mapa` under the key made of `partes`, copied into a key only when new.
template <class Mapa, class... Partes>
typename Mapa::mapped_type& entrada(Mapa& mapa, const Partes&... partes) {
  // A tuple of references: the lookup compares it with the stored keys without building a string.
  const std::tuple<const Partes&...> vista{partes...};
  auto it = mapa.lower_bound(vista);
  // lower_bound gives the first key not less than the view; if the view is not less than that key
  // either, the two are equal and the entry exists. Otherwise the iterator is the place of the new
  // key and serves as the insertion hint.
  if (it == mapa.end() || mapa.key_comp()(vista, it->first)) {
    it = mapa.emplace_hint(it, typename Mapa::key_type(partes...), typename Mapa::mapped_type{});
  }
  return it->second;
}

}  // namespace

// To be called once per seat, since nothing here detects a repeated one. `filas` must also hold
// the hero's row, which is read while summing the other seats.
void ResumenNuevo::sumar(const Mano& mano, std::size_t j, std::span<const FilaCompacta> filas) {
  const FilaCompacta& fc = filas[j];
  const std::string_view jugador = mano.jugadores[j].nombre;
  const std::string_view sala = palabra_sala(mano.sala);
  // The keys keep room, game type and position as views, so these must point to text that outlives
  // the maps, as these literals do.
  const std::string_view tipo = mano.torneo ? "torneo" : "cash";
  const bool heroe = mano.heroe && *mano.heroe == j;

  Cifras& c = entrada(jugadores_, jugador, sala, tipo);
  c.heroe += heroe;
  ++c.manos;
  c.neto_bb += fc.neto_bb;
  c.neto_ev_bb += fc.neto_ev_bb;
  for (std::size_t s = 0; s < kNumEstadisticas; ++s) {
    // Each statistic takes two neighbouring slots, the chance and then the deed: number 3 uses 6
    // and 7.
    c.estadisticas[2 * s] += (fc.estadisticas[s] & FilaCompacta::kOp) != 0;
    c.estadisticas[2 * s + 1] += (fc.estadisticas[s] & FilaCompacta::kHecho) != 0;
  }
  // Against the hand's hero seat, as the summary's query over stored seats sums it: a share of the hand's
  // winnings (none when nobody won) in big blinds (none without a big blind), taken in double.
  if (mano.heroe && !heroe) {
    const std::size_t x = *mano.heroe;
    ++c.manos_contigo;
    const std::int64_t total = std::accumulate(mano.ganado.begin(), mano.ganado.end(), std::int64_t{0});
    const std::int64_t x_neto = filas[x].neto;
    const std::int64_t x_ganado = mano.ganado[x];
    const std::int64_t p_ganado = mano.ganado[j];
    double parte = 0;
    bool nula = false;
    // Positive when this player won from a losing hero, negative the other way round. If the hero
    // loses 300 and this player collects 500 of 1000 won, the share is 300 * 500 / 1000 = 150, or
    // 7.5 big blinds at a blind of 20. If this player loses 200 and the hero collects all 1000, it
    // is -200, or -10 big blinds. When both lose or both win, it stays 0.
    if (x_neto < 0 && p_ganado > 0) {
      nula = total <= 0;
      parte = -static_cast<double>(x_neto) * static_cast<double>(p_ganado) / static_cast<double>(total);
    } else if (fc.neto < 0 && x_ganado > 0) {
      nula = total <= 0;
      parte = static_cast<double>(fc.neto) * static_cast<double>(x_ganado) / static_cast<double>(total);
    }
    if (!nula && mano.bb != 0) c.ganado_heroe += parte / static_cast<double>(mano.bb);
  }

  // Relies on Posicion::bb being the last real position: a higher value means none. Such a seat is
  // left out of posiciones_ but still counts in jugadores_ and, for the hero, in heroe_.
  const bool con_posicion = fc.posicion <= static_cast<std::uint8_t>(Posicion::bb);
  if (con_posicion) {
    CifrasPosicion& p =
        entrada(posiciones_, jugador, sala, tipo, palabra(static_cast<Posicion>(fc.posicion)));
    ++p.manos;
    p.neto_bb += fc.neto_bb;
    p.neto_ev_bb += fc.neto_ev_bb;
  }
  if (heroe) {
    const std::string_view posicion = con_posicion ? palabra(static_cast<Posicion>(fc.posicion)) : "";
    const auto asientos = static_cast<std::int64_t>(entero32(mano.jugadores.size()));
    CifrasHeroe& h = entrada(heroe_, jugador, sala, tipo, posicion, asientos);
    ++h.manos;
    h.neto_bb += fc.neto_bb;
    h.neto_ev_bb += fc.neto_ev_bb;
    h.neto += static_cast<double>(fc.neto);
    h.neto_ev += static_cast<double>(fc.neto_ev);
    h.ganadas += mano.ganado[j] > 0;
    h.showdowns += fc.showdown;
    // Counts only hands that reached showdown and paid this seat something, even if it lost chips
    // overall.
    h.ganadas_showdown += fc.showdown && mano.ganado[j] > 0;
    // As hand_players stores them, so that the sums equal those over the stored seats.
    for (std::size_t k = 0; k < h.contadores.size(); ++k) h.contadores[k] += entero32(fc.contadores[k]);
    for (std::size_t s = 0; s < kNumEstadisticas; ++s) {
      h.estadisticas[2 * s] += (fc.estadisticas[s] & FilaCompacta::kOp) != 0;
      h.estadisticas[2 * s + 1] += (fc.estadisticas[s] & FilaCompacta::kHecho) != 0;
    }
  }
  // A set, so the many hands of one tournament leave a single row per player.
  if (mano.id_torneo) torneos_.emplace(jugador, sala, tipo, *mano.id_torneo);
}

void ResumenNuevo::unir(const ResumenNuevo& otro) {
  for (const auto& [clave, o] : otro.jugadores_) {
    // operator[] creates a zeroed entry for a key only the other object has, so new and shared
    // keys are added alike.
    Cifras& c = jugadores_[clave];
    c.heroe += o.heroe;
    c.manos += o.manos;
    c.neto_bb += o.neto_bb;
    c.neto_ev_bb += o.neto_ev_bb;
    for (std::size_t k = 0; k < c.estadisticas.size(); ++k) c.estadisticas[k] += o.estadisticas[k];
    c.manos_contigo += o.manos_contigo;
    c.ganado_heroe += o.ganado_heroe;
  }
  for (const auto& [clave, o] : otro.posiciones_) {
    CifrasPosicion& p = posiciones_[clave];
    p.manos += o.manos;
    p.neto_bb += o.neto_bb;
    p.neto_ev_bb += o.neto_ev_bb;
  }
  for (const auto& [clave, o] : otro.heroe_) {
    CifrasHeroe& h = heroe_[clave];
    h.manos += o.manos;
    h.neto_bb += o.neto_bb;
    h.neto_ev_bb += o.neto_ev_bb;
    h.neto += o.neto;
    h.neto_ev += o.neto_ev;
    h.ganadas += o.ganadas;
    h.showdowns += o.showdowns;
    h.ganadas_showdown += o.ganadas_showdown;
    for (std::size_t k = 0; k < h.contadores.size(); ++k) h.contadores[k] += o.contadores[k];
    for (std::size_t k = 0; k < h.estadisticas.size(); ++k) h.estadisticas[k] += o.estadisticas[k];
  }
  torneos_.insert(otro.torneos_.begin(), otro.torneos_.end());
}

Resultado<void> ResumenNuevo::guardar(Conexion& con) const {
  // sumar makes an entry here for whatever seat it gets, so when this map is empty the others are
  // too.
  if (jugadores_.empty()) return {};
  if (auto r = crear_tablas_nuevas(con); !r) return r;
  {
    // Each appender lives in its own block, so it is emptied and destroyed before the next one
    // opens and before anadir_al_resumen runs.
    auto a = con.anexador(kTablasNuevas[0]);
    if (!a) return std::move(a).fallo();
    for (const auto& [clave, c] : jugadores_) {
      const auto& [jugador, sala, tipo] = clave;
      // Values carry no column names: their order here must be that of the table's columns.
      a->valor(jugador).valor(sala).valor(tipo).valor(c.heroe).valor(c.manos).valor(c.neto_bb).valor(
          c.neto_ev_bb);
      for (std::int64_t n : c.estadisticas) a->valor(n);
      if (auto r = a->valor(c.manos_contigo).valor(c.ganado_heroe).fin_fila(); !r) return r;
    }
    if (auto r = a->vaciar(); !r) return r;
  }
  {
    auto a = con.anexador(kTablasNuevas[1]);
    if (!a) return std::move(a).fallo();
    for (const auto& [clave, p] : posiciones_) {
      const auto& [jugador, sala, tipo, posicion] = clave;
      if (auto r = a->valor(jugador)
                       .valor(sala)
                       .valor(tipo)
                       .valor(posicion)
                       .valor(p.manos)
                       .valor(p.neto_bb)
                       .valor(p.neto_ev_bb)
                       .fin_fila();
          !r) {
        return r;
      }
    }
    if (auto r = a->vaciar(); !r) return r;
  }
  {
    auto a = con.anexador(kTablasNuevas[2]);
    if (!a) return std::move(a).fallo();
    for (const auto& [jugador, sala, tipo, torneo] : torneos_) {
      if (auto r = a->valor(jugador).valor(sala).valor(tipo).valor(torneo).fin_fila(); !r) return r;
    }
    if (auto r = a->vaciar(); !r) return r;
  }
  // Needs the three temporary tables filled. The sums are not cleared afterwards, so a second call
  // to guardar would append the hero's rows again.
  if (auto r = anadir_al_resumen(con); !r) return r;
  return guardar_heroe(con);
}

// The hero seats' rows are appended, a key's figures then on several rows until the table is compacted: each
// row is as wide as a report, and merging even a few such rows into the table costs more than writing them.
Resultado<void> ResumenNuevo::guardar_heroe(Conexion& con) const {
  // Without a hero seat there is nothing to append, and the compaction is skipped as well.
  if (heroe_.empty()) return {};
  {
    auto a = con.anexador(kTablaResumenHeroe.data());
    if (!a) return std::move(a).fallo();
    for (const auto& [clave, h] : heroe_) {
      const auto& [jugador, sala, tipo, posicion, asientos] = clave;
      a->valor(jugador)
          .valor(sala)
          .valor(tipo)
          .valor(posicion)
          .valor(asientos)
          .valor(h.manos)
          .valor(h.neto_bb)
          .valor(h.neto_ev_bb);
      a->valor(h.neto).valor(h.neto_ev).valor(h.ganadas).valor(h.showdowns).valor(h.ganadas_showdown);
      // Counters first, then the statistics in pairs, both in index order.
      for (std::int64_t n : h.contadores) a->valor(n);
      for (std::int64_t n : h.estadisticas) a->valor(n);
      if (auto r = a->fin_fila(); !r) return r;
    }
    if (auto r = a->vaciar(); !r) return r;
  }
  return compactar_resumen_heroe(con);
}

}  // namespace talvex
