#pragma once

// The player search: the request's own limits and conversions are checked before the connection lock,
// the search runs under it and the answer is written after it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "engine/consultas/busqueda_jugadores.h"

namespace talvex::app {

struct CondicionColumnaDto {
  std::string columna;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<std::string> otra;
  std::optional<std::string> operacion;  // "resta" or "division", with `otra`
};

struct BusquedaJugadoresDto {
  std::string texto;
  bool excluir_heroes = false;
  bool con_notas = false;
  std::int64_t manos_min = 0;
  std::int64_t torneos_min = 0;
  std::optional<std::string> spot;
  std::vector<std::string> salas;
  std::optional<std::string> modo;
  std::vector<CondicionColumnaDto> condiciones;
  bool alguna = false;
  std::optional<std::string> tipo;
  std::string orden;
  bool descendente = false;
  std::uint64_t limite = 0;
  std::uint64_t desplazamiento = 0;
};

}  // namespace talvex::app

namespace talvex {
template <>
struct Esquema<app::CondicionColumnaDto> {
  using C = app::CondicionColumnaDto;
  static constexpr std::string_view nombre = "CondicionColumnaDto";
  static constexpr std::array campos{
      campo<&C::columna>("columna", Presencia::requerido),
      campo<&C::min>("min"),
      campo<&C::max>("max"),
      campo<&C::otra>("otra"),
      campo<&C::operacion>("operacion"),
  };
};

template <>
struct Esquema<app::BusquedaJugadoresDto> {
  using B = app::BusquedaJugadoresDto;
  static constexpr std::string_view nombre = "BusquedaJugadoresDto";
  static constexpr std::array campos{
      campo<&B::texto>("texto", Presencia::requerido),
      campo<&B::excluir_heroes>("excluirHeroes", Presencia::requerido),
      campo<&B::con_notas>("conNotas"),
      campo<&B::manos_min>("manosMin", Presencia::requerido),
      campo<&B::torneos_min>("torneosMin", Presencia::requerido),
      campo<&B::spot>("spot"),
      campo<&B::salas>("salas"),
      campo<&B::modo>("modo"),
      campo<&B::condiciones>("condiciones", Presencia::requerido),
      campo<&B::alguna>("alguna"),
      campo<&B::tipo>("tipo"),
      campo<&B::orden>("orden", Presencia::requerido),
      campo<&B::descendente>("descendente", Presencia::requerido),
      campo<&B::limite>("limite", Presencia::requerido),
      campo<&B::desplazamiento>("desplazamiento", Presencia::requerido),
  };
};
}  // namespace talvex

namespace talvex::app {

struct ArgumentosBuscarJugadores {
  BusquedaJugadoresDto busqueda;
  static constexpr auto campos() {
    return std::tuple{campo("busqueda", &ArgumentosBuscarJugadores::busqueda)};
  }
};

// The search as the engine takes it, and one condition after conversion.
using ParametrosBusqueda = BusquedaJugadores;
using CondicionBusqueda = CondicionColumna;

// The conditions in order, or the text of the first that does not convert ("expresion no valida",
// "operacion no valida").
Resultado<std::vector<CondicionBusqueda>> condiciones_busqueda(
    const std::vector<CondicionColumnaDto>& condiciones);

// {"total", "filas"}: one page of at most 500 players and how many pass the search.
Respuesta buscar_jugadores(Aplicacion& app, const MensajeComando& mensaje,
                           const ArgumentosBuscarJugadores& args);

std::string serializar_busqueda(const ResultadoBusqueda& resultado);

}  // namespace talvex::app
