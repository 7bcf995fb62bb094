// iPoker session files imported as their clients leave them: a session a crash left without its end with
// others appended after it, a file imported while it is being written, the table sessions of one
// tournament without a number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/analisis/calculo_filas.h"
#include "engine/bd/esquema.h"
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

// Ann on the button posts 10, Bob 20, and Ann folds her cards: she has 10 less after it. The numbers of the
// actions repeat when `rechazado`, so that the hand is refused.
std::string juego_fold(const std::string& codigo, const std::string& fecha, const std::string& ann,
                       int fichas_ann, const std::string& asientos = "1 2", int fichas_bob = 5000,
                       bool rechazado = false) {
  const int a = asientos[0] - '0', b = std::stoi(asientos.substr(2));
  return "<game gamecode=\"" + codigo + "\"><general><startdate>" + fecha + "</startdate><players>" +
         jugador_sesion(a, ann, std::to_string(fichas_ann), true, "0") +
         jugador_sesion(b, "Bob", std::to_string(fichas_bob), false, "30") +
         "</players></general><round no=\"0\">" + accion_sesion(1, ann, "1", "10") +
         accion_sesion(rechazado ? 1 : 2, "Bob", "2", "20") +
         "</round><round no=\"1\"><cards type=\"Pocket\" player=\"" + ann + "\">S2 D7</cards>" +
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

// A table session of the tournament `nombre`, which has no number, stating `resultado` (place and prize)
// or nothing.
std::string mesa_de_torneo(const std::string& nombre, const std::string& mesa, const std::string& inicio,
                           const std::string& resultado, const std::string& juegos) {
  return sesion_ipoker("<gametype>Holdem NL</gametype><tablename>" + nombre + ", " + mesa +
                           "</tablename><startdate>" + inicio +
                           "</startdate><nickname>Ann</nickname><tournamentname>" + nombre +
                           "</tournamentname><buyin>$5+$0.50</buyin>" + resultado,
                       juegos);
}

const std::string kCashSesion =
    "<gametype>Holdem NL 10/20</gametype><tablename>Oslo, 5</tablename><nickname>Ann</nickname>";

class SesionesIpoker : public ::testing::Test {
 protected:
  Resultado<ResumenImportacion> importar(Estado& estado, const std::vector<std::filesystem::path>& rutas,
                                         LimitesTanda limites = kLimitesTanda) {
    std::vector<ArchivoImportar> archivos;
    for (const auto& ruta : rutas) archivos.push_back({ruta, std::nullopt});
    EmisorProgreso emisor([](const Progreso&) {});
    return importar_archivos(estado, std::move(archivos), emisor, calcular_filas_mano, {}, limites);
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

// The tournaments stored and their finishers, an empty finisher showing a tournament without one.
const std::string kTorneosYFinalistas =
    "SELECT t.id_torneo, t.buyin + t.fee, p.jugador, p.puesto, p.premio FROM tournaments t LEFT JOIN "
    "tournament_players p USING (torneo_key) ORDER BY 1";

// The tournaments of the stored hands, each with its count of hands and its start and end as `tournaments`
// has them.
const std::string kManosPorTorneo =
    "SELECT h.id_torneo, count(*), strftime(to_timestamp(any_value(t.inicio_utc)), '%H:%M'), "
    "strftime(to_timestamp(any_value(t.fin_utc)), '%H:%M') FROM hands h LEFT JOIN tournaments t USING "
    "(id_torneo) GROUP BY 1 ORDER BY 1";

// The table sessions of tournaments without a number give the same results whatever the order in which
// they come and however they are grouped: all in one import, in one import of one file per slice, one
// import each in every order, or the table between two others imported after them or before.
TEST_F(SesionesIpoker, UnResultadoPorTorneoEnCualquierOrden) {
  const std::string tercera = "<place>3</place><win>$10</win>";
  const auto turbo = [&](const std::string& mesa, const std::string& inicio, const std::string& resultado,
                         const std::string& juegos) {
    return mesa_de_torneo("Turbo", mesa, inicio, resultado, juegos);
  };
  // The last game at table 1, broken after its actions: what she left with still reads.
  std::string ultima_rota = juego_fold("12", "2024-01-01 20:01:00", "Ann", 1490);
  ultima_rota.insert(ultima_rota.rfind("</round>"), "<x>&nada;</x>");
  struct Caso {
    const char* nombre;
    std::vector<std::string> archivos;
    std::vector<std::string> torneos;
    // Each tournament of the hands, with their count and its start: every table of a chain in its result.
    std::vector<std::string> manos;
  };
  const Caso casos[] = {
      // Table 1 states her final place; she went on at table 4, which states nothing, then at table 7,
      // where she is out third.
      {"ConUnaMesaEnMedioSinResultado",
       {turbo("1", "2024-01-01 20:00:00", tercera,
              juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500) +
                  juego_fold("12", "2024-01-01 20:01:00", "Ann", 1490)),
        turbo("4", "2024-01-01 20:02:00", "", juego_fold("41", "2024-01-01 20:02:00", "Ann", 1480)),
        turbo("7", "2024-01-01 20:03:00", tercera,
              juego_fold("71", "2024-01-01 20:03:00", "Ann", 1470) +
                  juego_eliminada("72", "2024-01-01 20:04:00", 1460))},
       {"20240101200300-7-Turbo|550|Ann|3|1000"},
       {"20240101200300-7-Turbo|5|20:00|20:04"}},
      // Table 1's last game is broken markup: she sat there with 1,490 and left with 1,480.
      {"ConLaUltimaPartidaRota",
       {turbo("1", "2024-01-01 20:00:00", tercera, juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500) + ultima_rota),
        turbo("7", "2024-01-01 20:02:00", tercera,
              juego_fold("71", "2024-01-01 20:02:00", "Ann", 1480) +
                  juego_eliminada("72", "2024-01-01 20:03:00", 1470))},
       {"20240101200200-7-Turbo|550|Ann|3|1000"},
       {"20240101200200-7-Turbo|3|20:00|20:03"}},
      // The night the clock goes back, two tables with chips that match both ways (table 7 leaves with what
      // table 1 starts with, and the other way round): one of them keeps its result.
      {"RelojAtrasConFichasEspejo",
       {turbo("1", "2024-10-27 02:10:00", tercera,
              juego_fold("11", "2024-10-27 02:10:00", "Ann", 1200) +
                  juego_fold("12", "2024-10-27 02:55:00", "Ann", 1190)),
        turbo("7", "2024-10-27 02:05:00", tercera,
              juego_fold("71", "2024-10-27 02:05:00", "Ann", 1180) +
                  juego_fold("72", "2024-10-27 02:50:00", "Ann", 1210))},
       {"20241027021000-1-Turbo|550|Ann|3|1000"},
       {"20241027021000-1-Turbo|4|02:05|02:55"}},
      // The first hand at the next table is refused: she still sat there with the chips she left with.
      {"ConLaPrimeraManoRechazada",
       {turbo("1", "2024-01-01 20:00:00", tercera,
              juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500) +
                  juego_fold("12", "2024-01-01 20:01:00", "Ann", 1490)),
        turbo("7", "2024-01-01 20:02:00", tercera,
              juego_fold("71", "2024-01-01 20:02:00", "Ann", 1480, "1 2", 5000, true) +
                  juego_eliminada("72", "2024-01-01 20:03:00", 1470))},
       {"20240101200200-7-Turbo|550|Ann|3|1000"},
       {"20240101200200-7-Turbo|3|20:00|20:03"}},
      // The last hand at the first table is refused: what she left with comes from its amounts.
      {"ConLaUltimaManoRechazada",
       {turbo("1", "2024-01-01 20:00:00", tercera,
              juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500) +
                  juego_fold("12", "2024-01-01 20:01:00", "Ann", 1490, "1 2", 5000, true)),
        turbo("7", "2024-01-01 20:02:00", tercera,
              juego_fold("71", "2024-01-01 20:02:00", "Ann", 1480) +
                  juego_eliminada("72", "2024-01-01 20:03:00", 1470))},
       {"20240101200200-7-Turbo|550|Ann|3|1000"},
       {"20240101200200-7-Turbo|3|20:00|20:03"}},
      // Two double-ups of one name one after the other: she leaves the first third with exactly the 1,500
      // chips everyone starts the second with. Two tournaments, two results.
      {"DosTorneosSeguidosDelMismoNombre",
       {mesa_de_torneo("Double Up", "1", "2024-01-01 20:00:00", tercera,
                       juego_fold("11", "2024-01-01 20:00:00", "Ann", 1510, "1 2", 1510)),
        mesa_de_torneo("Double Up", "2", "2024-01-01 20:05:00", tercera,
                       juego_fold("21", "2024-01-01 20:05:00", "Ann", 1500, "1 2", 1500) +
                           juego_eliminada("22", "2024-01-01 20:06:00", 1490))},
       {"20240101200000-1-Double Up|550|Ann|3|1000", "20240101200500-2-Double Up|550|Ann|3|1000"},
       {"20240101200000-1-Double Up|1|20:00|20:00", "20240101200500-2-Double Up|2|20:05|20:06"}},
      // The night summer time ends, the next table's first hand is written before the last one here.
      {"LaNocheQueSeAtrasaLaHora",
       {turbo("1", "2024-10-27 02:30:00", tercera,
              juego_fold("11", "2024-10-27 02:30:00", "Ann", 1500) +
                  juego_fold("12", "2024-10-27 02:55:00", "Ann", 1490)),
        turbo("7", "2024-10-27 02:05:00", tercera,
              juego_fold("71", "2024-10-27 02:05:00", "Ann", 1480) +
                  juego_eliminada("72", "2024-10-27 02:06:00", 1470))},
       {"20241027020500-7-Turbo|550|Ann|3|1000"},
       {"20241027020500-7-Turbo|4|02:05|02:55"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CarpetaTemporal dir;
    std::vector<std::filesystem::path> rutas;
    for (std::size_t f = 0; f < c.archivos.size(); ++f)
      rutas.push_back(dir.escribir(std::to_string(f) + ".xml", c.archivos[f]));
    // Each grouping: the files of each import, by their index, and the slices of an import.
    struct Agrupacion {
      std::string nombre;
      std::vector<std::vector<std::size_t>> importaciones;
      LimitesTanda limites = kLimitesTanda;
    };
    std::vector<std::size_t> orden(rutas.size());
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    std::vector<Agrupacion> agrupaciones = {
        {"juntos", {orden}},
        {"juntos al reves, un archivo por tanda", {{orden.rbegin(), orden.rend()}}, LimitesTanda{1}},
    };
    do {
      Agrupacion de_una_en_una{"de una en una", {}};
      for (std::size_t i : orden) de_una_en_una.importaciones.push_back({i});
      agrupaciones.push_back(std::move(de_una_en_una));
    } while (std::next_permutation(orden.begin(), orden.end()));
    // The first and last tables, then the one between them; and the other way round.
    if (rutas.size() == 3) {
      agrupaciones.push_back({"la de en medio despues", {{0, 2}, {1}}});
      agrupaciones.push_back({"la de en medio antes", {{1}, {0, 2}}});
    }
    for (const Agrupacion& a : agrupaciones) {
      std::string traza = a.nombre;
      for (const auto& archivos : a.importaciones) {
        traza += " |";
        for (std::size_t i : archivos) traza += " " + std::to_string(i);
      }
      SCOPED_TRACE(traza);
      Estado estado("/datos", prueba::base_en_memoria(), false);
      for (const auto& archivos : a.importaciones) {
        std::vector<std::filesystem::path> suyas;
        for (std::size_t i : archivos) suyas.push_back(rutas[i]);
        auto r = importar(estado, suyas, a.limites);
        ASSERT_TRUE(r.ok()) << r.error();
      }
      EXPECT_EQ(filas(estado, kTorneosYFinalistas), c.torneos);
      EXPECT_EQ(filas(estado, kManosPorTorneo), c.manos);
    }
  }
}

// What a build before version 30 stored: each table's hands under its own table's tournament, not its
// chain's.
void con_las_manos_en_su_mesa(Conexion& con) {
  for (const char* sql : {
           "UPDATE hands SET id_torneo = m.id_torneo FROM mesas_torneo m WHERE hands.inicio_utc BETWEEN "
           "m.primera AND m.ultima",
           "DELETE FROM resumen_torneos",
           "INSERT INTO resumen_torneos SELECT DISTINCT p.jugador, h.sala, h.tipo_juego, h.id_torneo FROM hands "
           "h JOIN hand_players p USING (hand_key)",
       }) {
    ASSERT_TRUE(con.ejecutar(sql).ok()) << sql;
  }
}

// What an earlier build stored: every tournament without a number under 'YYYYMMDDHHMMSS-<table>', without
// its tournament's name, and no table sessions, in a file of version 28.
void con_los_nombres_anteriores(Conexion& con) {
  con_las_manos_en_su_mesa(con);
  for (const char* sql : {
           "UPDATE hands SET id_torneo = regexp_replace(id_torneo, '-(Turbo|Double Up)$', '') WHERE sala = "
           "'ipoker'",
           "UPDATE resumen_torneos SET id_torneo = regexp_replace(id_torneo, '-(Turbo|Double Up)$', '')",
           "INSERT INTO tournaments SELECT regexp_replace(torneo_key, '-(Turbo|Double Up)$', ''), sala, "
           "regexp_replace(id_torneo, '-(Turbo|Double Up)$', ''), inicio_utc, fin_utc, buyin, fee, bote, "
           "jugadores, tipo_mesa, tipo_torneo FROM tournaments",
           "DELETE FROM tournaments WHERE regexp_matches(torneo_key, '-(Turbo|Double Up)$')",
           "UPDATE tournament_players SET torneo_key = regexp_replace(torneo_key, '-(Turbo|Double Up)$', '')",
           "DROP TABLE mesas_torneo",
           "INSERT OR REPLACE INTO meta VALUES ('version', '28')",
       }) {
    ASSERT_TRUE(con.ejecutar(sql).ok()) << sql;
  }
}

// The schema and version steps of a start.
void abrir_de_nuevo(Estado& estado) {
  auto g = estado.conexion_bd.bloquear();
  Conexion& con = (*g)->conexion;
  auto r = preparar_esquema(con);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_FALSE(*r);
  ASSERT_TRUE(fijar_version(con).ok());
}

// A base an earlier build made: opened by this one, its tournaments without a number take today's names
// with their hands, so that importing their files again adds no tournament; the table sessions of its
// hands join the chains of the tables imported after.
TEST_F(SesionesIpoker, UnaBaseConLosNombresAnteriores) {
  const std::string tercera = "<place>3</place><win>$10</win>";
  // Table 1 of a Turbo (its place stated), table 4 (nothing stated), then table 7, where she is out; and a
  // double-up played at one table.
  const auto mesa_1 =
      dir_.escribir("1.xml", mesa_de_torneo("Turbo", "1", "2024-01-01 20:00:00", tercera,
                                            juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500) +
                                                juego_fold("12", "2024-01-01 20:01:00", "Ann", 1490)));
  const auto mesa_4 =
      dir_.escribir("4.xml", mesa_de_torneo("Turbo", "4", "2024-01-01 20:02:00", "",
                                            juego_fold("41", "2024-01-01 20:02:00", "Ann", 1480)));
  const auto mesa_7 =
      dir_.escribir("7.xml", mesa_de_torneo("Turbo", "7", "2024-01-01 20:03:00", tercera,
                                            juego_fold("71", "2024-01-01 20:03:00", "Ann", 1470) +
                                                juego_eliminada("72", "2024-01-01 20:04:00", 1460)));
  const auto doble =
      dir_.escribir("doble.xml", mesa_de_torneo("Double Up", "2", "2024-01-01 22:00:00", tercera,
                                                juego_fold("21", "2024-01-01 22:00:00", "Ann", 1500) +
                                                    juego_eliminada("22", "2024-01-01 22:01:00", 1490)));
  ASSERT_TRUE(importar(base_, {mesa_1, mesa_4, doble}).ok());
  {
    auto g = base_.conexion_bd.bloquear();
    con_los_nombres_anteriores((*g)->conexion);
    // The double-up's file imported again by a build that already named it as today: stored twice.
    ASSERT_TRUE(
        (*g)->conexion
            .ejecutar("INSERT INTO tournaments SELECT torneo_key || '-Double Up', sala, id_torneo || "
                      "'-Double Up', inicio_utc, fin_utc, buyin, fee, bote, jugadores, tipo_mesa, "
                      "tipo_torneo FROM tournaments WHERE id_torneo = '20240101220000-2'; "
                      "INSERT INTO tournament_players SELECT torneo_key || '-Double Up', jugador, puesto, "
                      "premio FROM tournament_players WHERE torneo_key = 'ipoker:20240101220000-2'")
            .ok());
  }
  abrir_de_nuevo(base_);

  EXPECT_THAT(filas(base_, kTorneosYFinalistas), ElementsAre("20240101200000-1-Turbo|550|Ann|3|1000",
                                                             "20240101220000-2-Double Up|550|Ann|3|1000"));
  // The table that states no result gives no tournament's name: its hands keep the earlier one.
  EXPECT_THAT(
      filas(base_, "SELECT id_mano, id_torneo FROM hands ORDER BY 1"),
      ElementsAre("11|20240101200000-1-Turbo", "12|20240101200000-1-Turbo", "21|20240101220000-2-Double Up",
                  "22|20240101220000-2-Double Up", "41|20240101200200-4"));
  EXPECT_THAT(filas(base_, "SELECT id_torneo FROM resumen_torneos WHERE jugador = 'Ann' ORDER BY 1"),
              ElementsAre("20240101200000-1-Turbo", "20240101200200-4", "20240101220000-2-Double Up"));
  EXPECT_THAT(
      filas(base_,
            "SELECT id_torneo, nombre, juegos, al_llegar, al_irse, puesto FROM mesas_torneo ORDER BY 1"),
      ElementsAre("20240101200000-1-Turbo|Turbo|2|150000|148000|3",
                  "20240101220000-2-Double Up|Double Up|2|150000|0|3"));

  // Every file again, and the last table: one result per tournament, on the table where she was out.
  auto r = importar(base_, {mesa_7, doble, mesa_4, mesa_1});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->nuevas, 2u);
  EXPECT_EQ(r->torneos_nuevos, 0u);
  EXPECT_THAT(filas(base_, kTorneosYFinalistas), ElementsAre("20240101200300-7-Turbo|550|Ann|3|1000",
                                                             "20240101220000-2-Double Up|550|Ann|3|1000"));
  // Table 4's hands, under its earlier name, join the chain with its file.
  EXPECT_THAT(filas(base_, kManosPorTorneo), ElementsAre("20240101200300-7-Turbo|5|20:00|20:04",
                                                         "20240101220000-2-Double Up|2|22:00|22:01"));
}

// A base of today's names but of version 28 (no table sessions) gets them from its hands and results, and a
// table imported after it takes over the result of the one she went on from.
TEST_F(SesionesIpoker, UnaBaseSinMesasLasTomaDeSusManos) {
  const std::string tercera = "<place>3</place><win>$10</win>";
  const auto mesa_1 =
      dir_.escribir("1.xml", mesa_de_torneo("Turbo", "1", "2024-01-01 20:00:00", tercera,
                                            juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500)));
  const auto mesa_4 =
      dir_.escribir("4.xml", mesa_de_torneo("Turbo", "4", "2024-01-01 20:01:00", "",
                                            juego_fold("41", "2024-01-01 20:01:00", "Ann", 1490)));
  ASSERT_TRUE(importar(base_, {mesa_1, mesa_4}).ok());
  {
    auto g = base_.conexion_bd.bloquear();
    con_las_manos_en_su_mesa((*g)->conexion);
    for (const char* sql :
         {"DROP TABLE mesas_torneo", "INSERT OR REPLACE INTO meta VALUES ('version', '28')"})
      ASSERT_TRUE((*g)->conexion.ejecutar(sql).ok()) << sql;
  }
  abrir_de_nuevo(base_);
  EXPECT_THAT(
      filas(base_,
            "SELECT id_torneo, nombre, juegos, al_llegar, al_irse, puesto FROM mesas_torneo ORDER BY 1"),
      ElementsAre("20240101200000-1-Turbo|Turbo|1|150000|149000|3",
                  "20240101200100-4-Turbo|Turbo|1|149000|148000|NULL"));
  ASSERT_TRUE(
      importar(base_,
               {dir_.escribir("7.xml", mesa_de_torneo("Turbo", "7", "2024-01-01 20:02:00", tercera,
                                                      juego_eliminada("71", "2024-01-01 20:02:00", 1480)))})
          .ok());
  EXPECT_THAT(filas(base_, kTorneosYFinalistas), ElementsAre("20240101200200-7-Turbo|550|Ann|3|1000"));
}

// A base of version 29 kept each table's hands under its own table's tournament: opened by this build, the
// hands of the chain's tables carry the tournament it shows, which starts at the first table.
TEST_F(SesionesIpoker, UnaBaseDeLaVersionAnteriorJuntaLasManosDeLaCadena) {
  const std::string tercera = "<place>3</place><win>$10</win>";
  std::vector<std::filesystem::path> rutas = {
      dir_.escribir("1.xml", mesa_de_torneo("Turbo", "1", "2024-01-01 20:00:00", tercera,
                                            juego_fold("11", "2024-01-01 20:00:00", "Ann", 1500) +
                                                juego_fold("12", "2024-01-01 20:01:00", "Ann", 1490))),
      dir_.escribir("4.xml", mesa_de_torneo("Turbo", "4", "2024-01-01 20:02:00", "",
                                            juego_fold("41", "2024-01-01 20:02:00", "Ann", 1480))),
      dir_.escribir("7.xml", mesa_de_torneo("Turbo", "7", "2024-01-01 20:03:00", tercera,
                                            juego_fold("71", "2024-01-01 20:03:00", "Ann", 1470) +
                                                juego_eliminada("72", "2024-01-01 20:04:00", 1460)))};
  ASSERT_TRUE(importar(base_, rutas).ok());
  const std::vector<std::string> juntas = {"20240101200300-7-Turbo|5|20:00|20:04"};
  ASSERT_EQ(filas(base_, kManosPorTorneo), juntas);
  {
    auto g = base_.conexion_bd.bloquear();
    con_las_manos_en_su_mesa((*g)->conexion);
    for (const char* sql : {
             "UPDATE tournaments SET inicio_utc = 1704139380",  // 20:03, table 7's start
             "ALTER TABLE mesas_torneo DROP COLUMN cadena",
             "INSERT OR REPLACE INTO meta VALUES ('version', '29')",
         }) {
      ASSERT_TRUE((*g)->conexion.ejecutar(sql).ok()) << sql;
    }
  }
  ASSERT_EQ(filas(base_, "SELECT count(DISTINCT id_torneo) FROM hands"), std::vector<std::string>{"3"});
  abrir_de_nuevo(base_);
  EXPECT_EQ(filas(base_, kManosPorTorneo), juntas);
  EXPECT_THAT(filas(base_, "SELECT jugador, id_torneo FROM resumen_torneos ORDER BY 1, 2"),
              ElementsAre("Ann|20240101200300-7-Turbo", "Bob|20240101200300-7-Turbo"));
  EXPECT_THAT(filas(base_, "SELECT id_torneo, cadena FROM mesas_torneo ORDER BY 1"),
              ElementsAre("20240101200000-1-Turbo|20240101200300-7-Turbo",
                          "20240101200200-4-Turbo|20240101200300-7-Turbo", "20240101200300-7-Turbo|NULL"));
  // Its files imported again add nothing and move nothing.
  auto r = importar(base_, rutas);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->nuevas, 0u);
  EXPECT_EQ(filas(base_, kManosPorTorneo), juntas);
}

}  // namespace
}  // namespace talvex
