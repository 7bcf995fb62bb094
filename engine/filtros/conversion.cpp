/*
 * Turns a filter as it arrives, with words for positions, states and columns, into a FiltroManos
 * holding numeric codes. convertir_filtro first demands a subject and then hands over to
 * convertir_condiciones, which convertir_vistas also calls for each tab. There, sizes and stack
 * limits are measured first and the word lists converted afterwards, one field at a time. The
 * first fault ends the work with its message, so the order of the checks decides what the user
 * reads. The data is passed by value and moved onward, so a field must be checked before it is
 * moved out.
 */
#include <cmath>

#include "core/nombre_jugador.h"
#include "core/texto.h"
#include "engine/filtros/filtro_manos.h"

namespace talvex {
namespace {

// Shared limit for the top-level lists that are bounded and for the nested lists of boards and
// hand groups.
constexpr std::size_t kMaxLista = 169;
// Counted by caracteres, not in bytes, so 40 two-byte letters still fit.
constexpr std::size_t kMaxTexto = 40;

bool alguno_largo(const std::vector<std::string>& textos, std::size_t maximo) {
  for (const auto& t : textos) {
    if (caracteres(t) > maximo) return true;
  }
  return false;
}

// Measures only lists that share the message "filtro demasiado grande". Actions, quick filters,
// boards and hand groups have a message of their own and are counted in convertir_condiciones.
bool demasiado_grande(const FiltroDto& f) {
  if (f.posiciones.size() > kMaxLista || f.manos169.size() > kMaxLista ||
      f.jugadores_mesa.size() > kMaxLista || f.estadisticas.size() > kMaxLista ||
      f.textos.size() > kMaxLista || f.secuencias.size() > kMaxLista || f.buyins.size() > kMaxLista) {
    return true;
  }
  // Both lists share one limit: 100 + 69 passes, 100 + 70 does not.
  if (f.fuera_set && f.fuera_set->hecho.size() + f.fuera_set->no_hecho.size() > kMaxLista) return true;
  for (const auto& t : f.textos) {
    if (t.valores.size() > kMaxLista || alguno_largo(t.valores, kMaxTexto)) return true;
  }
  return false;
}

// A missing bound is valid. Both ends are included, so 0 and 100000 pass, while 100000.5, -1 and
// NaN fail.
bool cota_stack_valida(const std::optional<double>& cota) {
  return !cota || (std::isfinite(*cota) && *cota >= 0 && *cota <= 100000);
}

// Keeps order and duplicates: " Btn ", "co", "btn" gives 6, 5, 6. Serves both the filter's own
// positions and those of each action.
Resultado<std::vector<std::uint8_t>> convertir_posiciones(const std::vector<std::string>& textos) {
  std::vector<std::uint8_t> codigos;
  codigos.reserve(textos.size());
  for (const auto& t : textos) {
    const auto codigo = posicion_de_texto(t);
    // Quotes the text as received, spaces included, not the form used for the lookup.
    if (codigo == kCodigoDesconocido) return Fallo{"posicion desconocida: " + t};
    codigos.push_back(codigo);
  }
  return codigos;
}

// The state must match exactly, so "Hecho" is refused. The statistic's code is moved through
// unchecked.
Resultado<std::vector<CondicionEstadistica>> convertir_estadisticas(std::vector<CondicionDto> condiciones) {
  std::vector<CondicionEstadistica> r;
  r.reserve(condiciones.size());
  for (auto& c : condiciones) {
    // Left unset because each branch below either assigns it or returns.
    std::uint8_t estado;
    if (c.estado == "oportunidad") {
      estado = kEstadoOportunidad;
    } else if (c.estado == "hecho") {
      estado = kEstadoHecho;
    } else if (c.estado == "no") {
      estado = kEstadoNo;
    } else {
      return Fallo{"estado de estadistica desconocido"};
    }
    r.push_back({std::move(c.codigo), estado});
  }
  return r;
}

// Two layers: the Resultado tells whether the conversion failed, the optional inside whether there
// is a condition at all.
Resultado<std::optional<RespuestaRivales>> convertir_respuesta(std::optional<RespuestaDto> respuesta) {
  // No answer requested is a success with an empty optional, not a failure.
  if (!respuesta) return std::optional<RespuestaRivales>();
  const auto columna = columna_clasificacion(respuesta->columna);
  // An unknown column needs no test of its own: kCodigoDesconocido is 255, which is above 12.
  if (columna < 8 || columna > 12 || caracteres(respuesta->valor) > kMaxTexto) {
    return Fallo{"respuesta no valida"};
  }
  return std::optional<RespuestaRivales>(RespuestaRivales{columna, std::move(respuesta->valor)});
}

// Applies one converter to a whole list, consuming its elements and stopping at the first that
// fails. The converter must take its Dto by value, since the function pointer type fixes that
// signature.
template <class Dto, class Motor>
Resultado<std::vector<Motor>> convertir_cada(std::vector<Dto> lista, Resultado<Motor> (*convertir)(Dto)) {
  std::vector<Motor> r;
  r.reserve(lista.size());
  for (auto& elemento : lista) {
    auto convertido = convertir(std::move(elemento));
    // The element's result and the list's result are different types, so the failure is taken out
    // and wrapped again.
    if (!convertido) return std::move(convertido).fallo();
    r.push_back(std::move(*convertido));
  }
  return r;
}

// Every inner list at most 169 long, measured before anything is converted.
template <class T>
bool listas_acotadas(const std::vector<std::vector<T>>& listas) {
  // With the outer list bounded too, at most 169 * 169 = 28561 conditions get through.
  if (listas.size() > kMaxLista) return false;
  for (const auto& l : listas) {
    if (l.size() > kMaxLista) return false;
  }
  return true;
}

}  // namespace

// Tests whether alias is present, not its value, so alias 0 counts as a subject. A player of one
// space also passes, as nothing is trimmed here.
Resultado<FiltroManos> convertir_filtro(FiltroDto dto) {
  if (dto.jugador.empty() && !dto.alias && !dto.grupo) return Fallo{"jugador no valido"};
  return convertir_condiciones(std::move(dto));
}

// Each tab is copied because the caller keeps the list. One bad tab discards those already
// converted.
Resultado<std::vector<FiltroManos>> convertir_vistas(const std::vector<FiltroDto>& vistas) {
  std::vector<FiltroManos> convertidas;
  convertidas.reserve(vistas.size());
  for (const FiltroDto& dto : vistas) {
    auto vista = convertir_condiciones(dto);
    if (!vista.ok()) return std::move(vista).fallo();
    convertidas.push_back(std::move(*vista));
  }
  return convertidas;
}

Resultado<FiltroManos> convertir_condiciones(FiltroDto dto) {
  if (caracteres(dto.jugador) > kMaxCaracteresJugador) return Fallo{"jugador no valido"};
  // Comes before any word is looked up: 170 unknown positions answer "filtro demasiado grande",
  // not "posicion desconocida".
  if (demasiado_grande(dto)) return Fallo{"filtro demasiado grande"};
  // The range must be strictly increasing when both ends are given, so 20 to 20 is refused. With
  // one end missing there is nothing to compare.
  if (!cota_stack_valida(dto.stack_ef_min) || !cota_stack_valida(dto.stack_ef_max) ||
      (dto.stack_ef_min && dto.stack_ef_max && !(*dto.stack_ef_min < *dto.stack_ef_max))) {
    return Fallo{"stack efectivo no valido"};
  }

  FiltroManos f;
  auto posiciones = convertir_posiciones(dto.posiciones);
  if (!posiciones) return std::move(posiciones).fallo();
  f.posiciones = std::move(*posiciones);

  auto estadisticas = convertir_estadisticas(std::move(dto.estadisticas));
  if (!estadisticas) return std::move(estadisticas).fallo();
  f.estadisticas = std::move(*estadisticas);

  auto textos = convertir_textos(std::move(dto.textos));
  if (!textos) return std::move(textos).fallo();
  f.textos = std::move(*textos);

  // Sequences keep their Dto form; only their number was checked, in demasiado_grande.
  f.secuencias = std::move(dto.secuencias);

  // Counted here and not with the other lists, so an excess of actions is reported after faults in
  // positions, statistics and texts.
  if (dto.acciones.size() > kMaxLista) return Fallo{"demasiadas acciones"};
  auto acciones = convertir_acciones(std::move(dto.acciones));
  if (!acciones) return std::move(acciones).fallo();
  f.acciones = std::move(*acciones);

  if (dto.rapidos.size() > kMaxLista) return Fallo{"demasiados filtros rapidos"};
  auto rapidos = convertir_rapidos(dto.rapidos);
  if (!rapidos) return std::move(rapidos).fallo();
  f.rapidos = std::move(*rapidos);

  f.grupo = std::move(dto.grupo);

  if (dto.rivales_tipo) {
    f.rivales_tipo = tipo_rivales(*dto.rivales_tipo);
    // The unknown code is also the value that means "no condition" in FiltroManos. Without this
    // refusal a misspelt word would silently drop the condition.
    if (f.rivales_tipo == kCodigoDesconocido) return Fallo{"rivales no validos"};
  }

  f.contra = std::move(dto.contra);

  auto respuesta = convertir_respuesta(std::move(dto.respuesta));
  if (!respuesta) return std::move(respuesta).fallo();
  f.respuesta = std::move(*respuesta);

  // The optional goes in whole: a missing mode becomes kModoCualquiera, while an unknown word such
  // as "Cash" fails.
  auto modo = modo_de_texto(dto.modo);
  if (!modo) return std::move(modo).fallo();
  f.modo = *modo;

  if (dto.boards.size() > kMaxLista) return Fallo{"demasiadas categorias de board"};
  auto boards = convertir_cada(std::move(dto.boards), &convertir_categoria_board);
  if (!boards) return std::move(boards).fallo();
  f.boards = std::move(*boards);

  if (dto.grupos_mano.size() > kMaxLista) return Fallo{"demasiados grupos de mano"};
  auto grupos = convertir_cada(std::move(dto.grupos_mano), &convertir_grupo_mano);
  if (!grupos) return std::move(grupos).fallo();
  f.grupos_mano = std::move(*grupos);

  // From here on nothing can fail: the remaining fields are carried over as they are. stack_bb_min
  // and stack_bb_max are not set, so they stay empty.
  f.alias = dto.alias;
  f.desde_utc = dto.desde_utc;
  f.hasta_utc = dto.hasta_utc;
  f.stack_ef_min = dto.stack_ef_min;
  f.stack_ef_max = dto.stack_ef_max;
  f.jugador = std::move(dto.jugador);
  f.manos169 = std::move(dto.manos169);
  f.jugadores_mesa = std::move(dto.jugadores_mesa);
  f.etiquetas = std::move(dto.etiquetas);
  f.buyins = std::move(dto.buyins);
  f.fuera_set = std::move(dto.fuera_set);
  f.marcadas = dto.marcadas;
  f.con_nota = dto.con_nota;
  f.vio_flop = dto.vio_flop;
  f.showdown = dto.showdown;
  return f;
}

// Looks up only the column. The number and length of the values are measured earlier, by
// demasiado_grande, when the call comes through convertir_condiciones.
Resultado<std::vector<CondicionTexto>> convertir_textos(std::vector<CondicionTextoDto> textos) {
  std::vector<CondicionTexto> r;
  r.reserve(textos.size());
  for (auto& t : textos) {
    const auto columna = columna_clasificacion(t.columna);
    if (columna == kCodigoDesconocido) return Fallo{"columna desconocida"};
    r.push_back({columna, std::move(t.valores), t.prefijo});
  }
  return r;
}

// Output follows input order, repeats included: "gana", "ultima_sesion" gives 0, 8.
Resultado<std::vector<std::uint8_t>> convertir_rapidos(const std::vector<std::string>& rapidos) {
  std::vector<std::uint8_t> codigos;
  codigos.reserve(rapidos.size());
  for (const auto& nombre : rapidos) {
    const auto codigo = filtro_rapido(nombre);
    if (codigo == kCodigoDesconocido) return Fallo{"filtro rapido desconocido"};
    codigos.push_back(codigo);
  }
  return codigos;
}

// Within an action the checks run moment, positions, types, aggressor, and the first fault wins.
// The whole list is refused if one action fails.
Resultado<std::vector<CondicionAccion>> convertir_acciones(std::vector<CondicionAccionDto> acciones) {
  std::vector<CondicionAccion> r;
  r.reserve(acciones.size());
  for (auto& a : acciones) {
    CondicionAccion c;
    // An absent moment and "cualquiera" give the same code.
    if (!a.momento || *a.momento == "cualquiera") {
      c.momento = kMomentoCualquiera;
    } else if (*a.momento == "primera") {
      c.momento = kMomentoPrimera;
    } else if (*a.momento == "ultima") {
      c.momento = kMomentoUltima;
    } else {
      return Fallo{"momento no valido"};
    }
    auto posiciones = convertir_posiciones(a.posiciones);
    if (!posiciones) return std::move(posiciones).fallo();
    c.posiciones = std::move(*posiciones);
    // The types stay as text here; only their number and length are limited.
    if (a.tipos.size() > kMaxLista || alguno_largo(a.tipos, kMaxTexto)) return Fallo{"accion no valida"};
    if (!a.agresor) {
      // 255 stands for no condition, apart from the real codes 0 to 2.
      c.agresor = kCodigoDesconocido;
    } else if (*a.agresor == "ip") {
      c.agresor = 0;
    } else if (*a.agresor == "oop") {
      c.agresor = 1;
    } else if (*a.agresor == "agresor") {
      c.agresor = 2;
    } else {
      return Fallo{"agresor no valido"};
    }
    c.tamano_min = a.tamano_min;
    c.tamano_max = a.tamano_max;
    c.veces_min = a.veces_min;
    c.veces_max = a.veces_max;
    c.stack_min = a.stack_min;
    c.stack_max = a.stack_max;
    c.tipos = std::move(a.tipos);
    c.jugadores_calle = std::move(a.jugadores_calle);
    c.calle = a.calle;
    c.rival = a.rival;
    c.hace = a.hace;
    c.all_in = a.all_in;
    r.push_back(std::move(c));
  }
  return r;
}

Resultado<GrupoMano> convertir_grupo_mano(GrupoManoDto grupo) {
  // One message for each way a group can fail, so the caller cannot tell which condition was at
  // fault.
  const Fallo rechazo{"grupo de mano no valido"};
  if (!listas_acotadas(grupo.bloques)) return rechazo;
  GrupoMano r;
  r.calle = grupo.calle;
  r.bloques.reserve(grupo.bloques.size());
  for (auto& bloque : grupo.bloques) {
    // The reference stays good for this pass because r.bloques does not grow again until the next
    // one.
    auto& convertido = r.bloques.emplace_back();
    convertido.reserve(bloque.size());
    for (auto& c : bloque) {
      if (c.valores.size() > 20 || alguno_largo(c.valores, kMaxTexto)) return rechazo;
      std::uint8_t tipo;
      if (c.tipo == "fuerza") {
        tipo = kManoFuerza;
      } else if (c.tipo == "proyecto") {
        tipo = kManoProyecto;
      } else if (c.tipo == "valor") {
        tipo = kManoValor;
      } else {
        return rechazo;
      }
      convertido.push_back({tipo, std::move(c.valores), c.no});
    }
  }
  return r;
}

// Each condition becomes one alternative of the variant, and that alternative's index is its code,
// so the assigned type matters as much as its values.
Resultado<CategoriaBoard> convertir_categoria_board(CategoriaBoardDto categoria) {
  const Fallo rechazo{"categoria de board no valida"};
  if (!listas_acotadas(categoria.grupos)) return rechazo;
  CategoriaBoard r;
  r.calle = categoria.calle;
  r.grupos.reserve(categoria.grupos.size());
  for (auto& grupo : categoria.grupos) {
    auto& convertido = r.grupos.emplace_back();
    convertido.reserve(grupo.size());
    for (auto& c : grupo) {
      // Both lists are measured whatever the type, so "palos" with 11 texts is refused although it
      // reads only the numbers.
      if (c.valores.size() > 10 || c.numeros.size() > 10 || alguno_largo(c.valores, kMaxTexto))
        return rechazo;
      CondicionBoard b;
      b.no = c.no;
      if (c.tipo == "carta") {
        // Presence is checked before the optionals are dereferenced below. Fields a type does not
        // use are ignored: an orden given with "alguna" changes nothing.
        if (!c.orden || !c.min || !c.max) return rechazo;
        b.valor = CondicionCarta{*c.orden, *c.min, *c.max};
      } else if (c.tipo == "alguna") {
        if (!c.min || !c.max) return rechazo;
        b.valor = CondicionAlguna{*c.min, *c.max};
      } else if (c.tipo == "pareja") {
        b.valor = CondicionPareja{std::move(c.valores)};
      } else if (c.tipo == "palos") {
        b.valor = CondicionPalos{std::move(c.numeros)};
      } else if (c.tipo == "escalera") {
        b.valor = CondicionEscalera{std::move(c.numeros)};
      } else {
        return rechazo;
      }
      convertido.push_back(std::move(b));
    }
  }
  return r;
}

}  // namespace talvex
