#include "engine/importacion/cadena_de_mesas.h"

#include <algorithm>
#include <numeric>

#include "core/aritmetica.h"
#include "core/calendario.h"

namespace talvex {
namespace {

// A table move takes a hand or two; a table broken at a break waits for its end.
constexpr std::int64_t kPausaEntreMesas = 30 * 60;
constexpr std::int64_t kHora = 60 * 60;

// Whether a wall-clock time falls in the night summer time ends: the last Sunday of October in Europe
// (01:00 to 04:00, by zone), the first Sunday of November in North America (02:00), before 05:00.
bool noche_de_cambio_de_hora(std::int64_t t) {
  if (dia_de_semana(t) != 0) return false;
  const std::int64_t anio = anio_de(t);
  const auto desde = segundos_de_fecha(anio, 10, 25);
  const auto hasta = segundos_de_fecha(anio, 11, 8);
  if (!desde || !hasta || t < *desde || t >= *hasta) return false;
  return (t - *desde) % (24 * kHora) < 5 * kHora;
}

}  // namespace

bool sigue_en(const PasoPorMesa& a, const PasoPorMesa& b) {
  if (a.juegos == 0 || b.juegos == 0 || a.id_torneo == b.id_torneo || b.empieza) return false;
  if (!a.al_irse || *a.al_irse <= 0 || b.al_llegar != *a.al_irse) return false;
  if (a.ciega_al_irse && b.ciega_al_llegar && *b.ciega_al_llegar < *a.ciega_al_irse) return false;
  const std::int64_t desde = noche_de_cambio_de_hora(a.ultima) ? restar_saturado(a.ultima, kHora) : a.ultima;
  return b.primera >= desde && restar_saturado(b.primera, a.ultima) <= kPausaEntreMesas;
}

std::vector<bool> resultados_superados(std::span<const PasoPorMesa> mesas,
                                       const std::vector<bool>& con_resultado) {
  // By first hand: the tables a table may go on at are the few that start in the half hour after it (an
  // hour before it the night the clock goes back).
  std::vector<std::size_t> orden(mesas.size());
  std::iota(orden.begin(), orden.end(), std::size_t{0});
  std::sort(orden.begin(), orden.end(),
            [&](std::size_t x, std::size_t y) { return mesas[x].primera < mesas[y].primera; });

  enum class Estado { sin_ver, viendo, visto };
  std::vector<Estado> estado(mesas.size(), Estado::sin_ver);
  std::vector<bool> llega(mesas.size(), false);  // goes on to a table that states a result
  const auto recorrer = [&](auto&& yo, std::size_t a) -> bool {
    if (estado[a] != Estado::sin_ver) return llega[a];
    estado[a] = Estado::viendo;
    const std::int64_t desde = restar_saturado(mesas[a].ultima, kHora);
    auto b = std::lower_bound(orden.begin(), orden.end(), desde,
                              [&](std::size_t m, std::int64_t t) { return mesas[m].primera < t; });
    for (; b != orden.end() && restar_saturado(mesas[*b].primera, mesas[a].ultima) <= kPausaEntreMesas &&
           !llega[a];
         ++b) {
      if (!sigue_en(mesas[a], mesas[*b])) continue;
      llega[a] = con_resultado[*b] || yo(yo, *b);
    }
    estado[a] = Estado::visto;
    return llega[a];
  };
  std::vector<bool> superados(mesas.size(), false);
  for (std::size_t a = 0; a < mesas.size(); ++a) superados[a] = con_resultado[a] && recorrer(recorrer, a);
  return superados;
}

}  // namespace talvex
