/*
 * Ties the JSON keys of the filter records to their members and offers readers for the whole
 * filter and for separate parts of it. A table row carries a function that calls leer_valor for
 * its member's type, so nested records and lists are read by recursion through their own tables.
 * The functions at the end start that descent with leer and return either a complete value or the
 * first error. Only shape and types are checked here; limits and known words are left to the code
 * that compiles the conditions.
 */
#include "engine/filtros/registros.h"

#include <array>

namespace talvex {

// One table per record, in declared order: the order of the array form and of the list of keys in an
// unknown-key message. A record's table comes before the tables that nest it.

template <>
struct Esquema<RangoDto> {
  // The bounds may be left out of an object, but the array form must write them: ["x"] fails with
  // "invalid length 1", while ["x", null, 30] reads as an upper bound alone.
  static constexpr std::string_view nombre = "RangoDto";
  static constexpr std::array campos{
      campo<&RangoDto::codigo>("codigo", Presencia::requerido),
      campo<&RangoDto::minimo>("minimo", Presencia::posicional),
      campo<&RangoDto::maximo>("maximo", Presencia::posicional),
  };
};

// The required `rangos` comes after the optional `soloHeroes`, so the array form needs all four
// elements. An empty `rangos` is accepted and leaves the minimum of hands as the only condition.
template <>
struct Esquema<GrupoDto> {
  static constexpr std::string_view nombre = "GrupoDto";
  static constexpr std::array campos{
      campo<&GrupoDto::min_manos>("minManos", Presencia::requerido),
      campo<&GrupoDto::excluir_heroes>("excluirHeroes", Presencia::requerido),
      campo<&GrupoDto::solo_heroes>("soloHeroes"),
      campo<&GrupoDto::rangos>("rangos", Presencia::requerido),
  };
};

// With both keys missing the error names `grupo`, the first in declared order.
template <>
struct Esquema<ContraDto> {
  static constexpr std::string_view nombre = "ContraDto";
  static constexpr std::array campos{
      campo<&ContraDto::grupo>("grupo", Presencia::requerido),
      campo<&ContraDto::hay>("hay", Presencia::requerido),
  };
};

template <>
struct Esquema<CondicionDto> {
  static constexpr std::string_view nombre = "CondicionDto";
  static constexpr std::array campos{
      campo<&CondicionDto::codigo>("codigo", Presencia::requerido),
      campo<&CondicionDto::estado>("estado", Presencia::requerido),
  };
};

// `prefijo` is last and has a default, so an array of two elements is complete.
template <>
struct Esquema<CondicionTextoDto> {
  static constexpr std::string_view nombre = "CondicionTextoDto";
  static constexpr std::array campos{
      campo<&CondicionTextoDto::columna>("columna", Presencia::requerido),
      campo<&CondicionTextoDto::valores>("valores", Presencia::requerido),
      campo<&CondicionTextoDto::prefijo>("prefijo"),
  };
};

// The array form takes exactly three elements. A fourth gives "invalid length 4, expected fewer
// elements in array".
template <>
struct Esquema<CondicionSecuenciaDto> {
  static constexpr std::string_view nombre = "CondicionSecuenciaDto";
  static constexpr std::array campos{
      campo<&CondicionSecuenciaDto::calle>("calle", Presencia::requerido),
      campo<&CondicionSecuenciaDto::patron>("patron", Presencia::requerido),
      campo<&CondicionSecuenciaDto::exacta>("exacta", Presencia::requerido),
  };
};

// `hace` is required at index 8, behind five fields with defaults. An object may omit those five,
// but an array needs at least nine elements: one of three fails with "invalid length 8, expected
// struct CondicionAccionDto with 15 elements".
template <>
struct Esquema<CondicionAccionDto> {
  static constexpr std::string_view nombre = "CondicionAccionDto";
  static constexpr std::array campos{
      campo<&CondicionAccionDto::calle>("calle", Presencia::requerido),
      campo<&CondicionAccionDto::rival>("rival", Presencia::requerido),
      campo<&CondicionAccionDto::tipos>("tipos", Presencia::requerido),
      campo<&CondicionAccionDto::tamano_min>("tamanoMin"),
      campo<&CondicionAccionDto::tamano_max>("tamanoMax"),
      campo<&CondicionAccionDto::all_in>("allIn"),
      campo<&CondicionAccionDto::momento>("momento"),
      campo<&CondicionAccionDto::posiciones>("posiciones"),
      campo<&CondicionAccionDto::hace>("hace", Presencia::requerido),
      campo<&CondicionAccionDto::veces_min>("vecesMin"),
      campo<&CondicionAccionDto::veces_max>("vecesMax"),
      campo<&CondicionAccionDto::stack_min>("stackMin"),
      campo<&CondicionAccionDto::stack_max>("stackMax"),
      campo<&CondicionAccionDto::jugadores_calle>("jugadoresCalle"),
      campo<&CondicionAccionDto::agresor>("agresor"),
  };
};

// Both lists may be missing, and condicion_fuera_set then compiles a known code to FALSE. An
// explicit null is refused, because a list does not read null as absent.
template <>
struct Esquema<FueraSetDto> {
  static constexpr std::string_view nombre = "FueraSetDto";
  static constexpr std::array campos{
      campo<&FueraSetDto::codigo>("codigo", Presencia::requerido),
      campo<&FueraSetDto::hecho>("hecho"),
      campo<&FueraSetDto::no_hecho>("noHecho"),
  };
};

template <>
struct Esquema<RespuestaDto> {
  static constexpr std::string_view nombre = "RespuestaDto";
  static constexpr std::array campos{
      campo<&RespuestaDto::columna>("columna", Presencia::requerido),
      campo<&RespuestaDto::valor>("valor", Presencia::requerido),
  };
};

// `no` precedes the required `tipo`, so the array form must always write it. Leaving out `valores`
// is accepted here, although condicion_grupos_mano refuses a condition without values.
template <>
struct Esquema<CondicionManoDto> {
  static constexpr std::string_view nombre = "CondicionManoDto";
  static constexpr std::array campos{
      campo<&CondicionManoDto::no>("no"),
      campo<&CondicionManoDto::tipo>("tipo", Presencia::requerido),
      campo<&CondicionManoDto::valores>("valores"),
  };
};

template <>
struct Esquema<GrupoManoDto> {
  static constexpr std::string_view nombre = "GrupoManoDto";
  static constexpr std::array campos{
      campo<&GrupoManoDto::calle>("calle", Presencia::requerido),
      campo<&GrupoManoDto::bloques>("bloques", Presencia::requerido),
  };
};

// Nothing here ties the optional keys to `tipo`: an object with both `min` and `valores` is read
// whatever its `tipo`.
template <>
struct Esquema<CondicionBoardDto> {
  static constexpr std::string_view nombre = "CondicionBoardDto";
  static constexpr std::array campos{
      campo<&CondicionBoardDto::no>("no"),
      campo<&CondicionBoardDto::tipo>("tipo", Presencia::requerido),
      campo<&CondicionBoardDto::orden>("orden"),
      campo<&CondicionBoardDto::min>("min"),
      campo<&CondicionBoardDto::max>("max"),
      campo<&CondicionBoardDto::valores>("valores"),
      campo<&CondicionBoardDto::numeros>("numeros"),
  };
};

template <>
struct Esquema<CategoriaBoardDto> {
  static constexpr std::string_view nombre = "CategoriaBoardDto";
  static constexpr std::array campos{
      campo<&CategoriaBoardDto::calle>("calle", Presencia::requerido),
      campo<&CategoriaBoardDto::grupos>("grupos", Presencia::requerido),
  };
};

// `jugador` alone makes a complete filter. Unknown keys are rejected, so a misspelt condition
// fails instead of being dropped and selecting more hands. The keys are case-sensitive and differ
// from the member names: "rivales_tipo" is unknown, "rivalesTipo" is read.
template <>
struct Esquema<FiltroDto> {
  static constexpr std::string_view nombre = "FiltroDto";
  // A new row in the middle shifts the later positions of the array form. One added at the end
  // with a default leaves existing arrays readable.
  static constexpr std::array campos{
      campo<&FiltroDto::jugador>("jugador", Presencia::requerido),
      campo<&FiltroDto::grupo>("grupo"),
      campo<&FiltroDto::alias>("alias"),
      campo<&FiltroDto::contra>("contra"),
      campo<&FiltroDto::rivales_tipo>("rivalesTipo"),
      campo<&FiltroDto::posiciones>("posiciones"),
      campo<&FiltroDto::manos169>("manos169"),
      campo<&FiltroDto::jugadores_mesa>("jugadoresMesa"),
      campo<&FiltroDto::estadisticas>("estadisticas"),
      campo<&FiltroDto::showdown>("showdown"),
      campo<&FiltroDto::vio_flop>("vioFlop"),
      campo<&FiltroDto::textos>("textos"),
      campo<&FiltroDto::secuencias>("secuencias"),
      campo<&FiltroDto::acciones>("acciones"),
      campo<&FiltroDto::rapidos>("rapidos"),
      campo<&FiltroDto::etiquetas>("etiquetas"),
      campo<&FiltroDto::marcadas>("marcadas"),
      campo<&FiltroDto::con_nota>("conNota"),
      campo<&FiltroDto::boards>("boards"),
      campo<&FiltroDto::grupos_mano>("gruposMano"),
      campo<&FiltroDto::buyins>("buyins"),
      campo<&FiltroDto::fuera_set>("fueraSet"),
      campo<&FiltroDto::desde_utc>("desdeUtc"),
      campo<&FiltroDto::hasta_utc>("hastaUtc"),
      campo<&FiltroDto::stack_ef_min>("stackEfMin"),
      campo<&FiltroDto::stack_ef_max>("stackEfMax"),
      campo<&FiltroDto::respuesta>("respuesta"),
      campo<&FiltroDto::modo>("modo"),
  };
};

// These overloads must call leer_por_esquema: a call to leer_valor would choose the same overload
// again and recurse without end.
Resultado<void> leer_valor(const Json& v, FiltroDto& destino) { return leer_por_esquema(v, destino); }
Resultado<void> leer_valor(const Json& v, GrupoManoDto& destino) { return leer_por_esquema(v, destino); }
Resultado<void> leer_valor(const Json& v, CategoriaBoardDto& destino) { return leer_por_esquema(v, destino); }

Resultado<FiltroDto> leer_filtro_dto(const Json& valor) { return leer<FiltroDto>(valor); }
// An empty array gives an empty list, null is an error, and one bad element discards the whole
// list.
Resultado<std::vector<CondicionAccionDto>> leer_acciones_dto(const Json& valor) {
  return leer<std::vector<CondicionAccionDto>>(valor);
}
// Null succeeds with an empty optional, so callers must tell apart an error, an absent value and a
// present one.
Resultado<std::optional<FueraSetDto>> leer_fuera_set_dto(const Json& valor) {
  return leer<std::optional<FueraSetDto>>(valor);
}
Resultado<std::optional<RespuestaDto>> leer_respuesta_dto(const Json& valor) {
  return leer<std::optional<RespuestaDto>>(valor);
}
Resultado<std::vector<GrupoManoDto>> leer_grupos_mano_dto(const Json& valor) {
  return leer<std::vector<GrupoManoDto>>(valor);
}
Resultado<GrupoManoDto> leer_grupo_mano_dto(const Json& valor) { return leer<GrupoManoDto>(valor); }
// The outer list holds the blocks and the inner ones their conditions. A flat list of objects
// fails with "invalid type: map, expected a sequence".
Resultado<std::vector<std::vector<CondicionManoDto>>> leer_bloques_mano_dto(const Json& valor) {
  return leer<std::vector<std::vector<CondicionManoDto>>>(valor);
}
Resultado<std::vector<CategoriaBoardDto>> leer_boards_dto(const Json& valor) {
  return leer<std::vector<CategoriaBoardDto>>(valor);
}
Resultado<CategoriaBoardDto> leer_categoria_board_dto(const Json& valor) {
  return leer<CategoriaBoardDto>(valor);
}
// Takes the same two levels of lists as the hand blocks, so a single group still needs its own
// inner array.
Resultado<std::vector<std::vector<CondicionBoardDto>>> leer_grupos_board_dto(const Json& valor) {
  return leer<std::vector<std::vector<CondicionBoardDto>>>(valor);
}

}  // namespace talvex
