// The statistic rules over short PokerStars hands, one per situation that matters. Positions in the
// six-handed hands are the players' names (button on seat 6); hand 1006 is heads-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "core/lectores/pokerstars.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/analisis/catalogo.h"
#include "engine/analisis/subida_posible.h"

namespace talvex {
namespace {

// Every statistic with an opportunity, in catalogue order: "clave=hecho/op".
std::string oportunidades(const Fila& fila) {
  std::string texto;
  for (const Estadistica& e : ESTADISTICAS) {
    const ContadorEstadistica c = e.contador(fila);
    if (!c.op()) continue;
    if (!texto.empty()) texto += ' ';
    texto += std::string(e.clave) + "=" + (c.hecho() ? "1" : "0") + "/1";
  }
  return texto;
}

std::map<std::string, Mano> leer_fixture(const char* ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream texto;
  texto << f.rdbuf();
  std::map<std::string, Mano> manos;
  for (auto& r : leer_mano_pokerstars(texto.str())) {
    if (auto* error = std::get_if<ErrorLectura>(&r)) {
      ADD_FAILURE() << "linea " << error->linea << ": " << error->mensaje;
      continue;
    }
    Mano& m = std::get<Mano>(r);
    manos.emplace(m.id_mano, std::move(m));
  }
  return manos;
}

constexpr const char* kBase = "vpip=0/1 pfr=0/1 rfi=0/1 limp=0/1 pfr_libre=0/1";
constexpr const char* kBaseRobo = "vpip=0/1 pfr=0/1 rfi=0/1 limp=0/1 robo=0/1 pfr_libre=0/1";

struct Esperado {
  const char* mano;
  const char* jugador;
  const char* estadisticas;
};

// Written from the rules, action by action.
const Esperado kEsperados[] = {
    // A walk: the big blind never decides.
    {"1001", "Utg", kBase},
    {"1001", "Hj", kBase},
    {"1001", "Co", kBaseRobo},
    {"1001", "Btn", kBaseRobo},
    {"1001", "Sb", kBaseRobo},
    {"1001", "Bb", ""},
    // UTG limps, BTN isolates, UTG calls and folds to the continuation bet after checking.
    {"1002", "Utg",
     "vpip=1/1 pfr=0/1 rfi=0/1 limp=1/1 3bet=0/1 fcbet_f=1/1 rcbet_f=0/1 donk_f=0/1 xr_f=0/1 wtsd=0/1 "
     "wwsf=0/1 "
     "call_open=1/1 limp_fold=0/1 3bet_oop=0/1 bet_f=0/1 check_f=1/1 ccbet_f=0/1 pfr_libre=0/1"},
    {"1002", "Hj", "vpip=0/1 pfr=0/1 iso=0/1 pfr_libre=0/1"},
    {"1002", "Co", "vpip=0/1 pfr=0/1 iso=0/1 pfr_libre=0/1"},
    {"1002", "Btn",
     "vpip=1/1 pfr=1/1 cbet_f=1/1 wtsd=0/1 wwsf=1/1 bet_f=1/1 check_f=0/1 iso=1/1 cbet_f_ip=1/1 "
     "pfr_libre=1/1"},
    {"1002", "Sb", "vpip=0/1 pfr=0/1 3bet=0/1 call_open=0/1 3bet_oop=0/1 pfr_libre=0/1"},
    {"1002", "Bb", "vpip=0/1 pfr=0/1 3bet=0/1 call_open=0/1 3bet_oop=0/1 pfr_libre=0/1"},
    // CO steals, SB folds, BB defends and calls two barrels, folds to the third.
    {"1003", "Utg", kBase},
    {"1003", "Hj", kBase},
    {"1003", "Co",
     "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 robo=1/1 cbet_f=1/1 cbet_t=1/1 cbet_r=1/1 wtsd=0/1 wwsf=1/1 "
     "bet_f=1/1 "
     "bet_t=1/1 bet_r=1/1 check_f=0/1 check_t=0/1 check_r=0/1 cbet_f_ip=1/1 pfr_libre=1/1"},
    {"1003", "Btn", "vpip=0/1 pfr=0/1 3bet=0/1 call_open=0/1 3bet_ip=0/1 pfr_libre=0/1"},
    {"1003", "Sb",
     "vpip=0/1 pfr=0/1 fsb_robo=1/1 3bet=0/1 call_open=0/1 c_robo=0/1 3bet_robo=0/1 3bet_oop=0/1 "
     "pfr_libre=0/1"},
    {"1003", "Bb",
     "vpip=1/1 pfr=0/1 fbb_robo=0/1 3bet=0/1 fcbet_f=0/1 fcbet_t=0/1 fcbet_r=1/1 rcbet_f=0/1 donk_f=0/1 "
     "xr_f=0/1 "
     "wtsd=0/1 wwsf=0/1 call_open=1/1 c_robo=1/1 3bet_robo=0/1 3bet_oop=0/1 donk_t=0/1 donk_r=0/1 bet_f=0/1 "
     "bet_t=0/1 bet_r=0/1 check_f=1/1 check_t=1/1 check_r=1/1 ccbet_f=1/1 ccbet_t=1/1 ccbet_r=0/1 "
     "pfr_libre=0/1"},
    // The BTN call clears the steal; BB squeezes, CO folds to the 3-bet, BTN raises the continuation bet,
    // and the turn has no valid candidate.
    {"1004", "Utg", kBase},
    {"1004", "Hj", kBase},
    {"1004", "Co",
     "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 robo=1/1 f3bet=1/1 4bet=0/1 c3bet=0/1 f3bet_ip=1/1 c3bet_ip=0/1 "
     "4bet3=0/1 "
     "4bet3_ip=0/1 pfr_libre=1/1"},
    {"1004", "Btn",
     "vpip=1/1 pfr=0/1 3bet=0/1 4bet=0/1 fcbet_f=0/1 rcbet_f=1/1 wtsd=0/1 wwsf=1/1 call_open=1/1 3bet_ip=0/1 "
     "bet_t=1/1 check_t=0/1 ccbet_f=0/1 pfr_libre=0/1"},
    {"1004", "Sb",
     "vpip=0/1 pfr=0/1 3bet=0/1 squeeze=0/1 call_open=0/1 3bet_oop=0/1 squeeze2=0/1 pfr_libre=0/1"},
    {"1004", "Bb",
     "vpip=1/1 pfr=1/1 3bet=1/1 squeeze=1/1 cbet_f=1/1 wtsd=0/1 wwsf=0/1 call_open=0/1 3bet_oop=1/1 "
     "bet_f=1/1 "
     "bet_t=0/1 check_f=0/1 check_t=1/1 squeeze2=1/1 cbet_f_oop=1/1 pfr_libre=1/1"},
    // A raise war to a called 5-bet all in; the others fold cold to the 3-bet.
    {"1005", "Utg", kBase},
    {"1005", "Hj",
     "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 f3bet=0/1 4bet=1/1 wtsd=1/1 wsd=1/1 wwsf=1/1 c3bet=0/1 f5bet=0/1 "
     "f3bet_oop=0/1 c3bet_oop=0/1 4bet3=1/1 4bet3_oop=1/1 c5bet=1/1 pfr_libre=1/1"},
    {"1005", "Co",
     "vpip=1/1 pfr=1/1 3bet=1/1 f4bet=0/1 wtsd=1/1 wsd=0/1 wwsf=0/1 call_open=0/1 c4bet=0/1 5bet=1/1 "
     "3bet_ip=1/1 "
     "pfr_libre=1/1"},
    {"1005", "Btn", "vpip=0/1 pfr=0/1 4bet=0/1 cold4bet=0/1 pfr_libre=0/1"},
    {"1005", "Sb", "vpip=0/1 pfr=0/1 4bet=0/1 cold4bet=0/1 pfr_libre=0/1"},
    {"1005", "Bb", "vpip=0/1 pfr=0/1 4bet=0/1 cold4bet=0/1 pfr_libre=0/1"},
    // Heads-up: the button (SB) is in position against the big blind.
    {"1006", "Sb",
     "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 robo=1/1 f3bet=0/1 4bet=0/1 fcbet_f=0/1 rcbet_f=1/1 wtsd=1/1 wsd=1/1 "
     "wwsf=1/1 c3bet=1/1 ccbet_f=0/1 f3bet_ip=0/1 c3bet_ip=1/1 4bet3=0/1 4bet3_ip=0/1 pfr_libre=1/1"},
    {"1006", "Bb",
     "vpip=1/1 pfr=1/1 fbb_robo=0/1 3bet=1/1 cbet_f=1/1 wtsd=1/1 wsd=0/1 wwsf=0/1 call_open=0/1 c_robo=0/1 "
     "3bet_robo=1/1 3bet_oop=1/1 bet_f=1/1 check_f=0/1 cbet_f_oop=1/1 pfr_libre=1/1"},
    // The squeezer in the middle checks his flop spot; BTN bets behind; both others fold.
    {"1007", "Utg", kBase},
    {"1007", "Hj", kBase},
    {"1007", "Co", kBaseRobo},
    {"1007", "Btn",
     "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 robo=1/1 f3bet=0/1 4bet=0/1 wtsd=0/1 wwsf=1/1 c3bet=1/1 bmcb_f=1/1 "
     "bet_f=1/1 check_f=0/1 f3bet_ip=0/1 c3bet_ip=1/1 4bet3=0/1 4bet3_ip=0/1 pfr_libre=1/1"},
    {"1007", "Sb",
     "vpip=1/1 pfr=0/1 fsb_robo=0/1 3bet=0/1 4bet=0/1 donk_f=0/1 xr_f=0/1 wtsd=0/1 wwsf=0/1 call_open=1/1 "
     "c_robo=1/1 3bet_robo=0/1 3bet_oop=0/1 bet_f=0/1 check_f=1/1 pfr_libre=0/1"},
    {"1007", "Bb",
     "vpip=1/1 pfr=1/1 3bet=1/1 squeeze=1/1 cbet_f=0/1 xr_f=0/1 wtsd=0/1 wwsf=0/1 call_open=0/1 3bet_oop=1/1 "
     "fmcb_f=1/1 bet_f=0/1 check_f=1/1 squeeze2=1/1 cbet_f_oop=0/1 pfr_libre=1/1"},
    // BB donks the flop: the raiser has no continuation-bet spot, the turn no candidate.
    {"1008", "Utg", kBase},
    {"1008", "Hj", kBase},
    {"1008", "Co", kBaseRobo},
    {"1008", "Btn", "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 robo=1/1 wtsd=0/1 wwsf=1/1 pfr_libre=1/1"},
    {"1008", "Sb",
     "vpip=0/1 pfr=0/1 fsb_robo=1/1 3bet=0/1 call_open=0/1 c_robo=0/1 3bet_robo=0/1 3bet_oop=0/1 "
     "pfr_libre=0/1"},
    {"1008", "Bb",
     "vpip=1/1 pfr=0/1 fbb_robo=0/1 3bet=0/1 donk_f=1/1 wtsd=0/1 wwsf=0/1 call_open=1/1 c_robo=1/1 "
     "3bet_robo=0/1 "
     "3bet_oop=0/1 bet_f=1/1 bet_t=1/1 check_f=0/1 check_t=0/1 pfr_libre=0/1"},
    // UTG bets the flop, checks the turn spot and calls the bet behind; showdown on the river.
    {"1009", "Utg",
     "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 cbet_f=1/1 cbet_t=0/1 wtsd=1/1 wsd=0/1 wwsf=0/1 bet_f=1/1 bet_t=0/1 "
     "bet_r=0/1 check_f=0/1 check_t=1/1 check_r=1/1 cbet_f_oop=1/1 fmcb_t=0/1 pfr_libre=1/1"},
    {"1009", "Hj", "vpip=0/1 pfr=0/1 3bet=0/1 call_open=0/1 3bet_ip=0/1 pfr_libre=0/1"},
    {"1009", "Co", "vpip=0/1 pfr=0/1 3bet=0/1 call_open=0/1 3bet_ip=0/1 pfr_libre=0/1"},
    {"1009", "Btn",
     "vpip=1/1 pfr=0/1 3bet=0/1 fcbet_f=0/1 rcbet_f=0/1 wtsd=1/1 wsd=1/1 wwsf=1/1 call_open=1/1 3bet_ip=0/1 "
     "bet_t=1/1 bet_r=0/1 check_t=0/1 check_r=1/1 ccbet_f=1/1 pfr_libre=0/1 bmcb_t=1/1"},
    {"1009", "Sb",
     "vpip=0/1 pfr=0/1 3bet=0/1 squeeze=0/1 call_open=0/1 3bet_oop=0/1 squeeze2=0/1 pfr_libre=0/1"},
    {"1009", "Bb",
     "vpip=0/1 pfr=0/1 3bet=0/1 squeeze=0/1 call_open=0/1 3bet_oop=0/1 squeeze2=0/1 pfr_libre=0/1"},
    // UTG opens all in for what everyone else has: nobody after him has a free first decision, nor any
    // chips to raise with.
    {"1010", "Utg", "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 wtsd=1/1 wsd=1/1 wwsf=1/1 pfr_libre=1/1"},
    {"1010", "Hj", "vpip=0/1 pfr=0/1 call_open=0/1"},
    {"1010", "Co", "vpip=0/1 pfr=0/1 call_open=0/1"},
    {"1010", "Btn", "vpip=0/1 pfr=0/1 call_open=0/1"},
    {"1010", "Sb", "vpip=0/1 pfr=0/1 call_open=0/1"},
    {"1010", "Bb", "vpip=1/1 pfr=0/1 wtsd=1/1 wsd=0/1 wwsf=0/1 call_open=1/1"},
    // A limped pot: BB checks his option; no preflop aggressor, so nobody continuation-bets or donks.
    {"1011", "Utg", "vpip=1/1 pfr=0/1 rfi=0/1 limp=1/1 wtsd=0/1 wwsf=0/1 pfr_libre=0/1"},
    {"1011", "Hj", "vpip=1/1 pfr=0/1 wtsd=0/1 wwsf=1/1 iso=0/1 pfr_libre=0/1"},
    {"1011", "Co", "vpip=0/1 pfr=0/1 iso=0/1 pfr_libre=0/1"},
    {"1011", "Btn", "vpip=0/1 pfr=0/1 iso=0/1 pfr_libre=0/1"},
    {"1011", "Sb", "vpip=1/1 pfr=0/1 xr_f=0/1 wtsd=0/1 wwsf=0/1 bet_f=0/1 check_f=1/1 iso=0/1 pfr_libre=0/1"},
    {"1011", "Bb", "vpip=0/1 pfr=0/1 wtsd=0/1 wwsf=0/1 bet_f=1/1 check_f=0/1 iso=0/1 pfr_libre=0/1"},
    // The limper folds to the 3-bet; CO 4-bets after isolating; BB folds to the 4-bet.
    {"1012", "Utg", "vpip=1/1 pfr=0/1 rfi=0/1 limp=1/1 4bet=0/1 limp_fold=1/1 pfr_libre=0/1"},
    {"1012", "Hj", "vpip=0/1 pfr=0/1 iso=0/1 pfr_libre=0/1"},
    {"1012", "Co",
     "vpip=1/1 pfr=1/1 f3bet=0/1 4bet=1/1 c3bet=0/1 iso=1/1 f3bet_ip=0/1 c3bet_ip=0/1 4bet3=1/1 4bet3_ip=1/1 "
     "pfr_libre=1/1"},
    {"1012", "Btn", "vpip=0/1 pfr=0/1 3bet=0/1 call_open=0/1 3bet_ip=0/1 pfr_libre=0/1"},
    {"1012", "Sb", "vpip=0/1 pfr=0/1 3bet=0/1 call_open=0/1 3bet_oop=0/1 pfr_libre=0/1"},
    {"1012", "Bb",
     "vpip=1/1 pfr=1/1 3bet=1/1 f4bet=1/1 call_open=0/1 c4bet=0/1 5bet=0/1 3bet_oop=1/1 pfr_libre=1/1"},
    // BB check-raises the continuation bet and re-raises later: the check-raise counts once.
    {"1013", "Utg", kBase},
    {"1013", "Hj", kBase},
    {"1013", "Co", kBaseRobo},
    {"1013", "Btn",
     "vpip=1/1 pfr=1/1 rfi=1/1 limp=0/1 robo=1/1 cbet_f=1/1 wtsd=0/1 wwsf=0/1 bet_f=1/1 check_f=0/1 "
     "cbet_f_ip=1/1 "
     "pfr_libre=1/1"},
    {"1013", "Sb",
     "vpip=0/1 pfr=0/1 fsb_robo=1/1 3bet=0/1 call_open=0/1 c_robo=0/1 3bet_robo=0/1 3bet_oop=0/1 "
     "pfr_libre=0/1"},
    {"1013", "Bb",
     "vpip=1/1 pfr=0/1 fbb_robo=0/1 3bet=0/1 fcbet_f=0/1 rcbet_f=1/1 donk_f=0/1 xr_f=1/1 wtsd=0/1 wwsf=1/1 "
     "call_open=1/1 c_robo=1/1 3bet_robo=0/1 3bet_oop=0/1 bet_f=0/1 check_f=1/1 ccbet_f=0/1 pfr_libre=0/1"},
};

TEST(Reglas, CadaJugadorDeCadaManoTieneExactamenteSusOportunidades) {
  const auto manos = leer_fixture("testdata/reglas.txt");
  ASSERT_EQ(manos.size(), 13u);
  std::size_t comprobados = 0;
  for (const auto& [id, mano] : manos) {
    auto filas = calcular_filas_mano(mano);
    ASSERT_TRUE(filas.ok()) << id << ": " << filas.error();
    for (std::size_t i = 0; i < mano.jugadores.size(); ++i) {
      const std::string& nombre = mano.jugadores[i].nombre;
      const auto esperado =
          std::find_if(std::begin(kEsperados), std::end(kEsperados),
                       [&](const Esperado& e) { return e.mano == id && e.jugador == nombre; });
      ASSERT_NE(esperado, std::end(kEsperados)) << id << " " << nombre;
      EXPECT_EQ(oportunidades((*filas)[i]), esperado->estadisticas) << "mano " << id << ", " << nombre;
      ++comprobados;
    }
  }
  EXPECT_EQ(comprobados, std::size(kEsperados));
}

// The statistics `esperadas` names ("clave=..." each), as the row has them: "clave=hecho/1" with an
// opportunity, "clave=-" without.
std::string elegidas(const Fila& fila, std::string_view esperadas) {
  std::string texto;
  std::istringstream lista{std::string(esperadas)};
  for (std::string palabra; lista >> palabra;) {
    const std::string clave = palabra.substr(0, palabra.find('='));
    const auto e = std::find_if(std::begin(ESTADISTICAS), std::end(ESTADISTICAS),
                                [&](const Estadistica& x) { return x.clave == clave; });
    if (e == std::end(ESTADISTICAS)) {
      ADD_FAILURE() << "estadistica desconocida: " << clave;
      continue;
    }
    const ContadorEstadistica c = e->contador(fila);
    if (!texto.empty()) texto += ' ';
    texto += clave + "=" + (c.op() ? (c.hecho() ? "1/1" : "0/1") : "-");
  }
  return texto;
}

struct CasoSubida {
  const char* por_que;
  const char* mano;
  const char* jugador;
  const char* estadisticas;
};

// Facing an all-in, a raise chance counts only when the player has chips beyond the call and someone
// still in would have chips left to call a raise; fold and call chances stay.
const CasoSubida kCasosSubida[] = {
    {"open shove called by the SB, who covers it: the BB still has someone to raise against", "2001", "Sb",
     "3bet=0/1 3bet_oop=0/1 3bet_robo=0/1 call_open=1/1"},
    {"open shove called by the SB: the BB covers and the SB has chips behind", "2001", "Bb",
     "3bet=0/1 squeeze=0/1 squeeze2=0/1 3bet_oop=0/1 call_open=1/1"},
    {"open shove, the SB folded: the BB covers it but nobody is left to call a raise", "2002", "Bb",
     "3bet=- 3bet_oop=- 3bet_robo=- call_open=1/1 c_robo=1/1 fbb_robo=0/1"},
    {"3-bet shove for exactly the opener's stack", "2003", "Co",
     "4bet=- 4bet3=- 4bet3_oop=- f3bet=0/1 c3bet=1/1 c3bet_oop=1/1"},
    {"3-bet shove: the BB behind still has chips, so the SB could 4-bet", "2003", "Sb",
     "4bet=0/1 cold4bet=0/1"},
    {"3-bet shove: the opener still in has just the call left, so the BB could not 4-bet", "2003", "Bb",
     "4bet=- cold4bet=-"},
    {"4-bet shove, the opener folded: the three-bettor covers it alone", "2004", "Co",
     "5bet=- f4bet=0/1 c4bet=1/1"},
    {"4-bet shove called by the opener, who keeps chips: the three-bettor could 5-bet", "2005", "Co",
     "5bet=0/1 f4bet=0/1 c4bet=1/1"},
    {"all-in continuation bet heads-up: no check-raise, no raise of it", "2006", "Bb",
     "xr_f=- rcbet_f=- fcbet_f=0/1 ccbet_f=1/1"},
    {"the continuation bettor had someone to be called by", "2006", "Btn", "cbet_f=1/1 cbet_f_ip=1/1"},
    {"all-in continuation bet with the BB still holding chips behind", "2007", "Sb",
     "xr_f=0/1 rcbet_f=0/1 fcbet_f=0/1 ccbet_f=1/1"},
    {"all-in continuation bet called by the SB, who keeps chips", "2007", "Bb", "xr_f=0/1"},
    {"raised, then a shove short of a full raise: the opener may only call or fold", "2008", "Utg",
     "4bet=- 4bet3=- 4bet3_oop=- f3bet=0/1 c3bet=1/1 c3bet_oop=1/1"},
    {"called the raise, then the same short shove: no 4-bet either", "2008", "Co", "4bet=- cold4bet=-"},
    {"the BB had not acted: the short shove leaves him his raise", "2008", "Bb", "4bet=0/1 cold4bet=0/1"},
    {"checked, then an all-in bet short of the big blind: call or fold only", "2009", "Sb",
     "xr_f=- rcbet_f=- fcbet_f=0/1 ccbet_f=1/1"},
    {"the same for the second player who checked", "2009", "Bb", "xr_f=- rcbet_f=- fcbet_f=0/1 ccbet_f=1/1"},
    {"the short continuation bet itself was still a bet", "2009", "Btn", "cbet_f=1/1 bet_f=1/1"},
};

TEST(Reglas, UnaSubidaCuentaSoloDondeSePodiaSubir) {
  const auto manos = leer_fixture("testdata/subida_posible.txt");
  for (const CasoSubida& caso : kCasosSubida) {
    SCOPED_TRACE(std::string(caso.mano) + " " + caso.jugador + ": " + caso.por_que);
    const auto mano = manos.find(caso.mano);
    ASSERT_NE(mano, manos.end());
    const auto& jugadores = mano->second.jugadores;
    const auto jugador = std::find_if(jugadores.begin(), jugadores.end(),
                                      [&](const JugadorMano& j) { return j.nombre == caso.jugador; });
    ASSERT_NE(jugador, jugadores.end());
    auto filas = calcular_filas_mano(mano->second);
    ASSERT_TRUE(filas.ok()) << filas.error();
    const Fila& fila = (*filas)[static_cast<std::size_t>(jugador - jugadores.begin())];
    EXPECT_EQ(elegidas(fila, caso.estadisticas), caso.estadisticas);
  }
}

// Betting reopens to a player who has acted only when the bet rose by a full raise since his action, by one
// all-in or by several together; one short of it leaves him call or fold.
TEST(Reglas, SoloUnaSubidaCompletaReabreLaApuesta) {
  struct Caso {
    const char* por_que;
    const char* mano;
    const char* jugador;
    std::vector<std::uint8_t> posibles;  // at each of his voluntary actions, in order
  };
  const Caso casos[] = {
      {"15 over a raise of 20: closed for the opener", "2008", "Utg", {1, 0, 1, 1, 1}},
      {"and for the caller", "2008", "Co", {1, 0, 1, 1, 1}},
      {"two short shoves of 15 add up to a full raise: open again", "2010", "Utg", {1, 1, 1, 1, 1}},
      {"the short shover's own turn never comes back", "2010", "Sb", {1}},
      {"a check, then an all-in bet of half the big blind: closed", "2009", "Sb", {1, 1, 0, 1, 1}},
  };
  const auto manos = leer_fixture("testdata/subida_posible.txt");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.mano) + " " + caso.jugador + ": " + caso.por_que);
    const auto mano = manos.find(caso.mano);
    ASSERT_NE(mano, manos.end());
    const Mano& m = mano->second;
    const auto posible = subidas_posibles(m);
    std::vector<std::uint8_t> suyas;
    for (std::size_t x = 0; x < m.acciones.size(); ++x) {
      const Accion& a = m.acciones[x];
      if (m.jugadores[a.jugador].nombre == caso.jugador && es_voluntaria(a.tipo)) suyas.push_back(posible[x]);
    }
    EXPECT_EQ(suyas, caso.posibles);
  }
  struct Nivel {
    std::int64_t nivel, visto, completa;
    bool abierta;
  };
  for (const Nivel& c : {Nivel{45, 30, 20, false}, Nivel{50, 30, 20, true}, Nivel{60, 30, 20, true},
                         Nivel{30, 30, 20, true}, Nivel{5, 0, 10, false}}) {
    EXPECT_EQ(apuesta_abierta(c.nivel, c.visto, c.completa), c.abierta)
        << c.nivel << " " << c.visto << " " << c.completa;
  }
}

}  // namespace
}  // namespace talvex
