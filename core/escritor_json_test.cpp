/*
 * Checks the writer by comparing its complete output, so a misplaced comma or escape shows up as a
 * mismatch. Number formatting is tested directly through texto_real; the other tests chain calls
 * on a writer and read json() at the end.
 */
#include "core/escritor_json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace talvex {
namespace {

TEST(TextoReal, MasCortoQueSeLeeIgual) {
  struct Caso {
    double real;
    std::string_view texto;
  };
  const Caso casos[] = {
      {100.0 / 3, "33.333333333333336"},
      {12.0, "12.0"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {1e21, "1e+21"},
      {4.1752050594835e+78, "4.1752050594835e+78"},
      {-2.5e-7, "-2.5e-07"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const std::string s = texto_real(c.real);
    EXPECT_EQ(s, c.texto);
    if (s != "null") {
      // Compares by value, where -0.0 equals 0.0, so the sign is held only by the text comparison
      // above.
      EXPECT_EQ(std::strtod(s.c_str(), nullptr), c.real);
    }
  }
}

TEST(EscritorJson, ComasClavesYAnidados) {
  EscritorJson e;
  e.abrir_lista();
  // nullopt does not convert to double, so this call picks the optional overload.
  e.abrir_objeto().clave("grupo").nulo().clave("manos").entero(-3).clave("af").real(std::nullopt);
  // The empty list follows 0.5 and so gets a comma before it, but none inside.
  e.clave("calles").abrir_lista().real(1.0).real(std::optional<double>(0.5)).abrir_lista().cerrar_lista();
  e.cerrar_lista().clave("ok").booleano(true).clave("vacio").abrir_objeto().cerrar_objeto().cerrar_objeto();
  e.entero(std::numeric_limits<std::int64_t>::min()).texto_o_nulo(std::optional<std::string>("x"));
  e.cerrar_lista();
  EXPECT_EQ(e.json(), R"([{"grupo":null,"manos":-3,"af":null,"calles":[1.0,0.5,[]],"ok":true,"vacio":{}},)"
                      R"(-9223372036854775808,"x"])");
}

TEST(EscritorJson, EscapaLasComillasYLosControles) {
  EscritorJson e;
  // The length counts bytes: ñ takes two and € three in UTF-8. The final 0x7f stays as it is,
  // since only controls below 0x20 are escaped.
  e.abrir_objeto().clave("a\"b").texto(std::string_view("\\ \n\t\r\b\f\x01\x1f ñ €\x7f", 17)).cerrar_objeto();
  EXPECT_EQ(e.json(), "{\"a\\\"b\":\"\\\\ \\n\\t\\r\\b\\f\\u0001\\u001f ñ €\x7f\"}");
}

TEST(EscritorJson, EscapesAlPrincipioAlFinalYSeguidos) {
  struct Caso {
    std::string_view texto;
    std::string_view json;
  };
  const Caso casos[] = {
      {"", R"("")"},
      {"\"", R"("\"")"},
      {"\"\"ab", R"("\"\"ab")"},
      {"ab\\\\", R"("ab\\\\")"},
      {"a\nb\tc", R"("a\nb\tc")"},
      {"sin escapes", R"("sin escapes")"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.json);
    EscritorJson e;
    // Writing the text twice also checks the state the first call leaves: one comma, and no run
    // carried over.
    e.abrir_lista().texto(c.texto).texto(c.texto).cerrar_lista();
    EXPECT_EQ(e.json(), "[" + std::string(c.json) + "," + std::string(c.json) + "]");
  }
}

}  // namespace
}  // namespace talvex
