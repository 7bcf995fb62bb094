/*
 * Checks the display and diagnostic texts of engine errors against literal strings. The schema
 * version is taken from its constant, so raising it leaves these cases valid.
 */
#include "engine/bd/errores.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

TEST(ErrorMotor, TextosDeLasVariantes) {
  struct Caso {
    ErrorMotor error;
    std::string texto;
  };
  // The empty message and version -1 are formatted like the others; -1 is what the schema step
  // reports for a version text it cannot read.
  const Caso casos[] = {
      {ErrorDuckDb{"Catalog Error: x"}, "base de datos: Catalog Error: x"},
      {ErrorDuckDb{""}, "base de datos: "},
      {ErrorVersion{31}, "la base de datos es de la version 31 y esta app usa la " + std::to_string(kVersionEsquema)},
      {ErrorVersion{-1}, "la base de datos es de la version -1 y esta app usa la " + std::to_string(kVersionEsquema)},
      {ErrorFiltro{TipoErrorFiltro::AliasRepetido, ""}, "filtro: ya hay un alias con ese nombre"},
      {ErrorFiltro{TipoErrorFiltro::EstadisticaDesconocida, "xyz"}, "filtro: estadistica desconocida: xyz"},
      {ErrorFiltro{TipoErrorFiltro::ManoNoValida, "AKx"}, "filtro: mano no valida: AKx"},
  };
  for (const auto& c : casos) EXPECT_EQ(mostrar_error_motor(c.error), c.texto);
  EXPECT_EQ(fallo_duckdb("sin disco").mensaje, "base de datos: sin disco");
}

// The list repeats the enumerator order, so a table row out of place fails at its own index.
TEST(ErrorFiltro, LosDieciochoTextos) {
  const char* textos[] = {
      "el filtro necesita un jugador",
      "estadistica desconocida: k",
      "mano no valida: k",
      "secuencia no valida",
      "grupo de jugadores no valido",
      "respuesta de los rivales no valida",
      "condicion de accion no valida",
      "etiqueta no valida",
      "nota no valida",
      "busqueda de jugadores no valida",
      "alias no valido",
      "ya hay un alias con ese nombre",
      "marcador no valido",
      "categoria de board no valida",
      "grupo de mano no valido",
      "carpeta no valida",
      "buy-in no valido",
      "filtro «no sigue mi set» no valido",
  };
  // Every kind is given "k", which shows that only indexes 1 and 2 append the text and the other
  // sixteen drop it.
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(mostrar_error_filtro({static_cast<TipoErrorFiltro>(i), "k"}), textos[i]) << i;
  }
}

TEST(ErrorMotor, DescripcionDeDiagnostico) {
  EXPECT_EQ(describir_error_motor(ErrorVersion{26}), "Version { encontrada: 26 }");
  // Each inner quote gains a backslash in the result, and this literal escapes both characters
  // again.
  EXPECT_EQ(describir_error_motor(ErrorDuckDb{"di \"no\""}), "DuckDb(\"di \\\"no\\\"\")");
  EXPECT_EQ(describir_error_motor(ErrorFiltro{TipoErrorFiltro::CarpetaNoValida, ""}),
            "Filtro(CarpetaNoValida)");
  EXPECT_EQ(describir_error_motor(ErrorFiltro{TipoErrorFiltro::ManoNoValida, "QQ+"}),
            "Filtro(ManoNoValida(\"QQ+\"))");
}

}  // namespace
}  // namespace talvex
