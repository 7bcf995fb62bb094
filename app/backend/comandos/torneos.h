#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"
#include "engine/consultas/torneos.h"

namespace talvex::app {

// The account or alias of a tournament command; `jugador` is required even with an alias.
struct ArgumentosJugadorTorneos {
  std::string jugador;
  std::optional<std::int64_t> alias;
  static constexpr auto campos() {
    return std::tuple{campo("jugador", &ArgumentosJugadorTorneos::jugador),
                      campo("alias", &ArgumentosJugadorTorneos::alias)};
  }
};

struct ArgumentosListaTorneos {
  std::string jugador;
  std::optional<std::int64_t> alias;
  std::uint64_t limite = 0;
  std::uint64_t desplazamiento = 0;
  static constexpr auto campos() {
    return std::tuple{campo("jugador", &ArgumentosListaTorneos::jugador),
                      campo("alias", &ArgumentosListaTorneos::alias),
                      campo("limite", &ArgumentosListaTorneos::limite),
                      campo("desplazamiento", &ArgumentosListaTorneos::desplazamiento)};
  }
};

// The JSON array of the rows, keys in the order the pages read them.
std::string serializar_filas_torneo(std::span<const FilaTorneo> filas);

// One page of the selection's tournaments, newest first.
Respuesta lista_torneos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosListaTorneos& args);
// Every tournament of the selection, oldest first.
Respuesta torneos_para_informes(Aplicacion& app, const MensajeComando& mensaje,
                                const ArgumentosJugadorTorneos& args);
// The distinct total costs of the stored tournaments, ascending.
Respuesta buyins_torneos(ConexionBd& bd);

}  // namespace talvex::app
