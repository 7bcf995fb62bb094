#include "core/codificacion.h"

#include <gtest/gtest.h>

#include <string>

namespace talvex {
namespace {

TEST(TextoDeHistorial, Utf8TalCualOWindows1252) {
  struct Caso {
    std::string bytes;
    std::string texto;
  };
  const Caso casos[] = {
      {"", ""},
      {"Jos\xC3\xA9 \xE2\x82\xAC", "Jos\xC3\xA9 \xE2\x82\xAC"},
      {"Jos\xE9 \x80", "Jos\xC3\xA9 \xE2\x82\xAC"},
      // The whole range above ASCII, undefined bytes included.
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"\x8A\x9F\xA0\xFF", "\xC5\xA0\xC5\xB8\xC2\xA0\xC3\xBF"},
      // A character cut short by the end of a UTF-8 text is dropped; anywhere else, or at the end of a text
      // with no other character beyond ASCII, it is Windows-1252.
      {"Jos\xC3\xA9 \xE2\x82", "Jos\xC3\xA9 "},
      {"\xE2\x82 \xC3\xA9", "\xC3\xA2\xE2\x80\x9A \xC3\x83\xC2\xA9"},
      {"Jos\xE9", "Jos\xC3\xA9"},
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
  };
  for (const auto& caso : casos) EXPECT_EQ(texto_de_historial(caso.bytes), caso.texto) << caso.bytes;
}

}  // namespace
}  // namespace talvex
