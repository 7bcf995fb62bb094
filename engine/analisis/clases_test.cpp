/*
 * Checks the words given to a poker hand and to a flop against tables of cases written as card
 * text. Short strings such as "9h 9d" are turned into cards, passed to the classifiers together
 * with the number of board cards in play, and the enum that comes back is compared through its
 * word. The strength and draw found for a hand are then fed into its value class, so the three
 * checks of a case form a chain. Further tests cover the street limit, impossible cards and an
 * empty board.
 */
#include "engine/analisis/clases.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace talvex {
namespace {

// "9h 9d" -> cards; "??" is a card that was not shown.
std::vector<Carta> cartas(std::string_view texto) {
  // The position in each string is the encoding: ranks start at 2, and suits run c = 0, d = 1, h =
  // 2, s = 3. Reordering either string changes every card built here.
  static constexpr std::string_view kValores = "23456789TJQKA";
  static constexpr std::string_view kPalos = "cdhs";
  std::vector<Carta> resultado;
  for (std::size_t i = 0; i + 1 < texto.size(); ++i) {
    if (texto[i] == ' ') continue;
    if (texto[i] == '?') {
      resultado.push_back(kCartaDesconocida);
    } else {
      // "Kh" gives suit 2 and rank 11 + 2 = 13. The text must use only the letters of the two
      // tables, since a failed find is not checked.
      resultado.push_back({static_cast<std::uint8_t>(kPalos.find(texto[i + 1])),
                           static_cast<std::uint8_t>(kValores.find(texto[i]) + 2)});
    }
    // Steps over the suit character; the loop's own increment then moves past the rank.
    ++i;
  }
  return resultado;
}

// The text must hold at least two cards, because both are indexed without a check.
ParCartas par(std::string_view texto) {
  const auto c = cartas(texto);
  return {c[0], c[1]};
}

struct CasoMano {
  std::string_view propias;
  std::string_view board;
  std::string_view fuerza;
  std::string_view proyecto;
  std::string_view valor;
};

// Each case is read on the street of its whole board.
TEST(ClasesMano, FuerzaProyectoYValor) {
  // Neighbouring rows often differ in one detail. Ah Kc and Ah 5c on an ace-high flop are both
  // "top", and only the kicker separates "tpgk" from "tpwk".
  const CasoMano casos[] = {
      {"9h 9d", "9c 5s 2d", "set", "", "set"},
      {"9h 9d", "Ks Qd 4c", "media", "", "low_pockets"},
      {"9h 9d", "8c 6d 2s", "overpair", "", "overpair"},
      {"3h 3d", "8c 6d 5s", "baja", "", "low_pockets"},
      {"Ah Kc", "Ad 7s 2h", "top", "", "tpgk"},
      {"Ah 5c", "Ad 7s 2h", "top", "", "tpwk"},
      {"Kh Ac", "Ad 7s 2h", "top", "", "tpgk"},  // the kicker is the other hole card
      {"Kh 7h", "7d 7c 2s", "trio", "", "two_pair_plus"},
      {"Kh 7h", "Kd 7c 2s", "dobles", "", "two_pair_plus"},
      {"Qh 7c", "Kd 7d 2s", "media", "", "middle_pair"},
      {"Qh 2c", "Kd 7d 2s", "baja", "", "low_pair"},
      {"Qh 7h", "Kh 7d 2h", "media", "color", "draw_pair"},
      {"7c 3h", "Kd 5d 3s 4c", "baja", "gutshot", "low_pair"},  // a gutshot does not make a draw pair
      {"8h 7h", "9h 6c 2h", "nada", "combo", "draw"},
      {"8h 7d", "9c 6s 2h", "nada", "oesd", "draw"},
      {"8h 7d", "9c 5s 2h", "nada", "gutshot", "gutshot"},
      {"8h Kd", "5c 6s 7h 2d", "nada", "oesd", "draw"},
      // A straight the board would make with the card alone is no out for the hand.
      {"Ah Kd", "5c 6s 7h 8d", "nada", "", "overcards"},
      // A four-card flush needs a hole card.
      {"7c 8d", "Ah Kh 2h 3h", "nada", "", "trash"},
      {"Kh Qc", "9d 5s 2c", "nada", "", "overcards"},
      {"Ah Jc", "Qd 5s 2c", "nada", "", "ace_high"},
      {"Kh Qc", "Ad 5s 2c", "nada", "", "kq_kj_qj"},
      {"7h 2c", "Kd Qs 4c", "nada", "", "trash"},
      {"9h 8h", "7h 6h 5h", "escalera_color", "", "two_pair_plus"},
      {"9h 9d", "9c 9s 2d", "poker", "", "two_pair_plus"},
      {"Kh 7d", "7c 7s Kd", "full", "", "two_pair_plus"},
      {"Ah 2h", "Kh 7h 4h", "color", "", "two_pair_plus"},
      {"8h 9d", "7c 6s 5h", "escalera", "", "two_pair_plus"},
      // Board quads or a board full house: the hole cards are read against the board.
      {"Ah Qc", "7c 7s 7d 7h Kd", "nada", "", "ace_high"},
      {"Ah Ac", "7c 7s 7d Kh Kd", "overpair", "", "overpair"},
      // On the river a board that plays its straight or flush is read by pairs too.
      {"2c 3d", "As Ks Qs Js Ts", "nada", "", "trash"},
      {"Ah 3d", "As Ks Qs Js Tc", "top", "", "tpwk"},
      {"9s 3d", "As Ks Qs Js 2s", "color", "", "two_pair_plus"},
      {"2c 3d", "4s 5h 6d 7c 8c", "nada", "", "trash"},
      {"9c 3d", "4s 5h 6d 7c 8c", "escalera", "", "two_pair_plus"},
  };
  for (const auto& caso : casos) {
    const ParCartas propias = par(caso.propias);
    const auto board = cartas(caso.board);
    // Three, four or five cards stand for flop, turn or river, so the length of the board picks
    // the street.
    const std::size_t k = board.size();
    const Fuerza fuerza = fuerza_mano(propias, board, k);
    const Proyecto proyecto = proyecto_mano(propias, board, k);
    EXPECT_EQ(palabra(fuerza), caso.fuerza) << caso.propias << " / " << caso.board;
    EXPECT_EQ(palabra(proyecto), caso.proyecto) << caso.propias << " / " << caso.board;
    // Takes the computed strength and draw, not the expected ones, so a mistake in either can also
    // show up as a failure here.
    EXPECT_EQ(palabra(valor_mano(fuerza, proyecto, propias, board, k)), caso.valor)
        << caso.propias << " / " << caso.board;
  }
}

// One five-card board is read at several lengths. With 8h 7d, the flop 9c 6s 2h leaves 6-7-8-9
// open at both ends, and the Ts on the turn completes 6 to T. Reading a card too early would
// therefore change the flop's answers.
TEST(ClasesMano, SoloConLasCartasDeLaCalle) {
  const ParCartas propias = par("8h 7d");
  const auto board = cartas("9c 6s 2h Ts 5c");
  EXPECT_EQ(palabra(proyecto_mano(propias, board, 3)), "oesd");
  EXPECT_EQ(palabra(fuerza_mano(propias, board, 3)), "nada");
  EXPECT_EQ(palabra(fuerza_mano(propias, board, 4)), "escalera");
  EXPECT_EQ(palabra(proyecto_mano(propias, board, 4)), "");  // already a straight
  EXPECT_EQ(palabra(proyecto_mano(propias, board, 5)), "");  // no draws on the river
  // Two board cards are no street, so no strength is given.
  EXPECT_EQ(palabra(fuerza_mano(propias, board, 2)), "");
  EXPECT_EQ(palabra(fuerza_mano(propias, cartas("9c 6s 2h"), 4)), "");  // the board has no turn
}

TEST(ClasesMano, CartasImposiblesNoDanPalabra) {
  const auto board = cartas("9c 6s 2h");
  // The first two pairs hide one card, in either position; the third repeats the 9c of the board.
  for (std::string_view propias : {"?? 7d", "8h ??", "9c 7d"}) {
    EXPECT_EQ(fuerza_mano(par(propias), board, 3), Fuerza::ninguna) << propias;
    EXPECT_EQ(proyecto_mano(par(propias), board, 3), Proyecto::ninguno) << propias;
  }
  // The hole cards are valid here, so the missing value comes from the missing strength and draw.
  EXPECT_EQ(valor_mano(Fuerza::ninguna, Proyecto::ninguno, par("Ah Kd"), board, 3), Valor::ninguno);
}

TEST(ClasesBoard, TexturaDelFlop) {
  struct Caso {
    std::string_view board;
    std::string_view palos, pareja, alta, conexion;
  };
  // The connected flops all fit in a five-rank window: 6-9-T spans 6 to T, and A-2-4 fits with the
  // ace low. 8-8-9 is still expected "seco", so closeness alone is not enough on a paired flop. A
  // highest card of ten or more is named, while 9 and 7 give "bajo".
  const Caso casos[] = {
      {"Ah 2d 4c", "arco", "", "A", "conectado"},
      {"Qh 8h 5c", "dos", "", "Q", "seco"},
      {"8h 8d 9c", "arco", "pareja", "bajo", "seco"},
      {"Kh Qh 9h", "mono", "", "K", "conectado"},
      {"7s 7h 7d", "arco", "trio", "bajo", "seco"},
      {"Jc Tc 2d 3d 4d", "dos", "", "J", "seco"},  // only the flop counts
      {"Ts 6c 9c", "dos", "", "T", "conectado"},
      {"As 5c 9c", "dos", "", "A", "seco"},
  };
  for (const auto& caso : casos) {
    const ClasesBoard clases = clases_board(cartas(caso.board));
    EXPECT_EQ(palabra(clases.palos), caso.palos) << caso.board;
    EXPECT_EQ(palabra(clases.pareja), caso.pareja) << caso.board;
    EXPECT_EQ(palabra(clases.alta), caso.alta) << caso.board;
    EXPECT_EQ(palabra(clases.conexion), caso.conexion) << caso.board;
  }
  // With no flop to read, each of the four fields must still hold a value that palabra accepts.
  const ClasesBoard sin_flop = clases_board({});
  EXPECT_EQ(palabra(sin_flop.palos), "");
  EXPECT_EQ(palabra(sin_flop.pareja), "");
  EXPECT_EQ(palabra(sin_flop.alta), "");
  EXPECT_EQ(palabra(sin_flop.conexion), "");
}

}  // namespace
}  // namespace talvex
