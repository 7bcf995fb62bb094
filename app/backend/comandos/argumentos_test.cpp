/*
 * Pins down how JSON arguments become C++ values and the exact text of each refusal tested. The
 * tests go from one argument of a message, through bare values read by the strict reader, to
 * nested records and whole argument structs. Most work on tables: the value read is compared
 * directly or printed back as JSON, so defaults filled in by the decoder show up in the expected
 * text. Two local records with their Esquema stand for nested input.
 */
#include "app/backend/comandos/argumentos.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

// Wraps the arguments in a message with a fixed command name, the one seen in the expected errors.
// The responder does nothing, since decoding answers through its return value. The text must be
// valid JSON, or parse throws.
MensajeComando con_argumentos(std::string_view argumentos) {
  return {"vigilar_carpeta", "main", nlohmann::ordered_json::parse(argumentos),
          Respondedor([](Respuesta) {})};
}

TEST(Argumentos, TextoQueFaltaOEsDeOtroTipo) {
  struct Caso {
    const char* args;
    const char* error;  // null: decodes to "/h"
  };
  // Extra keys pass and keys are case-sensitive, so "Ruta" counts as missing. A null is not
  // missing but a value of the wrong type, with a different error. Numbers and booleans appear in
  // the message with their value, lists and maps only by kind.
  const Caso casos[] = {
      {R"({"ruta":"/h"})", nullptr},
      {R"({"ruta":"/h","otra":1})", nullptr},
      {R"({})",
       "invalid args `ruta` for command `vigilar_carpeta`: command vigilar_carpeta missing required key "
       "ruta"},
      {R"({"Ruta":"/h"})",
       "invalid args `ruta` for command `vigilar_carpeta`: command vigilar_carpeta missing required key "
       "ruta"},
      {R"({"ruta":null})",
       "invalid args `ruta` for command `vigilar_carpeta`: invalid type: null, expected a string"},
      {R"({"ruta":5})",
       "invalid args `ruta` for command `vigilar_carpeta`: invalid type: integer `5`, expected a string"},
      {R"({"ruta":2.5})",
       "invalid args `ruta` for command `vigilar_carpeta`: invalid type: floating point `2.5`, expected a "
       "string"},
      {R"({"ruta":true})",
       "invalid args `ruta` for command `vigilar_carpeta`: invalid type: boolean `true`, expected a string"},
      {R"({"ruta":["/h"]})",
       "invalid args `ruta` for command `vigilar_carpeta`: invalid type: sequence, expected a string"},
      {R"({"ruta":{"a":1}})",
       "invalid args `ruta` for command `vigilar_carpeta`: invalid type: map, expected a string"},
  };
  for (const auto& caso : casos) {
    auto ruta = argumento<std::string>(con_argumentos(caso.args), "ruta");
    if (caso.error == nullptr) {
      // ASSERT comes before the dereference: a failed result holds no value to read.
      ASSERT_TRUE(ruta.ok()) << caso.args << ": " << ruta.error();
      EXPECT_EQ(*ruta, "/h");
    } else {
      ASSERT_FALSE(ruta.ok()) << caso.args;
      EXPECT_EQ(ruta.error(), caso.error);
    }
  }
}

TEST(Argumentos, EnterosYOpcionales) {
  EXPECT_EQ(*argumento<std::int64_t>(con_argumentos(R"({"n":-3})"), "n"), -3);
  EXPECT_FALSE(argumento<std::int64_t>(con_argumentos(R"({"n":2.5})"), "n").ok());
  // 18446744073709551615 is 2^64 - 1, which an unsigned 64-bit integer holds but a signed one does
  // not; it must fail and not wrap to -1.
  EXPECT_FALSE(argumento<std::int64_t>(con_argumentos(R"({"n":18446744073709551615})"), "n").ok());
  EXPECT_FALSE(argumento<std::int64_t>(con_argumentos(R"({"n":"3"})"), "n").ok());

  // For an optional, a missing key and null both mean nothing. A value that is there must still
  // have the right type, and its error is the one a required argument would give.
  EXPECT_EQ(*argumento<std::optional<std::string>>(con_argumentos(R"({})"), "mano"), std::nullopt);
  EXPECT_EQ(*argumento<std::optional<std::string>>(con_argumentos(R"({"mano":null})"), "mano"), std::nullopt);
  EXPECT_EQ(*argumento<std::optional<std::string>>(con_argumentos(R"({"mano":"a"})"), "mano"), "a");
  auto mal = argumento<std::optional<std::string>>(con_argumentos(R"({"mano":1})"), "mano");
  ASSERT_FALSE(mal.ok());
  EXPECT_EQ(
      mal.error(),
      "invalid args `mano` for command `vigilar_carpeta`: invalid type: integer `1`, expected a string");
}

// `min` is required by the Esquema below; `max` prints as null when it was not given, so both
// cases can be told apart in the output.
struct Rango {
  std::uint32_t min = 0;
  std::optional<std::uint32_t> max;
};

// The initial values matter: they are what remains when `rangos` or `activo` is not in the input.
struct Grupo {
  std::string nombre;
  std::vector<Rango> rangos;
  bool activo = false;
};

}  // namespace
}  // namespace talvex::app

namespace talvex {
// A specialization has to be declared in a namespace that encloses its template, so the anonymous
// namespace is closed and talvex opened. It must also come before the first use of the reader with
// this type.
template <>
struct Esquema<app::Rango> {
  static constexpr std::string_view nombre = "RangoDto";
  // Unknown keys are skipped in this record, while Grupo, which leaves the setting out, refuses
  // them. The nested cases below show both behaviours.
  static constexpr OtrasClaves otras_claves = OtrasClaves::ignoradas;
  static constexpr std::array campos{
      campo<&app::Rango::min>("min", Presencia::requerido),
      campo<&app::Rango::max>("max"),
  };
};

template <>
struct Esquema<app::Grupo> {
  static constexpr std::string_view nombre = "GrupoDto";
  // The order counts twice: an array fills the fields by position, and the unknown-field error
  // lists them in this order. `rangos` and `activo` may be left out, but null is not accepted for
  // `activo`.
  static constexpr std::array campos{
      campo<&app::Grupo::nombre>("nombre", Presencia::requerido),
      campo<&app::Grupo::rangos>("rangos"),
      campo<&app::Grupo::activo>("activo"),
  };
};
}  // namespace talvex

namespace talvex::app {
namespace {

// What the reader makes of one JSON text: the value printed back as JSON, or "error: " and the message.
template <class T>
std::string leido(std::string_view json);

Json a_json(const Rango& r) { return Json{{"min", r.min}, {"max", r.max ? Json(*r.max) : Json(nullptr)}}; }
Json a_json(const Grupo& g) {
  Json rangos = Json::array();
  for (const auto& r : g.rangos) rangos.push_back(a_json(r));
  return Json{{"nombre", g.nombre}, {"rangos", rangos}, {"activo", g.activo}};
}
// The plain functions above win over this template for the two records; numbers, booleans and
// strings end here.
template <class T>
Json a_json(const T& valor) {
  return Json(valor);
}
template <class T>
Json a_json(const std::optional<T>& valor) {
  return valor ? a_json(*valor) : Json(nullptr);
}
// Standard types bring no lookup into this namespace, so a call in a template finds just the
// overloads declared before it. That is why this one comes after those for plain values and
// optionals; lists of lists work because it also sees itself.
template <class T>
Json a_json(const std::vector<T>& lista) {
  Json r = Json::array();
  for (const auto& x : lista) r.push_back(a_json(x));
  return r;
}

// A plain function of one signature for all types, so the tables can store leido<T> as a pointer
// and mix types in one list.
template <class T>
std::string leido(std::string_view json) {
  auto r = leer<T>(Json::parse(json));
  // Printing keeps the kind of number visible: a double read from 20 comes out as "20.0", an
  // integer would be "20".
  return r.ok() ? a_json(*r).dump() : "error: " + r.error();
}

TEST(Argumentos, Numeros) {
  struct Caso {
    std::string (*leer)(std::string_view);
    const char* json;
    const char* esperado;
  };
  // The cases sit on the edges of each type: 4294967295 is the largest u32 and one more fails. An
  // integer out of range is an "invalid value", while 6.0 is an "invalid type" for u32 although it
  // is whole. The other direction is allowed, so an integer reads as a double.
  const Caso casos[] = {
      {leido<std::int64_t>, "-9223372036854775808", "-9223372036854775808"},
      {leido<std::int64_t>, "9223372036854775808",
       "error: invalid value: integer `9223372036854775808`, expected i64"},
      {leido<std::uint32_t>, "4294967295", "4294967295"},
      {leido<std::uint32_t>, "4294967296", "error: invalid value: integer `4294967296`, expected u32"},
      {leido<std::uint32_t>, "-1", "error: invalid value: integer `-1`, expected u32"},
      {leido<std::uint32_t>, "6.0", "error: invalid type: floating point `6.0`, expected u32"},
      {leido<std::uint64_t>, "18446744073709551615", "18446744073709551615"},
      {leido<std::uint64_t>, "\"3\"", "error: invalid type: string \"3\", expected u64"},
      {leido<std::uint8_t>, "256", "error: invalid value: integer `256`, expected u8"},
      {leido<double>, "20", "20.0"},
      {leido<double>, "-3", "-3.0"},
      {leido<double>, "2.5", "2.5"},
      {leido<double>, "\"50\"", "error: invalid type: string \"50\", expected f64"},
      {leido<double>, "null", "error: invalid type: null, expected f64"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.json);
    EXPECT_EQ(caso.leer(caso.json), caso.esperado);
  }
}

TEST(Argumentos, ListasYOpcionales) {
  struct Caso {
    std::string (*leer)(std::string_view);
    const char* json;
    const char* esperado;
  };
  // An error inside a list is that of the element alone, without its position: [[1],[2,300]]
  // reports just the 300, which does not fit in u8.
  const Caso casos[] = {
      {leido<std::vector<std::int64_t>>, "[]", "[]"},
      {leido<std::vector<std::int64_t>>, "[3,-1]", "[3,-1]"},
      {leido<std::vector<std::int64_t>>, "null", "error: invalid type: null, expected a sequence"},
      {leido<std::vector<std::int64_t>>, "{}", "error: invalid type: map, expected a sequence"},
      {leido<std::vector<std::int64_t>>, "[1,\"2\"]", "error: invalid type: string \"2\", expected i64"},
      {leido<std::vector<std::vector<std::uint8_t>>>, "[[1],[2,300]]",
       "error: invalid value: integer `300`, expected u8"},
      {leido<std::optional<std::string>>, "null", "null"},
      {leido<std::optional<std::string>>, "\"a\"", "\"a\""},
      {leido<std::optional<std::string>>, "1", "error: invalid type: integer `1`, expected a string"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.json);
    EXPECT_EQ(caso.leer(caso.json), caso.esperado);
  }
}

TEST(Argumentos, RegistrosAnidados) {
  // A record may also come as an array, filled by position: [5,6] gives min 5 and max 6, and
  // ["a",[[1]]] leaves `activo` at false. Too few elements fail only when a required field is left
  // without one, as with []; too many fail for Grupo with 4.
  const std::pair<const char*, const char*> casos[] = {
      {R"({"nombre":"a"})", R"({"nombre":"a","rangos":[],"activo":false})"},
      {R"({"nombre":"a","rangos":[{"min":2},{"max":null,"min":1},[5,6]],"activo":true})",
       R"({"nombre":"a","rangos":[{"min":2,"max":null},{"min":1,"max":null},{"min":5,"max":6}],"activo":true})"},
      {R"(["a",[[1]]])", R"({"nombre":"a","rangos":[{"min":1,"max":null}],"activo":false})"},
      {R"({})", "error: missing field `nombre`"},
      {R"({"nombre":"a","rangos":[{"max":3}]})", "error: missing field `min`"},
      {R"({"nombre":"a","rangos":[{"min":1,"otro":1}]})",
       R"({"nombre":"a","rangos":[{"min":1,"max":null}],"activo":false})"},
      {R"({"Nombre":"a"})", "error: unknown field `Nombre`, expected one of `nombre`, `rangos`, `activo`"},
      // Keys are visited in byte order: the error of "activo" comes before the missing "nombre".
      {R"({"rangos":5,"activo":1})", "error: invalid type: integer `1`, expected a boolean"},
      {R"({"nombre":"a","activo":null})", "error: invalid type: null, expected a boolean"},
      {R"({"nombre":"a","rangos":[{"min":-1}]})", "error: invalid value: integer `-1`, expected u32"},
      {R"("a")", "error: invalid type: string \"a\", expected struct GrupoDto"},
      {R"(null)", "error: invalid type: null, expected struct GrupoDto"},
      {R"([])", "error: invalid length 0, expected struct GrupoDto with 3 elements"},
      {R"(["a",[],true,1])", "error: invalid length 4, expected fewer elements in array"},
      {R"({"nombre":"a","rangos":[[]]})",
       "error: invalid length 0, expected struct RangoDto with 2 elements"},
  };
  for (const auto& [json, esperado] : casos) {
    SCOPED_TRACE(json);
    EXPECT_EQ(leido<Grupo>(json), esperado);
  }
}

// Has one field for each way to treat an absent key: `jugador` is an error, `alias` is nothing,
// and the last two keep the struct's own value.
struct ArgumentosPrueba {
  std::string jugador;
  std::optional<std::int64_t> alias;
  std::vector<std::uint32_t> buyins;
  Grupo grupo;
  // The order of this tuple is the order of decoding, and so decides which of several errors is
  // reported.
  static constexpr auto campos() {
    return std::tuple{campo("jugador", &ArgumentosPrueba::jugador), campo("alias", &ArgumentosPrueba::alias),
                      campo_con_defecto("buyins", &ArgumentosPrueba::buyins),
                      campo_con_defecto("grupo", &ArgumentosPrueba::grupo)};
  }
};

TEST(Argumentos, UnaEstructuraPorComando) {
  auto bien = argumentos<ArgumentosPrueba>(
      con_argumentos(R"({"jugador":"ana","buyins":[500],"grupo":{"nombre":"g"}})"));
  ASSERT_TRUE(bien.ok()) << bien.error();
  EXPECT_EQ(bien->jugador, "ana");
  // `alias` was not sent and needs no con_defecto, because its type is an optional.
  EXPECT_EQ(bien->alias, std::nullopt);
  EXPECT_EQ(bien->buyins, std::vector<std::uint32_t>{500});
  EXPECT_EQ(bien->grupo.nombre, "g");

  // A default covers an absent key only: `buyins` sent as null is an error. A failure inside
  // `grupo` is reported under the argument's own key, with the reader's message as the reason.
  const std::pair<const char*, const char*> casos[] = {
      {R"({})",
       "invalid args `jugador` for command `vigilar_carpeta`: command vigilar_carpeta missing required key "
       "jugador"},
      // Fields are read in declaration order: the first of two bad ones is reported.
      {R"({"alias":"x","jugador":1})",
       "invalid args `jugador` for command `vigilar_carpeta`: invalid type: integer `1`, expected a string"},
      {R"({"jugador":"a","alias":"x"})",
       "invalid args `alias` for command `vigilar_carpeta`: invalid type: string \"x\", expected i64"},
      {R"({"jugador":"a","buyins":null})",
       "invalid args `buyins` for command `vigilar_carpeta`: invalid type: null, expected a sequence"},
      {R"({"jugador":"a","grupo":{"nombre":"g","x":1}})",
       "invalid args `grupo` for command `vigilar_carpeta`: unknown field `x`, expected one of `nombre`, "
       "`rangos`, `activo`"},
  };
  for (const auto& [json, esperado] : casos) {
    SCOPED_TRACE(json);
    auto r = argumentos<ArgumentosPrueba>(con_argumentos(json));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), esperado);
    // Decoding errors carry the type that Fallo has by default, since argumento_no_valido passes
    // none.
    EXPECT_EQ(r.tipo_fallo(), TipoFallo::EntradaNoValida);
  }
}

}  // namespace
}  // namespace talvex::app
