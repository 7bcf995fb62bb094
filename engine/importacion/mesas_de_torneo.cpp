/*
 * Stores one record per tournament and player, merging what was just read with what the table
 * holds. Steps and results are first joined in memory under one key, then laid over the stored
 * sessions of the same players. Only records that are new or changed by the merge are written, the
 * changed ones by delete and append. After the write, `rehacer_cadenas` works from the merged map
 * and its result goes back to the caller. A failed database step returns at once, so the later
 * ones do not run.
 */
#include "engine/importacion/mesas_de_torneo.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/texto.h"
#include "core/torneo_sin_codigo.h"
#include "engine/bd/cadenas_torneo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/mesas_torneo.h"

namespace talvex {
namespace {

// A session read again: the copy with more games (a file its client was still writing has fewer), with the
// result the newer copy states, else the one the other stated, and the tournament its stored hands carry.
RegistroMesa fundir(const RegistroMesa& antes, const RegistroMesa& nuevo) {
  // On equal game counts the newer copy wins.
  RegistroMesa r = nuevo.paso.juegos >= antes.paso.juegos ? nuevo : antes;
  r.resultado = nuevo.resultado ? nuevo.resultado : antes.resultado;
  // Records built from an import carry no `cadena`, so taking it from `nuevo` would lose the
  // stored one.
  r.cadena = antes.cadena;
  return r;
}

void anadir(std::map<ClaveMesa, RegistroMesa>& registros, RegistroMesa nuevo) {
  ClaveMesa clave{nuevo.paso.id_torneo, nuevo.paso.jugador};
  auto [it, es_nuevo] = registros.try_emplace(std::move(clave), nuevo);
  if (!es_nuevo) it->second = fundir(it->second, nuevo);
}

void llenar_fila(BloqueEscritura& b, std::uint64_t i, const RegistroMesa& g) {
  using C = ColMesa;
  const auto entero = [&](std::size_t col, std::optional<std::int64_t> v) {
    if (v) {
      b.columna<std::int64_t>(col)[i] = *v;
    } else {
      b.nulo(col, i);
    }
  };
  const PasoPorMesa& p = g.paso;
  b.texto(C::id_torneo, i, p.id_torneo);
  b.texto(C::jugador, i, p.jugador);
  b.texto(C::nombre, i, p.nombre);
  b.columna<std::int64_t>(C::juegos)[i] = p.juegos;
  b.columna<std::int64_t>(C::primera)[i] = p.primera;
  b.columna<std::int64_t>(C::al_llegar)[i] = p.al_llegar;
  b.columna<bool>(C::empieza)[i] = p.empieza;
  entero(C::ciega_al_llegar, p.ciega_al_llegar);
  b.columna<std::int64_t>(C::ultima)[i] = p.ultima;
  entero(C::al_irse, p.al_irse);
  entero(C::ciega_al_irse, p.ciega_al_irse);
  const auto& r = g.resultado;
  if (r) {
    b.columna<std::int32_t>(C::puesto)[i] = static_cast<std::int32_t>(r->puesto);
  } else {
    b.nulo(C::puesto, i);
  }
  // Picks one result field, or nothing when the session has no result, so that `entero` writes the
  // null: `puesto` and the six columns below are null together.
  const auto campo = [&](std::int64_t ResultadoMesa::*miembro) -> std::optional<std::int64_t> {
    if (!r) return std::nullopt;
    return (*r).*miembro;
  };
  entero(C::premio, campo(&ResultadoMesa::premio));
  entero(C::buyin, campo(&ResultadoMesa::buyin));
  entero(C::fee, campo(&ResultadoMesa::fee));
  entero(C::bote, campo(&ResultadoMesa::bote));
  entero(C::inicio_utc, campo(&ResultadoMesa::inicio_utc));
  entero(C::fin_utc, campo(&ResultadoMesa::fin_utc));
  if (g.cadena) {
    b.texto(C::cadena, i, *g.cadena);
  } else {
    b.nulo(C::cadena, i);
  }
}

// Writes the rows, those of sessions stored before in place of their earlier copy.
Resultado<void> escribir_registros(Conexion& con, const std::vector<const RegistroMesa*>& registros,
                                   const std::vector<const RegistroMesa*>& reemplazos) {
  // The deletes come before the append, since each replaced record is also in `registros` and
  // would otherwise be there twice.
  for (const RegistroMesa* g : reemplazos) {
    auto s = con.sentencia("DELETE FROM mesas_torneo WHERE id_torneo = ? AND jugador = ?");
    if (!s) return std::move(s).fallo();
    if (auto r = (*s)->vincular(1, g->paso.id_torneo).vincular(2, g->paso.jugador).ejecutar_sin_filas(); !r)
      return r;
  }
  auto a = con.anexador("mesas_torneo");
  if (!a) return std::move(a).fallo();
  auto b = a->bloque();
  if (!b) return std::move(b).fallo();
  // Each pass fills one block, with rows counted from its own start. If the capacity were 2048,
  // 5000 records would go out as 2048, 2048 and 904, which is why the row count is set each time.
  for (std::size_t desde = 0; desde < registros.size(); desde += BloqueEscritura::capacidad()) {
    const std::size_t hasta = std::min<std::size_t>(registros.size(), desde + BloqueEscritura::capacidad());
    for (std::size_t k = desde; k < hasta; ++k) llenar_fila(*b, k - desde, *registros[k]);
    b->fijar_filas(hasta - desde);
    if (auto r = a->anexar(*b); !r) return r;
    b->vaciar();
  }
  return a->vaciar();
}

}  // namespace

bool es_resultado_de_mesa(const ResumenTorneo& r) {
  return iguales_sin_mayusculas_ascii(r.sala, "iPoker") && r.jugadores.size() == 1 &&
         es_id_torneo_sin_codigo(r.id_torneo, r.tipo_mesa);
}

Resultado<std::int64_t> guardar_mesas_de_torneo(Conexion& con,
                                                std::span<const ResumenTorneo* const> resultados,
                                                std::span<const PasoPorMesa> pasos) {
  std::map<ClaveMesa, RegistroMesa> leidos;
  for (const PasoPorMesa& p : pasos) anadir(leidos, {p, std::nullopt, std::nullopt});
  for (const ResumenTorneo* r : resultados) {
    // `front` needs at least one player; `es_resultado_de_mesa` accepts only summaries with
    // exactly one.
    const JugadorTorneo& j = r->jugadores.front();
    // A missing start or end becomes 0, so a null in those columns means that the session has no
    // result at all. If its steps were read too, the result joins them under the same key.
    anadir(leidos, {PasoPorMesa{.id_torneo = r->id_torneo, .jugador = j.jugador, .nombre = r->tipo_mesa},
                    ResultadoMesa{j.puesto, j.premio, r->buyin, r->fee, r->bote, r->inicio_utc.value_or(0),
                                  r->fin_utc.value_or(0)},
                    std::nullopt});
  }
  if (leidos.empty()) return std::int64_t{0};

  std::set<std::string> unicos;
  std::set<GrupoMesas> grupos;
  std::set<ClaveMesa> nuevas;
  for (const auto& [clave, g] : leidos) {
    unicos.insert(g.paso.jugador);
    grupos.emplace(g.paso.jugador, g.paso.nombre);
    // Every key read goes in, also that of a session already stored that the merge leaves
    // unchanged.
    nuevas.insert(clave);
  }
  auto todos = mesas_guardadas(con, std::vector<std::string>(unicos.begin(), unicos.end()));
  if (!todos) return std::move(todos).fallo();
  std::vector<const RegistroMesa*> a_escribir;
  std::vector<const RegistroMesa*> reemplazos;
  for (auto& [clave, nuevo] : leidos) {
    auto [it, es_nuevo] = todos->try_emplace(clave, nuevo);
    if (!es_nuevo) {
      RegistroMesa fundido = fundir(it->second, nuevo);
      // A stored session of 12 games with a result, read again with 8 games and no result, merges
      // into itself and is not written.
      if (fundido == it->second) continue;
      it->second = std::move(fundido);
      reemplazos.push_back(&it->second);
    }
    // New and changed records both end up here; only the changed ones are in `reemplazos` as well,
    // as only they have a row to delete.
    a_escribir.push_back(&it->second);
  }
  if (auto r = escribir_registros(con, a_escribir, reemplazos); !r) return std::move(r).fallo();
  return rehacer_cadenas(con, *todos, grupos, nuevas);
}

}  // namespace talvex
