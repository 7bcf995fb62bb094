#include "app/backend/puente/json_en_orden.h"

#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

using Json = nlohmann::ordered_json;

// ordered_json's own parse is the reference: the same value, keys in the same order, the same failures.
TEST(JsonEnOrden, ComoElAnalizadorDeLaBibliotecaConClavesEnOrden) {
  const char* textos[] = {
      R"({"z":1,"a":2,"m":{"y":[1,{"b":null,"a":true}],"x":-3.5e2},"e":"\u00e9"})",
      R"({"a":1,"b":2,"a":3})",
      R"({"a":{"x":1},"b":2,"a":[4]})",
      R"([[],{},[{}],"",0,18446744073709551615,-9223372036854775808])",
      R"("solo")",
      "  {}  ",
      R"({"a":1)",
      R"({"a":1}x)",
      R"({'a':1})",
      "{\"a\":\"\xff\"}",
      "",
      "[1,]",
      "// nota\n{}",
  };
  for (const char* texto : textos) {
    SCOPED_TRACE(texto);
    const Json esperado = Json::parse(texto, nullptr, false);
    const auto leido = leer_json_en_orden(texto);
    if (esperado.is_discarded()) {
      EXPECT_FALSE(leido);
      continue;
    }
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->dump(), esperado.dump());
  }
}

// An object of 100,000 keys: the library's parse takes seconds over it, this one a moment.
TEST(JsonEnOrden, UnObjetoDeMuchasClaves) {
  std::string texto = "{";
  for (int i = 0; i < 100000; ++i)
    texto += (i ? ",\"k" : "\"k") + std::to_string(99999 - i) + "\":" + std::to_string(i);
  texto += ",\"k5\":-1}";
  const auto leido = leer_json_en_orden(texto);
  ASSERT_TRUE(leido);
  ASSERT_EQ(leido->size(), 100000u);
  EXPECT_EQ(leido->begin().key(), "k99999");
  EXPECT_EQ((*leido)["k5"], -1);
  EXPECT_EQ(std::prev(leido->end()).key(), "k0");
}

}  // namespace
}  // namespace talvex::app
