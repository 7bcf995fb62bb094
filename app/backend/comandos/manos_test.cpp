// The hand commands through the dispatcher: argument decoding, the order of the checks, the page size
// and the answers' JSON. What the engine selects is tested with its functions.
#include <string>

#include <gtest/gtest.h>

#include "engine/consultas/prueba_consultas.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

// Sends JSON requests for the hand list, its preload and the hand detail to a test application and
// compares the answers as text. Extra rows are put straight into the database with SQL where a
// test needs more hands, tags or notes. Page sizes are measured by counting how often "handKey"
// appears, since each row writes that key once. Tests that poison the connection do so after the
// calls that need it, and then check which message comes back.
std::size_t contar(const std::string& texto, const std::string& trozo) {
  std::size_t n = 0;
  for (auto p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
  return n;
}

// Each test gets a new fixture object, so the rows it inserts go through its own AppPrueba.
class Manos : public ::testing::Test {
 protected:
  AppPrueba prueba{prueba::base_consultas()};
};

TEST_F(Manos, ListaManosAcotaLaPaginaYElOrdenPorDefectoEsLaFechaDescendente) {
  // 80 copies of the report fixture's hands: more than 1000 rows of the hero.
  for (const char* tabla : {"hands", "hand_players", "actions"}) {
    // range(80) yields 0 to 79, so each copied hand gets keys ending in "#0" to "#79". The same
    // suffixes are used in the three tables, which keeps a copy's players and actions tied to its
    // hand. REPLACE changes that one column and leaves the column order alone, so the rows still
    // fit the INSERT.
    prueba.sql(std::string("INSERT INTO ") + tabla +
               " SELECT x.* REPLACE (x.hand_key || '#' || r.i AS hand_key) FROM " + tabla +
               " x, range(80) r(i) WHERE x.hand_key LIKE 'pokerstars:3%'");
  }
  // A fragment without the outer braces; each call adds its page, its order and the closing brace.
  const std::string filtro = R"("filtro":{"jugador":"Heroe"})";
  // A limit of 0 is raised to 1 instead of giving an empty page.
  EXPECT_EQ(contar(prueba.llamar("lista_manos", "{" + filtro + R"(,"limite":0,"desplazamiento":0})"),
                   "\"handKey\""),
            1u);
  // A limit of 5000 is cut to 1000; this needs the copies above, as a smaller table would never
  // reach the cap.
  EXPECT_EQ(contar(prueba.llamar("lista_manos", "{" + filtro + R"(,"limite":5000,"desplazamiento":0})"),
                   "\"handKey\""),
            1000u);

  // The reference page, asked for without any order. It skips two rows, so the comparisons below
  // cover the offset as well.
  const std::string por_defecto =
      prueba.llamar("lista_manos", "{" + filtro + R"(,"limite":30,"desplazamiento":2})");
  EXPECT_EQ(contar(por_defecto, "\"handKey\""), 30u);
  // Four ways of asking for what the default already gives: null, an object with its keys in
  // either order, and an array of the two values. Each must give the reference page byte for byte.
  for (const char* orden :
       {R"(,"orden":null)", R"(,"orden":{"columna":"fecha","descendente":true})",
        R"(,"orden":{"descendente":true,"columna":"fecha"})", R"(,"orden":["fecha",true])"}) {
    SCOPED_TRACE(orden);
    EXPECT_EQ(prueba.llamar("lista_manos", "{" + filtro + R"(,"limite":30,"desplazamiento":2)" + orden + "}"),
              por_defecto);
  }
  // The ascending page must differ; otherwise the comparisons above would also pass if the order
  // were ignored.
  EXPECT_NE(prueba.llamar("lista_manos",
                          "{" + filtro + R"(,"limite":30,"desplazamiento":2,"orden":["fecha",false]})"),
            por_defecto);
}

// The preload has no visible result of its own, so the test checks that it answers null and that
// the same list request gives the same text before and after it.
TEST_F(Manos, PrecargarListaManosContestaNuloYLaListaSigueIgual) {
  const std::string args = R"({"filtro":{"jugador":"Heroe"},"limite":30,"desplazamiento":0})";
  const std::string antes = prueba.llamar("lista_manos", args);
  EXPECT_EQ(prueba.llamar("precargar_lista_manos", "{}"), "null");
  EXPECT_EQ(prueba.llamar("lista_manos", args), antes);
}

TEST_F(Manos, ListaManosEscribeLaFilaConSusClavesEnOrden) {
  // The note contains double quotes so that the answer has to show them escaped. The tag and the
  // note share the key of the hand expected first.
  prueba.sql(
      "INSERT INTO manos_etiquetas VALUES ('pokerstars:400000002', 3);"
      "INSERT INTO notas_mano VALUES ('pokerstars:400000002', 'ojo \"aqui\"', 0)");
  // The newest hand comes first.
  const std::string fila =
      prueba.llamar("lista_manos", R"({"filtro":{"jugador":"Heroe"},"limite":1,"desplazamiento":0})");
  const std::string fila_esperada =
      R"([{"handKey":"pokerstars:400000002","etiquetas":[3],"nota":"ojo \"aqui\"","jugador":"Heroe",)";
  EXPECT_EQ(fila.substr(0, fila_esperada.size()), fila_esperada);
  // The text is compared from here to its end, which also proves that "calles" is the last key of
  // the row.
  const auto calles = fila.find(R"("calles":)");
  ASSERT_NE(calles, std::string::npos);
  // The flop pot of 1200 is 600 from each player: the raise of 600 is SB's total for the street,
  // while the call of 400 is what BB adds to a blind of 200. Blinds are not listed as actions
  // here, and the preflop pot is 0.
  EXPECT_EQ(fila.substr(calles),
            R"("calles":[{"calle":"preflop","bote":0,"acciones":[)"
            R"({"posicion":"SB","sujeto":true,"tipo":"raise","cantidad":600,"allIn":false},)"
            R"({"posicion":"BB","sujeto":false,"tipo":"call","cantidad":400,"allIn":false}]},)"
            R"({"calle":"flop","bote":1200,"acciones":[)"
            R"({"posicion":"BB","sujeto":false,"tipo":"check","cantidad":0,"allIn":false},)"
            R"({"posicion":"SB","sujeto":true,"tipo":"bet","cantidad":200,"allIn":false},)"
            R"({"posicion":"BB","sujeto":false,"tipo":"raise","cantidad":400,"allIn":false},)"
            R"({"posicion":"SB","sujeto":true,"tipo":"raise","cantidad":600,"allIn":false},)"
            R"({"posicion":"BB","sujeto":false,"tipo":"fold","cantidad":0,"allIn":false}]}]}])");
  EXPECT_NE(fila.find(R"("ciegaGrande":200,"ciegaPequena":100,"ante":0,)"), std::string::npos) << fila;
}

// Rows with two mistakes show the order of the checks: decoding, then the filter, then the order.
// Column names must match exactly, so "Fecha" is refused although "fecha" works. The last row is
// valid and only skips past the end, which gives an empty array and no error.
TEST_F(Manos, ListaManosComprueba) {
  const struct {
    const char* argumentos;
    const char* respuesta;
  } casos[] = {
      {R"({"filtro":{"jugador":"Heroe"},"limite":5,"desplazamiento":0,"orden":{"columna":"Fecha","descendente":true}})",
       "error: orden no valido"},
      {R"({"filtro":{"jugador":"Heroe"},"limite":5,"desplazamiento":0,"orden":{"columna":"","descendente":true}})",
       "error: orden no valido"},
      // The filter is converted before the order is looked at.
      {R"({"filtro":{"jugador":""},"limite":5,"desplazamiento":0,"orden":{"columna":"Fecha","descendente":true}})",
       "error: jugador no valido"},
      // Decoding comes before both.
      {R"({"filtro":{"jugador":""},"limite":5,"desplazamiento":0,"orden":{"columna":"neto"}})",
       "error: invalid args `orden` for command `lista_manos`: missing field `descendente`"},
      {R"({"filtro":{"jugador":"Heroe"},"limite":5,"desplazamiento":0,"orden":{"columna":"neto","descendente":true,"x":1}})",
       "error: invalid args `orden` for command `lista_manos`: unknown field `x`, expected `columna` or "
       "`descendente`"},
      {R"({"filtro":{"jugador":"Heroe"},"limite":5,"desplazamiento":0,"orden":["neto",true,1]})",
       "error: invalid args `orden` for command `lista_manos`: invalid length 3, expected fewer elements in "
       "array"},
      {R"({"filtro":{"jugador":"Heroe"},"limite":5,"desplazamiento":0,"orden":"neto"})",
       "error: invalid args `orden` for command `lista_manos`: invalid type: string \"neto\", expected "
       "struct "
       "OrdenManosDto"},
      {R"({"filtro":{"jugador":"Heroe"},"limite":-1,"desplazamiento":0})",
       "error: invalid args `limite` for command `lista_manos`: invalid value: integer `-1`, expected u64"},
      {R"({"filtro":{"jugador":"Heroe"},"limite":1.5,"desplazamiento":0})",
       "error: invalid args `limite` for command `lista_manos`: invalid type: floating point `1.5`, expected "
       "u64"},
      {R"({"filtro":{"jugador":"Heroe"},"limite":5,"desplazamiento":1000})", "[]"},
  };
  for (const auto& c : casos) {
    // EXPECT_EQ lets the loop go on after a mismatch, so the arguments are attached to show which
    // row failed.
    SCOPED_TRACE(c.argumentos);
    EXPECT_EQ(prueba.llamar("lista_manos", c.argumentos), c.respuesta);
  }
  prueba.envenenar_conexion();
  EXPECT_EQ(prueba.llamar("lista_manos", R"({"filtro":{"jugador":"Heroe"},"limite":5,"desplazamiento":0})"),
            "error: la base de datos no esta disponible");
}

// The limit is measured in bytes: 64 letters pass, 65 fail, and 22 euro signs fail at 66 bytes.
// The 64-letter key is well formed but belongs to no hand, so it gives null and not an error.
TEST_F(Manos, DetalleManoCompruebaLaClaveEnBytesYEscribeElRegistro) {
  std::string euros;
  for (int i = 0; i < 22; ++i) euros += "€";  // 22 characters, 66 bytes
  const struct {
    std::string argumentos;
    std::string respuesta;
  } casos[] = {
      {R"({"handKey":""})", "error: mano no valida"},
      {R"({"handKey":")" + std::string(65, 'k') + R"("})", "error: mano no valida"},
      {R"({"handKey":")" + euros + R"("})", "error: mano no valida"},
      {R"({"handKey":")" + std::string(64, 'k') + R"("})", "null"},
      {R"({"handKey":5})",
       "error: invalid args `handKey` for command `detalle_mano`: invalid type: integer `5`, expected a "
       "string"},
      {"{}",
       "error: invalid args `handKey` for command `detalle_mano`: command detalle_mano missing required key "
       "handKey"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.argumentos);
    EXPECT_EQ(prueba.llamar("detalle_mano", c.argumentos), c.respuesta);
  }

  // Gives the hand one tag, so that the end of the answer shows a filled list beside a null note.
  prueba.sql("INSERT INTO manos_etiquetas VALUES ('pokerstars:400000002', 8)");
  const std::string detalle = prueba.llamar("detalle_mano", R"({"handKey":"pokerstars:400000002"})");
  const std::string cabecera =
      R"({"handKey":"pokerstars:400000002","inicioUtc":1710205200,"mesa":"Consultas","maxJugadores":6,)"
      R"("ciegaPequena":100,"ciegaGrande":200,"ante":0,"board":"Ah8c3d","bote":2000,"rake":40,"torneo":false,)"
      R"("jugadores":[{"nombre":"Heroe","asiento":1,"posicion":"SB","stack":20000,"cartas":"AsAc","esHeroe":true,)";
  EXPECT_EQ(detalle.substr(0, cabecera.size()), cabecera);
  // The hand holds two aces and the board Ah8c3d brings a third, hence "trio".
  EXPECT_NE(detalle.find(R"("jugada":"trio","manosJugador":15,)"), std::string::npos) << detalle;
  // This piece spans the end of Heroe's object and the start of Ana's, so it fixes the order of
  // the two players and the last keys of the first.
  EXPECT_NE(detalle.find(R"("tipo":"heroe","marcador":null},{"nombre":"Ana","asiento":2,"posicion":"BB",)"),
            std::string::npos)
      << detalle;
  // Unlike the list's streets, the detail includes the blinds as actions. The small blind is the
  // first one, so its amount and the street total are both 100.
  EXPECT_NE(detalle.find(R"("acciones":[{"calle":"preflop","jugador":"Heroe","tipo":"sb","importe":100,)"
                         R"("totalCalle":100,"allIn":false},)"),
            std::string::npos)
      << detalle;
  const std::string fin = R"(],"etiquetas":[8],"nota":null})";
  EXPECT_EQ(detalle.substr(detalle.size() - fin.size()), fin);

  prueba.envenenar_conexion();
  EXPECT_EQ(prueba.llamar("detalle_mano", R"({"handKey":"pokerstars:400000002"})"),
            "error: la base de datos no esta disponible");
  // The empty key still gets its own message with the connection poisoned, so the key is checked
  // before the database is used.
  EXPECT_EQ(prueba.llamar("detalle_mano", R"({"handKey":""})"), "error: mano no valida");
}

}  // namespace
}  // namespace talvex::app
