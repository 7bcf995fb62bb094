/*
 * Builds and runs the tournament queries for one player name or for an alias that joins several. A
 * filter gives SQL conditions and the one value they need; the grouped hands form a subquery
 * joined to the tournament rows, and each caller adds its order and, for the list, a page. The
 * filter's value is therefore bound twice, first for the subquery and then for the outer
 * condition. The list of costs stands apart and takes no filter.
 */
#include "engine/consultas/torneos.h"

#include <algorithm>
#include <limits>

#include "core/nombre_jugador.h"

namespace talvex {
namespace {

constexpr std::uint64_t kMaxFilasPagina = 1000;

}  // namespace

// Both forms hold exactly one placeholder, so parametro() fits either. The alias form also
// compares the room, since a member is a name in a given room.
std::string_view FiltroJugadorTorneos::condicion() const {
  if (std::holds_alternative<std::string>(seleccion)) return "p.jugador = ?";
  return "EXISTS (SELECT 1 FROM alias_miembros m WHERE m.alias_id = ? AND m.sala = lower(t.sala) "
         "AND m.jugador = p.jugador)";
}

// Matches alias members by name alone; in filas_torneo the join and the outer condition then
// settle the room.
std::string_view FiltroJugadorTorneos::condicion_manos() const {
  if (std::holds_alternative<std::string>(seleccion)) return "hp.jugador = ?";
  return "hp.jugador IN (SELECT m.jugador FROM alias_miembros m WHERE m.alias_id = ?)";
}

// The text is appended with AND, so SQL_MANOS_TORNEO has to end inside a WHERE clause. Filtering
// comes before GROUP BY ALL, which groups by every selected column that is not an aggregate.
std::string manos_torneo(const FiltroJugadorTorneos& filtro) {
  std::string sql = "(";
  sql += SQL_MANOS_TORNEO;
  sql += " AND ";
  sql += filtro.condicion_manos();
  sql += " GROUP BY ALL)";
  return sql;
}

std::string filas_torneo(const FiltroJugadorTorneos& filtro) {
  std::string sql(SQL_FILAS_TORNEO);
  sql += manos_torneo(filtro);
  sql += " m ON m.sala = lower(t.sala) AND m.id_torneo = t.id_torneo AND m.jugador = p.jugador WHERE ";
  sql += filtro.condicion();
  return sql;
}

ValorSql FiltroJugadorTorneos::parametro() const {
  return std::visit([](const auto& v) { return ValorSql(v); }, seleccion);
}

Resultado<FiltroJugadorTorneos> filtro_jugador_torneos(std::string_view jugador,
                                                       std::optional<std::int64_t> alias) {
  // A given alias wins over the name, which is then not checked. An id without members is no
  // error; it matches no rows.
  if (alias) return FiltroJugadorTorneos{*alias};
  if (!nombre_jugador_valido(jugador)) return Fallo{"jugador no valido"};
  return FiltroJugadorTorneos{std::string(jugador)};
}

// Reads by position, so the numbers must follow the select list of SQL_FILAS_TORNEO.
FilaTorneo leer_fila_torneo(LectorFilas& l) {
  FilaTorneo f;
  f.torneo_key = l.texto(0);
  f.sala = l.texto(1);
  f.inicio_utc = l.entero(2);
  f.fin_utc = l.entero(3);
  f.buyin = l.entero(4);
  f.fee = l.entero(5);
  f.bote = l.entero(6);
  f.jugadores = l.entero32(7);
  f.tipo_mesa = l.texto(8);
  f.puesto = l.entero32(9);
  f.premio = l.entero(10);
  f.manos = l.entero(11);
  return f;
}

Resultado<std::vector<FilaTorneo>> consultar_torneos(Conexion& con, const std::string& sql,
                                                     std::span<const ValorSql> valores) {
  auto resultado = ejecutar_consulta(con, sql, valores);
  if (!resultado.ok()) return std::move(resultado).fallo();
  std::vector<FilaTorneo> filas;
  LectorFilas l(*resultado);
  while (l.siguiente()) filas.push_back(leer_fila_torneo(l));
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return filas;
}

Resultado<std::vector<FilaTorneo>> lista_torneos(Conexion& con, const FiltroJugadorTorneos& filtro,
                                                 std::uint64_t limite, std::uint64_t desplazamiento) {
  // A limit of 0 becomes 1 and one of 5000 becomes 1000.
  const auto pagina = static_cast<std::int64_t>(std::clamp<std::uint64_t>(limite, 1, kMaxFilasPagina));
  constexpr auto kMaxDesplazamiento = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const auto salto = static_cast<std::int64_t>(std::min(desplazamiento, kMaxDesplazamiento));
  // In the order of the placeholders: subquery, outer condition, LIMIT, OFFSET.
  const ValorSql valores[] = {filtro.parametro(), filtro.parametro(), pagina, salto};
  return consultar_torneos(
      con, filas_torneo(filtro) + " ORDER BY t.inicio_utc DESC, p.torneo_key DESC LIMIT ? OFFSET ?", valores);
}

// Oldest first and without a page, so only the filter's two values are bound.
Resultado<std::vector<FilaTorneo>> torneos_para_informes(Conexion& con, const FiltroJugadorTorneos& filtro) {
  const ValorSql valores[] = {filtro.parametro(), filtro.parametro()};
  return consultar_torneos(con, filas_torneo(filtro) + " ORDER BY t.inicio_utc, p.torneo_key", valores);
}

// Distinct sums of buy-in and fee in ascending order, over the tournaments of all players: 100 +
// 10 in two tournaments gives a single 110, and a freeroll gives 0.
Resultado<std::vector<std::int64_t>> buyins_torneos(Conexion& con) {
  auto resultado = ejecutar_consulta(con, "SELECT DISTINCT buyin + fee FROM tournaments ORDER BY 1", {});
  if (!resultado.ok()) return std::move(resultado).fallo();
  std::vector<std::int64_t> costes;
  LectorFilas l(*resultado);
  while (l.siguiente()) costes.push_back(l.entero(0));
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return costes;
}

}  // namespace talvex
