#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvex {

// What every hand of an iPoker session inherits from the session's <general>.
struct DatosSesion {
  std::optional<std::int64_t> buyin;  // tournament sessions only
  std::string mesa;
  std::optional<std::string> numero_mesa;
  std::optional<std::string> id_torneo;
  std::optional<std::string> nick;
  std::optional<std::uint8_t> max_jugadores;     // as `tablesize` writes it, else `maxplayers`
  std::optional<std::uint8_t> tamano_en_nombre;  // what `tablename` or `tournamentname` states
  bool torneo = false;
  bool holdem_nl = false;
  // What the clients write instead of a game's own blinds: the blinds of `gametype` (none in a
  // tournament, whose games take them from their posts).
  std::optional<std::int64_t> sb;
  std::optional<std::int64_t> bb;
  // A tournament session without `tournamentcode` names its tournament after the session's start, its
  // table and `tournamentname`.
  bool sin_codigo = false;
  std::string nombre_torneo;  // of a session without `tournamentcode`
  // `uncalled_bet_enabled` of newer clients: true when the uncalled part of a bet is not in the win of the
  // player it goes back to, false when it is; none when the session does not say.
  std::optional<bool> devuelto_aparte;
};

}  // namespace talvex
