/*
 * Checks the counter's bit packing, the row's reads by column, the fixed column order, the
 * starting-hand classes and the rival lists. The cases lean on edges: the largest index, values of
 * zero, empty street segments and the columns just outside the frente_ group. Several tests cast
 * plain numbers to enum values, so they also pin the numbering that the row code computes with.
 * Broken invariants are expected as InvarianteRota exceptions with a recognisable message.
 */
#include "engine/analisis/fila.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/invariante.h"

namespace talvex {
namespace {

using testing::ElementsAre;
using testing::Optional;

// Sets the fields in mixed order and then changes some of them, since all but the profit share one
// word and a wrong mask would show up in a neighbour.
TEST(ContadorEstadistica, EmpiezaVacioYGuardaCadaCampo) {
  ContadorEstadistica c;
  EXPECT_FALSE(c.op());
  EXPECT_FALSE(c.hecho());
  EXPECT_FALSE(c.vh());
  EXPECT_EQ(c.bp(), std::nullopt);
  EXPECT_EQ(c.indice_accion(), std::nullopt);
  EXPECT_EQ(c.da(), std::nullopt);

  c.poner_op(true);
  c.poner_hecho(true);
  // The largest index fills all 24 upper bits, so a later setter that touched them would be
  // noticed.
  c.poner_indice_accion(ContadorEstadistica::kMaxIndiceAccion);
  c.poner_da(TipoAccion::raise);
  // A value with an exact binary form; it must come back bit for bit.
  c.poner_bp(-12.375);
  c.poner_vh(true);
  EXPECT_TRUE(c.op() && c.hecho() && c.vh());
  EXPECT_THAT(c.bp(), Optional(-12.375));
  EXPECT_THAT(c.indice_accion(), Optional(ContadorEstadistica::kMaxIndiceAccion));
  EXPECT_THAT(c.da(), Optional(std::string_view("R")));

  // Each field changes alone.
  c.poner_hecho(false);
  // Going from all ones to zero proves the old bits are cleared, and zero must still count as
  // present.
  c.poner_indice_accion(0);
  // Raise is code 5 and fold is 1; without clearing, the OR would leave 5 and still read "R".
  c.poner_da(TipoAccion::fold);
  EXPECT_TRUE(c.op() && !c.hecho() && c.vh());
  EXPECT_THAT(c.indice_accion(), Optional(0u));
  EXPECT_THAT(c.da(), Optional(std::string_view("F")));
  EXPECT_THAT(c.bp(), Optional(-12.375));
}

TEST(ContadorEstadistica, LetrasDeDecision) {
  const std::pair<TipoAccion, std::string_view> casos[] = {{TipoAccion::fold, "F"},
                                                           {TipoAccion::check, "X"},
                                                           {TipoAccion::call, "C"},
                                                           {TipoAccion::bet, "B"},
                                                           {TipoAccion::raise, "R"}};
  for (const auto& [tipo, letra] : casos) {
    SCOPED_TRACE(letra);
    ContadorEstadistica c;
    c.poner_da(tipo);
    EXPECT_THAT(c.da(), Optional(letra));
  }
  ContadorEstadistica cero;
  // A zero profit is a real value, different from having none.
  cero.poner_bp(0.0);
  EXPECT_THAT(cero.bp(), Optional(0.0));
}

TEST(ContadorEstadistica, InvariantesRotos) {
  ContadorEstadistica c;
  // The big blind is a forced post, so it has no decision letter.
  EXPECT_THAT([&] { c.poner_da(TipoAccion::bb); },
              testing::ThrowsMessage<InvarianteRota>(testing::HasSubstr("decision sin letra")));
  EXPECT_THAT([&] { c.poner_indice_accion(ContadorEstadistica::kMaxIndiceAccion + 1); },
              testing::ThrowsMessage<InvarianteRota>(testing::HasSubstr("fuera de rango")));
}

TEST(Fila, TamanoCompacto) {
  // A plain double member would force 8-byte alignment and round the record up to 16 bytes.
  EXPECT_EQ(sizeof(ContadorEstadistica), 12u);
  // An upper limit instead of an exact size, because the size of members such as std::string
  // depends on the standard library.
  EXPECT_LE(sizeof(Fila), 1536u);
}

TEST(Fila, LineasDeCalleSonSegmentosDeLaLinea) {
  struct Caso {
    std::string linea;
    std::array<std::string_view, 4> calles;
  };
  // Covers lines that end early, an empty first street ("/X") and an empty middle one ("C//B").
  // The star must stay in its segment as part of the text.
  const Caso casos[] = {
      {"", {"", "", "", ""}},
      {"F", {"F", "", "", ""}},
      {"RC/B/X", {"RC", "B", "X", ""}},
      {"C*", {"C*", "", "", ""}},
      {"C/X/XC/XR*", {"C", "X", "XC", "XR*"}},
      {"/X", {"", "X", "", ""}},
      {"C//B", {"C", "", "B", ""}},
  };
  for (const auto& caso : casos) {
    Fila fila;
    fila.linea = caso.linea;
    for (int calle = 0; calle < 4; ++calle) {
      EXPECT_EQ(fila.linea_calle(static_cast<Calle>(calle)), caso.calles[calle])
          << caso.linea << " " << calle;
      // The first four columns are the street lines, so the street number serves as the column
      // number too.
      EXPECT_EQ(fila.texto(static_cast<ColumnaClasificacion>(calle)), caso.calles[calle]);
    }
  }
}

TEST(Fila, TextosDeLasColumnasDeClasificacion) {
  Fila fila;
  // A new row must give empty text for each column, including the street lines cut from an empty
  // string.
  for (std::size_t i = 0; i < kNumColumnasClasificacion; ++i) {
    EXPECT_EQ(fila.texto(static_cast<ColumnaClasificacion>(i)), "") << i;
  }
  // Sets only some fields of each group, so that a column wired to its neighbour's field would
  // return the wrong text.
  fila.resp_turn = Respuesta::raise;
  fila.frente_preflop_ult = Frente::call_raise;
  fila.previo_preflop = Previo::raise2;
  fila.previo_river = Previo::bet_raise;
  fila.fuerza_river = Fuerza::escalera_color;
  fila.proyecto_turn = Proyecto::oesd;
  fila.board_palos = BoardPalos::arco;
  fila.board_pareja = BoardPareja::trio;
  fila.board_alta = BoardAlta::diez;
  fila.board_conexion = BoardConexion::conectado;
  fila.tam_flop = Tamano::hasta_25;
  fila.tam_river = Tamano::mas_de_100;
  fila.valor_turn = Valor::kq_kj_qj;
  fila.bote_preflop = BotePreflop::tres_bet;
  using C = ColumnaClasificacion;
  // Expected texts are the stored words, which can differ from the enumerator names: diez is "T"
  // and tres_bet is "3bet".
  const std::pair<C, std::string_view> casos[] = {
      {C::resp_turn, "raise"},
      {C::frente_preflop_ult, "call_raise"},
      {C::previo_preflop, "raise2"},
      {C::previo_river, "bet_raise"},
      {C::fuerza_river, "escalera_color"},
      {C::proyecto_turn, "oesd"},
      {C::board_palos, "arco"},
      {C::board_pareja, "trio"},
      {C::board_alta, "T"},
      {C::board_conexion, "conectado"},
      {C::tam_flop, "0-25"},
      {C::tam_river, "100+"},
      {C::valor_turn, "kq_kj_qj"},
      {C::bote_preflop, "3bet"},
      {C::resp_flop, ""},
  };
  // The column name in the message tells which case failed.
  for (const auto& [columna, texto] : casos) EXPECT_EQ(fila.texto(columna), texto) << nombre_columna(columna);
}

TEST(ColumnaClasificacion, OrdenFijoYBusquedaPorNombre) {
  EXPECT_EQ(nombre_columna(ColumnaClasificacion::linea_preflop), "linea_preflop");
  // Pins positions by number, so inserting or moving a column fails here. Position 8 is also the
  // base from which rivales_de counts.
  EXPECT_EQ(nombre_columna(static_cast<ColumnaClasificacion>(8)), "frente_preflop");
  EXPECT_EQ(nombre_columna(static_cast<ColumnaClasificacion>(12)), "frente_preflop_ult");
  EXPECT_EQ(nombre_columna(static_cast<ColumnaClasificacion>(22)), "board_palos");
  EXPECT_EQ(nombre_columna(static_cast<ColumnaClasificacion>(26)), "tam_flop");
  EXPECT_EQ(nombre_columna(static_cast<ColumnaClasificacion>(29)), "valor_flop");
  EXPECT_EQ(nombre_columna(static_cast<ColumnaClasificacion>(32)), "bote_preflop");
  for (std::size_t i = 0; i < kNumColumnasClasificacion; ++i) {
    const auto columna = static_cast<ColumnaClasificacion>(i);
    // The search returns the first match, so a repeated name would fail at its second position.
    EXPECT_EQ(buscar_columna_clasificacion(nombre_columna(columna)), columna);
  }
  // "linea" is only the beginning of real names; a partial match must not count.
  EXPECT_EQ(buscar_columna_clasificacion("linea"), std::nullopt);
  EXPECT_EQ(buscar_columna_clasificacion("Board_palos"), std::nullopt);
}

TEST(Fila, RivalesPorColumnaFrente) {
  Fila fila;
  // Slot 1 belongs to frente_flop, since 9 - 8 = 1, and slot 4 to frente_preflop_ult, since 12 - 8
  // = 4.
  fila.rivales[1] = {3, 0};
  fila.rivales[4].anadir(2);
  EXPECT_THAT(fila.rivales_de(ColumnaClasificacion::frente_flop), ElementsAre(3, 0));
  EXPECT_THAT(fila.rivales_de(ColumnaClasificacion::frente_preflop_ult), ElementsAre(2));
  EXPECT_TRUE(fila.rivales_de(ColumnaClasificacion::frente_preflop).empty());
  // One column from below the frente_ group, where the subtraction wraps, and then the first one
  // above it, which gives 5.
  EXPECT_TRUE(fila.rivales_de(ColumnaClasificacion::linea_flop).empty());
  EXPECT_TRUE(fila.rivales_de(ColumnaClasificacion::previo_preflop).empty());
}

TEST(Fila, ElCatalogoLeeElContadorDeSuIndice) {
  Fila fila;
  // The test relies on "3bet" being entry 7 of the catalogue; entry 8 is read afterwards to show
  // that its counter is untouched.
  fila.contadores[7].poner_op(true);
  fila.contadores[7].poner_hecho(true);
  const ContadorEstadistica tres_bet = buscar_estadistica("3bet")->contador(fila);
  EXPECT_TRUE(tres_bet.op() && tres_bet.hecho());
  EXPECT_FALSE(ESTADISTICAS[8].contador(fila).op());
}

TEST(Mano169, ClasesDeLasCartasPropias) {
  // The text is a view into the local class object, so it is copied to a string before the lambda
  // returns. "-" stands for no class.
  const auto texto = [](Carta a, Carta b) -> std::string {
    const auto clase = calcular_mano169({a, b});
    return clase ? std::string(clase->texto()) : "-";
  };
  // Cards are written suit first, then rank, so {1, 14} is an ace.
  EXPECT_EQ(texto({1, 14}, {1, 13}), "AKs");
  EXPECT_EQ(texto({1, 13}, {1, 14}), "AKs");
  EXPECT_EQ(texto({1, 10}, {0, 9}), "T9o");
  EXPECT_EQ(texto({0, 9}, {1, 10}), "T9o");
  EXPECT_EQ(texto({2, 7}, {0, 7}), "77");
  // The two lowest ranks reach the start of the letter table.
  EXPECT_EQ(texto({3, 2}, {2, 3}), "32o");
  EXPECT_EQ(texto(kCartaDesconocida, {0, 7}), "-");
  EXPECT_EQ(texto({0, 7}, kCartaDesconocida), "-");
}

TEST(ListaRivales, GuardaEnOrdenHastaElUltimoIndice) {
  ListaRivales lista;
  // Adds 255 down to 0, so both the arrival order and the extreme indexes are checked. The count
  // of 256 would not fit in a byte.
  for (std::size_t j = 0; j < 256; ++j) lista.anadir(255 - j);
  ASSERT_EQ(lista.size(), 256u);
  EXPECT_EQ(lista[0], 255u);
  EXPECT_EQ(lista[255], 0u);
  EXPECT_EQ((ListaRivales{4, 1}), (ListaRivales{4, 1}));
  // Order is part of equality: the same rivals listed the other way round make a different list.
  EXPECT_NE((ListaRivales{4, 1}), (ListaRivales{1, 4}));
}

TEST(ListaRivales, IndiceFueraDeRango) {
  ListaRivales lista;
  // 256 is the first index that is refused; the loop in the test above shows that 255 is accepted.
  EXPECT_THAT([&] { lista.anadir(256); },
              testing::ThrowsMessage<InvarianteRota>(testing::HasSubstr("fuera de rango")));
}

}  // namespace
}  // namespace talvex
