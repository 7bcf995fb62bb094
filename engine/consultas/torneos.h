#pragma once

// The tournaments of one account or one alias: the selector every tournament command shares, the
// tournament rows and the per-tournament hand aggregates joined to them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/bd.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"

namespace talvex {

// Whom a tournament command is about: an account name (1 to 100 characters) or an alias id. Its
// condition is written over a finisher row `p` (tournament_players) and its tournament `t`.
struct FiltroJugadorTorneos {
  std::variant<std::string, std::int64_t> seleccion;

  std::string_view condicion() const;
  // The same choice over a hand `h` and a player row `hp`, for the per-tournament hand aggregates, with
  // the same one value: the account's rows, or the rows of any member of the alias whatever its room (the
  // join back to `p` and `t` matches the room). The aggregates then read the chosen accounts' rows only
  // instead of every player's, and every row the join can match is still there.
  std::string_view condicion_manos() const;
  // The condition's one value: the name as text or the id as BIGINT.
  ValorSql parametro() const;
};

// An alias id wins whatever the name holds; otherwise the name must have 1 to 100 characters.
Resultado<FiltroJugadorTorneos> filtro_jugador_torneos(std::string_view jugador,
                                                       std::optional<std::int64_t> alias);

// One tournament finished by one account. Money in hundredths, times in seconds since the epoch.
struct FilaTorneo {
  std::string torneo_key;
  std::string sala;
  std::int64_t inicio_utc = 0;
  std::int64_t fin_utc = 0;
  std::int64_t buyin = 0;
  std::int64_t fee = 0;
  std::int64_t bote = 0;
  std::int32_t jugadores = 0;
  std::string tipo_mesa;
  std::int32_t puesto = 0;
  std::int64_t premio = 0;
  std::int64_t manos = 0;  // the account's stored hands of the tournament

  friend bool operator==(const FilaTorneo&, const FilaTorneo&) = default;
};

// The select list and tables of the tournament rows: the twelve columns of FilaTorneo over `p` and `t`,
// the last one the account's hand count of each tournament from the aggregates `m`.
inline constexpr std::string_view SQL_FILAS_TORNEO =
    "SELECT p.torneo_key, t.sala, t.inicio_utc, t.fin_utc, t.buyin, t.fee, t.bote, t.jugadores, "
    "t.tipo_mesa, p.puesto, p.premio, coalesce(m.manos, 0) "
    "FROM tournament_players p JOIN tournaments t USING (torneo_key) LEFT JOIN ";

// The rows behind the per-tournament hand aggregates: every tournament hand's player rows.
inline constexpr std::string_view SQL_MANOS_TORNEO =
    "SELECT h.sala, h.id_torneo, hp.jugador, count(*) AS manos, "
    "sum(hp.neto) AS neto, sum(hp.neto_ev) AS neto_ev, arg_min(hp.stack, h.inicio_utc) AS stack_inicial "
    "FROM hands h JOIN hand_players hp USING (hand_key) "
    "WHERE h.id_torneo IS NOT NULL";

// Per room word, tournament number and account of the choice: hands, net and all-in adjusted net (chips
// in hundredths) and the stack of the earliest hand, as a parenthesised derived table whose one value is
// the choice's. Joined as `fx` on "fx.sala = lower(t.sala) AND fx.id_torneo = t.id_torneo AND
// fx.jugador = p.jugador".
std::string manos_torneo(const FiltroJugadorTorneos& filtro);

// SQL_FILAS_TORNEO joined to the choice's aggregates and kept to the choice: "{select} WHERE {choice}",
// whose two values are both the choice's.
std::string filas_torneo(const FiltroJugadorTorneos& filtro);

// The current row of a statement whose select list is SQL_FILAS_TORNEO's: jugadores and puesto as
// INTEGER, the keys and the table type as text, the rest as BIGINT; a failure stops the reader.
FilaTorneo leer_fila_torneo(LectorFilas& fila);

// Runs a statement whose select list is SQL_FILAS_TORNEO's and reads every row, or the first failure.
Resultado<std::vector<FilaTorneo>> consultar_torneos(Conexion& con, const std::string& sql,
                                                     std::span<const ValorSql> valores);

// One page of the selection, newest start first, then greater key first. `limite` 0 is 1 and above
// 1,000 is 1,000; `desplazamiento` is capped at the signed 64-bit maximum.
Resultado<std::vector<FilaTorneo>> lista_torneos(Conexion& con, const FiltroJugadorTorneos& filtro,
                                                 std::uint64_t limite, std::uint64_t desplazamiento);

// Every tournament of the selection, oldest start first, then smaller key first.
Resultado<std::vector<FilaTorneo>> torneos_para_informes(Conexion& con, const FiltroJugadorTorneos& filtro);

// The distinct total costs (buy-in plus fee) of all stored tournaments, ascending.
Resultado<std::vector<std::int64_t>> buyins_torneos(Conexion& con);

}  // namespace talvex
