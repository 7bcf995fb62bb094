// Each room's hands where the blinds posted, not only the button the file writes, say who is SB and BB: no
// small blind posted, the button on a seat that sits out or on a seat not listed, no dealer mark at all.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/analisis/calculo_filas.h"
#include "engine/analisis/catalogo.h"
#include "engine/analisis/posiciones.h"
#include "pruebas/manos_de_archivo.h"

namespace talvex {
namespace {

// The statistics that go by the blinds' seats, as "player key=done" for each opportunity.
std::set<std::string> registros_de_ciegas(const Mano& mano, const std::vector<Fila>& filas) {
  std::set<std::string> registros;
  for (const char* clave : {"robo", "fsb_robo", "fbb_robo", "3bet_ip", "3bet_oop"}) {
    const std::size_t indice = buscar_estadistica(clave)->indice;
    for (std::size_t i = 0; i < filas.size(); ++i) {
      const ContadorEstadistica& c = filas[i].contadores[indice];
      if (c.op()) registros.insert(mano.jugadores[i].nombre + " " + clave + "=" + (c.hecho() ? "1" : "0"));
    }
  }
  return registros;
}

struct ManoConCiegas {
  std::map<std::string, std::string> posiciones;
  std::set<std::string> registros;
};

// The button steals from the big blind alone: the small blind's seat is empty, so nobody is SB and the
// first player to act is no BB.
const ManoConCiegas kSinPequena{
    {{"Btn", "BTN"}, {"Bb", "BB"}, {"Utg", "UTG"}, {"Hj", "HJ"}, {"Co", "CO"}},
    {"Btn robo=1", "Co robo=0", "Bb fbb_robo=1", "Bb 3bet_oop=0"},
};
// The button's seat sits out and the small blind's is empty; Cid posts the big blind. Fay, who acts last
// after the flop, is the button and raises Eve's limp; Eve calls out of position.
const ManoConCiegas kBotonAusente{
    {{"Cid", "BB"}, {"Dan", "HJ"}, {"Eve", "CO"}, {"Fay", "BTN"}},
    {"Eve robo=0", "Cid 3bet_oop=0", "Eve 3bet_oop=0"},
};
// The button on a seat no player holds: the player before the small blind takes it and steals.
const ManoConCiegas kBotonSinJugador{
    {{"Sb", "SB"}, {"Bb", "BB"}, {"Cuarto", "BTN"}},
    {"Cuarto robo=1", "Sb fsb_robo=1", "Bb fbb_robo=1", "Sb 3bet_oop=0", "Bb 3bet_oop=0"},
};

// The button marked on the big blind's poster: the blinds place it on the player before the small blind,
// and nobody who posted nothing is BB.
const ManoConCiegas kMarcaEnLaGrande{
    {{"Ann", "BTN"}, {"Sb", "SB"}, {"Bb", "BB"}, {"Dan", "CO"}},
    {"Dan robo=0", "Ann robo=1", "Sb fsb_robo=1", "Bb fbb_robo=1", "Sb 3bet_oop=0", "Bb 3bet_oop=0"},
};
// No small blind, and a player who posted nothing on the seat after the marked button: he is not SB; he
// counts as the first seat after the big blind, and the seats before the button keep their positions.
const ManoConCiegas kNadieEnLaPequena{
    {{"Ann", "BTN"}, {"Bea", "UTG"}, {"Cid", "BB"}, {"Dan", "HJ"}, {"Eve", "CO"}},
    {"Ann robo=0", "Eve robo=0", "Cid 3bet_oop=0"},
};
// Heads-up the button is SB, with or without a small blind posted, and wherever the mark was.
const ManoConCiegas kManoAMano{
    {{"Ann", "SB"}, {"Dan", "BB"}},
    {"Ann robo=1", "Dan fbb_robo=1", "Dan 3bet_oop=0"},
};
// The small blind's seat posts a big blind short and all in, the next seat the whole big blind.
const ManoConCiegas kGrandeCorta{
    {{"Ann", "BTN"}, {"Bea", "SB"}, {"Cid", "BB"}},
    {"Ann robo=0"},
};

TEST(PosicionesDeLasCiegas, QuienPoneLaGrandeEsBbYSinPequenaNadieEsSb) {
  struct Caso {
    const char* archivo;
    const char* id_mano;
    const ManoConCiegas& esperada;
  };
  const Caso casos[] = {
      {"testdata/ciegas/pokerstars.txt", "5001", kSinPequena},
      {"testdata/ciegas/pokerstars.txt", "5002", kBotonAusente},
      {"testdata/ciegas/pokerstars.txt", "5003", kBotonSinJugador},
      {"testdata/ciegas/winamax.txt", "6001-1-1", kSinPequena},
      {"testdata/ciegas/winamax.txt", "6001-1-2", kBotonAusente},
      {"testdata/ciegas/winamax.txt", "6001-1-3", kBotonSinJugador},
      {"testdata/ciegas/ipoker.xml", "7001", kSinPequena},
      {"testdata/ciegas/ipoker.xml", "7002", kBotonAusente},
      {"testdata/ciegas/ipoker.xml", "7003", kBotonSinJugador},  // no dealer mark
      // No dealer mark and no small blind, only antes and the big blind; then no dealer attribute at all.
      {"testdata/ciegas/ipoker.xml", "7004", kSinPequena},
      {"testdata/ciegas/ipoker.xml", "7005", kSinPequena},
      // iPoker's text: no DEALER mark and no small blind.
      {"testdata/ciegas/ipoker.txt", "8001", kSinPequena},
      {"testdata/ciegas/pokerstars.txt", "5004", kMarcaEnLaGrande},
      {"testdata/ciegas/pokerstars.txt", "5005", kNadieEnLaPequena},
      {"testdata/ciegas/pokerstars.txt", "5006", kManoAMano},  // no small blind
      {"testdata/ciegas/pokerstars.txt", "5007", kManoAMano},  // the mark on the big blind
      {"testdata/ciegas/ipoker.xml", "7006", kGrandeCorta},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.archivo) + " " + caso.id_mano);
    const auto manos = prueba::manos_del_archivo(caso.archivo);
    ASSERT_EQ(manos.count(caso.id_mano), 1u);
    const Mano& mano = manos.at(caso.id_mano);
    auto filas = calcular_filas_mano(mano);
    ASSERT_TRUE(filas.ok()) << filas.error();
    std::map<std::string, std::string> posiciones;
    for (std::size_t i = 0; i < filas->size(); ++i)
      posiciones[mano.jugadores[i].nombre] = std::string(palabra((*filas)[i].posicion));
    EXPECT_EQ(posiciones, caso.esperada.posiciones);
    EXPECT_EQ(registros_de_ciegas(mano, *filas), caso.esperada.registros);
  }
}

}  // namespace
}  // namespace talvex
