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
  EXPECT_EQ(texto_carta({3, 1}), "??");
}

TEST(Mano, PalabrasDeLosEnumerados) {
  EXPECT_EQ(palabra_sala(Sala::winamax), "winamax");
  EXPECT_EQ(palabra_calle(Calle::turn), "turn");
  EXPECT_EQ(nombre_calle(Calle::river), "River");
  EXPECT_EQ(palabra_tipo(TipoAccion::raise), "raise");
  EXPECT_EQ(palabra_tipo(TipoAccion::ante), "ante");
}

}  // namespace
}  // namespace talvex
