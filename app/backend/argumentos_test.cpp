/*
 * Table and single checks of argumento<T>, which reads one key from a command's JSON arguments and
 * gives either a value or an error text. The helper turns a JSON literal into a whole message, and
 * each check decodes one key from it. Error texts are compared in full, so a change of wording in
 * the decoder breaks these tests.
 */
#include "app/backend/argumentos.h"

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

// The command name here is the one the expected error texts repeat. The JSON must be well formed,
// since parse throws otherwise, and the responder ignores any answer.
MensajeComando mensaje(std::string_view argumentos) {
  return {"vigilar_carpeta", "main", nlohmann::ordered_json::parse(argumentos),
          Respondedor([](Respuesta) {})};
}

TEST(Argumentos, TextoQueFaltaOEsDeOtroTipo) {
  struct Caso {
    const char* args;
    const char* error;  // null: decodes to "/h"
  };
  // Extra keys are ignored and key names are case sensitive, so "Ruta" counts as missing. A null
  // is present but of the wrong type, which gives a different error from an absent key.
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
    auto ruta = argumento<std::string>(mensaje(caso.args), "ruta");
    if (caso.error == nullptr) {
      ASSERT_TRUE(ruta.ok()) << caso.args << ": " << ruta.error();
      EXPECT_EQ(*ruta, "/h");
    } else {
      ASSERT_FALSE(ruta.ok()) << caso.args;
      EXPECT_EQ(ruta.error(), caso.error);
    }
  }
}

TEST(Argumentos, EnterosYOpcionales) {
  EXPECT_EQ(*argumento<std::int64_t>(mensaje(R"({"n":-3})"), "n"), -3);
  EXPECT_FALSE(argumento<std::int64_t>(mensaje(R"({"n":2.5})"), "n").ok());
  // 18446744073709551615 is 2^64 - 1, a valid JSON integer but above the int64 maximum of
  // 9223372036854775807, so it must fail rather than wrap to -1.
  EXPECT_FALSE(argumento<std::int64_t>(mensaje(R"({"n":18446744073709551615})"), "n").ok());
  EXPECT_FALSE(argumento<std::int64_t>(mensaje(R"({"n":"3"})"), "n").ok());

  // For an optional, an absent key and a null both succeed with nullopt; the outer * unwraps the
  // result, not the optional.
  EXPECT_EQ(*argumento<std::optional<std::string>>(mensaje(R"({})"), "mano"), std::nullopt);
  EXPECT_EQ(*argumento<std::optional<std::string>>(mensaje(R"({"mano":null})"), "mano"), std::nullopt);
  EXPECT_EQ(*argumento<std::optional<std::string>>(mensaje(R"({"mano":"a"})"), "mano"), "a");
  // Optional does not mean lenient: a value of the wrong type is still an error, worded as for a
  // plain string.
  auto mal = argumento<std::optional<std::string>>(mensaje(R"({"mano":1})"), "mano");
  ASSERT_FALSE(mal.ok());
  EXPECT_EQ(
      mal.error(),
      "invalid args `mano` for command `vigilar_carpeta`: invalid type: integer `1`, expected a string");
}

}  // namespace
}  // namespace talvex::app
