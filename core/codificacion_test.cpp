#include "core/codificacion.h"

#include <gtest/gtest.h>

#include <string>

namespace talvex {
namespace {

TEST(TextoDeHistorial, CadaSecuenciaUtf8OWindows1252) {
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
      // A UTF-8 text with one Windows-1252 byte: only that byte is read as Windows-1252, wherever it is,
      // and however long the ASCII runs around it.
      {"Seat 1: Jos\xC3\xA9 (1500)\nTable 'Caf\xE9' 6-max\nSeat 2: \xC3\x89lodie (200)",
       "Seat 1: Jos\xC3\xA9 (1500)\nTable 'Caf\xC3\xA9' 6-max\nSeat 2: \xC3\x89lodie (200)"},
      {"\xE9t\xC3\xA9 \x80", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80\x92\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xE2\x80\x99\xF0\x9F\x98\x80"},
      // The beginning of a sequence that does not go on: each of its bytes is Windows-1252.
      {"\xE2\x82 \xC3\xA9", "\xC3\xA2\xE2\x80\x9A \xC3\xA9"},
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      // A character cut short by the end of a text that holds UTF-8 is dropped; at the end of a text with no
      // other character beyond ASCII, or where no character can start, it is Windows-1252.
      {"Jos\xC3\xA9 \xE2\x82", "Jos\xC3\xA9 "},
      {"Jos\xC3\xA9 caf\xE9 \xF0\x9F", "Jos\xC3\xA9 caf\xC3\xA9 "},
      {"Jos\xE9", "Jos\xC3\xA9"},
      {"Jos\xC3\xA9 \xA9", "Jos\xC3\xA9 \xC2\xA9"},
  };
  for (const auto& caso : casos) EXPECT_EQ(texto_de_historial(caso.bytes), caso.texto) << caso.bytes;
}

}  // namespace
}  // namespace talvex
