// The owner's arrival at and departure from the tables of tournaments without a code, as the sessions write
// them: games whose hand is refused count with their amounts as written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lectores/ipoker_xml.h"

namespace talvex {
namespace {

std::string jugador_en_mesa(int asiento, const std::string& nombre, int fichas, int gana) {
  return "<player seat=\"" + std::to_string(asiento) + "\" name=\"" + nombre + "\" chips=\"" +
         std::to_string(fichas) + "\" dealer=\"" + (asiento == 1 ? "1" : "0") + "\" win=\"" +
         std::to_string(gana) + "\" />";
}

std::string accion_en_mesa(int no, const std::string& jugador, const std::string& tipo, int suma) {
  return "<action no=\"" + std::to_string(no) + "\" player=\"" + jugador + "\" type=\"" + tipo + "\" sum=\"" +
         std::to_string(suma) + "\" />";
}

// Ann posts 10, Bob 20; Ann raises to `hasta` (or folds when it is 0) and Bob folds. The numbers of the
// actions repeat when `rechazado`, so that the hand is refused.
std::string juego_en_mesa(const std::string& codigo, const std::string& fecha, int ann, int bob, int hasta,
                          int gana_ann, int gana_bob, bool rechazado = false) {
  const std::string ronda_1 = hasta == 0
                                  ? accion_en_mesa(3, "Ann", "0", 0)
                                  : accion_en_mesa(3, "Ann", "23", hasta) + accion_en_mesa(4, "Bob", "0", 0);
  return "<game gamecode=\"" + codigo + "\"><general><startdate>" + fecha + "</startdate><players>" +
         jugador_en_mesa(1, "Ann", ann, gana_ann) + jugador_en_mesa(2, "Bob", bob, gana_bob) +
         "</players></general>" + "<round no=\"0\">" + accion_en_mesa(1, "Ann", "1", 10) +
         accion_en_mesa(rechazado ? 1 : 2, "Bob", "2", 20) +
         "</round><round no=\"1\"><cards type=\"Pocket\" player=\"Ann\">S2 D7</cards>" + ronda_1 +
         "</round></game>\n";
}

std::string sesion_de_mesa(const std::string& general, const std::string& juegos) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"0\"><general>"
         "<gametype>Holdem NL</gametype><tablename>Turbo, 3</tablename><nickname>Ann</nickname>"
         "<startdate>2024-01-01 20:00:00</startdate><buyin>$5+$0.50</buyin>" +
         general + "</general>\n" + juegos + "</session>\n";
}

const std::string kSinCodigo = "<tournamentname>Turbo</tournamentname>";

// juegos, first start, chips on arrival, a tournament's start, its big blind, last start, chips on leaving,
// its big blind ("-" where unknown).
std::string texto_paso(const PasoPorMesa& p) {
  const auto opcional = [](const std::optional<std::int64_t>& v) { return v ? std::to_string(*v) : "-"; };
  return std::to_string(p.juegos) + " " + std::to_string(p.primera % 86400) + " " +
         std::to_string(p.al_llegar) + (p.empieza ? " empieza " : " sigue ") + opcional(p.ciega_al_llegar) +
         " " + std::to_string(p.ultima % 86400) + " " + opcional(p.al_irse) + " " + opcional(p.ciega_al_irse);
}

TEST(PasoPorMesa, LlegadaYSalidaComoLasEscribeLaSesion) {
  const std::string t1 = "2024-01-01 20:00:00", t2 = "2024-01-01 20:01:00", t3 = "2024-01-01 20:02:00";
  struct Caso {
    const char* nombre;
    std::string juegos;
    const char* paso;
  };
  const Caso casos[] = {
      // Every hand reads: 1,500 less her small blind twice, then a raise to 100 that Bob leaves to her.
      {"Leidas",
       juego_en_mesa("1", t1, 1500, 1500, 0, 0, 30) + juego_en_mesa("2", t2, 1490, 1510, 0, 0, 30) +
           juego_en_mesa("3", t3, 1480, 1520, 100, 120, 0),
       "3 72000 150000 empieza 2000 72120 150000 2000"},
      // Her first hand is refused (a number repeated): she still sat there with 1,500 when it started.
      {"LaPrimeraRechazada",
       juego_en_mesa("1", t1, 1500, 1500, 0, 0, 30, true) + juego_en_mesa("2", t2, 1490, 1510, 0, 0, 30),
       "2 72000 150000 empieza - 72060 148000 2000"},
      // Her last hand is refused: what she left with comes from its amounts, the part of her raise Bob did
      // not call paid inside her win, or apart from it.
      {"LaUltimaRechazadaConLoDevueltoEnLaGanancia",
       juego_en_mesa("1", t1, 1500, 1400, 0, 0, 30) + juego_en_mesa("2", t2, 1490, 1410, 100, 120, 0, true),
       "2 72000 150000 sigue 2000 72060 151000 -"},
      {"LaUltimaRechazadaConLoDevueltoAparte",
       juego_en_mesa("1", t1, 1500, 1400, 0, 0, 30) + juego_en_mesa("2", t2, 1490, 1410, 100, 40, 0, true),
       "2 72000 150000 sigue 2000 72060 151000 -"},
      // Wins that add up to the pot neither way tell nothing of what she left with.
      {"LaUltimaRechazadaSinCuadrar",
       juego_en_mesa("1", t1, 1500, 1400, 0, 0, 30) + juego_en_mesa("2", t2, 1490, 1410, 100, 50, 0, true),
       "2 72000 150000 sigue 2000 72060 - -"},
      // Written out of order: the earliest start is her arrival, the latest her departure.
      {"FueraDeOrden",
       juego_en_mesa("2", t2, 1490, 1510, 0, 0, 30) + juego_en_mesa("1", t1, 1500, 1500, 0, 0, 30),
       "2 72000 150000 empieza 2000 72060 148000 2000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SesionIpoker leida = leer_sesion_ipoker_xml(sesion_de_mesa(kSinCodigo, c.juegos));
    ASSERT_EQ(leida.pasos.size(), 1u);
    const PasoPorMesa& paso = leida.pasos[0];
    EXPECT_EQ(paso.id_torneo, "20240101200000-3-Turbo");
    EXPECT_EQ(paso.jugador, "Ann");
    EXPECT_EQ(paso.nombre, "Turbo");
    EXPECT_EQ(texto_paso(paso), c.paso);
  }
}

TEST(PasoPorMesa, SoloDeTorneosSinCodigoConSuDuenoSentado) {
  const std::string una = juego_en_mesa("1", "2024-01-01 20:00:00", 1500, 1500, 0, 0, 30);
  EXPECT_EQ(leer_sesion_ipoker_xml(sesion_de_mesa("<tournamentcode>12345</tournamentcode>" + kSinCodigo, una))
                .pasos.size(),
            0u);
  EXPECT_EQ(leer_sesion_ipoker_xml(sesion_de_mesa("", una)).pasos.size(), 0u);
  std::string sin_ann = una;
  for (std::string::size_type i; (i = sin_ann.find("\"Ann\"")) != std::string::npos;)
    sin_ann.replace(i, 5, "\"Eva\"");
  EXPECT_EQ(leer_sesion_ipoker_xml(sesion_de_mesa(kSinCodigo, sin_ann)).pasos.size(), 0u);
}

}  // namespace
}  // namespace talvex
