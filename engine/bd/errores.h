#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/resultado.h"

namespace talvex {

// The validation failures of a request (filter, note, tag, alias, marker, folder...).
enum class TipoErrorFiltro : std::uint8_t {
  SinJugador,
  EstadisticaDesconocida,  // carries the key given
  ManoNoValida,            // carries the hand given
  SecuenciaNoValida,
  GrupoNoValido,
  RespuestaNoValida,
  AccionNoValida,
  EtiquetaNoValida,
  NotaNoValida,
  BusquedaNoValida,
  AliasNoValido,
  AliasRepetido,
  MarcadorNoValido,
  BoardNoValido,
  GrupoManoNoValido,
  CarpetaNoValida,
  BuyinNoValido,
  FueraSetNoValido,
};

struct ErrorFiltro {
  TipoErrorFiltro tipo = TipoErrorFiltro::SinJugador;
  std::string texto;  // only for EstadisticaDesconocida and ManoNoValida

  friend bool operator==(const ErrorFiltro&, const ErrorFiltro&) = default;
};

// The database client's failure, with the engine's or the client's own message.
struct ErrorDuckDb {
  std::string mensaje;
  friend bool operator==(const ErrorDuckDb&, const ErrorDuckDb&) = default;
};

// A database written by a newer schema than this program's.
struct ErrorVersion {
  std::int64_t encontrada = 0;
  friend bool operator==(const ErrorVersion&, const ErrorVersion&) = default;
};

// Any failure of the engine. An ErrorFiltro converts into it implicitly.
using ErrorMotor = std::variant<ErrorDuckDb, ErrorVersion, ErrorFiltro>;

inline constexpr std::int64_t kVersionEsquema = 30;
// The versions whose summary is incomplete: their hands are kept and the summary is made again from them
// when the file is opened (25 had none, 26 all but the hero seats' one, 27 summed the hero seats' results
// in 64 bits, which hands of the largest amounts overflow).
inline constexpr std::int64_t kVersionSinResumen = 25;
inline constexpr std::int64_t kVersionSinResumenHeroe = 26;
inline constexpr std::int64_t kVersionResumenHeroeEntero = 27;
// The last version without the table sessions of tournaments without a number, some of them stored under
// their earlier name: its hands are kept and the sessions made from them.
inline constexpr std::int64_t kVersionSinMesas = 28;
// The last version whose chained tables' hands carry their own table's tournament, not the chain's.
inline constexpr std::int64_t kVersionSinCadenas = 29;

std::string mostrar_error_filtro(const ErrorFiltro& error);
std::string mostrar_error_motor(const ErrorMotor& error);

// Diagnostic form naming the variant, for a start-up failure printed whole.
std::string describir_error_filtro(const ErrorFiltro& error);
std::string describir_error_motor(const ErrorMotor& error);

// The kind of failure an engine error is at the command boundary.
TipoFallo tipo_error_motor(const ErrorMotor& error);

// Engine functions report through Resultado: the failure carries the error's display text and kind.
inline Fallo fallo_motor(const ErrorMotor& error) {
  return Fallo{mostrar_error_motor(error), tipo_error_motor(error)};
}
inline Fallo fallo_duckdb(std::string_view mensaje) { return fallo_motor(ErrorDuckDb{std::string(mensaje)}); }

}  // namespace talvex
