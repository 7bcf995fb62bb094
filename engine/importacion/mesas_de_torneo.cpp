#include "engine/importacion/mesas_de_torneo.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/lectores/ipoker_xml.h"
#include "core/texto.h"

namespace talvex {
namespace {

// A table move takes a hand or two; a table broken at a break waits for its end.
constexpr std::int64_t kPausaEntreMesas = 30 * 60;

// One table of a tournament without a number as its owner played it.
struct Mesa {
  std::string id_torneo;
  std::int64_t primera = 0;    // start of his first hand there
  std::int64_t ultima = 0;     // start of his last hand there
  std::int64_t al_llegar = 0;  // his stack in the first
  std::int64_t al_irse = 0;    // what he had after the last
};

// A tournament of one table session: what a session without a tournament number gives.
bool es_de_mesa(const ResumenTorneo& r) {
  return iguales_sin_mayusculas_ascii(r.sala, "iPoker") && r.jugadores.size() == 1 &&
         es_mesa_de_torneo_sin_codigo(r.id_torneo, r.tipo_mesa);
}

std::string interrogantes(std::size_t n) {
  std::string texto;
  for (std::size_t i = 0; i < n; ++i) texto += i == 0 ? "?" : ", ?";
  return texto;
}

Resultado<ResultadoBd> consultar_de(Conexion& con, const std::string& sql,
                                    const std::vector<std::string>& jugadores) {
  auto s = con.preparar(sql);
  if (!s) return std::move(s).fallo();
  for (std::size_t i = 0; i < jugadores.size(); ++i) s->vincular(i + 1, jugadores[i]);
  return s->ejecutar();
}

// The owners' tables of tournaments without a number, from their stored hands.
Resultado<std::multimap<std::string, Mesa>> mesas_de(Conexion& con,
                                                     const std::vector<std::string>& jugadores) {
  auto r = consultar_de(
      con,
      "SELECT p.jugador, h.id_torneo, min(h.inicio_utc), max(h.inicio_utc), "
      "arg_min(p.stack, (h.inicio_utc, h.id_mano)), arg_max(p.stack + p.neto, (h.inicio_utc, h.id_mano)) "
      "FROM hands h JOIN hand_players p USING (hand_key) "
      "WHERE h.sala = 'ipoker' AND regexp_matches(h.id_torneo, '^[0-9]{14}-') AND p.jugador IN (" +
          interrogantes(jugadores.size()) + ") GROUP BY 1, 2",
      jugadores);
  if (!r) return std::move(r).fallo();
  std::multimap<std::string, Mesa> mesas;
  for (std::uint64_t f = 0; f < r->filas(); ++f) {
    mesas.emplace(r->texto(0, f).value_or(""), Mesa{r->texto(1, f).value_or(""), r->entero(2, f),
                                                    r->entero(3, f), r->entero(4, f), r->entero(5, f)});
  }
  return mesas;
}

// Whether `b` is where the owner went on after `a`.
bool sigue_en(const Mesa& a, const Mesa& b) {
  return b.id_torneo != a.id_torneo && a.al_irse > 0 && b.al_llegar == a.al_irse && b.primera >= a.ultima &&
         b.primera - a.ultima <= kPausaEntreMesas;
}

// The tables of one owner and tournament name; those that state his result hold its keys.
struct Grupo {
  std::unordered_map<std::string, std::vector<std::string>> con_resultado;  // id_torneo -> keys
  std::vector<Mesa> mesas;
};

// The ids of the tables whose owner went on to a table that states his result (directly or through tables
// that do not).
std::vector<std::string> seguidas(Grupo& grupo) {
  std::vector<Mesa>& mesas = grupo.mesas;
  // By first hand: the tables a table may go on to are the few that start in the half hour after it.
  std::sort(mesas.begin(), mesas.end(), [](const Mesa& a, const Mesa& b) { return a.primera < b.primera; });
  enum class Estado { sin_ver, viendo, visto };
  std::vector<Estado> estado(mesas.size(), Estado::sin_ver);
  std::vector<bool> llega(mesas.size(), false);  // goes on to a table with a result
  const auto recorrer = [&](auto&& yo, std::size_t a) -> bool {
    if (estado[a] != Estado::sin_ver) return llega[a];
    estado[a] = Estado::viendo;
    auto b = std::lower_bound(mesas.begin(), mesas.end(), mesas[a].ultima,
                              [](const Mesa& m, std::int64_t t) { return m.primera < t; });
    for (; b != mesas.end() && b->primera - mesas[a].ultima <= kPausaEntreMesas && !llega[a]; ++b) {
      if (!sigue_en(mesas[a], *b)) continue;
      llega[a] =
          grupo.con_resultado.contains(b->id_torneo) || yo(yo, static_cast<std::size_t>(b - mesas.begin()));
    }
    estado[a] = Estado::visto;
    return llega[a];
  };
  std::vector<std::string> ids;
  for (std::size_t a = 0; a < mesas.size(); ++a) {
    if (grupo.con_resultado.contains(mesas[a].id_torneo) && recorrer(recorrer, a))
      ids.push_back(mesas[a].id_torneo);
  }
  return ids;
}

}  // namespace

Resultado<std::unordered_set<std::string>> torneos_seguidos_en_otra_mesa(
    Conexion& con, std::span<const ResumenTorneo> resumenes, std::span<const std::string> claves) {
  std::map<std::pair<std::string, std::string>, Grupo> grupos;  // by owner and tournament name
  std::vector<std::string> jugadores;
  for (std::size_t i = 0; i < resumenes.size(); ++i) {
    const ResumenTorneo& r = resumenes[i];
    if (!es_de_mesa(r)) continue;
    grupos[{r.jugadores[0].jugador, r.tipo_mesa}].con_resultado[r.id_torneo].push_back(claves[i]);
    jugadores.push_back(r.jugadores[0].jugador);
  }
  if (grupos.empty()) return std::unordered_set<std::string>{};
  std::sort(jugadores.begin(), jugadores.end());
  jugadores.erase(std::unique(jugadores.begin(), jugadores.end()), jugadores.end());

  auto guardados = consultar_de(
      con,
      "SELECT t.torneo_key, t.id_torneo, t.tipo_mesa, p.jugador FROM tournaments t JOIN tournament_players p "
      "USING (torneo_key) WHERE starts_with(t.torneo_key, 'ipoker:') AND p.jugador IN (" +
          interrogantes(jugadores.size()) +
          ") AND (SELECT count(*) FROM tournament_players q WHERE q.torneo_key = t.torneo_key) = 1",
      jugadores);
  if (!guardados) return std::move(guardados).fallo();
  for (std::uint64_t f = 0; f < guardados->filas(); ++f) {
    const std::string id = guardados->texto(1, f).value_or("");
    const std::string nombre = guardados->texto(2, f).value_or("");
    auto grupo = grupos.find({guardados->texto(3, f).value_or(""), nombre});
    if (grupo == grupos.end() || !es_mesa_de_torneo_sin_codigo(id, nombre)) continue;
    grupo->second.con_resultado[id].push_back(guardados->texto(0, f).value_or(""));
  }

  auto mesas = mesas_de(con, jugadores);
  if (!mesas) return std::move(mesas).fallo();
  std::unordered_set<std::string> superadas;
  for (auto& [dueno_y_nombre, grupo] : grupos) {
    const auto [desde, hasta] = mesas->equal_range(dueno_y_nombre.first);
    for (auto it = desde; it != hasta; ++it) {
      if (es_mesa_de_torneo_sin_codigo(it->second.id_torneo, dueno_y_nombre.second))
        grupo.mesas.push_back(it->second);
    }
    for (const std::string& id : seguidas(grupo)) {
      for (const std::string& clave : grupo.con_resultado.at(id)) superadas.insert(clave);
    }
  }
  return superadas;
}

}  // namespace talvex
