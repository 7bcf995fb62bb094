/*
 * Checks the filter conversions through their limits, their messages and the codes they produce. A
 * table drives convertir_condiciones with one altered filter per case and compares the resulting
 * message. Cases with two faults at once pin the order of the checks. The later tests call the
 * converters for actions, hand groups and boards directly and read the converted fields, and the
 * last one covers the word lookups they rely on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/filtros/filtro_manos.h"

namespace talvex {
namespace {

FiltroDto con_jugador() {
  FiltroDto f;
  f.jugador = "x";
  return f;
}

// Folds success and failure into one string, so a table row needs a single expected value.
std::string mensaje(Resultado<FiltroManos> r) { return r ? "ok" : r.error(); }

std::vector<std::string> copias(std::size_t n, std::string texto) {
  return std::vector<std::string>(n, texto);
}

// "ñ" is two bytes and one character.
std::string letras(std::size_t n, std::string_view letra = "\xC3\xB1") {
  // With the default letter, 100 letters take 200 bytes, which shows whether a limit counts
  // characters or bytes.
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += letra;
  return s;
}

// Limits are tested in pairs, the last accepted size and the first refused one, such as 169 and
// 170. Rows with two faults expect the message of the check that runs first; moving a check in
// convertir_condiciones breaks them.
TEST(ConvertirCondiciones, MensajesYOrdenDeLasComprobaciones) {
  struct Caso {
    const char* nombre;
    std::function<void(FiltroDto&)> preparar;
    std::string esperado;
  };
  const Caso casos[] = {
      {"jugador de 100 letras de dos bytes", [](FiltroDto& f) { f.jugador = letras(100); }, "ok"},
      {"jugador de 101 letras", [](FiltroDto& f) { f.jugador = letras(101); }, "jugador no valido"},
      {"169 posiciones", [](FiltroDto& f) { f.posiciones = copias(169, "btn"); }, "ok"},
      {"170 posiciones, aunque desconocidas", [](FiltroDto& f) { f.posiciones = copias(170, "xx"); },
       "filtro demasiado grande"},
      {"170 manos", [](FiltroDto& f) { f.manos169 = copias(170, "AA"); }, "filtro demasiado grande"},
      {"170 mesas", [](FiltroDto& f) { f.jugadores_mesa.assign(170, 6); }, "filtro demasiado grande"},
      {"170 estadisticas",
       [](FiltroDto& f) {
         f.estadisticas.assign(170, {"vpip", "hecho"});
       },
       "filtro demasiado grande"},
      {"170 secuencias", [](FiltroDto& f) { f.secuencias.assign(170, {}); }, "filtro demasiado grande"},
      {"169 buyins", [](FiltroDto& f) { f.buyins.assign(169, 1); }, "ok"},
      {"170 buyins", [](FiltroDto& f) { f.buyins.assign(170, 1); }, "filtro demasiado grande"},
      {"etiquetas sin cota", [](FiltroDto& f) { f.etiquetas.assign(1000, 1); }, "ok"},
      {"fueraSet 100 + 69",
       [](FiltroDto& f) {
         // The limit applies to the sum: 100 + 69 = 169 is the largest accepted total.
         f.fuera_set = FueraSetDto{"3bet", copias(100, "AA"), copias(69, "KK")};
       },
       "ok"},
      {"fueraSet 100 + 70",
       [](FiltroDto& f) {
         f.fuera_set = FueraSetDto{"3bet", copias(100, "AA"), copias(70, "KK")};
       },
       "filtro demasiado grande"},
      {"169 textos de 169 valores de 40 letras",
       [](FiltroDto& f) {
         // Three limits at their maximum together: 169 conditions, 169 values in each, 40 letters
         // in each value.
         f.textos.assign(169, {"linea_flop", copias(169, letras(40)), false});
       },
       "ok"},
      {"170 valores en un texto",
       [](FiltroDto& f) {
         f.textos = {{"linea_flop", copias(170, "B"), false}};
       },
       "filtro demasiado grande"},
      {"41 letras en textos antes que la columna",
       [](FiltroDto& f) {
         // Two faults: a value of 41 letters and a column that does not exist. Sizes are measured
         // before columns are looked up, so the size message wins.
         f.textos = {{"no_existe", {letras(41)}, false}};
       },
       "filtro demasiado grande"},
      {"columna desconocida",
       [](FiltroDto& f) {
         // Column names are matched exactly; the capital letter alone makes it unknown.
         f.textos = {{"Linea_flop", {"B"}, false}};
       },
       "columna desconocida"},
      {"stack 0 y 100000", [](FiltroDto& f) { f.stack_ef_min = 0.0, f.stack_ef_max = 100000.0; }, "ok"},
      {"stack iguales", [](FiltroDto& f) { f.stack_ef_min = 20.0, f.stack_ef_max = 20.0; },
       "stack efectivo no valido"},
      {"stack 100000.5", [](FiltroDto& f) { f.stack_ef_max = 100000.5; }, "stack efectivo no valido"},
      {"stack negativo", [](FiltroDto& f) { f.stack_ef_min = -1.0; }, "stack efectivo no valido"},
      {"stack NaN", [](FiltroDto& f) { f.stack_ef_min = std::numeric_limits<double>::quiet_NaN(); },
       "stack efectivo no valido"},
      {"posicion antes que estado",
       [](FiltroDto& f) {
         // Both the position and the state are wrong. Positions are converted first, so theirs is
         // the message.
         f.posiciones = {"utg1"};
         f.estadisticas = {{"vpip", "nada"}};
       },
       "posicion desconocida: utg1"},
      {"estado con mayuscula",
       [](FiltroDto& f) {
         f.estadisticas = {{"vpip", "Hecho"}};
       },
       "estado de estadistica desconocido"},
      {"169 acciones", [](FiltroDto& f) { f.acciones.assign(169, {}); }, "ok"},
      {"170 acciones", [](FiltroDto& f) { f.acciones.assign(170, {}); }, "demasiadas acciones"},
      {"momento antes que posicion",
       [](FiltroDto& f) {
         // The moment is checked before the positions of the same action, so "xx" is never
         // reported.
         f.acciones.resize(1);
         f.acciones[0].momento = "Primera";
         f.acciones[0].posiciones = {"xx"};
       },
       "momento no valido"},
      {"posicion de accion antes que agresor",
       [](FiltroDto& f) {
         // The expected text has two spaces after the colon: one belongs to the message and the
         // other to the quoted " zz ". The bad aggressor is not reached.
         f.acciones.resize(1);
         f.acciones[0].posiciones = {" zz "};
         f.acciones[0].agresor = "IP";
       },
       "posicion desconocida:  zz "},
      {"169 tipos", [](FiltroDto& f) { f.acciones = {CondicionAccionDto{.tipos = copias(169, "bet")}}; },
       "ok"},
      {"170 tipos", [](FiltroDto& f) { f.acciones = {CondicionAccionDto{.tipos = copias(170, "bet")}}; },
       "accion no valida"},
      {"tipo de 41 letras",
       [](FiltroDto& f) { f.acciones = {CondicionAccionDto{.tipos = {letras(41, "b")}}}; },
       "accion no valida"},
      {"agresor en mayusculas", [](FiltroDto& f) { f.acciones = {CondicionAccionDto{.agresor = "IP"}}; },
       "agresor no valido"},
      {"169 rapidos", [](FiltroDto& f) { f.rapidos = copias(169, "gana"); }, "ok"},
      {"170 rapidos", [](FiltroDto& f) { f.rapidos = copias(170, "gana"); }, "demasiados filtros rapidos"},
      {"rapido con mayuscula", [](FiltroDto& f) { f.rapidos = {"Gana"}; }, "filtro rapido desconocido"},
      {"rivales con mayuscula", [](FiltroDto& f) { f.rivales_tipo = "Solo_fish"; }, "rivales no validos"},
      {"respuesta sobre linea_preflop",
       [](FiltroDto& f) {
         // A response accepts only columns 8 to 12, so this one is refused even though its value
         // is short enough.
         f.respuesta = RespuestaDto{"linea_preflop", "x"};
       },
       "respuesta no valida"},
      {"respuesta de 41 letras",
       [](FiltroDto& f) {
         f.respuesta = RespuestaDto{"frente_flop", letras(41)};
       },
       "respuesta no valida"},
      {"respuesta vacia",
       [](FiltroDto& f) {
         f.respuesta = RespuestaDto{"frente_flop", ""};
       },
       "ok"},
      {"modo vacio", [](FiltroDto& f) { f.modo = ""; }, "modo no valido"},
      {"modo Cash", [](FiltroDto& f) { f.modo = "Cash"; }, "modo no valido"},
      {"169 boards", [](FiltroDto& f) { f.boards.assign(169, {}); }, "ok"},
      {"170 boards", [](FiltroDto& f) { f.boards.assign(170, {}); }, "demasiadas categorias de board"},
      {"board color",
       [](FiltroDto& f) {
         // The braces build one category with calle 1, holding one group with one condition.
         f.boards = {{1, {{{.tipo = "color"}}}}};
       },
       "categoria de board no valida"},
      {"169 grupos de mano", [](FiltroDto& f) { f.grupos_mano.assign(169, {}); }, "ok"},
      {"170 grupos de mano", [](FiltroDto& f) { f.grupos_mano.assign(170, {}); },
       "demasiados grupos de mano"},
      {"grupo de mano Fuerza",
       [](FiltroDto& f) {
         // Same nesting as for boards: calle 1, one block, one condition. The capital letter is
         // the fault.
         f.grupos_mano = {{1, {{{.tipo = "Fuerza"}}}}};
       },
       "grupo de mano no valido"},
  };
  for (const auto& c : casos) {
    // Adds the case name to a failure, since all rows share the same EXPECT_EQ.
    SCOPED_TRACE(c.nombre);
    // A fresh filter for each row, so no case sees the changes of another.
    auto f = con_jugador();
    c.preparar(f);
    EXPECT_EQ(mensaje(convertir_condiciones(std::move(f))), c.esperado);
  }
}

// The first lines separate the two entry points: the same default filter is refused by
// convertir_filtro and accepted by convertir_condiciones. The rest follows a filled filter through
// to its codes, then a bare one to its defaults.
TEST(ConvertirFiltro, SujetoYCamposConvertidos) {
  EXPECT_EQ(mensaje(convertir_filtro(FiltroDto{})), "jugador no valido");
  EXPECT_EQ(mensaje(convertir_condiciones(FiltroDto{})), "ok");
  // Zero is a present alias, and presence is what counts.
  EXPECT_EQ(mensaje(convertir_filtro(FiltroDto{.alias = 0})), "ok");
  EXPECT_EQ(mensaje(convertir_filtro(FiltroDto{.grupo = GrupoDto{}})), "ok");
  // A single space is not an empty player, and it is not trimmed.
  EXPECT_EQ(mensaje(convertir_filtro(FiltroDto{.jugador = " "})), "ok");

  auto dto = con_jugador();
  // Spaces and capitals are forgiven in positions, and the repeat is kept: 6, 5, 6 below.
  dto.posiciones = {" Btn ", "co", "btn"};
  dto.rapidos = {"gana", "ultima_sesion"};
  dto.estadisticas = {{"3bet", "oportunidad"}, {"vpip", "no"}};
  // This column has code 12, the last one a response may use, so the same word serves for both
  // fields.
  dto.textos = {{"frente_preflop_ult", {"a"}, true}};
  dto.respuesta = RespuestaDto{"frente_preflop_ult", "call"};
  dto.rivales_tipo = "solo_fish";
  dto.modo = "torneo";
  dto.stack_ef_min = 10.0;
  auto f = convertir_filtro(std::move(dto));
  ASSERT_TRUE(f) << f.error();
  EXPECT_EQ(f->posiciones, (std::vector<std::uint8_t>{6, 5, 6}));
  EXPECT_EQ(f->rapidos, (std::vector<std::uint8_t>{0, 8}));
  EXPECT_EQ(f->estadisticas[0].estado, kEstadoOportunidad);
  EXPECT_EQ(f->estadisticas[1].estado, kEstadoNo);
  EXPECT_EQ(f->textos[0].columna, 12);
  EXPECT_EQ(f->respuesta->columna, 12);
  EXPECT_EQ(f->rivales_tipo, 3);
  EXPECT_EQ(f->modo, kModoTorneo);
  EXPECT_EQ(f->stack_ef_min, 10.0);
  // The conversion does not fill these bounds; only the stack_ef pair comes from the Dto.
  EXPECT_FALSE(f->stack_bb_min || f->stack_bb_max);

  // With no words given, the defaults of FiltroManos must mean "no condition".
  auto vacio = convertir_filtro(con_jugador());
  ASSERT_TRUE(vacio);
  EXPECT_EQ(vacio->rivales_tipo, kCodigoDesconocido);
  EXPECT_EQ(vacio->modo, kModoCualquiera);
}

// Action 0 is left untouched to show the defaults; action 1 names "cualquiera" outright and must
// give the same moment.
TEST(ConvertirAcciones, CodigosDeMomentoAgresorYPosiciones) {
  std::vector<CondicionAccionDto> dtos(4);
  dtos[1].momento = "cualquiera";
  dtos[2].momento = "primera";
  dtos[2].agresor = "oop";
  dtos[3].momento = "ultima";
  dtos[3].agresor = "agresor";
  dtos[3].posiciones = {"UTG+2 ", "bb"};
  // A minimum above the maximum is carried through unchanged: the strict order asked of the
  // effective stack does not apply to action sizes.
  dtos[3].tamano_min = 80.0;
  dtos[3].tamano_max = 20.0;
  dtos[3].calle = 7;
  auto r = convertir_acciones(std::move(dtos));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)[0].momento, kMomentoCualquiera);
  EXPECT_EQ((*r)[0].agresor, kCodigoDesconocido);
  EXPECT_EQ((*r)[1].momento, kMomentoCualquiera);
  EXPECT_EQ((*r)[2].momento, kMomentoPrimera);
  EXPECT_EQ((*r)[2].agresor, 1);
  EXPECT_EQ((*r)[3].momento, kMomentoUltima);
  EXPECT_EQ((*r)[3].agresor, 2);
  // "UTG+2 " and "bb" give 2 and 8, through the same lookup as the filter's own positions.
  EXPECT_EQ((*r)[3].posiciones, (std::vector<std::uint8_t>{2, 8}));
  EXPECT_EQ((*r)[3].tamano_min, 80.0);
  EXPECT_EQ((*r)[3].calle, 7u);
}

TEST(ConvertirGrupoMano, CotasYTipos) {
  // Builds a group of equal blocks with the same condition repeated, so both dimensions can be set
  // to a limit.
  auto grupo = [](std::size_t bloques, std::size_t condiciones, CondicionManoDto c) {
    return GrupoManoDto{1, std::vector(bloques, std::vector(condiciones, c))};
  };
  const CondicionManoDto fuerza{false, "fuerza", {"top"}};
  EXPECT_TRUE(convertir_grupo_mano(grupo(169, 169, fuerza)));
  EXPECT_FALSE(convertir_grupo_mano(grupo(170, 1, fuerza)));
  auto ultimo_largo = grupo(3, 2, fuerza);
  // Only the last of three blocks is too long, so a check that looked at the first block alone
  // would miss it.
  ultimo_largo.bloques[2].resize(170, fuerza);
  EXPECT_EQ(convertir_grupo_mano(ultimo_largo).error(), "grupo de mano no valido");
  // The limit of 20 values per condition is separate from the 169 for lists.
  EXPECT_TRUE(convertir_grupo_mano(grupo(1, 1, {false, "valor", copias(20, "tpgk")})));
  EXPECT_FALSE(convertir_grupo_mano(grupo(1, 1, {false, "valor", copias(21, "tpgk")})));
  EXPECT_FALSE(convertir_grupo_mano(grupo(1, 1, {false, "valor", {letras(41, "a")}})));
  // Conditions without values are accepted, and calle 7 passes through as it is.
  auto r = convertir_grupo_mano(GrupoManoDto{7, {{fuerza, {true, "proyecto", {}}, {false, "valor", {}}}}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->calle, 7);
  EXPECT_EQ(r->bloques[0][0].tipo, kManoFuerza);
  EXPECT_EQ(r->bloques[0][1].tipo, kManoProyecto);
  EXPECT_TRUE(r->bloques[0][1].no);
  EXPECT_EQ(r->bloques[0][2].tipo, kManoValor);
}

// First the refusals, then accepted conditions whose variant index and values are read back.
TEST(ConvertirCategoriaBoard, TiposYValoresConservados) {
  // Wraps one condition in the smallest category, with calle 0 and a single group, so a refusal
  // can only come from the condition.
  auto una = [](CondicionBoardDto c) {
    return convertir_categoria_board(CategoriaBoardDto{0, {{std::move(c)}}});
  };
  // "carta" needs orden, min and max; here orden is missing. On the next line "alguna" lacks max.
  EXPECT_FALSE(una({.tipo = "carta", .min = 2, .max = 14}));
  EXPECT_FALSE(una({.tipo = "alguna", .min = 2}));
  EXPECT_FALSE(una({.tipo = "pareja", .valores = copias(11, "trio")}));
  EXPECT_FALSE(una({.tipo = "palos", .numeros = std::vector<std::uint8_t>(11, 1)}));
  // "palos" uses only numeros, yet too many valores still refuse it: the limits are checked before
  // the type.
  EXPECT_FALSE(una({.tipo = "palos", .valores = copias(11, "x")}));
  EXPECT_FALSE(una({.tipo = "escalera", .valores = {letras(41, "a")}}));
  EXPECT_FALSE(una({.tipo = "Carta", .orden = 1, .min = 2, .max = 3}));

  // The extra valores are within limits and are ignored by "carta".
  auto carta = una({.no = true, .tipo = "carta", .orden = 1, .min = 12, .max = 14, .valores = {"x"}});
  ASSERT_TRUE(carta);
  EXPECT_EQ(carta->calle, 0);
  const auto& c = carta->grupos[0][0];
  EXPECT_TRUE(c.no);
  // std::variant numbers its alternatives from 0 in declaration order, so CondicionCarta is 0 and
  // CondicionAlguna 1. Reordering them would change the codes.
  ASSERT_EQ(c.valor.index(), 0u);
  EXPECT_EQ(std::get<CondicionCarta>(c.valor).orden, 1);
  EXPECT_EQ(std::get<CondicionCarta>(c.valor).max, 14);
  // orden is ignored for this type, and a range of one value, 14 to 14, is valid.
  auto alguna = una({.tipo = "alguna", .orden = 9, .min = 14, .max = 14});
  ASSERT_TRUE(alguna);
  EXPECT_EQ(alguna->grupos[0][0].valor.index(), 1u);
  // The numbers keep their order; they are not sorted.
  auto escalera = una({.tipo = "escalera", .numeros = {3, 2}});
  ASSERT_TRUE(escalera);
  EXPECT_EQ(std::get<CondicionEscalera>(escalera->grupos[0][0].valor).numeros,
            (std::vector<std::uint8_t>{3, 2}));

  std::vector<std::vector<CondicionBoardDto>> grupos(2, std::vector<CondicionBoardDto>(1, {.tipo = "palos"}));
  // The first group stays short and the second goes to 170, so each inner list has to be measured.
  grupos[1].resize(170, {.tipo = "palos"});
  EXPECT_EQ(convertir_categoria_board(CategoriaBoardDto{1, grupos}).error(), "categoria de board no valida");
}

// Positions are trimmed and compared without regard to case; the other lookups take the exact
// word.
TEST(PalabrasDelFiltro, CodigosDeCadaPalabra) {
  EXPECT_EQ(posicion_de_texto("utg+2"), 2);
  EXPECT_EQ(posicion_de_texto("UTG+2"), 2);
  EXPECT_EQ(posicion_de_texto("Utg+2 "), 2);
  // The literal is split because "B" is a hexadecimal digit and would otherwise be read as part of
  // the \xA0 escape. The two bytes are a no-break space in UTF-8, which is trimmed like the tab at
  // the end.
  EXPECT_EQ(posicion_de_texto("\xC2\xA0"
                              "BTN\t"),
            6);
  // Trimming touches only the ends; a space inside the word makes it unknown.
  EXPECT_EQ(posicion_de_texto("utg +2"), kCodigoDesconocido);
  EXPECT_EQ(posicion_de_texto("utg1"), kCodigoDesconocido);
  EXPECT_EQ(columna_clasificacion("frente_flop"), 9);
  EXPECT_EQ(columna_clasificacion("bote_preflop"), 32);
  EXPECT_EQ(columna_clasificacion("Frente_flop"), kCodigoDesconocido);
  EXPECT_EQ(filtro_rapido("gana"), 0);
  EXPECT_EQ(filtro_rapido("ultima_sesion"), 8);
  EXPECT_EQ(filtro_rapido("Gana"), kCodigoDesconocido);
  EXPECT_EQ(tipo_rivales("solo_fish"), 3);
  EXPECT_EQ(tipo_rivales("Solo_fish"), kCodigoDesconocido);
  // No mode is a valid result, whereas a misspelt one is a failure, as the last lines show.
  EXPECT_EQ(*modo_de_texto(std::nullopt), kModoCualquiera);
  EXPECT_EQ(*modo_de_texto("cash"), kModoCash);
  EXPECT_EQ(*modo_de_texto("torneo"), kModoTorneo);
  EXPECT_EQ(modo_de_texto("").error(), "modo no valido");
  EXPECT_EQ(modo_de_texto("Cash").error(), "modo no valido");
}

}  // namespace
}  // namespace talvex
