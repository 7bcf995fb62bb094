/*
 * Keeps aliases, each a name that groups player accounts from several poker rooms, in two tables:
 * one for the names and one for the members. A save trims and checks its input, sorts the members
 * and drops duplicates, then does its database work in a single transaction. Reading runs two
 * queries and joins their rows in memory by alias id. Errors travel back as results, and an early
 * return before the commit leaves the stored aliases as they were.
 */
#include "engine/anotaciones/alias.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "core/texto.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"

namespace talvex {
namespace {

constexpr std::size_t kMaxCaracteresAlias = 60;
constexpr std::size_t kMaxMiembros = 200;
constexpr std::string_view kSalas[] = {"ipoker", "pokerstars", "winamax"};

bool miembro_valido(const CuentaDto& cuenta) {
  return std::find(std::begin(kSalas), std::end(kSalas), cuenta.sala) != std::end(kSalas) &&
         nombre_jugador_valido(cuenta.jugador);
}

// The statements of a save after its checks, inside the caller's transaction.
Resultado<std::int64_t> escribir_alias(Conexion& con, std::optional<std::int64_t> id, std::string_view nombre,
                                       const std::vector<CuentaDto>& miembros) {
  // With no id, the comparison with NULL holds for every row, so a new alias is checked against
  // all names. With an id, the alias's own row is left out: alias 7 can go from "Ana" to "ana",
  // while a new "ana" is refused.
  auto repetido = consultar_booleano(
      con, "SELECT count(*) > 0 FROM aliases WHERE lower(nombre) = lower(?) AND id IS DISTINCT FROM ?",
      {nombre, id});
  if (!repetido.ok()) return std::move(repetido).fallo();
  if (*repetido) return rechazo(TipoErrorFiltro::AliasRepetido);

  std::int64_t alias_id = 0;
  if (id) {
    // The count of changed rows doubles as the existence check: zero means no alias has this id,
    // and the save is rejected before any member is touched.
    auto cambiadas = ejecutar_cambios(con, "UPDATE aliases SET nombre = ? WHERE id = ?", {nombre, *id});
    if (!cambiadas.ok()) return std::move(cambiadas).fallo();
    if (*cambiadas == 0) return rechazo(TipoErrorFiltro::AliasNoValido);
    // The member list is replaced, not merged: accounts absent from `miembros` leave the alias,
    // and an empty list leaves it with none.
    auto borrado = consultar(con, "DELETE FROM alias_miembros WHERE alias_id = ?", {*id});
    if (!borrado.ok()) return std::move(borrado).fallo();
    alias_id = *id;
  } else {
    auto nuevo = insertar_alias(con, nombre);
    if (!nuevo.ok()) return nuevo;
    alias_id = *nuevo;
  }

  auto insercion = con.preparar("INSERT INTO alias_miembros VALUES (?, ?, ?)");
  if (!insercion.ok()) return std::move(insercion).fallo();
  for (const auto& miembro : miembros) {
    insercion->limpiar();
    insercion->vincular(1, alias_id).vincular(2, miembro.sala).vincular(3, miembro.jugador);
    if (auto r = insercion->ejecutar_sin_filas(); !r.ok()) return std::move(r).fallo();
  }
  return alias_id;
}

}  // namespace

// Expects the id in column 0 and the name in column 1. The members start empty for the caller to
// fill, and one null name fails the whole read.
Resultado<std::vector<FilaAlias>> leer_alias(ResultadoBd& filas) {
  std::vector<FilaAlias> alias;
  for (std::uint64_t f = 0; f < filas.filas(); ++f) {
    auto nombre = texto_no_nulo(filas, 1, f);
    if (!nombre.ok()) return std::move(nombre).fallo();
    alias.push_back({filas.entero(0, f), std::move(*nombre), {}});
  }
  return alias;
}

Resultado<std::int64_t> insertar_alias(Conexion& con, std::string_view nombre) {
  return consultar_entero(con, "INSERT INTO aliases (nombre) VALUES (?) RETURNING id", {nombre});
}

// The left join keeps members without a summary row, as 0 hands and never hero. Summary rows of
// one account are added up, so 100 and 40 hands give 140.
Resultado<std::vector<FilaAlias>> listar_alias(Conexion& con) {
  auto filas = con.consultar("SELECT id, nombre FROM aliases ORDER BY lower(nombre), id");
  if (!filas.ok()) return std::move(filas).fallo();
  auto alias = leer_alias(*filas);
  if (!alias.ok()) return alias;

  // Each member's hands and whether it was ever the hero, from the per-player summary.
  auto miembros = con.consultar(
      "SELECT m.alias_id, m.sala, m.jugador, coalesce(c.manos, 0), coalesce(c.heroe, false) "
      "FROM alias_miembros m "
      "LEFT JOIN (SELECT sala, jugador, sum(manos)::BIGINT AS manos, bool_or(heroe > 0) AS heroe "
      "FROM resumen_jugadores WHERE jugador IN (SELECT jugador FROM alias_miembros) GROUP BY 1, 2) c "
      "ON c.sala = m.sala AND c.jugador = m.jugador "
      "ORDER BY m.alias_id, m.sala, m.jugador");
  if (!miembros.ok()) return std::move(miembros).fallo();
  // Members come grouped by alias id; a member of an alias that is not listed is dropped.
  std::unordered_map<std::int64_t, FilaAlias*> por_id;
  // The map points into the vector, so `alias` must not grow or be reordered from here on; only
  // the member lists inside its elements grow.
  for (auto& a : *alias) por_id.emplace(a.id, &a);
  for (std::uint64_t f = 0; f < miembros->filas(); ++f) {
    auto sala = texto_no_nulo(*miembros, 1, f);
    if (!sala.ok()) return std::move(sala).fallo();
    auto jugador = texto_no_nulo(*miembros, 2, f);
    if (!jugador.ok()) return std::move(jugador).fallo();
    const auto it = por_id.find(miembros->entero(0, f));
    if (it == por_id.end()) continue;
    it->second->miembros.push_back(
        {std::move(*sala), std::move(*jugador), miembros->entero(3, f), miembros->booleano(4, f)});
  }
  return alias;
}

Resultado<std::int64_t> guardar_alias(Conexion& con, std::optional<std::int64_t> id, std::string_view nombre,
                                      std::vector<CuentaDto> miembros) {
  nombre = recortar(nombre);
  // Both limits are inclusive, and the member limit applies before duplicates are removed: 201
  // entries are rejected even if two are the same.
  if (nombre.empty() || caracteres(nombre) > kMaxCaracteresAlias || miembros.size() > kMaxMiembros ||
      !std::all_of(miembros.begin(), miembros.end(), miembro_valido)) {
    return rechazo(TipoErrorFiltro::AliasNoValido);
  }
  // Sorting puts equal accounts side by side, which `std::unique` needs, since it only drops
  // adjacent repeats.
  std::sort(miembros.begin(), miembros.end(), [](const CuentaDto& a, const CuentaDto& b) {
    return std::tie(a.sala, a.jugador) < std::tie(b.sala, b.jugador);
  });
  miembros.erase(std::unique(miembros.begin(), miembros.end()), miembros.end());

  auto transaccion = Transaccion::iniciar(con);
  if (!transaccion.ok()) return std::move(transaccion).fallo();
  auto alias_id = escribir_alias(con, id, nombre, miembros);
  if (!alias_id.ok()) return alias_id;  // the transaction rolls back as it goes
  if (auto r = transaccion->confirmar(); !r.ok()) return std::move(r).fallo();
  return alias_id;
}

// Both deletes share one transaction, so a failure cannot leave an alias stripped of its members
// or members without their alias.
Resultado<void> borrar_alias(Conexion& con, std::int64_t id) {
  auto transaccion = Transaccion::iniciar(con);
  if (!transaccion.ok()) return std::move(transaccion).fallo();
  auto borrado = ejecutar_cada(
      con, {"DELETE FROM alias_miembros WHERE alias_id = ?", "DELETE FROM aliases WHERE id = ?"}, id);
  if (!borrado.ok()) return borrado;  // the transaction rolls back as it goes
  return transaccion->confirmar();
}

}  // namespace talvex
