#pragma once

// The hand list and the hand detail: the filter, the order and the key are checked before the
// connection lock, the engine reads under it, and the answer is written after it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/filtros.h"
#include "engine/consultas/detalle_mano.h"
#include "engine/consultas/lista_manos.h"

namespace talvex::app {

// The sort order: an object of exactly `columna` and `descendente`, or an array of the two.
struct OrdenManosDto {
  std::string columna;
  bool descendente = false;
};

}  // namespace talvex::app

namespace talvex {
template <>
struct Esquema<app::OrdenManosDto> {
  using O = app::OrdenManosDto;
  static constexpr std::string_view nombre = "OrdenManosDto";
  static constexpr std::array campos{
      campo<&O::columna>("columna", Presencia::requerido),
      campo<&O::descendente>("descendente", Presencia::requerido),
  };
};
}  // namespace talvex

namespace talvex::app {

struct ArgumentosListaManos {
  FiltroDto filtro;
  std::uint64_t limite = 0;
  std::uint64_t desplazamiento = 0;
  std::optional<OrdenManosDto> orden;  // none: newest first
  static constexpr auto campos() {
    return std::tuple{campo("filtro", &ArgumentosListaManos::filtro),
                      campo("limite", &ArgumentosListaManos::limite),
                      campo("desplazamiento", &ArgumentosListaManos::desplazamiento),
                      campo("orden", &ArgumentosListaManos::orden)};
  }
};
// One page of rows, at most 1000 (0 asks for 1).
Respuesta lista_manos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosListaManos& args);

// Has the database read the columns of the hand list's windows (answers null): a list asks it while idle, so
// that its first new order or filter finds them in memory.
Respuesta precargar_lista_manos(ConexionBd& bd);

// The compact JSON array of the rows, keys in the order the pages read them.
std::string serializar_filas_manos(const std::vector<FilaMano>& filas);

struct ArgumentosDetalleMano {
  std::string hand_key;
  static constexpr auto campos() { return std::tuple{campo("handKey", &ArgumentosDetalleMano::hand_key)}; }
};
// The hand's detail, or null when no hand has the key (1 to 64 bytes, else "mano no valida").
Respuesta detalle_mano(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosDetalleMano& args);

std::string serializar_detalle_mano(const DetalleMano& detalle);

}  // namespace talvex::app
