/*
 * Gives the filter's JSON a typed form: plain records that hold the decoded values, and the
 * functions that fill them from a Json value. A filter record owns its nested condition records by
 * value, and leer_filtro_dto answers the whole tree or a single error text. The other readers do
 * the same for one part of that tree, so a part can be read by itself. An optional member keeps a
 * missing or null field apart from a real zero, false or empty text.
 */
#pragma once

// The hand filter as the pages send it, with its nested condition records, and their strict readers.
// The readers check the shape only; the meaning is checked by the conversion (conversion.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/filtros/lector_estricto.h"

namespace talvex {

// In the object form each bound may be missing on its own: {"codigo":"vpip","maximo":40} leaves
// minimo empty. The array form has to spell the gap out, as in ["pfr",null,25]; ["vpip"] alone is
// refused.
struct RangoDto {
  std::string codigo{};
  std::optional<double> minimo{};
  std::optional<double> maximo{};
};

struct GrupoDto {
  std::uint32_t min_manos = 0;
  bool excluir_heroes = false;
  // May be left out of the JSON, unlike excluir_heroes, and is then false.
  bool solo_heroes = false;
  std::vector<RangoDto> rangos{};
};

struct ContraDto {
  GrupoDto grupo{};
  bool hay = false;
};

struct CondicionDto {
  std::string codigo{};
  std::string estado{};
};

struct CondicionTextoDto {
  std::string columna{};
  std::vector<std::string> valores{};
  bool prefijo = false;
};

struct CondicionSecuenciaDto {
  std::uint64_t calle = 0;
  std::string patron{};
  bool exacta = false;
};

struct CondicionAccionDto {
  // Read as a 64-bit number, so 256 passes here although the u8 street of GrupoManoDto refuses it.
  std::uint64_t calle = 0;
  bool rival = false;
  std::vector<std::string> tipos{};
  std::optional<double> tamano_min{};
  std::optional<double> tamano_max{};
  std::optional<bool> all_in{};
  std::optional<std::string> momento{};
  std::vector<std::string> posiciones{};
  // The last field the array form requires; the six after it may be dropped from its end.
  bool hace = false;
  std::optional<double> veces_min{};
  std::optional<double> veces_max{};
  std::optional<double> stack_min{};
  std::optional<double> stack_max{};
  std::vector<std::uint8_t> jugadores_calle{};
  std::optional<std::string> agresor{};
};

struct FueraSetDto {
  std::string codigo{};
  std::vector<std::string> hecho{};
  std::vector<std::string> no_hecho{};
};

struct RespuestaDto {
  std::string columna{};
  std::string valor{};
};

struct CondicionManoDto {
  bool no = false;
  std::string tipo{};
  std::vector<std::string> valores{};
};

struct GrupoManoDto {
  std::uint8_t calle = 0;
  // An empty inner list is a valid shape: [[]] reads as one block with no conditions.
  std::vector<std::vector<CondicionManoDto>> bloques{};
};

struct CondicionBoardDto {
  // First in the array form and false when missing, so a condition written as ["carta"] fails on a
  // string where this boolean is expected.
  bool no = false;
  std::string tipo{};
  std::optional<std::uint8_t> orden{};
  std::optional<std::uint8_t> min{};
  std::optional<std::uint8_t> max{};
  std::vector<std::string> valores{};
  std::vector<std::uint8_t> numeros{};
};

struct CategoriaBoardDto {
  std::uint8_t calle = 0;
  std::vector<std::vector<CondicionBoardDto>> grupos{};
};

struct FiltroDto {
  // The one field a filter cannot omit; an empty text is accepted.
  std::string jugador{};
  std::optional<GrupoDto> grupo{};
  std::optional<std::int64_t> alias{};
  std::optional<ContraDto> contra{};
  std::optional<std::string> rivales_tipo{};
  std::vector<std::string> posiciones{};
  std::vector<std::string> manos169{};
  std::vector<std::uint8_t> jugadores_mesa{};
  std::vector<CondicionDto> estadisticas{};
  std::optional<bool> showdown{};
  std::optional<bool> vio_flop{};
  std::vector<CondicionTextoDto> textos{};
  std::vector<CondicionSecuenciaDto> secuencias{};
  std::vector<CondicionAccionDto> acciones{};
  std::vector<std::string> rapidos{};
  std::vector<std::int64_t> etiquetas{};
  bool marcadas = false;
  bool con_nota = false;
  std::vector<CategoriaBoardDto> boards{};
  std::vector<GrupoManoDto> grupos_mano{};
  std::vector<std::int64_t> buyins{};
  std::optional<FueraSetDto> fuera_set{};
  std::optional<std::int64_t> desde_utc{};
  std::optional<std::int64_t> hasta_utc{};
  std::optional<double> stack_ef_min{};
  std::optional<double> stack_ef_max{};
  std::optional<RespuestaDto> respuesta{};
  std::optional<std::string> modo{};
};

// Each reader takes the value found under its key, whatever its kind, and answers the record or the
// reading error ("missing field `jugador`", "invalid type: null, expected a sequence"...).
Resultado<FiltroDto> leer_filtro_dto(const Json& valor);
Resultado<std::vector<CondicionAccionDto>> leer_acciones_dto(const Json& valor);
// Null succeeds with an empty optional, so the result is tested for an error first and the
// optional for a value second.
Resultado<std::optional<FueraSetDto>> leer_fuera_set_dto(const Json& valor);
Resultado<std::optional<RespuestaDto>> leer_respuesta_dto(const Json& valor);
Resultado<std::vector<GrupoManoDto>> leer_grupos_mano_dto(const Json& valor);
Resultado<GrupoManoDto> leer_grupo_mano_dto(const Json& valor);
Resultado<std::vector<std::vector<CondicionManoDto>>> leer_bloques_mano_dto(const Json& valor);
Resultado<std::vector<CategoriaBoardDto>> leer_boards_dto(const Json& valor);
Resultado<CategoriaBoardDto> leer_categoria_board_dto(const Json& valor);
Resultado<std::vector<std::vector<CondicionBoardDto>>> leer_grupos_board_dto(const Json& valor);

// The records other readers nest (a command's arguments, a custom statistic), read as leer<T> reads them.
Resultado<void> leer_valor(const Json& v, FiltroDto& destino);
Resultado<void> leer_valor(const Json& v, GrupoManoDto& destino);
Resultado<void> leer_valor(const Json& v, CategoriaBoardDto& destino);

}  // namespace talvex
