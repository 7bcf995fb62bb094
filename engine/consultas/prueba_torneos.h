#pragma once

// Test support: a small database of tournaments imported from crafted PokerTracker summaries and
// PokerStars tournament hands, then shaped by a few updates where a case needs exact chips.
//
//   1001 PokerStars, 2024-01-01, 1+0.10, pool 6 over 6: Heroe 3rd, Otro 4th; two hands of Heroe and Otro,
//        and one hand of Heroe under the same number in room "winamax"
//   1002 PokerStars, 2024-01-02, 5+0.50, pool 100 over 10: Heroe 1st (30); one hand of Heroe
//   1003 PokerStars, 2024-01-03, 10+1, pool 200 over 20: Heroe 9th; no hand of Heroe
//   1004 PokerStars, 2024-01-03, freeroll, pool 0 over 50: Heroe 2nd (5); no hand
//   1005 iPoker, 2024-01-04, 1+0.10, pool 3 over 0: Heroe 5th; one hand of Heroe in room "ipoker"
// Alias 7 ("Yo") joins Heroe and Otro of "pokerstars". Amounts in hundredths.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analisis/calculo_filas.h"
#include "engine/bd/estado.h"
#include "engine/importacion/importacion.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex::prueba {

// A summary that gives no count of entrants when `jugadores` is 0.
inline std::string resumen_pt4(const std::string& sala, const std::string& id, const std::string& inicio,
                               const std::string& buyin, const std::string& fee, const std::string& bote,
                               int jugadores, const std::string& puestos) {
  return "PokerTracker 4 Tournament Summary\nSite: " + sala + "\nGame: Holdem NL\nTournament #: " + id +
         "\nTable Type: 9-max\nTourney Type: Normal\nStarted: " + inicio + "\nFinished: " + inicio +
         "\nBuyin: $" + buyin + "\nFee: $" + fee + "\nPrize Pool: $" + bote +
         "\nInitial Stack: 1,500\n" + (jugadores > 0 ? "Players: " + std::to_string(jugadores) + "\n" : "") +
         "Currency: USD\n" + puestos + "\n";
}

// A hand of tournament `torneo` at `hora` (HH:MM:SS): the button folds, the small blind folds and the
// big blind takes the blinds.
inline std::string mano_torneo(const std::string& id, const std::string& torneo, const std::string& hora,
                               const std::string& boton, const std::string& ciega_pequena,
                               const std::string& ciega_grande) {
  return "PokerStars Hand #" + id + ": Tournament #" + torneo +
         ", $1+$0.10 USD Hold'em No Limit - Level I (10/20) - 2024/01/01 " + hora + " ET\nTable '" + torneo +
         " 1' 9-max Seat #1 is the button\nSeat 1: " + boton + " (1500 in chips)\nSeat 2: " + ciega_pequena +
         " (1500 in chips)\nSeat 3: " + ciega_grande + " (1500 in chips)\n" + ciega_pequena +
         ": posts small blind 10\n" + ciega_grande + ": posts big blind 20\n*** HOLE CARDS ***\nDealt to " +
         boton + " [Td 4c]\n" + boton + ": folds\n" + ciega_pequena +
         ": folds\nUncalled bet (10) returned to " + ciega_grande + "\n" + ciega_grande +
         " collected 20 from pot\n" + ciega_grande +
         ": doesn't show hand\n*** SUMMARY ***\nTotal pot 20 | Rake 0\nSeat 1: " + boton +
         " (button) folded before Flop (didn't bet)\nSeat 2: " + ciega_pequena +
         " (small blind) folded before Flop\nSeat 3: " + ciega_grande + " (big blind) collected (20)\n\n\n";
}

// The fixture imported into `estado`, whose connection has the schema.
inline void importar_torneos(Estado& estado) {
  CarpetaTemporal carpeta;
  std::vector<ArchivoImportar> archivos;
  const auto escribir = [&](const std::string& nombre, const std::string& texto) {
    archivos.push_back({carpeta.escribir(nombre, texto), std::nullopt});
  };
  escribir("r1001.txt", resumen_pt4("PokerStars", "1001", "2024/01/01 10:00:00", "1", "0.10", "6", 6,
                                    "Place: 1, Player: Ana, Won: $6,\nPlace: 3, Player: Heroe, Won: $0,\n"
                                    "Place: 4, Player: Otro, Won: $0,"));
  escribir("r1002.txt", resumen_pt4("PokerStars", "1002", "2024/01/02 10:00:00", "5", "0.50", "100", 10,
                                    "Place: 1, Player: Heroe, Won: $30,\nPlace: 2, Player: Ana, Won: $20,"));
  escribir("r1003.txt", resumen_pt4("PokerStars", "1003", "2024/01/03 10:00:00", "10", "1", "200", 20,
                                    "Place: 9, Player: Heroe, Won: $0,"));
  escribir("r1004.txt", resumen_pt4("PokerStars", "1004", "2024/01/03 12:00:00", "0", "0", "0", 50,
                                    "Place: 2, Player: Heroe, Won: $5,"));
  escribir("r1005.txt", resumen_pt4("iPoker", "1005", "2024/01/04 10:00:00", "1", "0.10", "3", 0,
                                    "Place: 5, Player: Heroe, Won: $0,"));
  escribir("manos.txt", mano_torneo("1", "1001", "05:00:00", "Heroe", "Otro", "Ana") +
                            mano_torneo("2", "1001", "05:10:00", "Otro", "Heroe", "Ana") +
                            mano_torneo("3", "1001", "05:20:00", "Heroe", "Ana", "Beto") +
                            mano_torneo("4", "1002", "05:00:00", "Heroe", "Ana", "Beto") +
                            mano_torneo("5", "1005", "06:00:00", "Heroe", "Ana", "Beto"));
  EmisorProgreso emisor([](const Progreso&) {});
  auto resumen = importar_archivos(estado, std::move(archivos), emisor, calcular_filas_mano);
  ASSERT_TRUE(resumen.ok()) << resumen.error();
  ASSERT_EQ(resumen->nuevas, 5u);
  ASSERT_EQ(resumen->errores, 0u);
  auto bd = estado.conexion_bd.bloquear();
  ASSERT_TRUE(bd);
  for (const char* sql : {
           "UPDATE hands SET sala = 'winamax' WHERE id_mano = '3'",
           "UPDATE hands SET sala = 'ipoker' WHERE id_mano = '5'",
           "INSERT INTO aliases (id, nombre) VALUES (7, 'Yo')",
           "INSERT INTO alias_miembros VALUES (7, 'pokerstars', 'Heroe'), (7, 'pokerstars', 'Otro')",
       }) {
    auto r = (*bd)->conexion.ejecutar(sql);
    ASSERT_TRUE(r.ok()) << sql << ": " << r.error();
  }
}

// A test over the fixture, in a fresh in-memory database.
class PruebaTorneos : public ::testing::Test {
 protected:
  void SetUp() override {
    estado_ = std::make_unique<Estado>("/datos", base_en_memoria(), false);
    importar_torneos(*estado_);
  }

  Conexion& con() { return (*estado_->conexion_bd.bloquear())->conexion; }

  std::unique_ptr<Estado> estado_;
};

}  // namespace talvex::prueba
