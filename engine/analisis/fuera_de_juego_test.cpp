// Seats a room lists but deals no part of the hand to (sitting out, no chips left): each room's hand read
// with such a seat gives every other player the rows of the same hand written without it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/analisis/calculo_filas.h"
#include "engine/analisis/catalogo.h"
#include "engine/analisis/posiciones.h"
#include "pruebas/manos_de_archivo.h"

namespace talvex {
namespace {

// Everything a row says that the other players' seats could change: position, lines, results, showdown
// and every statistic's record.
std::string texto_de_fila(const Fila& f) {
  std::string t = std::string(palabra(f.posicion)) + " " + f.linea + " neto=" + std::to_string(f.neto) +
                  " ev=" + std::to_string(f.neto_ev) + " flop=" + std::to_string(f.vio_flop) +
                  " showdown=" + std::to_string(f.showdown);
  for (const Estadistica& e : ESTADISTICAS) {
    const ContadorEstadistica c = e.contador(f);
    if (!c.op()) continue;
    t += " " + std::string(e.clave) + "=" + (c.hecho() ? "1" : "0") + (c.vh() ? "v" : "") +
         std::string(c.da().value_or("")) + (c.bp() ? std::to_string(*c.bp()) : "");
  }
  return t;
}

std::map<std::string, std::string> filas_por_nombre(const Mano& mano) {
  auto filas = calcular_filas_mano(mano);
  EXPECT_TRUE(filas.ok()) << filas.error();
  std::map<std::string, std::string> textos;
  if (!filas) return textos;
  for (std::size_t i = 0; i < filas->size(); ++i) textos[mano.jugadores[i].nombre] = texto_de_fila((*filas)[i]);
  return textos;
}

struct SalaConAusente {
  const char* archivo;
  const char* con_asiento;  // the hand with the seat that takes no part
  const char* sin_asiento;  // the same hand written without it
  const char* ausente;
  std::map<std::string, std::string> posiciones;  // of the hand with the seat
  const char* ganador;                           // wins without a showdown
  std::int64_t neto_ganador;
};

TEST(AsientosFueraDeJuego, NoSonJugadoresYLosDemasTienenLasFilasDeLaManoSinEllos) {
  const SalaConAusente casos[] = {
      // A cash seat "is sitting out" between the hijack and the button.
      {"testdata/fuera_de_juego/pokerstars.txt",
       "2001",
       "2002",
       "Ausente",
       {{"Sb", "SB"}, {"Bb", "BB"}, {"Hj", "HJ"}, {"Co", "CO"}, {"Btn", "BTN"}},
       "Hj",
       320},
      // A tournament seat left with no chips holds the button: the last player before the small blind
      // takes its position.
      {"testdata/fuera_de_juego/winamax.txt",
       "3001-1-1",
       "3001-1-2",
       "Muerto",
       {{"Boton", "BTN"}, {"Pequena", "SB"}, {"Grande", "BB"}, {"Corte", "CO"}},
       "Boton",
       17000},
      // A player with no cards and no action.
      {"testdata/fuera_de_juego/ipoker.xml",
       "4001",
       "4002",
       "Fuera",
       {{"Sb", "SB"}, {"Bb", "BB"}, {"Co", "CO"}, {"Btn", "BTN"}},
       "Co",
       32},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    const auto manos = prueba::manos_del_archivo(caso.archivo);
    ASSERT_EQ(manos.count(caso.con_asiento), 1u);
    ASSERT_EQ(manos.count(caso.sin_asiento), 1u);
    const Mano& con = manos.at(caso.con_asiento);
    const Mano& sin = manos.at(caso.sin_asiento);

    std::vector<std::string> nombres;
    for (const JugadorMano& j : con.jugadores) nombres.push_back(j.nombre);
    EXPECT_EQ(std::count(nombres.begin(), nombres.end(), caso.ausente), 0);
    EXPECT_EQ(con.jugadores.size(), sin.jugadores.size());
    EXPECT_EQ(con.max_jugadores, sin.max_jugadores);

    const auto filas_con = filas_por_nombre(con);
    EXPECT_EQ(filas_con, filas_por_nombre(sin));

    const auto posiciones = asignar_posiciones(con);
    std::map<std::string, std::string> leidas;
    for (std::size_t i = 0; i < con.jugadores.size(); ++i)
      leidas[con.jugadores[i].nombre] = std::string(palabra(posiciones[i]));
    EXPECT_EQ(leidas, caso.posiciones);

    // The pot won on the flop was won without a showdown: nobody was left to show.
    auto filas = calcular_filas_mano(con);
    ASSERT_TRUE(filas.ok());
    const auto ganador = static_cast<std::size_t>(std::find(nombres.begin(), nombres.end(), caso.ganador) -
                                                  nombres.begin());
    ASSERT_LT(ganador, filas->size());
    const Fila& f = (*filas)[ganador];
    EXPECT_FALSE(f.showdown);
    EXPECT_TRUE(f.vio_flop);
    const auto registro = [&](const char* clave) { return f.contadores[buscar_estadistica(clave)->indice]; };
    EXPECT_TRUE(registro("wtsd").op());
    EXPECT_FALSE(registro("wtsd").hecho());
    EXPECT_FALSE(registro("wsd").op());
    EXPECT_TRUE(registro("wwsf").hecho());
    EXPECT_EQ(f.neto, caso.neto_ganador);
  }
}

}  // namespace
}  // namespace talvex
