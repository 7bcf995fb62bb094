#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talvex {

// What a summary may carry. Places and entrant counts fit the tournaments' INTEGER columns. Amounts are
// never negative and at most ten billion in hundredths, a hundred times the largest prize pool ever
// played, so that a tournament's buy-in plus fee, its profit and the views' sums over millions of
// tournaments stay within 64 bits.
inline constexpr std::uint32_t kMaximoConteoTorneo = 2147483647;
inline constexpr std::int64_t kMaximoImporteTorneo = 1'000'000'000'000;

// One finisher of a tournament as its summary lists it.
struct JugadorTorneo {
  std::string jugador;
  std::int64_t premio = 0;
  std::uint32_t puesto = 0;
};

// One tournament as a summary (or an iPoker session) describes it. Amounts in hundredths, times in
// seconds since the epoch (UTC).
struct ResumenTorneo {
  std::optional<std::int64_t> inicio_utc;
  std::optional<std::int64_t> fin_utc;
  std::string sala;
  std::string juego;  // read but not stored
  std::string id_torneo;
  std::string tipo_mesa;
  std::string tipo_torneo;
  std::vector<JugadorTorneo> jugadores;  // in file order
  std::int64_t buyin = 0;                // fee excluded
  std::int64_t fee = 0;
  std::int64_t bote = 0;
  std::int64_t fichas_iniciales = 0;  // read but not stored
  std::uint32_t num_jugadores = 0;
};

// One table session of a tournament without a number as its owner played it, from the games the session
// writes (those whose hand is refused too): his arrival at the table and his departure, which tell the
// next table of the same tournament from the first table of another one. Chips in hundredths, times as
// the games write them.
struct PasoPorMesa {
  std::string id_torneo;       // the session's, as its hands carry it
  std::string jugador;         // its owner
  std::string nombre;          // the tournament's name
  std::int64_t juegos = 0;     // games he sat in; none: nothing below is known
  std::int64_t primera = 0;    // start of the first of them
  std::int64_t al_llegar = 0;  // his chips in it
  bool empieza = false;        // every player sat with the same chips in it: a tournament's first hand
  std::optional<std::int64_t> ciega_al_llegar = std::nullopt;  // its big blind
  std::int64_t ultima = 0;                                     // start of the last of them
  // His chips after it, none where its amounts do not tell.
  std::optional<std::int64_t> al_irse = std::nullopt;
  std::optional<std::int64_t> ciega_al_irse = std::nullopt;

  friend bool operator==(const PasoPorMesa&, const PasoPorMesa&) = default;
};

}  // namespace talvex
