/*
 * Checks custom statistics and bars stage by stage: reading the JSON, converting it, registering
 * conditions and building their keys. The helpers json, filtro_de and compilar chain the real
 * reader, converter and compiler, so the compilation tests start from filter text instead of
 * hand-built structures. Each compilation test owns its registry, and the order of its calls
 * matters, because positions are handed out as conditions first appear.
 */
#include "engine/informes/propias.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace talvex {
namespace {

Json json(std::string_view texto) { return Json::parse(texto); }

// Uses EXPECT because the ASSERT macros need a function returning void. The text must therefore be
// a filter that reads and converts, as the result is dereferenced either way.
FiltroManos filtro_de(std::string_view texto) {
  auto dto = leer_filtro_dto(json(texto));
  EXPECT_TRUE(dto.ok()) << dto.error();
  auto convertido = convertir_condiciones(std::move(*dto));
  EXPECT_TRUE(convertido.ok()) << convertido.error();
  return std::move(*convertido);
}

std::vector<std::size_t> compilar(RegistroCondiciones& registro, std::string_view texto) {
  auto posiciones = compilar_propia(registro, filtro_de(texto));
  EXPECT_TRUE(posiciones.ok()) << posiciones.error();
  // An empty list on failure lets the calling test go on and report its own mismatch too.
  return posiciones.ok() ? *posiciones : std::vector<std::size_t>{};
}

// Compiles to no condition at all, which the tests below use as the neutral filter.
constexpr std::string_view kVacio = R"({"jugador":""})";
constexpr std::string_view kOportunidadCbet =
    R"({"jugador":"","estadisticas":[{"codigo":"cbet_f","estado":"oportunidad"}]})";

TEST(LeerPropias, ObjetoOParDeFiltros) {
  // Only the second filter sets showdown, so reading the pair in the wrong order would fail the
  // checks below.
  const std::string objeto = R"([{"oportunidad":{"jugador":""},"hecho":{"jugador":"","showdown":true}}])";
  const std::string par = R"([[{"jugador":""},{"jugador":"","showdown":true}]])";
  for (const auto& texto : {objeto, par}) {
    SCOPED_TRACE(texto);
    auto propias = leer_propias(json(texto));
    ASSERT_TRUE(propias.ok()) << propias.error();
    ASSERT_EQ(propias->size(), 1u);
    EXPECT_FALSE((*propias)[0].oportunidad.showdown.has_value());
    EXPECT_EQ((*propias)[0].hecho.showdown, true);
  }
  EXPECT_TRUE(leer_propias(json("[]")).ok());
  // In order: a top-level object instead of a list, three filters, one filter, a missing hecho, an
  // unknown key, a wrongly typed field inside a filter, an element that is neither object nor
  // array, and null.
  const std::string malos[] = {
      R"({})",
      R"([[{"jugador":""},{"jugador":""},{"jugador":""}]])",
      R"([[{"jugador":""}]])",
      R"([{"oportunidad":{"jugador":""}}])",
      R"([{"oportunidad":{"jugador":""},"hecho":{"jugador":""},"nombre":"x"}])",
      R"([{"oportunidad":{"jugador":""},"hecho":{"jugador":"","showdown":"si"}}])",
      R"(["vpip"])",
      R"(null)",
  };
  for (const auto& texto : malos) {
    SCOPED_TRACE(texto);
    EXPECT_FALSE(leer_propias(json(texto)).ok());
  }
}

TEST(LeerBarras, PropiaEnteraNoNegativaYColumnaDeTexto) {
  // Keys may come in either order within an object, while the array form depends on position.
  for (std::string_view texto : {R"([{"propia":3,"columna":"valor_turn"}])",
                                 R"([{"columna":"valor_turn","propia":3}])", R"([[3,"valor_turn"]])"}) {
    SCOPED_TRACE(texto);
    auto barras = leer_barras(json(texto));
    ASSERT_TRUE(barras.ok()) << barras.error();
    ASSERT_EQ(barras->size(), 1u);
    EXPECT_EQ((*barras)[0].propia, 3u);
    EXPECT_EQ((*barras)[0].columna, "valor_turn");
  }
  // 1.0 and 1e0 are refused although their value is whole, because the index must be written as an
  // integer. The rest cover a negative index, a numeric column, a surplus array element, a missing
  // key and an unknown one.
  for (std::string_view texto :
       {R"([{"propia":1.0,"columna":"valor_flop"}])", R"([{"propia":-1,"columna":"valor_flop"}])",
        R"([{"propia":1e0,"columna":"valor_flop"}])", R"([{"propia":1,"columna":29}])",
        R"([[1,"valor_flop",0]])", R"([{"propia":1}])", R"([{"propia":1,"columna":"valor_flop","x":1}])"}) {
    SCOPED_TRACE(texto);
    EXPECT_FALSE(leer_barras(json(texto)).ok());
  }
}

TEST(ConvertirBarras, CualquierColumnaDeClasificacionPorSuNombreExacto) {
  auto barras = convertir_barras({{0, "linea_preflop"}, {1, "valor_river"}, {0, "bote_preflop"}});
  ASSERT_TRUE(barras.ok());
  EXPECT_EQ((*barras)[0].columna, ColumnaClasificacion::linea_preflop);
  EXPECT_EQ((*barras)[1].columna, ColumnaClasificacion::valor_river);
  EXPECT_EQ((*barras)[1].propia, 1u);
  EXPECT_EQ((*barras)[2].columna, ColumnaClasificacion::bote_preflop);
  // A different case, a trailing space, a missing underscore and an empty name all fail to match.
  // The bad bar comes second, so the test also shows that one unknown column discards the bars
  // already converted.
  for (std::string columna : {"Valor_flop", "valor_flop ", "valorflop", ""}) {
    auto mala = convertir_barras({{0, "valor_flop"}, {0, columna}});
    ASSERT_FALSE(mala.ok()) << columna;
    EXPECT_EQ(mala.error(), "columna desconocida");
  }
}

TEST(ConvertirPropias, PrimerFiltroRechazadoOportunidadAntesQueHecho) {
  // Dereferencing without a check relies on the reader accepting these texts; the bad mode and the
  // bad state are refused only on conversion.
  auto dto = [](std::string_view texto) { return *leer_filtro_dto(json(texto)); };
  const auto malo_estado = dto(R"({"jugador":"","estadisticas":[{"codigo":"vpip","estado":"no"}]})");
  const auto malo_modo = dto(R"({"jugador":"","modo":"otro"})");
  // The first pair is good and both filters of the second are bad, so the mode error shows that
  // oportunidad is converted before hecho.
  std::vector<EstadisticaPropiaDto> propias{{dto(kVacio), dto(kVacio)}, {malo_modo, malo_estado}};
  auto convertidas = convertir_propias(std::move(propias));
  ASSERT_FALSE(convertidas.ok());
  EXPECT_EQ(convertidas.error(), "modo no valido");
  auto buenas = convertir_propias({{dto(kVacio), dto(kOportunidadCbet)}});
  ASSERT_TRUE(buenas.ok());
  EXPECT_EQ(buenas->size(), 1u);
}

TEST(CompilarPropia, CondicionesRegistradasUnaVez) {
  RegistroCondiciones registro;
  // A filter without conditions must leave the registry empty, otherwise the next one would not
  // start at 0.
  EXPECT_EQ(unir_condiciones(compilar(registro, kVacio)), "TRUE");
  EXPECT_TRUE(registro.condiciones.empty());

  const auto o = compilar(registro, kOportunidadCbet);
  ASSERT_EQ(o, (std::vector<std::size_t>{0}));
  // The done filter repeats the opportunity's condition and adds a preflop raise and a flop raise: the
  // same action text with other values is another entry.
  const auto h =
      compilar(registro, R"({"jugador":"","estadisticas":[{"codigo":"cbet_f","estado":"oportunidad"}],
      "acciones":[{"calle":0,"rival":false,"tipos":["raise"],"hace":true},{"calle":1,"rival":false,"tipos":["raise"],"hace":true}]})");
  EXPECT_EQ(h, (std::vector<std::size_t>{0, 1, 2}));
  ASSERT_EQ(registro.condiciones.size(), 3u);
  // Equal texts with different values prove that the bound values are part of the identity, not
  // just the SQL.
  EXPECT_EQ(registro.condiciones[1].texto, registro.condiciones[2].texto);
  EXPECT_NE(registro.condiciones[1].parametros, registro.condiciones[2].parametros);

  // Another custom statistic with the flop raise alone finds it under its number.
  EXPECT_EQ(
      compilar(registro,
               R"({"jugador":"","acciones":[{"calle":1,"rival":false,"tipos":["raise"],"hace":true}]})"),
      (std::vector<std::size_t>{2}));
  // Still three: the last call reused position 2 instead of adding an entry.
  EXPECT_EQ(registro.condiciones.size(), 3u);
  EXPECT_EQ(unir_condiciones({0, 3, 5}), "c0 AND c3 AND c5");
}

TEST(CompilarPropia, RespuestaDeLosRivalesRechazada) {
  RegistroCondiciones registro;
  auto r = compilar_propia(
      registro, filtro_de(R"({"jugador":"","respuesta":{"columna":"frente_flop","valor":"fold"}})"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "filtro: respuesta de los rivales no valida");
  // The refusal must not leave conditions behind in the shared registry.
  EXPECT_TRUE(registro.condiciones.empty());
}

TEST(ClaveCondicion, DistingueTipoYValor) {
  // The first five share the text and differ in the kind of value, although four of them hold a
  // one. The later strings contain the separators the key itself uses, and the last text differs
  // by a trailing space. The literal with \x01 is split in two because the b would otherwise be
  // read as another hexadecimal digit.
  const CondicionSql condiciones[] = {
      {"p.x = ?", {std::int32_t{1}}},
      {"p.x = ?", {std::int64_t{1}}},
      {"p.x = ?", {1.0}},
      {"p.x = ?", {std::string("1")}},
      {"p.x = ?", {true}},
      {"p.x = ?", {std::string("1;i32:1")}},
      {"p.x = ?", {std::string("a"), std::string("b")}},
      {"p.x = ?",
       {std::string("a\x01"
                    "b")}},
      {"p.x = ? ", {std::int32_t{1}}},
  };
  std::set<std::string> claves;
  for (const auto& c : condiciones) claves.insert(clave_condicion(c));
  // A set drops repeated keys, so equal sizes mean that no two conditions collided.
  EXPECT_EQ(claves.size(), std::size(condiciones));
  // Conditions built separately must still give the same key, since the registry finds repetitions
  // by it.
  EXPECT_EQ(clave_condicion({"p.x = ?", {std::string("1")}}),
            clave_condicion({"p.x = ?", {std::string("1")}}));
}

}  // namespace
}  // namespace talvex
