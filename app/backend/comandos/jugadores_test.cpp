// The player search command through the dispatcher: decoding, its own limits and conversions in order,
// and the answer's JSON. What the search selects is tested with the engine.
#include <string>

#include <gtest/gtest.h>

#include "engine/consultas/prueba_consultas.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

// A request with the required keys; `extra` adds or (placed after) replaces keys.
std::string busqueda(const std::string& extra = "") {
  // An empty `extra` adds no comma, which would break the JSON. With "limite":0 as `extra` the
  // text holds limite twice, first 500 and then 0, and the tests count on the later value winning.
  return R"({"busqueda":{"texto":"","excluirHeroes":false,"manosMin":0,"torneosMin":0,"condiciones":[],)"
         R"("orden":"manos","descendente":true,"limite":500,"desplazamiento":0)" +
         (extra.empty() ? "" : "," + extra) + "}}";
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own AppPrueba.
class Jugadores : public ::testing::Test {
 protected:
  AppPrueba prueba{prueba::base_consultas()};
};

// The rows pair values just inside a limit with values just outside it, and some break two rules
// at once to show which check runs first. Answers starting with "error: filtro:" come from
// requests that pass the command's own checks and are refused in the query step.
TEST_F(Jugadores, ComprobacionesEnSuOrden) {
  const std::string no_valida = "error: busqueda de jugadores no valida";
  const std::string filtro_no_valida = "error: filtro: busqueda de jugadores no valida";
  std::string dos_bytes;
  // In UTF-8 this is 100 characters but 200 bytes; its row must pass, which shows that the limit
  // counts characters.
  for (int i = 0; i < 100; ++i) dos_bytes += "é";
  std::string veinte, diez_salas;
  // The comma goes before each item but the first. Twenty conditions are the most that pass;
  // `veintiuna` adds the one too many.
  for (int i = 0; i < 20; ++i) veinte += std::string(i ? "," : "") + R"({"columna":"manos"})";
  const std::string veintiuna = veinte + R"(,{"columna":"manos"})";
  // Ten rooms are the most that pass; a row below appends an eleventh to this text.
  for (int i = 0; i < 10; ++i) diez_salas += std::string(i ? "," : "") + R"("ipoker")";
  const struct {
    std::string extra;
    std::string respuesta;  // "" for an answer that is no error
  } casos[] = {
      {R"("texto":")" + std::string(100, 'x') + R"(")", ""},
      {R"("texto":")" + dos_bytes + R"(")", ""},
      {R"("texto":")" + std::string(101, 'x') + R"(")", no_valida},
      {R"("orden":")" + std::string(41, 'x') + R"(","modo":"Cash")", no_valida},
      {R"("spot":")" + std::string(41, 'x') + R"(")", no_valida},
      {R"("condiciones":[)" + veinte + "]", ""},
      {R"("condiciones":[)" + veintiuna + "]", no_valida},
      {R"("condiciones":[{"columna":")" + std::string(41, 'x') + R"("}])", no_valida},
      {R"("salas":[)" + diez_salas + "]", ""},
      {R"("salas":[)" + diez_salas + R"(,"ipoker"])", no_valida},
      {R"("salas":[")" + std::string(41, 'x') + R"("])", no_valida},
      {R"("manosMin":-1)", no_valida},
      {R"("torneosMin":-1)", no_valida},
      {R"("modo":"Cash")", "error: modo no valido"},
      {R"("condiciones":[{"columna":"manos","otra":"bb100"}])", "error: expresion no valida"},
      {R"("condiciones":[{"columna":"manos","otra":")" + std::string(41, 'x') + R"(","operacion":"x"}])",
       "error: expresion no valida"},
      {R"("condiciones":[{"columna":"manos","otra":"bb100","operacion":"Division"}])",
       "error: operacion no valida"},
      {R"("condiciones":[{"columna":"manos","operacion":"x","min":1}])", ""},
      {R"("salas":["PokerStars"])", filtro_no_valida},
      {R"("condiciones":[{"columna":"spot:pct","min":1}])", filtro_no_valida},
      {R"("condiciones":[{"columna":"tipo","min":1}])", filtro_no_valida},
      {R"("spot":"nada")", "error: filtro: estadistica desconocida: nada"},
      {R"("manosMin":5.0)",
       "error: invalid args `busqueda` for command `buscar_jugadores`: invalid type: floating point `5.0`, "
       "expected "
       "i64"},
      {R"("nombre":"x")",
       "error: invalid args `busqueda` for command `buscar_jugadores`: unknown field `nombre`, expected one "
       "of "
       "`texto`, `excluirHeroes`, `conNotas`, `manosMin`, `torneosMin`, `spot`, `salas`, `modo`, "
       "`condiciones`, "
       "`alguna`, `tipo`, `orden`, `descendente`, `limite`, `desplazamiento`"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.extra);
    const std::string r = prueba.llamar("buscar_jugadores", busqueda(c.extra));
    if (c.respuesta.empty()) {
      // Searching backwards from position 0 can match only at the very start, so a result of 0
      // means the answer begins with this text.
      EXPECT_EQ(r.rfind("{\"total\":", 0), 0u) << r;
    } else {
      EXPECT_EQ(r, c.respuesta);
    }
  }
}

TEST_F(Jugadores, RespuestaYPaginas) {
  // All ten players fit in one page, so this shows that an oversized limit is accepted instead of
  // refused.
  const std::string todos = prueba.llamar("buscar_jugadores", busqueda(R"("limite":10000)"));
  const std::string inicio = R"({"total":10,"filas":[{"jugador":"Ana","heroe":false,"manos":15,"torneos":2,)";
  EXPECT_EQ(todos.substr(0, inicio.size()), inicio);
  // No spot was asked for, so the last row must end in null, right before the list and the object
  // close.
  EXPECT_NE(todos.find(R"("spot":null}]})"), std::string::npos);
  EXPECT_NE(todos.find(R"("posiciones":[{"posicion":"UTG","manos":)"), std::string::npos) << todos;

  // An offset past the last row empties the page but leaves the total at 10.
  EXPECT_EQ(prueba.llamar("buscar_jugadores", busqueda(R"("desplazamiento":50)")),
            R"({"total":10,"filas":[]})");
  // The command hands the 0 on unchanged, as it only lowers large limits; the single row expected
  // here comes from the query's side.
  const std::string una = prueba.llamar("buscar_jugadores", busqueda(R"("limite":0)"));
  EXPECT_EQ(una.substr(0, inicio.size()), inicio);
  // A second player would show up as this text; the position objects start with "posicion", so
  // they cannot match it.
  EXPECT_EQ(una.find(R"(},{"jugador")"), std::string::npos);

  const std::string con_spot = prueba.llamar("buscar_jugadores", busqueda(R"("spot":"vpip","limite":1)"));
  EXPECT_NE(con_spot.find(R"("spot":{"oportunidades":)"), std::string::npos) << con_spot;

  // The calls above need a working connection, so this comes last. The negative manosMin still
  // gets its own message, which shows that the limits are checked before the database is needed.
  prueba.envenenar_conexion();
  EXPECT_EQ(prueba.llamar("buscar_jugadores", busqueda()), "error: la base de datos no esta disponible");
  EXPECT_EQ(prueba.llamar("buscar_jugadores", busqueda(R"("manosMin":-1)")),
            "error: busqueda de jugadores no valida");
}

}  // namespace
}  // namespace talvex::app
