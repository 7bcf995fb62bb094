// iPoker session files imported as their clients leave them: a session a crash left without its end with
// others appended after it, a file imported while it is being written, the table sessions of one
// tournament without a number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analisis/calculo_filas.h"
#include "engine/importacion/importacion.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;

std::string jugador_sesion(int asiento, const std::string& nombre, const std::string& fichas, bool boton,
                           const std::string& gana) {
  return "<player seat=\"" + std::to_string(asiento) + "\" name=\"" + nombre + "\" chips=\"" + fichas +
         "\" dealer=\"" + (boton ? "1" : "0") + "\" win=\"" + gana + "\" />";
}

std::string accion_sesion(int no, const std::string& jugador, const std::string& tipo,
                          const std::string& suma) {
  return "<action no=\"" + std::to_string(no) + "\" player=\"" + jugador + "\" type=\"" + tipo + "\" sum=\"" +
         suma + "\" />";
}

// Ann on the button posts 10, Bob 20, and Ann folds: she has 10 less after it.
std::string juego_fold(const std::string& codigo, const std::string& fecha, const std::string& ann,
                       int fichas_ann, const std::string& asientos = "1 2") {
  const int a = asientos[0] - '0', b = std::stoi(asientos.substr(2));
  return "<game gamecode=\"" + codigo + "\"><general><startdate>" + fecha + "</startdate><players>" +
         jugador_sesion(a, ann, std::to_string(fichas_ann), true, "0") +
         jugador_sesion(b, "Bob", "5000", false, "30") + "</players></general><round no=\"0\">" +
         accion_sesion(1, ann, "1", "10") + accion_sesion(2, "Bob", "2", "20") + "</round><round no=\"1\">" +
         accion_sesion(3, ann, "0", "0") + "</round></game>\n";
}

// Ann goes all in before the flop and Bob's pair wins: she has nothing after it.
std::string juego_eliminada(const std::string& codigo, const std::string& fecha, int fichas_ann) {
  const std::string todo = std::to_string(fichas_ann);
  return "<game gamecode=\"" + codigo + "\"><general><startdate>" + fecha + "</startdate><players>" +
         jugador_sesion(1, "Ann", todo, true, "0") +
         jugador_sesion(2, "Bob", "5000", false, std::to_string(2 * fichas_ann)) +
         "</players></general><round no=\"0\">" + accion_sesion(1, "Ann", "1", "10") +
         accion_sesion(2, "Bob", "2", "20") +
         "</round><round no=\"1\"><cards type=\"Pocket\" player=\"Ann\">S2 D7</cards>" +
         "<cards type=\"Pocket\" player=\"Bob\">SA HA</cards>" + accion_sesion(3, "Ann", "23", todo) +
         accion_sesion(4, "Bob", "3", std::to_string(fichas_ann - 20)) +
         "</round><round no=\"2\"><cards type=\"Flop\" player=\"\">D3 C4 CJ</cards></round>"
         "<round no=\"3\"><cards type=\"Turn\" player=\"\">S8</cards></round>"
         "<round no=\"4\"><cards type=\"River\" player=\"\">H9</cards></round></game>\n";
}

std::string sesion_ipoker(const std::string& general, const std::string& juegos) {
  return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"0\">\n<general>" +
         general + "</general>\n" + juegos + "</session>\n";
}

const std::string kCashSesion =
    "<gametype>Holdem NL 10/20</gametype><tablename>Oslo, 5</tablename><nickname>Ann</nickname>";

class SesionesIpoker : public ::testing::Test {
 protected:
  Resultado<ResumenImportacion> importar(Estado& estado, const std::vector<std::filesystem::path>& rutas) {
    std::vector<ArchivoImportar> archivos;
    for (const auto& ruta : rutas) archivos.push_back({ruta, std::nullopt});
    EmisorProgreso emisor([](const Progreso&) {});
    return importar_archivos(estado, std::move(archivos), emisor, calcular_filas_mano);
  }
  std::vector<std::string> filas(Estado& estado, const std::string& sql) {
    auto g = estado.conexion_bd.bloquear();
    return prueba::filas((*g)->conexion, sql);
  }

  CarpetaTemporal dir_;
  Estado base_{"/datos", prueba::base_en_memoria(), false};
};

// A crash cut the first session inside its second game; two sessions were appended after it, and later a
// fourth: every complete game is stored, the broken one is an error, and the second import stores only the
// new hands.
TEST_F(SesionesIpoker, UnaSesionRotaYLasQueSeLeAnadenDespues) {
  std::string caida = sesion_ipoker(kCashSesion, juego_fold("1", "2024-01-01 10:00:00", "Ann", 1000) +
                                                     juego_fold("2", "2024-01-01 10:01:00", "Ann", 990));
  caida = caida.substr(0, caida.find("<round no=\"1\">", caida.find("gamecode=\"2\"")));
  std::string texto = caida +
                      sesion_ipoker(kCashSesion, juego_fold("3", "2024-01-01 11:00:00", "Ann", 1000) +
                                                     juego_fold("4", "2024-01-01 11:01:00", "Ann", 990)) +
                      sesion_ipoker(kCashSesion, juego_fold("5", "2024-01-01 12:00:00", "Ann", 1000));
  const auto ruta = dir_.escribir("sesion.xml", texto);
  auto r = importar(base_, {ruta});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->nuevas, 4u);
  EXPECT_THAT(r->primeros_errores,
              ElementsAre("sesion.xml: mano 2, linea 5: XML no valido: expected '</game>' at 5:343"));
  EXPECT_THAT(filas(base_, "SELECT id_mano FROM hands ORDER BY 1"), ElementsAre("1", "3", "4", "5"));

  texto += sesion_ipoker(kCashSesion, juego_fold("6", "2024-01-01 13:00:00", "Ann", 1000) +
                                          juego_fold("7", "2024-01-01 13:01:00", "Ann", 990));
  dir_.escribir("sesion.xml", texto);
  r = importar(base_, {ruta});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->manos_leidas, 6u);
  EXPECT_EQ(r->nuevas, 2u);
  EXPECT_EQ(r->repetidas, 4u);
  EXPECT_THAT(filas(base_, "SELECT id_mano FROM hands ORDER BY 1"),
              ElementsAre("1", "3", "4", "5", "6", "7"));
}

// A table that does not state its size takes one from the whole file: every game of the table read at once
// gets one size. A file imported while it is being written stores its first games with the size known then,
// and they keep it once the file is complete.
TEST_F(SesionesIpoker, ElTamanoDeMesaSaleDelArchivoEntero) {
  const std::string completa =
      sesion_ipoker(kCashSesion, juego_fold("1", "2024-01-01 10:00:00", "Ann", 1000, "3 8") +
                                     juego_fold("2", "2024-01-01 10:01:00", "Ann", 990, "3 8") +
                                     juego_fold("3", "2024-01-01 10:02:00", "Ann", 980, "1 8") +
                                     juego_fold("4", "2024-01-01 10:03:00", "Ann", 970, "3 4"));
  const std::string cortada = completa.substr(0, completa.find("<round", completa.find("gamecode=\"3\"")));
  const auto ruta = dir_.escribir("mesa.xml", cortada);
  ASSERT_TRUE(importar(base_, {ruta}).ok());
  dir_.escribir("mesa.xml", completa);
  ASSERT_TRUE(importar(base_, {ruta}).ok());

  Estado entera("/datos", prueba::base_en_memoria(), false);
  ASSERT_TRUE(importar(entera, {ruta}).ok());
  const std::string sql = "SELECT id_mano, max_jugadores FROM hands ORDER BY 1";
  EXPECT_THAT(filas(base_, sql), ElementsAre("1|2", "2|2", "3|9", "4|9"));
  EXPECT_THAT(filas(entera, sql), ElementsAre("1|9", "2|9", "3|9", "4|9"));
}

// The table sessions of a tournament without a number, each stating the owner's final place and prize:
// he moved from one table to the next with the chips he had (a multi-table tournament), so his result and
// its buy-in are stored once, on the last table; sessions of the same name one after the other that he
// starts with the starting stack are other tournaments (a series of double-ups), each with its result.
TEST_F(SesionesIpoker, LasMesasDeUnTorneoDanUnResultado) {
  const auto torneo = [](const std::string& mesa, const std::string& inicio, const std::string& resultado,
                         const std::string& juegos) {
    return sesion_ipoker("<gametype>Holdem NL</gametype><tablename>Turbo, " + mesa +
                             "</tablename><startdate>" + inicio +
                             "</startdate><nickname>Ann</nickname><tournamentname>Turbo</tournamentname>"
                             "<buyin>$5+$0.50</buyin>" +
                             resultado,
                         juegos);
  };
  const std::string tercera = "<place>3</place><win>$10</win>";
  // Table 1 until 20:01, then table 7 with her 1,480 chips, where she is out third.
  const std::string mesa_1 = torneo("1", "2024-01-01 20:00:00", tercera,
                                    juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500) +
                                        juego_fold("12", "2024-01-01 20:01:00", "Ann", 1490));
  const std::string mesa_7 = torneo("7", "2024-01-01 20:02:00", tercera,
                                    juego_fold("71", "2024-01-01 20:02:00", "Ann", 1480) +
                                        juego_eliminada("72", "2024-01-01 20:03:00", 1470));
  // Table 4 between them, which states no result.
  const std::string mesa_1_corta =
      torneo("1", "2024-01-01 20:00:00", tercera, juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500));
  const std::string mesa_4 =
      torneo("4", "2024-01-01 20:01:00", "", juego_fold("41", "2024-01-01 20:01:00", "Ann", 1490));
  // The next tournament of the series, started right after the first ended, with the starting stack.
  const std::string siguiente = torneo("2", "2024-01-01 20:04:00", tercera,
                                       juego_fold("21", "2024-01-01 20:04:00", "Ann", 1500) +
                                           juego_eliminada("22", "2024-01-01 20:05:00", 1490));
  const std::string sql =
      "SELECT t.id_torneo, t.buyin, t.fee, p.jugador, p.puesto, p.premio FROM tournaments t JOIN "
      "tournament_players p USING (torneo_key) ORDER BY 1";
  const std::string mesa_final = "20240101200200-7-Turbo|500|50|Ann|3|1000";
  struct Caso {
    const char* nombre;
    std::vector<std::vector<std::string>> importaciones;  // the files of each import, in order
    std::vector<std::string> torneos;
    std::vector<std::uint64_t> nuevos;  // of each import
  };
  const Caso casos[] = {
      {"JuntasEnUnaImportacion", {{mesa_1, mesa_7}}, {mesa_final}, {1}},
      {"LaPrimeraAntes", {{mesa_1}, {mesa_7}}, {mesa_final}, {1, 0}},
      {"LaUltimaAntes", {{mesa_7}, {mesa_1}}, {mesa_final}, {1, 0}},
      {"PorUnaMesaSinResultado", {{mesa_1_corta, mesa_4}, {mesa_7}}, {mesa_final}, {1, 0}},
      {"OtroTorneoDeLaSerie",
       {{mesa_1, mesa_7, siguiente}},
       {mesa_final, "20240101200400-2-Turbo|500|50|Ann|3|1000"},
       {2}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Estado estado("/datos", prueba::base_en_memoria(), false);
    CarpetaTemporal dir;
    for (std::size_t i = 0; i < c.importaciones.size(); ++i) {
      std::vector<std::filesystem::path> rutas;
      for (std::size_t f = 0; f < c.importaciones[i].size(); ++f) {
        rutas.push_back(
            dir.escribir(std::to_string(i) + "-" + std::to_string(f) + ".xml", c.importaciones[i][f]));
      }
      auto r = importar(estado, rutas);
      ASSERT_TRUE(r.ok()) << r.error();
      EXPECT_THAT(r->primeros_errores, ElementsAre());
      EXPECT_EQ(r->torneos_nuevos, c.nuevos[i]) << i;
    }
    EXPECT_EQ(filas(estado, sql), c.torneos);
  }
}

}  // namespace
}  // namespace talvex
