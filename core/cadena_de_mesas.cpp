#include "core/cadena_de_mesas.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <tuple>

#include "core/aritmetica.h"
#include "core/calendario.h"

namespace talvex {
namespace {

// A table move takes a hand or two; a table broken at a break waits for its end.
constexpr std::int64_t kPausaEntreMesas = 30 * 60;
constexpr std::int64_t kUnaHora = 60 * 60;

// Whether a wall-clock time falls in the night summer time ends, before 05:00 of that Sunday: in Europe
// the clocks go back between 01:00 and 04:00 by zone, in North America at 02:00.
bool noche_de_cambio_de_hora(std::int64_t t) {
  for (ZonaVerano zona : {ZonaVerano::europa, ZonaVerano::norteamerica}) {
    const auto domingos = domingos_de_verano(anio_de(t), zona);
    if (domingos && t >= domingos->acaba && t - domingos->acaba < 5 * kUnaHora) return true;
  }
  return false;
}

bool antes(const PasoPorMesa& a, const PasoPorMesa& b) {
  return std::tie(a.primera, a.id_torneo) < std::tie(b.primera, b.id_torneo);
}

// sigue_en, one way only where it holds both ways.
bool continua(const PasoPorMesa& a, const PasoPorMesa& b) {
  return sigue_en(a, b) && !(antes(b, a) && sigue_en(b, a));
}

// The tables' groups, joined table by table.
class Grupos {
 public:
  explicit Grupos(std::size_t n) : padre_(n) { std::iota(padre_.begin(), padre_.end(), std::size_t{0}); }
  std::size_t raiz(std::size_t x) {
    while (padre_[x] != x) x = padre_[x] = padre_[padre_[x]];
    return x;
  }
  void unir(std::size_t a, std::size_t b) { padre_[raiz(a)] = raiz(b); }

 private:
  std::vector<std::size_t> padre_;
};

}  // namespace

bool sigue_en(const PasoPorMesa& a, const PasoPorMesa& b) {
  if (a.juegos == 0 || b.juegos == 0 || a.id_torneo == b.id_torneo || b.empieza) return false;
  if (!a.al_irse || *a.al_irse <= 0 || b.al_llegar != *a.al_irse) return false;
  if (a.ciega_al_irse && b.ciega_al_llegar && *b.ciega_al_llegar < *a.ciega_al_irse) return false;
  const std::int64_t desde =
      noche_de_cambio_de_hora(a.ultima) ? restar_saturado(a.ultima, kUnaHora) : a.ultima;
  return b.primera >= desde && restar_saturado(b.primera, a.ultima) <= kPausaEntreMesas;
}

CadenasDeMesas encadenar_mesas(std::span<const PasoPorMesa> mesas, const std::vector<bool>& con_resultado) {
  const std::size_t n = mesas.size();
  // By first hand: the tables a table may go on at are the few that start in the half hour after it (an
  // hour before it the night the clock goes back).
  std::vector<std::size_t> orden(n);
  std::iota(orden.begin(), orden.end(), std::size_t{0});
  std::sort(orden.begin(), orden.end(),
            [&](std::size_t x, std::size_t y) { return mesas[x].primera < mesas[y].primera; });
  std::vector<std::vector<std::size_t>> siguientes(n);
  Grupos grupos(n);
  for (std::size_t a = 0; a < n; ++a) {
    const std::int64_t desde = restar_saturado(mesas[a].ultima, kUnaHora);
    auto b = std::lower_bound(orden.begin(), orden.end(), desde,
                              [&](std::size_t m, std::int64_t t) { return mesas[m].primera < t; });
    for (; b != orden.end() && restar_saturado(mesas[*b].primera, mesas[a].ultima) <= kPausaEntreMesas; ++b) {
      if (!continua(mesas[a], mesas[*b])) continue;
      siguientes[a].push_back(*b);
      grupos.unir(a, *b);
    }
  }

  enum class Estado { sin_ver, viendo, visto };
  std::vector<Estado> estado(n, Estado::sin_ver);
  std::vector<bool> llega(n, false);  // goes on to a table that states a result
  const auto recorrer = [&](auto&& yo, std::size_t a) -> bool {
    if (estado[a] != Estado::sin_ver) return llega[a];
    estado[a] = Estado::viendo;
    for (std::size_t b : siguientes[a]) {
      if (con_resultado[b] || yo(yo, b)) {
        llega[a] = true;
        break;
      }
    }
    estado[a] = Estado::visto;
    return llega[a];
  };
  CadenasDeMesas cadenas{std::vector<bool>(n, false), std::vector<std::size_t>(n)};
  for (std::size_t a = 0; a < n; ++a) cadenas.superados[a] = con_resultado[a] && recorrer(recorrer, a);

  // Per group, the tables whose result it keeps; one that loses them all (a loop of tables, each going on
  // at the next) keeps the last one's.
  std::vector<std::vector<std::size_t>> guardados(n);
  std::vector<std::optional<std::size_t>> ultimo(n);
  for (std::size_t a = 0; a < n; ++a) {
    if (!con_resultado[a]) continue;
    const std::size_t g = grupos.raiz(a);
    if (!cadenas.superados[a]) guardados[g].push_back(a);
    if (!ultimo[g] || std::tie(mesas[*ultimo[g]].ultima, mesas[*ultimo[g]].id_torneo) <
                          std::tie(mesas[a].ultima, mesas[a].id_torneo))
      ultimo[g] = a;
  }
  for (std::size_t g = 0; g < n; ++g) {
    if (guardados[g].empty() && ultimo[g]) {
      cadenas.superados[*ultimo[g]] = false;
      guardados[g].push_back(*ultimo[g]);
    }
  }
  for (std::size_t a = 0; a < n; ++a) {
    const auto& suyos = guardados[grupos.raiz(a)];
    cadenas.torneo[a] = suyos.size() == 1 ? suyos.front() : a;
  }
  return cadenas;
}

}  // namespace talvex
