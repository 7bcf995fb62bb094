#pragma once

// The player search: the request's own limits and conversions are checked before the connection lock,
// the search runs under it and the answer is written after it.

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
  using C = CondicionColumnaDto;
  std::string columna;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<std::string> otra;
  std::optional<std::string> operacion;  // "resta" or "division", with `otra`
  static constexpr std::string_view kNombre = "CondicionColumnaDto";
  static constexpr bool kSoloCamposConocidos = true;
  static constexpr auto campos() {
    return std::tuple{campo("columna", &C::columna), campo("min", &C::min), campo("max", &C::max),
                      campo("otra", &C::otra), campo("operacion", &C::operacion)};
  }
};

struct BusquedaJugadoresDto {
  using B = BusquedaJugadoresDto;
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
  static constexpr std::string_view kNombre = "BusquedaJugadoresDto";
  static constexpr bool kSoloCamposConocidos = true;
  static constexpr auto campos() {
    return std::tuple{campo("texto", &B::texto),
                      campo("excluirHeroes", &B::excluir_heroes),
                      campo_con_defecto("conNotas", &B::con_notas),
                      campo("manosMin", &B::manos_min),
                      campo("torneosMin", &B::torneos_min),
                      campo("spot", &B::spot),
                      campo_con_defecto("salas", &B::salas),
                      campo("modo", &B::modo),
                      campo("condiciones", &B::condiciones),
                      campo_con_defecto("alguna", &B::alguna),
                      campo("tipo", &B::tipo),
                      campo("orden", &B::orden),
                      campo("descendente", &B::descendente),
                      campo("limite", &B::limite),
                      campo("desplazamiento", &B::desplazamiento)};
  }
};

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
