/*
 * Drives the marker functions through a fixture whose connection already holds the six built-in
 * types, with orders 0 to 5. The helpers render answers and refusals as text, and tipos() shows
 * the raw table so that a test can prove a refusal changed nothing. Codes given to new types are
 * compared literally, which pins both the numbering and the fact that refused saves draw no
 * number. Marker links are checked by reading their table or through the player counts of the
 * list.
 */
#include "engine/anotaciones/marcadores.h"

#include <gtest/gtest.h>

#include "engine/anotaciones/prueba_anotaciones.h"

namespace talvex {
namespace {

const std::string kErrorMarcador = "error: filtro: marcador no valido";

class Marcadores : public ::testing::Test {
 protected:
  std::string guardar(std::optional<std::string> codigo, std::optional<std::string> nombre,
                      std::string color = "#112233", bool regular = false) {
    auto r = guardar_tipo_marcador(con, codigo, nombre, color, regular);
    return r.ok() ? *r : "error: " + r.error();
  }
  std::string marcar(std::string jugador, std::optional<std::string> marcador) {
    auto r = marcar_jugador(con, jugador, marcador);
    return r.ok() ? "ok" : "error: " + r.error();
  }
  // Unlike lista(), this includes `orden` and leaves out the player counts.
  std::string tipos() { return filas_texto(con, "SELECT * FROM tipos_marcador ORDER BY orden, codigo"); }
  std::string lista() {
    auto r = listar_tipos_marcador(con);
    if (!r.ok()) return "error: " + r.error();
    std::string texto;
    for (const auto& t : *r) {
      // A missing name prints as "null", and the regular flag as 1 or 0, while filas_texto prints
      // true or false.
      texto += t.codigo + "|" + t.nombre.value_or("null") + "|" + t.color + "|" + (t.regular ? "1" : "0") +
               "|" + std::to_string(t.jugadores) + "\n";
    }
    return texto;
  }

  Conexion con = base_anotaciones();
};

TEST_F(Marcadores, ListaEnOrdenConJugadoresMarcados) {
  EXPECT_EQ(lista(),
            "reg|null|#4f8fe8|1|0\nlag|null|#a46be0|1|0\nnit|null|#9aa3ad|1|0\nfish|null|#3fb37f|0|0\n"
            "whale|null|#2bb5c9|0|0\nmaniaco|null|#e8574f|0|0\n");
  EXPECT_EQ(marcar("ana", "fish"), "ok");
  EXPECT_EQ(marcar("bea", "fish"), "ok");
  // Moves ana from fish to nit, so each of the two ends with one player instead of fish keeping
  // two.
  EXPECT_EQ(marcar("ana", "nit"), "ok");
  // The name is trimmed before it is stored, and the new type lists last because its order follows
  // the largest present.
  EXPECT_EQ(guardar(std::nullopt, " Loose "), "p1");
  EXPECT_EQ(lista(),
            "reg|null|#4f8fe8|1|0\nlag|null|#a46be0|1|0\nnit|null|#9aa3ad|1|1\nfish|null|#3fb37f|0|1\n"
            "whale|null|#2bb5c9|0|0\nmaniaco|null|#e8574f|0|0\np1|Loose|#112233|0|0\n");
}

TEST_F(Marcadores, NombresCodigosYColores) {
  const std::string antes = tipos();
  // Thirty characters is the longest name accepted; one more is refused below.
  const std::string treinta(30, 'n');
  struct Caso {
    std::optional<std::string> codigo;
    std::optional<std::string> nombre;
    std::string color;
  };
  // Missing, blank and overlong names come first, then codes that are unknown, empty, malformed or
  // 25 bytes long, then bad colours on a code that does exist.
  const Caso rechazados[] = {
      {std::nullopt, std::nullopt, "#112233"},  // a new type needs a name
      {std::nullopt, "   ", "#112233"},
      {std::nullopt, treinta + "n", "#112233"},
      {"FISH", std::nullopt, "#112233"},  // built-in codes keep their letter case
      {"FISH", "Pez", "#112233"},         // and no type has that exact code
      {"", "Pez", "#112233"},
      {"mi-tipo", "Pez", "#112233"},
      {"mi tipo", "Pez", "#112233"},
      {"tipoñ", "Pez", "#112233"},
      {std::string(25, 'a'), "Pez", "#112233"},
      {"fish", std::nullopt, "#11223"},
      {"fish", std::nullopt, "112233#"},
      {"fish", std::nullopt, "#11223G"},
      {"fish", std::nullopt, "#1122334"},
      {"fish", std::nullopt, "#112233 "},
  };
  for (const auto& c : rechazados) {
    SCOPED_TRACE(c.codigo.value_or("(nuevo)") + " / " + c.nombre.value_or("(sin nombre)") + " / " + c.color);
    EXPECT_EQ(guardar(c.codigo, c.nombre, c.color), kErrorMarcador);
    // Checked after each case, so a refusal that wrote something is reported with the case that
    // caused it.
    EXPECT_EQ(tipos(), antes);
  }
  // Still "p1": none of the refusals above drew a number from the sequence.
  EXPECT_EQ(guardar(std::nullopt, treinta), "p1");
  // A built-in type may be saved with a blank name, which stays null while the colour and flag
  // change.
  EXPECT_EQ(guardar("fish", "  ", "#AABBCC", true), "fish");
  EXPECT_EQ(guardar("whale", "Ballena"), "whale");
  EXPECT_EQ(guardar(std::nullopt, "BALLENA"), kErrorMarcador);  // names are unique ignoring case
  EXPECT_EQ(guardar("whale", "BALLENA"), "whale");      // but a type may take its own in other case
  EXPECT_EQ(guardar("nit", std::nullopt), "nit");       // built-in types without names never clash
  EXPECT_EQ(guardar("Mi_Tipo_9", "Otro"), kErrorMarcador);  // a well-formed code that names no type
  // Edits keep the order: fish stays at 3 and whale at 4. The new type takes 6, after maniaco at
  // 5.
  EXPECT_EQ(filas_texto(con,
                        "SELECT codigo, nombre, color, regular, orden FROM tipos_marcador "
                        "WHERE codigo IN ('fish', 'whale', 'p1') ORDER BY orden"),
            "fish|null|#AABBCC|true|3\nwhale|BALLENA|#112233|false|4\np1|" + treinta + "|#112233|false|6\n");
}

TEST_F(Marcadores, TreintaTiposComoMucho) {
  // Six built-in types and these 24 make the full thirty.
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(guardar(std::nullopt, "Tipo " + std::to_string(i)), "p" + std::to_string(i + 1));
  }
  EXPECT_EQ(guardar(std::nullopt, "Uno mas"), kErrorMarcador);
  // An edit adds no row, so it passes with the table full.
  EXPECT_EQ(guardar("p24", "Editado"), "p24");
  // The order after the largest present, so a deleted last type leaves its place free.
  ASSERT_TRUE(borrar_tipo_marcador(con, "p24").ok());
  // The sequence moves on to 25 although "p24" is no longer in use.
  EXPECT_EQ(guardar(std::nullopt, "Nuevo"), "p25");
  // The built-in types hold 0 to 5 and p1 to p23 hold 6 to 28, so the next order is 29, the one
  // p24 had.
  EXPECT_EQ(filas_texto(con, "SELECT orden FROM tipos_marcador WHERE codigo = 'p25'"), "29\n");
}

TEST_F(Marcadores, BorrarDesmarcaYNoValeCualquierCodigo) {
  EXPECT_EQ(marcar("ana", "reg"), "ok");
  EXPECT_EQ(marcar("bea", "fish"), "ok");
  // Built-in types can be deleted too: ana loses her marker, bea keeps hers, and five of the six
  // types remain.
  ASSERT_TRUE(borrar_tipo_marcador(con, "reg").ok());
  ASSERT_TRUE(borrar_tipo_marcador(con, "no_existe").ok());
  EXPECT_EQ(filas_texto(con, "SELECT * FROM marcadores"), "bea|fish\n");
  EXPECT_EQ(filas_texto(con, "SELECT count(*) FROM tipos_marcador"), "5\n");
  // The space makes the code malformed and so refused, unlike "no_existe", which is well formed
  // and deletes nothing.
  auto r = borrar_tipo_marcador(con, "fi sh");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ("error: " + r.error(), kErrorMarcador);
}

TEST_F(Marcadores, MarcarJugador) {
  const std::string cien(100, 'x');
  EXPECT_EQ(marcar(" ana ", "fish"), "ok");
  EXPECT_EQ(marcar(cien, "lag"), "ok");
  EXPECT_EQ(marcar(" ana ", "no_existe"), kErrorMarcador);  // keeps the previous marker
  // At 101 characters the name itself is refused, with the search error instead of the marker one.
  EXPECT_EQ(marcar(cien + "x", "lag"), "error: filtro: busqueda de jugadores no valida");
  EXPECT_EQ(marcar(" \t ", "lag"), "error: filtro: busqueda de jugadores no valida");
  // The name is checked even when the call would only remove a marker.
  EXPECT_EQ(marcar("", std::nullopt), "error: filtro: busqueda de jugadores no valida");
  // The spaces around " ana " are kept, and they sort the name before the row of x's.
  EXPECT_EQ(filas_texto(con, "SELECT * FROM marcadores ORDER BY jugador"), " ana |fish\n" + cien + "|lag\n");
  EXPECT_EQ(marcar(" ana ", std::nullopt), "ok");
  // Unmarking a player who has no marker succeeds.
  EXPECT_EQ(marcar("nadie", std::nullopt), "ok");
  EXPECT_EQ(filas_texto(con, "SELECT * FROM marcadores"), cien + "|lag\n");
}

}  // namespace
}  // namespace talvex
