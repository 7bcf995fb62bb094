#include "engine/importacion/resumen_nuevo.h"

#include <numeric>

#include "engine/analisis/posiciones.h"
#include "engine/bd/resumen_jugadores.h"

namespace talvex {

void ResumenNuevo::sumar(const Mano& mano, std::size_t j, std::span<const FilaCompacta> filas) {
  const FilaCompacta& fc = filas[j];
  const std::string& jugador = mano.jugadores[j].nombre;
  const std::string_view sala = palabra_sala(mano.sala);
  const std::string_view tipo = mano.torneo ? "torneo" : "cash";
  const bool heroe = mano.heroe && *mano.heroe == j;

  Cifras& c = jugadores_[Clave{jugador, sala, tipo}];
  c.heroe += heroe;
  ++c.manos;
  c.neto_bb += fc.neto_bb;
  c.neto_ev_bb += fc.neto_ev_bb;
  for (std::size_t s = 0; s < kNumEstadisticas; ++s) {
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
    if (x_neto < 0 && p_ganado > 0) {
      nula = total <= 0;
      parte = -static_cast<double>(x_neto) * static_cast<double>(p_ganado) / static_cast<double>(total);
    } else if (fc.neto < 0 && x_ganado > 0) {
      nula = total <= 0;
      parte = static_cast<double>(fc.neto) * static_cast<double>(x_ganado) / static_cast<double>(total);
    }
    if (!nula && mano.bb != 0) c.ganado_heroe += parte / static_cast<double>(mano.bb);
  }

  if (fc.posicion <= static_cast<std::uint8_t>(Posicion::bb)) {
    CifrasPosicion& p = posiciones_[{jugador, sala, tipo, palabra(static_cast<Posicion>(fc.posicion))}];
    ++p.manos;
    p.neto_bb += fc.neto_bb;
    p.neto_ev_bb += fc.neto_ev_bb;
  }
  if (mano.id_torneo) torneos_.emplace(jugador, sala, tipo, *mano.id_torneo);
}

void ResumenNuevo::unir(const ResumenNuevo& otro) {
  for (const auto& [clave, o] : otro.jugadores_) {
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
  torneos_.insert(otro.torneos_.begin(), otro.torneos_.end());
}

Resultado<void> ResumenNuevo::guardar(Conexion& con) const {
  if (jugadores_.empty()) return {};
  if (auto r = crear_tablas_nuevas(con); !r) return r;
  {
    auto a = con.anexador(kTablasNuevas[0]);
    if (!a) return std::move(a).fallo();
    for (const auto& [clave, c] : jugadores_) {
      const auto& [jugador, sala, tipo] = clave;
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
  return anadir_al_resumen(con);
}

}  // namespace talvex
