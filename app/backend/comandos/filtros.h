#pragma once

#include <cstdint>
#include <tuple>

#include "app/backend/comandos/comando.h"
#include "engine/filtros/registros.h"

namespace talvex::app {

struct ArgumentosContarJugadores {
  FiltroDto filtro;
  static constexpr auto campos() { return std::tuple{campo("filtro", &ArgumentosContarJugadores::filtro)}; }
};
// [players, rows] that the filter selects.
Respuesta contar_jugadores(Aplicacion& app, const MensajeComando& mensaje,
                           const ArgumentosContarJugadores& args);

struct ArgumentosProbarGrupoMano {
  FiltroDto filtro;
  GrupoManoDto grupo;
  std::uint64_t limite = 0;
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosProbarGrupoMano::filtro),
                      campo("grupo", &ArgumentosProbarGrupoMano::grupo),
                      campo("limite", &ArgumentosProbarGrupoMano::limite)};
  }
};
// {"manos", "ejemplos": [{"mano", "manos"}]} of the filter with one more hand group.
Respuesta probar_grupo_mano(Aplicacion& app, const MensajeComando& mensaje,
                            const ArgumentosProbarGrupoMano& args);

struct ArgumentosProbarCategoriaBoard {
  FiltroDto filtro;
  CategoriaBoardDto categoria;
  std::uint64_t limite = 0;
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosProbarCategoriaBoard::filtro),
                      campo("categoria", &ArgumentosProbarCategoriaBoard::categoria),
                      campo("limite", &ArgumentosProbarCategoriaBoard::limite)};
  }
};
// {"manos", "ejemplos": [{"board", "manos"}]} of the filter with one more board category.
Respuesta probar_categoria_board(Aplicacion& app, const MensajeComando& mensaje,
                                 const ArgumentosProbarCategoriaBoard& args);

}  // namespace talvex::app
