#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"
#include "engine/consultas/torneos.h"
#include "engine/consultas/torneos_grafica.h"
#include "engine/consultas/torneos_informe.h"
#include "engine/consultas/torneos_manos.h"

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

struct ArgumentosInformeTorneos {
  std::string jugador;
  std::optional<std::int64_t> alias;
  std::string agrupacion;
  static constexpr auto campos() {
    return std::tuple{campo("jugador", &ArgumentosInformeTorneos::jugador),
                      campo("alias", &ArgumentosInformeTorneos::alias),
                      campo("agrupacion", &ArgumentosInformeTorneos::agrupacion)};
  }
};

struct ArgumentosManosPorTorneo {
  FiltroDto filtro;
  static constexpr auto campos() { return std::tuple{campo("filtro", &ArgumentosManosPorTorneo::filtro)}; }
};

// The JSON array of the rows, keys in the order the pages read them.
std::string serializar_filas_torneo(std::span<const FilaTorneo> filas);
std::string serializar_informe_torneos(std::span<const FilaInformeTorneos> filas);
std::string serializar_manos_por_torneo(std::span<const FilaManosTorneo> filas);

// One page of the selection's tournaments, newest first.
Respuesta lista_torneos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosListaTorneos& args);
// Every tournament of the selection, oldest first.
Respuesta torneos_para_informes(Aplicacion& app, const MensajeComando& mensaje,
                                const ArgumentosJugadorTorneos& args);
// The running result of the selection's tournaments: [[n, beneficio, beneficioEv], ...].
Respuesta grafica_torneos(Aplicacion& app, const MensajeComando& mensaje,
                          const ArgumentosJugadorTorneos& args);
// The selection's tournaments summed up as one total or by cost, multiplier or day.
Respuesta informe_torneos(Aplicacion& app, const MensajeComando& mensaje,
                          const ArgumentosInformeTorneos& args);
// The hand figures of each tournament over the filtered player rows.
Respuesta manos_por_torneo(Aplicacion& app, const MensajeComando& mensaje,
                           const ArgumentosManosPorTorneo& args);
// The distinct total costs of the stored tournaments, ascending.
Respuesta buyins_torneos(ConexionBd& bd);

}  // namespace talvex::app
