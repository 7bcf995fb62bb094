/*
 * Tests comprobar_documento and nombre_sugerido with tables of inputs and exact expected results.
 * A document is judged by size first, then by syntax and depth, then by kind, and the cases pin
 * which error text wins when several could apply.
 */
#include "app/backend/documentos/documentos.h"

#include <gtest/gtest.h>

#include <string>

namespace talvex::app {
namespace {

// Written out again because the constants in documentos.cpp are private to it; a text changed
// there then shows up as a failed test.
constexpr const char* kNoEsJson = "el archivo no es un JSON válido";
constexpr const char* kOtroTipo = "el archivo no es una exportación de Talvex Tracker de este tipo";
constexpr const char* kGrande = "el archivo es demasiado grande";
constexpr const char* kAnidado = "el archivo anida más de 127 listas u objetos";

// For example, anidado(2) gives [[]], valid JSON two levels deep.
std::string anidado(int niveles) {
  return std::string(static_cast<std::size_t>(niveles), '[') +
         std::string(static_cast<std::size_t>(niveles), ']');
}

// A HUD document of exactly `bytes` bytes, padded inside a string.
std::string hud_de(std::size_t bytes) {
  const std::string inicio = R"({"formato":"talvex-tracker-hud","x":")";
  const std::string fin = "\"}";
  // The frame takes 37 + 2 bytes, so `bytes` must be at least 39; below that the unsigned
  // subtraction wraps round.
  return inicio + std::string(bytes - inicio.size() - fin.size(), 'a') + fin;
}

TEST(ComprobarDocumento, AcceptsOnlyOneJsonObjectOfTheExactKind) {
  const std::string hud = "talvex-tracker-hud";
  struct Caso {
    std::string texto;
    std::optional<std::string> error;
  };
  // The kind is read only from the top-level key, and the last one wins. Depth counts the object
  // too: 126 lists inside it make 127 levels and pass, 127 make 128 and fail, while 127 bare lists
  // are within the limit but are no object.
  const Caso casos[] = {
      {R"({"formato":"talvex-tracker-hud","huds":[]})", std::nullopt},
      {" \t\r\n{\"formato\":\"talvex-tracker-hud\"} \r\n\t ", std::nullopt},
      {R"({"formato":"x","formato":"talvex-tracker-hud"})", std::nullopt},
      {R"({"formato":"talvex-tracker-hud","formato":"x"})", kOtroTipo},
      {R"({"a":{"formato":"talvex-tracker-hud"}})", kOtroTipo},
      {R"({"formato":"talvex-tracker-resumen"})", kOtroTipo},
      {R"({"formato":"Talvex-Tracker-HUD"})", kOtroTipo},
      {R"({"formato":"talvex-tracker-hud "})", kOtroTipo},
      {R"({"formato":1})", kOtroTipo},
      {R"({"formato":["talvex-tracker-hud"]})", kOtroTipo},
      {R"({"formato":{"formato":"talvex-tracker-hud"}})", kOtroTipo},
      {R"({"version":1})", kOtroTipo},
      {R"([{"formato":"talvex-tracker-hud"}])", kOtroTipo},
      {R"("talvex-tracker-hud")", kOtroTipo},
      {"null", kOtroTipo},
      {"", kNoEsJson},
      {"  \n ", kNoEsJson},
      {"\xEF\xBB\xBF{\"formato\":\"talvex-tracker-hud\"}", kNoEsJson},
      {R"({"formato":"talvex-tracker-hud"} {})", kNoEsJson},
      {R"({"formato":"talvex-tracker-hud"}x)", kNoEsJson},
      {R"({"formato":"talvex-tracker-hud","n":1e400})", kNoEsJson},
      {R"({"formato":"talvex-tracker-hud","n":-1e400})", kNoEsJson},
      {R"({"formato":"talvex-tracker-hud","s":"\ud800"})", kNoEsJson},
      {R"({"formato":"talvex-tracker-hud","s":"\udc00x"})", kNoEsJson},
      {R"({"formato":"talvex-tracker-hud","s":"\ud83d\ude00"})", std::nullopt},
      {R"({"formato":"talvex-tracker-hud",})", kNoEsJson},
      {R"({'formato':'talvex-tracker-hud'})", kNoEsJson},
      {"{\"formato\":\"talvex-tracker-hud\"} // nota", kNoEsJson},
      {"{\"formato\":\"talvex-tracker-hud\",\"n\":" + anidado(126) + "}", std::nullopt},
      // Valid JSON past the depth limit is refused for its depth, not as broken text.
      {"{\"formato\":\"talvex-tracker-hud\",\"n\":" + anidado(127) + "}", kAnidado},
      {anidado(128), kAnidado},
      {anidado(127), kOtroTipo},
      {"{\"formato\":\"talvex-tracker-hud\",\"s\":\"\xC3\x28\"}", kNoEsJson},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.substr(0, 80));
    EXPECT_EQ(comprobar_documento(c.texto, hud), c.error);
  }
}

TEST(ComprobarDocumento, CountsBytesAgainstTheLimitOfItsKind) {
  // 8 * 1024 * 1024 is 8,388,608, and a document of just that size is accepted; one byte more is
  // not.
  EXPECT_EQ(comprobar_documento(hud_de(8'388'608), "talvex-tracker-hud"), std::nullopt);
  EXPECT_EQ(comprobar_documento(hud_de(8'388'609), "talvex-tracker-hud"), kGrande);

  // Over two million bytes exceed 1 MiB, so this passes only if summaries get the large limit.
  const std::string resumen =
      R"({"formato":"talvex-tracker-resumen","x":")" + std::string(2'000'000, 'a') + "\"}";
  EXPECT_EQ(comprobar_documento(resumen, "talvex-tracker-resumen"), std::nullopt);

  // Every other kind, an unknown one too, has 1 MiB; "ñ" is two bytes.
  const std::string inicio = R"({"formato":"talvex-tracker-filtros","x":")";
  // The 4 bytes taken off are the two of "ñ", the quote and the brace. The result has 1,048,576
  // bytes but 1,048,575 characters, so the space added below is refused only if bytes are counted.
  const std::string justo = inicio + std::string(1'048'576 - inicio.size() - 4, 'a') + "\xC3\xB1\"}";
  ASSERT_EQ(justo.size(), 1'048'576u);
  EXPECT_EQ(comprobar_documento(justo, "talvex-tracker-filtros"), std::nullopt);
  EXPECT_EQ(comprobar_documento(justo + " ", "talvex-tracker-filtros"), kGrande);
  // Blanks alone are not JSON, yet the size is reported first. The same text is under the HUD
  // limit, so there it reaches the reader and fails as JSON.
  EXPECT_EQ(comprobar_documento(std::string(1'048'577, ' '), "talvex-tracker-alias"), kGrande);
  EXPECT_EQ(comprobar_documento(std::string(1'048'577, ' '), "otro"), kGrande);
  EXPECT_EQ(comprobar_documento(std::string(1'048'577, ' '), "talvex-tracker-hud"), kNoEsJson);
}

TEST(NombreSugerido, KeepsLettersDigitsSpacesHyphensAndUnderscores) {
  struct Caso {
    std::string nombre;
    std::string esperado;
  };
  // Dropped characters do not use up the 40 places, but kept spaces do, even those trimmed later:
  // a space and 45 letters give 39 letters, three dots and 45 letters give 40. The no-break space
  // literal is split because the "b" after it would otherwise be read as part of the hex escape.
  const Caso casos[] = {
      {"Mi HUD: 6-max/NL50 (zoom)", "Mi HUD 6-maxNL50 zoom"},
      {"", "hud"},
      {"./\\:", "hud"},
      {"   ", "hud"},
      {"Ñandú", "Ñandú"},
      {"x²", "x²"},          // a superscript digit (No)
      {"Ⅻ_中文", "Ⅻ_中文"},  // a Roman numeral (Nl) and another script
      {"a©b®c", "abc"},
      {"a\xC2\xA0"
       "b\tc",
       "abc"},  // no-break space and TAB are dropped
      {"\"quote\" 'x' ¿?", "quote x"},
      {std::string(50, 'a'), std::string(40, 'a')},
      {" " + std::string(45, 'b'), std::string(39, 'b')},
      {"..." + std::string(45, 'c'), std::string(40, 'c')},
      {"  a  ", "a"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(nombre_sugerido(c.nombre, "hud"), c.esperado);
  }
}

}  // namespace
}  // namespace talvex::app
