/*
 * Checks the exact text of the JSON built from import summaries, the last automatic import and
 * progress events. The tests compare whole strings, so a renamed key, a changed order or an added
 * space fails them.
 */
#include "engine/importacion/resumen_importacion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace talvex {
namespace {

TEST(ResumenImportacion, ClavesEnOrdenYSinEspacios) {
  ResumenImportacion resumen{
      .archivos = 3,
      .manos_leidas = 120,
      .nuevas = 100,
      .repetidas = 18,
      .errores = 2,
      .primeros_errores = {"a.txt: formato de historial desconocido", "mano 7: el bote no cuadra"},
      .torneos_nuevos = 1};
  EXPECT_EQ(texto_json(json_resumen(resumen)),
            R"({"archivos":3,"manosLeidas":120,"nuevas":100,"repetidas":18,"errores":2,)"
            R"("primerosErrores":["a.txt: formato de historial desconocido","mano 7: el bote no cuadra"],)"
            R"("torneosNuevos":1})");
}

TEST(ResumenImportacion, SinErroresEsUnaListaVacia) {
  // A summary with nothing set still writes all its keys.
  EXPECT_EQ(texto_json(json_resumen({})),
            R"({"archivos":0,"manosLeidas":0,"nuevas":0,"repetidas":0,"errores":0,"primerosErrores":[],)"
            R"("torneosNuevos":0})");
}

TEST(ResumenImportacion, TextosEscapadosYBytesNoValidos) {
  ResumenImportacion resumen;
  // 0xFF occurs in no UTF-8 text, so it becomes EF BF BD, the bytes of U+FFFD; the valid two-byte
  // characters pass unchanged, while quotes, backslash and newline are escaped.
  resumen.primeros_errores = {"\"x\\y\"\n: \xc2\xab\xc3\xb1\xc2\xbb", "mal\xff.txt: no se puede leer"};
  EXPECT_EQ(texto_json(json_resumen(resumen)["primerosErrores"]),
            "[\"\\\"x\\\\y\\\"\\n: \xc2\xab\xc3\xb1\xc2\xbb\",\"mal\xef\xbf\xbd.txt: no se puede leer\"]");
}

TEST(UltimaImportacion, RegistroONull) {
  EXPECT_EQ(texto_json(json_ultima_importacion(std::nullopt)), "null");
  UltimaImportacion ultima;
  ultima.hora = -5;
  // The largest 64-bit count must come out digit by digit: passed through a double it would end in
  // 616 instead of 615.
  ultima.resumen.archivos = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(
      texto_json(json_ultima_importacion(ultima)),
      R"({"hora":-5,"resumen":{"archivos":18446744073709551615,"manosLeidas":0,"nuevas":0,"repetidas":0,)"
      R"("errores":0,"primerosErrores":[],"torneosNuevos":0}})");
}

TEST(Progreso, CargaDelEvento) {
  EXPECT_EQ(texto_json(json_progreso({"lectura", 2, 5})), R"({"fase":"lectura","hechos":2,"total":5})");
}

}  // namespace
}  // namespace talvex
