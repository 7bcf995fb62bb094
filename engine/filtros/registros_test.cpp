/*
 * Pins down what the filter readers accept, which values the fields end with, and the exact text
 * of the first error. A JSON literal goes through json() to a reader, and the result is compared
 * by its fields or by its message. Records are tried both as objects, whose keys are visited in
 * byte order, and as arrays, whose elements follow the declaration order of the record. Cases with
 * several defects therefore fix which one is reported first.
 */
#include "engine/filtros/registros.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

// Parsing comes before the reader under test, so the case texts must be well-formed JSON; the
// expected errors are about the kind and shape of a parsed value.
Json json(std::string_view texto) { return Json::parse(texto); }

// Input that is read without error gives "ok", which equals none of the expected messages, so a
// wrongly accepted case shows up as a mismatch.
std::string error_filtro(std::string_view texto) {
  auto r = leer_filtro_dto(json(texto));
  return r ? "ok" : r.error();
}

// The 28 fields of a filter in the array form, without the closing bracket.
constexpr std::string_view kFiltro28 =
    R"(["y",null,7,null,null,[],[],[],[],true,null,[],[],[],[],[],true,false,[],[],[],null,null,null,null,null,null,"cash")";

// A bad key or value stops the reading where it is met, and missing fields are looked for only
// after the last key.
TEST(LeerFiltroDto, MensajesDeLectura) {
  // The names stand in declaration order, not in the byte order of reading. A new filter field has
  // to be added here, in kFiltro28 and in the expected element count.
  const std::string claves =
      "`jugador`, `grupo`, `alias`, `contra`, `rivalesTipo`, `posiciones`, `manos169`, `jugadoresMesa`, "
      "`estadisticas`, `showdown`, `vioFlop`, `textos`, `secuencias`, `acciones`, `rapidos`, `etiquetas`, "
      "`marcadas`, `conNota`, `boards`, `gruposMano`, `buyins`, `fueraSet`, `desdeUtc`, `hastaUtc`, "
      "`stackEfMin`, `stackEfMax`, `respuesta`, `modo`";
  // For an array that is too short, the length in the message is the position of the first
  // required field not found, not the size of the array. The group [1,true] has two elements, lets
  // soloHeroes default at position 2 and stops at rangos, so it reports length 3; [1] stops at
  // excluirHeroes and reports 1.
  struct Caso {
    std::string entrada;
    std::string esperado;
  };
  // The numeric cases sit just past a limit: 256 for u8, 4294967296 for u32, 9223372036854775808
  // for i64, and -1 for the unsigned types. These are invalid values, whereas a number written
  // with a fraction or exponent is an invalid type for an integer even when it is whole, as with
  // 6.0 and 1e3.
  const Caso casos[] = {
      {"{}", "missing field `jugador`"},
      {R"({"Jugador":"x"})", "unknown field `Jugador`, expected one of " + claves},
      // An unknown key is refused at once, before the missing one is noticed.
      {R"({"zzz":1})", "unknown field `zzz`, expected one of " + claves},
      // Keys in byte order: `alias` before `boards`, capitals before everything.
      {R"({"jugador":"x","boards":1,"alias":"a"})", "invalid type: string \"a\", expected i64"},
      {R"({"jugador":"x","alias":"a","Boards":1})", "unknown field `Boards`, expected one of " + claves},
      {"null", "invalid type: null, expected struct FiltroDto"},
      {"7", "invalid type: integer `7`, expected struct FiltroDto"},
      {R"("x")", "invalid type: string \"x\", expected struct FiltroDto"},
      {"[]", "invalid length 0, expected struct FiltroDto with 28 elements"},
      {std::string(kFiltro28) + ",1]", "invalid length 29, expected fewer elements in array"},
      {R"({"jugador":null})", "invalid type: null, expected a string"},
      {R"({"jugador":"x","marcadas":null})", "invalid type: null, expected a boolean"},
      {R"({"jugador":"x","posiciones":null})", "invalid type: null, expected a sequence"},
      {R"({"jugador":"x","posiciones":["btn",3]})", "invalid type: integer `3`, expected a string"},
      {R"({"jugador":"x","jugadoresMesa":[256]})", "invalid value: integer `256`, expected u8"},
      {R"({"jugador":"x","jugadoresMesa":[-1]})", "invalid value: integer `-1`, expected u8"},
      {R"({"jugador":"x","jugadoresMesa":[6.0]})", "invalid type: floating point `6.0`, expected u8"},
      {R"({"jugador":"x","desdeUtc":9223372036854775808})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"jugador":"x","desdeUtc":1e3})", "invalid type: floating point `1000.0`, expected i64"},
      {R"({"jugador":"x","stackEfMin":"20"})", "invalid type: string \"20\", expected f64"},
      {R"({"jugador":"x","grupo":{"minManos":4294967296,"excluirHeroes":true,"rangos":[]}})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"jugador":"x","grupo":{"minManos":-1,"excluirHeroes":true,"rangos":[]}})",
       "invalid value: integer `-1`, expected u32"},
      {R"({"jugador":"x","grupo":{"minManos":10.0,"excluirHeroes":true,"rangos":[]}})",
       "invalid type: floating point `10.0`, expected u32"},
      {R"({"jugador":"x","grupo":{"minManos":1,"rangos":[]}})", "missing field `excluirHeroes`"},
      {R"({"jugador":"x","grupo":{"minManos":1,"excluirHeroes":true,"rangos":null}})",
       "invalid type: null, expected a sequence"},
      {R"({"jugador":"x","grupo":{"minManos":1,"excluirHeroes":true,"rangos":[],"nombre":"a"}})",
       "unknown field `nombre`, expected one of `minManos`, `excluirHeroes`, `soloHeroes`, `rangos`"},
      {R"({"jugador":"x","grupo":[1]})", "invalid length 1, expected struct GrupoDto with 4 elements"},
      {R"({"jugador":"x","grupo":[1,true]})", "invalid length 3, expected struct GrupoDto with 4 elements"},
      {R"({"jugador":"x","grupo":[1,true,false,[["vpip"]]]})",
       "invalid length 1, expected struct RangoDto with 3 elements"},
      {R"({"jugador":"x","contra":{"grupo":null,"hay":true}})",
       "invalid type: null, expected struct GrupoDto"},
      {R"({"jugador":"x","estadisticas":{}})", "invalid type: map, expected a sequence"},
      {R"({"jugador":"x","estadisticas":["vpip"]})",
       "invalid type: string \"vpip\", expected struct CondicionDto"},
      {R"({"jugador":"x","textos":[["a",[],false,1]]})",
       "invalid length 4, expected fewer elements in array"},
      {R"({"jugador":"x","secuencias":[{"calle":-1,"patron":"","exacta":true}]})",
       "invalid value: integer `-1`, expected u64"},
      {R"({"jugador":"x","secuencias":[{"calle":1.5,"patron":"","exacta":true}]})",
       "invalid type: floating point `1.5`, expected u64"},
      {R"({"jugador":"x","respuesta":{"columna":"frente_flop"}})", "missing field `valor`"},
      {R"({"jugador":"x","fueraSet":{}})", "missing field `codigo`"},
      {R"({"jugador":"x","fueraSet":[]})", "invalid length 0, expected struct FueraSetDto with 3 elements"},
      {R"({"jugador":"x","acciones":null})", "invalid type: null, expected a sequence"},
      {R"({"jugador":"x","boards":null})", "invalid type: null, expected a sequence"},
      {R"({"jugador":"x","gruposMano":[{"calle":256,"bloques":[]}]})",
       "invalid value: integer `256`, expected u8"},
      {R"({"jugador":"x","gruposMano":[{"calle":1,"bloques":[[[]]]}]})",
       "invalid length 1, expected struct CondicionManoDto with 3 elements"},
      {R"({"jugador":"x","boards":[{"calle":1,"grupos":[[{"tipo":"carta","min":300}]]}]})",
       "invalid value: integer `300`, expected u8"},
      {R"({"jugador":"x","boards":[{"calle":1,"grupos":[],"nombre":"a"}]})",
       "unknown field `nombre`, expected `calle` or `grupos`"},
  };
  for (const auto& c : casos) {
    // EXPECT lets the table run on after a mismatch, and the trace names the input that caused it.
    SCOPED_TRACE(c.entrada);
    EXPECT_EQ(error_filtro(c.entrada), c.esperado);
  }
}

TEST(LeerFiltroDto, ValoresPorDefectoYNulos) {
  auto f = leer_filtro_dto(json(R"({"jugador":""})"));
  ASSERT_TRUE(f) << f.error();
  EXPECT_EQ(f->jugador, "");
  // An optional counts as true when it holds something, even false or 0, so this proves absence
  // and not merely a false value.
  EXPECT_FALSE(f->grupo || f->alias || f->contra || f->rivales_tipo || f->showdown || f->vio_flop ||
               f->fuera_set || f->desde_utc || f->hasta_utc || f->stack_ef_min || f->stack_ef_max ||
               f->respuesta || f->modo);
  EXPECT_TRUE(f->posiciones.empty() && f->etiquetas.empty() && f->acciones.empty() && f->boards.empty());
  EXPECT_FALSE(f->marcadas || f->con_nota);

  // Null is absent for the optional fields, also in the array form.
  auto nulos = leer_filtro_dto(json(
      R"({"jugador":"x","showdown":null,"vioFlop":false,"grupo":null,"fueraSet":null,"respuesta":null,"modo":null,
          "stackEfMin":20,"desdeUtc":-5,"alias":0,"jugadoresMesa":[0,255],"etiquetas":[-9223372036854775808]})"));
  ASSERT_TRUE(nulos) << nulos.error();
  EXPECT_FALSE(nulos->showdown || nulos->grupo || nulos->fuera_set || nulos->respuesta || nulos->modo);
  // This passes only if the optional holds false; an empty one compares unequal.
  EXPECT_EQ(nulos->vio_flop, false);
  // The JSON integer 20 is accepted for a double, though a whole floating point number is refused
  // for an integer.
  EXPECT_EQ(nulos->stack_ef_min, 20.0);
  EXPECT_EQ(nulos->desde_utc, -5);
  EXPECT_EQ(nulos->alias, 0);
  EXPECT_EQ(nulos->jugadores_mesa, (std::vector<std::uint8_t>{0, 255}));
  EXPECT_EQ(nulos->etiquetas, std::vector<std::int64_t>{INT64_MIN});

  // One element is enough, since the fields after jugador have defaults in the array form.
  auto uno = leer_filtro_dto(json(R"(["x"])"));
  ASSERT_TRUE(uno);
  EXPECT_EQ(uno->jugador, "x");
  auto todos = leer_filtro_dto(json(std::string(kFiltro28) + "]"));
  ASSERT_TRUE(todos) << todos.error();
  // Counting from 0 in kFiltro28, alias is element 2, showdown 9, marcadas 16 and modo 27, so a
  // field read out of order would show here.
  EXPECT_EQ(todos->alias, 7);
  EXPECT_EQ(todos->showdown, true);
  EXPECT_TRUE(todos->marcadas);
  EXPECT_EQ(todos->modo, "cash");

  // A repeated key keeps its last value.
  auto repetida = leer_filtro_dto(json(R"({"jugador":"a","jugador":"b"})"));
  ASSERT_TRUE(repetida);
  EXPECT_EQ(repetida->jugador, "b");
}

TEST(LeerFiltroDto, RegistrosAnidados) {
  // Each nested record chooses its form independently of its parent and neighbours: the two ranges
  // of one group use one form each, and so do the two actions.
  auto f = leer_filtro_dto(json(R"({"jugador":"x",
      "grupo":{"minManos":100,"excluirHeroes":true,"rangos":[{"codigo":"vpip","maximo":40},["pfr",null,25]]},
      "contra":[[0,false,true,[]],false],
      "textos":[["linea_flop",["B"]]],
      "acciones":[[1,true,["bet"],null,null,null,null,[],true],
                  {"calle":2,"rival":false,"tipos":[],"hace":false,"tamanoMin":50,"jugadoresCalle":[2,3],"agresor":"ip"}],
      "fueraSet":["3bet"],
      "gruposMano":[{"calle":0,"bloques":[[]]}],
      "boards":[{"calle":3,"grupos":[[{"tipo":"palos","numeros":[3],"orden":null}]]}]})"));
  ASSERT_TRUE(f) << f.error();
  ASSERT_TRUE(f->grupo);
  EXPECT_EQ(f->grupo->min_manos, 100u);
  EXPECT_FALSE(f->grupo->solo_heroes);
  ASSERT_EQ(f->grupo->rangos.size(), 2u);
  EXPECT_FALSE(f->grupo->rangos[0].minimo);
  EXPECT_EQ(f->grupo->rangos[0].maximo, 40.0);
  // The null in ["pfr",null,25] holds the place of minimo, which makes 25 the maximum.
  EXPECT_EQ(f->grupo->rangos[1].maximo, 25.0);
  ASSERT_TRUE(f->contra);
  EXPECT_TRUE(f->contra->grupo.solo_heroes);
  EXPECT_FALSE(f->contra->hay);
  ASSERT_EQ(f->textos.size(), 1u);
  // The array stops after valores, so prefijo keeps its default.
  EXPECT_FALSE(f->textos[0].prefijo);
  ASSERT_EQ(f->acciones.size(), 2u);
  EXPECT_TRUE(f->acciones[0].rival);
  EXPECT_TRUE(f->acciones[0].hace);
  // The first action has nine elements and ends at hace, so veces_min and agresor are missing,
  // while momento was given as null.
  EXPECT_FALSE(f->acciones[0].veces_min || f->acciones[0].agresor || f->acciones[0].momento);
  EXPECT_EQ(f->acciones[1].tamano_min, 50.0);
  EXPECT_EQ(f->acciones[1].jugadores_calle, (std::vector<std::uint8_t>{2, 3}));
  EXPECT_EQ(f->acciones[1].agresor, "ip");
  ASSERT_TRUE(f->fuera_set);
  EXPECT_EQ(f->fuera_set->codigo, "3bet");
  EXPECT_TRUE(f->fuera_set->hecho.empty() && f->fuera_set->no_hecho.empty());
  ASSERT_EQ(f->grupos_mano.size(), 1u);
  EXPECT_EQ(f->grupos_mano[0].bloques.size(), 1u);
  EXPECT_TRUE(f->grupos_mano[0].bloques[0].empty());
  ASSERT_EQ(f->boards.size(), 1u);
  const auto& b = f->boards[0].grupos[0][0];
  // One field is missing from the object and the other is null; both end as if never set.
  EXPECT_FALSE(b.no || b.orden);
  EXPECT_EQ(b.numeros, std::vector<std::uint8_t>{3});
}

TEST(LeerAccionesDto, FormaPosicionalYOrdenDeClaves) {
  // Builds a list with one action of n elements: nine fixed ones up to hace, then a filler for
  // each further position. Position 13 is jugadoresCalle, a list that refuses null, so it gets []
  // instead. With n = 16 the loop adds positions 9 to 15, one more than the record has.
  auto con = [](std::size_t n) {
    std::string s = R"([[1,false,["bet"],null,null,null,null,[],true)";
    for (std::size_t i = 9; i < n; ++i) s += i == 13 ? ",[]" : ",null";
    return s + "]]";
  };
  EXPECT_TRUE(leer_acciones_dto(json(con(9))));
  // Eight elements end at posiciones, so the required hace at position 8 is the first one not
  // found.
  EXPECT_EQ(leer_acciones_dto(json(R"([[1,false,["bet"],null,null,null,null,[]]])")).error(),
            "invalid length 8, expected struct CondicionAccionDto with 15 elements");
  EXPECT_EQ(leer_acciones_dto(json(con(16))).error(), "invalid length 16, expected fewer elements in array");
  struct Caso {
    const char* entrada;
    const char* esperado;
  };
  // The first case lacks both calle and hace, and the one declared first is reported. The later
  // cases hold two bad keys each, and byte order decides: `Zeta` comes before `agresor` because
  // capitals sort before small letters.
  const Caso casos[] = {
      {R"([{"rival":true,"tipos":[]}])", "missing field `calle`"},
      {R"([{"calle":1.0,"rival":true,"tipos":[],"hace":true}])",
       "invalid type: floating point `1.0`, expected u64"},
      {R"([{"calle":-1,"rival":true,"tipos":[],"hace":true}])", "invalid value: integer `-1`, expected u64"},
      {R"([{"calle":1,"rival":true,"tipos":[],"hace":true,"tamanoMin":"50"}])",
       "invalid type: string \"50\", expected f64"},
      {R"([{"calle":1,"rival":true,"tipos":[],"hace":true,"posiciones":null}])",
       "invalid type: null, expected a sequence"},
      {R"([{"calle":1,"rival":true,"tipos":[],"hace":true,"jugadoresCalle":[2.0]}])",
       "invalid type: floating point `2.0`, expected u8"},
      // `agresor` sorts before `allIn`, `stackMax` before `stackMin`.
      {R"([{"calle":1,"rival":true,"tipos":[],"hace":true,"allIn":1,"agresor":2}])",
       "invalid type: integer `2`, expected a string"},
      {R"([{"calle":1,"rival":true,"tipos":[],"hace":true,"stackMin":"a","stackMax":"b"}])",
       "invalid type: string \"b\", expected f64"},
      {R"([{"calle":1,"rival":true,"tipos":[],"hace":true,"Zeta":0,"agresor":2}])",
       "unknown field `Zeta`, expected one of `calle`, `rival`, `tipos`, `tamanoMin`, `tamanoMax`, `allIn`, "
       "`momento`, `posiciones`, `hace`, `vecesMin`, `vecesMax`, `stackMin`, `stackMax`, `jugadoresCalle`, "
       "`agresor`"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    auto r = leer_acciones_dto(json(c.entrada));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.esperado);
  }
}

TEST(LeerNulosYArgumentos, LectoresDeLasSondas) {
  // The star opens the result and leaves the inner optional, which is what must be empty; a null
  // here is no error.
  EXPECT_FALSE(*leer_fuera_set_dto(json("null")));
  EXPECT_FALSE(*leer_respuesta_dto(json("null")));
  EXPECT_EQ(leer_grupo_mano_dto(json("[1]")).error(),
            "invalid length 1, expected struct GrupoManoDto with 2 elements");
  EXPECT_EQ(leer_categoria_board_dto(json("{}")).error(), "missing field `calle`");
  auto c = leer_categoria_board_dto(json(R"({"calle":1,"grupos":[[["carta"]]]})"));
  // The innermost array is a whole condition in array form, so its first element is taken for
  // `no`, not for `tipo`.
  EXPECT_EQ(c.error(), "invalid type: string \"carta\", expected a boolean");
  auto g = leer_bloques_mano_dto(json(R"([[{"tipo":"fuerza","valores":["top"]},[true,"valor"]]])"));
  ASSERT_TRUE(g) << g.error();
  // The second condition is the array [true,"valor"]: the first element sets no, and valores,
  // being past the end, stays empty.
  EXPECT_TRUE((*g)[0][1].no);
  EXPECT_TRUE((*g)[0][1].valores.empty());
  EXPECT_EQ(leer_grupos_board_dto(json("{}")).error(), "invalid type: map, expected a sequence");
}

}  // namespace
}  // namespace talvex
