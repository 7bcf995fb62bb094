#include "engine/analisis/ev.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <string_view>

#include "core/aritmetica.h"
#include "engine/analisis/lineas.h"
#include "engine/analisis/resto_fijo.h"

namespace talvex {
namespace {

// Index 0..51 of a valid card, or -1.
int indice_carta(Carta carta) {
  if (carta.palo > 3 || carta.valor < 2 || carta.valor > 14) return -1;
  return carta.palo * 13 + (carta.valor - 2);
}

// Marks a card as dead; false when it is not a valid card or is dead already.
bool marcar_muerta(Carta carta, std::uint64_t& muertas) {
  const int i = indice_carta(carta);
  if (i < 0 || (muertas >> i & 1) != 0) return false;
  muertas |= std::uint64_t{1} << i;
  return true;
}

std::uint64_t semilla_mano(std::string_view id_mano) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : id_mano) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h | 1;
}

// xorshift64*: small, fast and the same on every platform.
class Xorshift64 {
 public:
  explicit Xorshift64(std::uint64_t semilla) : x_(semilla) {}
  std::uint64_t siguiente() {
    x_ ^= x_ >> 12;
    x_ ^= x_ << 25;
    x_ ^= x_ >> 27;
    return x_ * 0x2545F4914F6CDD1DULL;
  }

 private:
  std::uint64_t x_;
};

}  // namespace

std::optional<std::vector<CapaBote>> capas_bote(std::span<const std::int64_t> aportes,
                                                std::span<const std::uint8_t> contendiente) {
  std::vector<std::int64_t> niveles;
  for (std::int64_t a : aportes) {
    if (a > 0) niveles.push_back(a);
  }
  std::sort(niveles.begin(), niveles.end());
  niveles.erase(std::unique(niveles.begin(), niveles.end()), niveles.end());

  std::vector<CapaBote> capas;
  std::vector<std::size_t> con_derecho;
  std::int64_t previo = 0;
  for (std::int64_t nivel : niveles) {
    std::int64_t importe = 0;
    con_derecho.clear();
    for (std::size_t i = 0; i < aportes.size(); ++i) {
      // Each term lies in 0 .. nivel - previo; only the sum can overflow.
      const std::int64_t parte = std::min(aportes[i], nivel) - std::min(aportes[i], previo);
      if (!sumar_en(importe, parte)) return std::nullopt;
      if (contendiente[i] != 0 && aportes[i] >= nivel) con_derecho.push_back(i);
    }
    previo = nivel;
    if (con_derecho.empty() || (!capas.empty() && capas.back().con_derecho == con_derecho)) {
      if (capas.empty()) continue;
      if (!sumar_en(capas.back().importe, importe)) return std::nullopt;
      continue;
    }
    capas.push_back({importe, con_derecho});
  }
  return capas;
}

std::uint64_t combinaciones(std::uint64_t m, std::uint64_t d) {
  if (d > m) return 0;
  d = std::min(d, m - d);
  std::uint64_t r = 1;
  for (std::uint64_t i = 0; i < d; ++i) {
    // C(m, i + 1) = r * (m - i) / (i + 1); dividing by the common factor first keeps it exact and
    // lets only a result that does not fit overflow.
    const std::uint64_t g = std::gcd(r, i + 1);
    if (__builtin_mul_overflow(r / g, (m - i) / ((i + 1) / g), &r))
      return std::numeric_limits<std::uint64_t>::max();
  }
  return r;
}

void repartir_botes(MascaraCartas board, std::span<const ContendienteEv> contendientes,
                    std::span<const CapaBote> capas, std::span<ValorMano> valores,
                    std::span<double> acumulador) {
  for (const ContendienteEv& c : contendientes) valores[c.jugador] = evaluar(board | c.cartas);
  for (const CapaBote& capa : capas) {
    ValorMano mejor = 0;
    int empatados = 0;
    for (std::size_t j : capa.con_derecho) {
      if (valores[j] > mejor || empatados == 0) {
        mejor = valores[j];
        empatados = 1;
      } else if (valores[j] == mejor) {
        ++empatados;
      }
    }
    const double parte = static_cast<double>(capa.importe) / empatados;
    for (std::size_t j : capa.con_derecho) {
      if (valores[j] == mejor) acumulador[j] += parte;
    }
  }
}

namespace {

// How many board cards were known at the all-in, fixed by the street of the last decision; nothing when
// it came on the river.
std::optional<std::size_t> cartas_conocidas_al_allin(const Mano& mano) {
  for (auto it = mano.acciones.rbegin(); it != mano.acciones.rend(); ++it) {
    if (!es_voluntaria(it->tipo)) continue;
    switch (it->calle) {
      case Calle::preflop:
        return 0;
      case Calle::flop:
        return 3;
      case Calle::turn:
        return 4;
      default:
        return std::nullopt;
    }
  }
  return 0;
}

// Who is still in the hand at the end (1) or folded (0); nothing when an action names no player.
std::optional<std::vector<std::uint8_t>> siguen_en_mano(const Mano& mano) {
  std::vector<std::uint8_t> contendiente(mano.jugadores.size(), 1);
  for (const Accion& a : mano.acciones) {
    if (a.jugador >= contendiente.size()) return std::nullopt;
    if (a.tipo == TipoAccion::fold) contendiente[a.jugador] = 0;
  }
  return contendiente;
}

// The contenders with their cards and every card out of the deck: theirs and the known board.
struct CartasVistas {
  std::vector<ContendienteEv> contendientes;
  std::uint64_t muertas = 0;
};

// Nothing when a card is unknown or seen twice: such a hand cannot be dealt out.
std::optional<CartasVistas> cartas_vistas(const Mano& mano, std::span<const std::uint8_t> contendiente,
                                          std::size_t conocidas) {
  CartasVistas vistas;
  for (std::size_t i = 0; i < contendiente.size(); ++i) {
    if (contendiente[i] == 0) continue;
    if (!marcar_muerta(mano.cartas[i][0], vistas.muertas) ||
        !marcar_muerta(mano.cartas[i][1], vistas.muertas)) {
      return std::nullopt;
    }
    vistas.contendientes.push_back({i, mascara_carta(mano.cartas[i][0]) | mascara_carta(mano.cartas[i][1])});
  }
  for (std::size_t i = 0; i < conocidas; ++i) {
    if (!marcar_muerta(mano.board[i], vistas.muertas)) return std::nullopt;
  }
  return vistas;
}

// Each player's stake: put in minus returned; nothing when it does not fit in 64 bits.
std::optional<std::vector<std::int64_t>> aportes_netos(const Mano& mano) {
  std::vector<std::int64_t> aportes(mano.jugadores.size());
  for (std::size_t i = 0; i < aportes.size(); ++i) {
    const auto aporte = restar(mano.aportado[i], mano.devuelto[i]);
    if (!aporte) return std::nullopt;
    aportes[i] = *aporte;
  }
  return aportes;
}

// The cards left in the deck, in suit and rank order, each as the evaluator takes it: a run-out ORs
// them in rather than converting cards each time.
std::vector<MascaraCartas> mazo_sin(std::uint64_t muertas) {
  std::vector<MascaraCartas> mazo;
  for (std::uint8_t palo = 0; palo < 4; ++palo) {
    for (std::uint8_t valor = 2; valor <= 14; ++valor) {
      const Carta c{palo, valor};
      if ((muertas >> indice_carta(c) & 1) == 0) mazo.push_back(mascara_carta(c));
    }
  }
  return mazo;
}

// The shares won over all the run-outs dealt, per player, and how many were dealt.
struct Repartos {
  std::vector<double> acumulador;
  std::uint64_t cuantos = 0;
};

// Every way to complete the board once, in lexicographic order of deck positions.
Repartos repartir_todos(MascaraCartas board_conocido, std::span<const MascaraCartas> mazo, std::size_t d,
                        std::span<const ContendienteEv> contendientes, std::span<const CapaBote> capas,
                        std::size_t n) {
  const std::size_t m = mazo.size();
  Repartos r{std::vector<double>(n, 0.0), 0};
  std::vector<ValorMano> valores(n);
  std::array<std::size_t, 5> pos;
  for (std::size_t t = 0; t < d; ++t) pos[t] = t;
  while (true) {
    MascaraCartas board = board_conocido;
    for (std::size_t t = 0; t < d; ++t) board |= mazo[pos[t]];
    repartir_botes(board, contendientes, capas, valores, r.acumulador);
    ++r.cuantos;
    std::size_t t = d;
    while (t > 0 && pos[t - 1] == m - d + (t - 1)) --t;
    if (t == 0) break;
    ++pos[t - 1];
    for (std::size_t u = t; u < d; ++u) pos[u] = pos[u - 1] + 1;
  }
  return r;
}

// kRepartosMuestreados run-outs drawn with a seed taken from the hand number, so a hand always gets the
// same figures.
Repartos repartir_muestra(MascaraCartas board_conocido, std::vector<MascaraCartas> mazo, std::size_t d,
                          std::span<const ContendienteEv> contendientes, std::span<const CapaBote> capas,
                          std::size_t n, std::string_view id_mano) {
  const std::size_t m = mazo.size();
  Repartos r{std::vector<double>(n, 0.0), 0};
  std::vector<ValorMano> valores(n);
  std::vector<RestoFijo> restos;
  for (std::size_t t = 0; t < d; ++t) restos.emplace_back(m - t);
  Xorshift64 azar(semilla_mano(id_mano));
  for (; r.cuantos < kRepartosMuestreados; ++r.cuantos) {
    MascaraCartas board = board_conocido;
    for (std::size_t t = 0; t < d; ++t) {
      const std::size_t j = t + restos[t].de(azar.siguiente());
      std::swap(mazo[t], mazo[j]);
      board |= mazo[t];
    }
    repartir_botes(board, contendientes, capas, valores, r.acumulador);
  }
  return r;
}

// Equity for the contenders; the net result in expected value, the rake taken in proportion to the pot,
// for them and the plain net result for the players who folded.
EvAllin resultado_ev(const Mano& mano, std::span<const std::uint8_t> contendiente,
                     std::span<const std::int64_t> aportes, const Repartos& repartos, std::int64_t total) {
  const std::size_t n = contendiente.size();
  const double escala =
      mano.bote > 0 ? (static_cast<double>(mano.bote) - static_cast<double>(mano.rake)) / mano.bote : 1.0;
  EvAllin ev;
  ev.equity.assign(n, std::nullopt);
  ev.neto_ev.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (contendiente[i] == 0) {
      ev.neto_ev[i] = restar_saturado(sumar_saturado(mano.devuelto[i], mano.ganado[i]), mano.aportado[i]);
      continue;
    }
    const double parte = repartos.acumulador[i] / static_cast<double>(repartos.cuantos);
    ev.equity[i] = parte / static_cast<double>(total);
    ev.neto_ev[i] = restar_saturado(redondear_saturado(parte * escala), aportes[i]);
  }
  return ev;
}

}  // namespace

std::optional<EvAllin> calcular_ev_allin(const Mano& mano) {
  if (mano.board.size() != 5 || !listas_por_jugador_completas(mano)) return std::nullopt;
  const auto conocidas = cartas_conocidas_al_allin(mano);
  if (!conocidas) return std::nullopt;
  const auto contendiente = siguen_en_mano(mano);
  if (!contendiente) return std::nullopt;
  const auto vistas = cartas_vistas(mano, *contendiente, *conocidas);
  if (!vistas || vistas->contendientes.size() < 2) return std::nullopt;

  const auto aportes = aportes_netos(mano);
  if (!aportes) return std::nullopt;
  const auto capas = capas_bote(*aportes, *contendiente);
  if (!capas) return std::nullopt;
  std::int64_t total = 0;
  for (const CapaBote& capa : *capas) {
    if (!sumar_en(total, capa.importe)) return std::nullopt;
  }
  if (total <= 0) return std::nullopt;

  std::vector<MascaraCartas> mazo = mazo_sin(vistas->muertas);
  const std::size_t d = 5 - *conocidas;
  const std::uint64_t posibles = combinaciones(mazo.size(), d);
  // So many contenders that no board can be completed: there is nothing to average.
  if (posibles == 0) return std::nullopt;
  MascaraCartas board_conocido = 0;
  for (std::size_t i = 0; i < *conocidas; ++i) board_conocido |= mascara_carta(mano.board[i]);
  const std::size_t n = mano.jugadores.size();
  const Repartos repartos = posibles <= kMaxRepartosExactos
                                ? repartir_todos(board_conocido, mazo, d, vistas->contendientes, *capas, n)
                                : repartir_muestra(board_conocido, std::move(mazo), d, vistas->contendientes,
                                                   *capas, n, mano.id_mano);
  return resultado_ev(mano, *contendiente, *aportes, repartos, total);
}

}  // namespace talvex
