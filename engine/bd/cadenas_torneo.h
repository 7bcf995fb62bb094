#pragma once

// The stored table sessions of iPoker tournaments without a number and their chains: which result each
// chain of tables keeps in `tournaments`, and the tournament the hands of its tables carry, so that the
// tournament's hands, start, graph and reports cover every table he played in it.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/resultado.h"
#include "core/torneo.h"
#include "engine/bd/bd.h"

namespace talvex {

// The owner's result as a table session states it.
struct ResultadoMesa {
  std::int64_t puesto = 0;
  std::int64_t premio = 0;
  std::int64_t buyin = 0;
  std::int64_t fee = 0;
  std::int64_t bote = 0;
  std::int64_t inicio_utc = 0;
  std::int64_t fin_utc = 0;
  friend bool operator==(const ResultadoMesa&, const ResultadoMesa&) = default;
};

// One row of mesas_torneo.
struct RegistroMesa {
  PasoPorMesa paso;
  std::optional<ResultadoMesa> resultado;
  std::optional<std::string> cadena;  // the tournament its hands carry, when not its own
  friend bool operator==(const RegistroMesa&, const RegistroMesa&) = default;
};

using ClaveMesa = std::pair<std::string, std::string>;   // id_torneo, jugador
using GrupoMesas = std::pair<std::string, std::string>;  // jugador, tournament name

// The stored table sessions of these owners; of every owner when `duenos` is empty.
Resultado<std::map<ClaveMesa, RegistroMesa>> mesas_guardadas(Conexion& con,
                                                             const std::vector<std::string>& duenos);

// Works out again, over every stored table of each of `grupos` (all of `mesas` of those groups), the chains
// of its tables: shows the results they keep and hides the others; makes the hands of every table of a
// chain that keeps one result carry that tournament's id, whose start and end then span all its tables;
// `nuevas` are the tables whose hands were just written under their own id. Updates `cadena` in `mesas`
// and in mesas_torneo. Runs inside the caller's transaction. The tournaments it adds less those it removes.
Resultado<std::int64_t> rehacer_cadenas(Conexion& con, std::map<ClaveMesa, RegistroMesa>& mesas,
                                        const std::set<GrupoMesas>& grupos, const std::set<ClaveMesa>& nuevas);

// rehacer_cadenas over every stored table session, for a database whose hands carry their own tables' ids.
Resultado<void> rehacer_todas_las_cadenas(Conexion& con);

}  // namespace talvex
