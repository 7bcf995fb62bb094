#pragma once

// The engine filter: a hand filter checked and with its words turned into codes, ready to compile.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/filtros/palabras_filtro.h"
#include "engine/filtros/registros.h"

namespace talvex {

inline constexpr std::uint8_t kEstadoOportunidad = 0;
inline constexpr std::uint8_t kEstadoHecho = 1;
inline constexpr std::uint8_t kEstadoNo = 2;

struct CondicionEstadistica {
  std::string codigo;  // a catalogue key, looked up by the compiler
  std::uint8_t estado = kEstadoOportunidad;
};

struct CondicionTexto {
  std::uint8_t columna = 0;  // classification column index
  std::vector<std::string> valores{};
  bool prefijo = false;
};

struct RespuestaRivales {
  std::uint8_t columna = 0;  // one of the five frente_ columns, 8..12
  std::string valor{};
};

inline constexpr std::uint8_t kMomentoCualquiera = 0;
inline constexpr std::uint8_t kMomentoPrimera = 1;
inline constexpr std::uint8_t kMomentoUltima = 2;

struct CondicionAccion {
  std::optional<double> tamano_min{};
  std::optional<double> tamano_max{};
  std::optional<double> veces_min{};
  std::optional<double> veces_max{};
  std::optional<double> stack_min{};
  std::optional<double> stack_max{};
  std::vector<std::string> tipos{};
  std::vector<std::uint8_t> posiciones;  // Posicion codes
  std::vector<std::uint8_t> jugadores_calle{};
  std::uint64_t calle = 0;
  bool rival = false;
  bool hace = false;
  std::optional<bool> all_in{};
  std::uint8_t momento = kMomentoCualquiera;
  std::uint8_t agresor = kCodigoDesconocido;  // 0 "ip", 1 "oop", 2 "agresor", 255 no condition
};

inline constexpr std::uint8_t kManoFuerza = 0;
inline constexpr std::uint8_t kManoProyecto = 1;
inline constexpr std::uint8_t kManoValor = 2;

struct CondicionMano {
  std::uint8_t tipo = kManoFuerza;
  std::vector<std::string> valores{};
  bool no = false;
};

struct GrupoMano {
  std::vector<std::vector<CondicionMano>> bloques{};
  std::uint8_t calle = 0;
};

// The kinds of a board condition; the index of each in CondicionBoard::valor is its code.
struct CondicionCarta {
  std::uint8_t orden = 0;
  std::uint8_t min = 0;
  std::uint8_t max = 0;
};
struct CondicionAlguna {
  std::uint8_t min = 0;
  std::uint8_t max = 0;
};
struct CondicionPareja {
  std::vector<std::string> valores{};
};
struct CondicionPalos {
  std::vector<std::uint8_t> numeros{};
};
struct CondicionEscalera {
  std::vector<std::uint8_t> numeros{};
};

struct CondicionBoard {
  std::variant<CondicionCarta, CondicionAlguna, CondicionPareja, CondicionPalos, CondicionEscalera> valor{};
  bool no = false;
};

struct CategoriaBoard {
  std::vector<std::vector<CondicionBoard>> grupos{};
  std::uint8_t calle = 0;
};

struct FiltroManos {
  std::optional<std::int64_t> alias{};
  std::optional<std::int64_t> desde_utc{};
  std::optional<std::int64_t> hasta_utc{};
  std::optional<double> stack_bb_min{};
  std::optional<double> stack_bb_max{};
  std::optional<double> stack_ef_min{};
  std::optional<double> stack_ef_max{};
  std::string jugador{};
  std::vector<std::uint8_t> posiciones{};
  std::vector<std::string> manos169{};
  std::vector<std::uint8_t> jugadores_mesa{};
  std::vector<CondicionEstadistica> estadisticas{};
  std::vector<CondicionTexto> textos{};
  std::vector<CondicionSecuenciaDto> secuencias{};
  std::vector<CondicionAccion> acciones{};
  std::vector<std::uint8_t> rapidos{};
  std::vector<std::int64_t> etiquetas{};
  std::vector<CategoriaBoard> boards{};
  std::vector<GrupoMano> grupos_mano{};
  std::vector<std::int64_t> buyins{};
  std::optional<GrupoDto> grupo{};
  std::optional<ContraDto> contra{};
  std::optional<RespuestaRivales> respuesta{};
  std::optional<FueraSetDto> fuera_set{};
  bool marcadas = false;
  bool con_nota = false;
  std::uint8_t modo = kModoCualquiera;
  std::optional<bool> vio_flop{};
  std::optional<bool> showdown{};
  std::uint8_t rivales_tipo = kCodigoDesconocido;  // 255: no condition
};

// The conversions refuse with a plain message ("jugador no valido", "filtro demasiado grande"...), which
// the command answers unchanged; the first fault in the order of the checks wins.

// A filter that must select a player, an alias or a group.
Resultado<FiltroManos> convertir_filtro(FiltroDto dto);
// A filter used as bare conditions: an empty player is accepted.
Resultado<FiltroManos> convertir_condiciones(FiltroDto dto);
// A report's tabs, each bare conditions; the first tab that fails gives the answer.
Resultado<std::vector<FiltroManos>> convertir_vistas(const std::vector<FiltroDto>& vistas);
Resultado<std::vector<CondicionTexto>> convertir_textos(std::vector<CondicionTextoDto> textos);
Resultado<std::vector<std::uint8_t>> convertir_rapidos(const std::vector<std::string>& rapidos);
Resultado<std::vector<CondicionAccion>> convertir_acciones(std::vector<CondicionAccionDto> acciones);
Resultado<GrupoMano> convertir_grupo_mano(GrupoManoDto grupo);
Resultado<CategoriaBoard> convertir_categoria_board(CategoriaBoardDto categoria);

}  // namespace talvex
