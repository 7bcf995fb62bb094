/*
 * Checks the text forms of cards and of a hand's enumerated values, the key that joins room and
 * hand id, and the test that a hand's per-player lists agree in length.
 */
#include "core/carta.h"

#include <gtest/gtest.h>

#include "core/mano.h"

namespace talvex {
namespace {

TEST(Carta, TextoDeCartasConocidasYDesconocidas) {
  EXPECT_EQ(texto_carta({2, 14}), "Ah");
  EXPECT_EQ(texto_carta({1, 10}), "Td");
  EXPECT_EQ(texto_carta({0, 2}), "2c");
  EXPECT_EQ(texto_carta(kCartaDesconocida), "??");
  // The suit is valid, so conocida() holds; rank 1 is still refused, since the ace is 14 and ranks
  // start at 2.
  EXPECT_EQ(texto_carta({3, 1}), "??");
}

TEST(Mano, PalabrasDeLosEnumerados) {
  EXPECT_EQ(palabra_sala(Sala::winamax), "winamax");
  EXPECT_EQ(palabra_calle(Calle::turn), "turn");
  EXPECT_EQ(nombre_calle(Calle::river), "River");
  EXPECT_EQ(palabra_tipo(TipoAccion::raise), "raise");
  EXPECT_EQ(palabra_tipo(TipoAccion::ante), "ante");
}

TEST(Mano, ClaveDeMano) {
  Mano m;
  m.sala = Sala::winamax;
  m.id_mano = "123-45-X";
  EXPECT_EQ(clave_mano(m), "winamax:123-45-X");
  m.sala = Sala::ipoker;
  EXPECT_EQ(clave_mano(m), "ipoker:123-45-X");
}

TEST(Mano, ListasPorJugadorCompletas) {
  Mano m;
  m.jugadores.resize(2);
  m.cartas.resize(2);
  m.aportado.resize(2);
  m.devuelto.resize(2);
  m.ganado.resize(2);
  m.mostro.resize(2);
  EXPECT_TRUE(listas_por_jugador_completas(m));
  const struct {
    const char* lista;
    void (*acortar)(Mano&);
  } casos[] = {
      {"cartas", [](Mano& x) { x.cartas.pop_back(); }},
      {"aportado", [](Mano& x) { x.aportado.pop_back(); }},
      {"devuelto", [](Mano& x) { x.devuelto.pop_back(); }},
      {"ganado", [](Mano& x) { x.ganado.pop_back(); }},
      {"mostro", [](Mano& x) { x.mostro.pop_back(); }},
      {"jugadores", [](Mano& x) { x.jugadores.pop_back(); }},
  };
  // Each case shortens one list of a fresh copy, so no case hides another. Shortening jugadores
  // leaves the other lists at two entries for one player, so lists that are too long must fail as
  // well.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.lista);
    Mano corta = m;
    caso.acortar(corta);
    EXPECT_FALSE(listas_por_jugador_completas(corta));
  }
}

}  // namespace
}  // namespace talvex
