#include "engine/importacion/importacion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "engine/importacion/prueba_importacion.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

using prueba::archivos_de;
using prueba::mano_ipoker;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// The writer only needs one row per seat; the rows' values have their own tests.
Resultado<std::vector<Fila>> filas_vacias(const Mano& m) { return std::vector<Fila>(m.jugadores.size()); }

class Importacion : public ::testing::Test {
 protected:
  void SetUp() override { estado_.emplace("/datos", prueba::base_en_memoria(), false); }

  Resultado<ResumenImportacion> importar(std::vector<ArchivoImportar> archivos) {
    fases_.clear();
    EmisorProgreso emisor([this](const Progreso& p) {
      if (fases_.empty() || fases_.back() != p.fase) fases_.emplace_back(p.fase);
    });
    return importar_archivos(*estado_, std::move(archivos), emisor, filas_vacias);
  }

  std::vector<std::string> filas(const std::string& sql) {
    auto g = estado_->conexion_bd.bloquear();
    return prueba::filas((*g)->conexion, sql);
  }

  std::string cuenta(const std::string& tabla) { return filas("SELECT count(*) FROM " + tabla).at(0); }

  std::string todas_las_cuentas() {
    std::string s;
    for (auto t : {"hands", "hand_players", "actions", "respondedores", "tournaments", "tournament_players",
                   "archivos_importados"}) {
      s += cuenta(t) + " ";
    }
    return s;
  }

  std::optional<Estado> estado_;
  std::vector<std::string> fases_;
};

const std::filesystem::path kFixtures = "testdata/importacion";

// The fixtures, and a file that cannot be read (gone since it was listed).
std::vector<ArchivoImportar> fixtures_y_uno_ilegible() {
  auto archivos = archivos_de({kFixtures});
  archivos.push_back({kFixtures / "borrado.txt", ArchivoImportar::Registro{10, 10}});
  return archivos;
}

TEST_F(Importacion, UnaCarpetaDosVeces) {
  auto r = importar(fixtures_y_uno_ilegible());
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(texto_json(json_resumen(*r)),
            R"({"archivos":9,"manosLeidas":14,"nuevas":13,"repetidas":0,"errores":3,"primerosErrores":[)"
            R"("desconocido.txt: formato de historial desconocido",)"
            R"("borrado.txt: no se puede leer: No such file or directory",)"
            R"("mano 109681344066: el bote no cuadra"],"torneosNuevos":1})");
  EXPECT_THAT(fases_, ElementsAre("lectura", "calculo", "guardado"));
  EXPECT_EQ(cuenta("hands"), "13");
  EXPECT_EQ(filas("SELECT count(*) = (SELECT sum(jugadores) FROM hands) FROM hand_players").at(0), "true");
  // Every file that could be read is recorded (the Windows-1252 one too), the unreadable one is not.
  EXPECT_EQ(cuenta("archivos_importados"), "8");
  EXPECT_EQ(cuenta("archivos_importados WHERE ruta LIKE '%latin1.txt'"), "1");
  EXPECT_EQ(cuenta("archivos_importados WHERE ruta LIKE '%borrado.txt'"), "0");
  const auto antes = filas("SELECT ruta, tamano, modificado FROM archivos_importados ORDER BY ruta");

  r = importar(fixtures_y_uno_ilegible());
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->nuevas, 0u);
  EXPECT_EQ(r->repetidas, 13u);  // the unbalanced hand is never stored and counts in neither
  EXPECT_EQ(r->errores, 3u);
  EXPECT_EQ(r->primeros_errores.back(), "mano 109681344066: el bote no cuadra");
  EXPECT_EQ(r->torneos_nuevos, 0u);
  EXPECT_EQ(filas("SELECT ruta, tamano, modificado FROM archivos_importados ORDER BY ruta"), antes);
  EXPECT_EQ(cuenta("hands"), "13");
}

TEST_F(Importacion, UnTorneoConMasFinalistasSeReescribe) {
  ASSERT_TRUE(importar(archivos_de({kFixtures})).ok());
  EXPECT_EQ(cuenta("tournament_players"), "9");
  auto r = importar(archivos_de({"testdata/torneo_diez"}));
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->torneos_nuevos, 0u);
  EXPECT_EQ(cuenta("tournaments"), "1");
  EXPECT_EQ(cuenta("tournament_players"), "10");
  EXPECT_EQ(cuenta("tournament_players WHERE jugador = 'Jugador10'"), "1");
}

// A summary with a value the tournaments cannot hold (a count beyond their INTEGER columns, an amount
// beyond the summaries' bound or signed, dates out of order) is an error of its own file; the other
// summaries of the import are stored, now and in a later import of the same folder. A finisher's place out
// of range costs only his line.
TEST_F(Importacion, UnResumenFueraDeRangoEsUnErrorDeSuArchivo) {
  for (int vez = 0; vez < 2; ++vez) {
    auto r = importar(archivos_de({"testdata/resumenes_fuera_de_rango"}));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->torneos_nuevos, vez == 0 ? 2u : 0u);
    EXPECT_THAT(r->primeros_errores,
                ElementsAre("pt4_fechas.txt: torneo 3000000002, linea 5: fecha no valida",
                            "pt4_puesto.txt: torneo 3000000001, linea 8: puesto no valido (jugador omitido)",
                            "winamax_jugadores.txt: torneo 101, linea 4: jugadores no validos: "
                            "\u00abRegistered players : 2147483648\u00bb",
                            "winamax_negativo.txt: torneo 103, linea 3: buy-in no valido: "
                            "\u00abBuy-In : -5\u20ac + 0.50\u20ac\u00bb",
                            "winamax_premio.txt: torneo 102, linea 7: premio no valido: "
                            "\u00abYou won 92233720368547758\u20ac\u00bb"));
  }
  EXPECT_THAT(filas("SELECT torneo_key, jugadores, buyin, fee FROM tournaments ORDER BY torneo_key"),
              ElementsAre("pokerstars:3000000001|20|1000|100", "winamax:100|6|450|50"));
  EXPECT_THAT(filas("SELECT jugador, puesto, premio FROM tournament_players"), ElementsAre("Ana|2|1200"));
}

// A PokerTracker 4 summary of 180 players whose places PokerTracker 4 did not know for seven who won a
// prize: the tournament and every other finisher are stored, and each of the seven lines is an error of the
// file that says its player was left out.
TEST_F(Importacion, PremiosSinPuestoNoCuestanElResumen) {
  auto r = importar(archivos_de({"testdata/pt4_premios_sin_puesto"}));
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->torneos_nuevos, 1u);
  EXPECT_EQ(r->errores, 7u);
  ASSERT_EQ(r->primeros_errores.size(), 7u);
  EXPECT_EQ(r->primeros_errores.front(),
            "resumen.txt: torneo 3100000180, linea 15: premio sin puesto (jugador omitido)");
  EXPECT_EQ(r->primeros_errores.back(),
            "resumen.txt: torneo 3100000180, linea 23: premio sin puesto (jugador omitido)");
  EXPECT_THAT(filas("SELECT torneo_key, jugadores, buyin, fee, bote FROM tournaments"),
              ElementsAre("pokerstars:3100000180|180|150|15|27000"));
  EXPECT_THAT(filas("SELECT jugador, puesto, premio FROM tournament_players ORDER BY puesto"),
              ElementsAre("Hero|8|300", "Ana|9|300", "Bea|12|0"));
}

// The same hand number in two rooms names two hands: a stored PokerStars hand must not hold back the
// iPoker hand that shares its number.
TEST_F(Importacion, ElMismoNumeroEnOtraSalaEsOtraMano) {
  auto r = importar({{"testdata/misma_numeracion/ps_7001.txt", std::nullopt}});
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_EQ(r->nuevas, 1u);
  r = importar(archivos_de({"testdata/misma_numeracion"}));
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->manos_leidas, 2u);
  EXPECT_EQ(r->nuevas, 1u);
  EXPECT_EQ(r->repetidas, 1u);
  EXPECT_THAT(filas("SELECT hand_key FROM hands ORDER BY 1"), ElementsAre("ipoker:7001", "pokerstars:7001"));
}

TEST_F(Importacion, UnaManoDescuadradaYaGuardadaNoDaTexto) {
  // Stored earlier (as the hand writer would take it); the batch reads it again unbalanced.
  {
    EmisorProgreso emisor([](const Progreso&) {});
    auto g = estado_->conexion_bd.bloquear();
    Mano m;
    m.sala = Sala::pokerstars;
    m.id_mano = "109681344066";
    ASSERT_TRUE(guardar_manos((*g)->conexion, std::vector<Mano>{m}, emisor, filas_vacias).ok());
  }
  auto r = importar({{kFixtures / "ps_descuadrada.txt", std::nullopt}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->manos_leidas, 1u);
  EXPECT_EQ(r->nuevas, 0u);
  EXPECT_EQ(r->repetidas, 1u);
  EXPECT_EQ(r->errores, 0u);
  // A file imported without a record entry is not recorded.
  EXPECT_EQ(cuenta("archivos_importados"), "0");
}

TEST_F(Importacion, ListaVacia) {
  auto r = importar({});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(texto_json(json_resumen(*r)),
            R"({"archivos":0,"manosLeidas":0,"nuevas":0,"repetidas":0,"errores":0,"primerosErrores":[],)"
            R"("torneosNuevos":0})");
  EXPECT_THAT(fases_, ElementsAre("lectura", "calculo", "guardado"));
}

TEST_F(Importacion, ClavesGuardadasEnVariasConsultas) {
  CarpetaTemporal dir;
  ASSERT_TRUE(importar({{dir.escribir("antes.txt", mano_ipoker(1) + mano_ipoker(700) + mano_ipoker(1150)),
                         std::nullopt}})
                  .ok());
  std::string texto;
  for (int i = 0; i < 1200; ++i) texto += mano_ipoker(i);
  auto r = importar({{dir.escribir("todas.txt", texto), std::nullopt}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->manos_leidas, 1200u);
  EXPECT_EQ(r->nuevas, 1197u);
  EXPECT_EQ(r->repetidas, 3u);
  EXPECT_EQ(cuenta("hands"), "1200");
}

// A file in UTF-8, then one in UTF-8 but for a Windows-1252 byte in its table's name (written by another
// program): the accented nicks of both files are the same two players, and the table reads as written.
TEST_F(Importacion, UnByteWindows1252NoCambiaLosNicksUtf8DeSuArchivo) {
  const auto mano = [](std::string_view numero, std::string_view mesa) {
    return "Winamax Poker - CashGame - HandId: #" + std::string(numero) +
           " - Holdem no limit (1/2) - 2014/05/01 20:15:00 UTC\n"
           "Table: '" +
           std::string(mesa) +
           "' 2-max (real money) Seat #1 is the button\n"
           "Seat 1: Jos\xC3\xA9 (100)\n"
           "Seat 2: Zo\xC3\xAB (100)\n"
           "*** ANTE/BLINDS ***\n"
           "Jos\xC3\xA9 posts small blind 1\n"
           "Zo\xC3\xAB posts big blind 2\n"
           "*** PRE-FLOP ***\n"
           "Jos\xC3\xA9 calls 1\n"
           "Zo\xC3\xAB checks\n"
           "Zo\xC3\xAB collected 4 from pot\n"
           "*** SUMMARY ***\n"
           "Total pot 4 | No rake\n";
  };
  CarpetaTemporal dir;
  auto r = importar({{dir.escribir("utf8.txt", mano("7-1", "Paris")), std::nullopt}});
  ASSERT_TRUE(r.ok()) << r.error();
  r = importar({{dir.escribir("mezcla.txt", mano("7-2", "Caf\xE9")), std::nullopt}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->nuevas, 1u);
  EXPECT_EQ(r->errores, 0u);
  EXPECT_THAT(filas("SELECT jugador, count(*) FROM hand_players GROUP BY 1 ORDER BY 1"),
              ElementsAre("Jos\xC3\xA9|2", "Zo\xC3\xAB|2"));
  EXPECT_THAT(filas("SELECT mesa FROM hands ORDER BY hand_key"), ElementsAre("Paris", "Caf\xC3\xA9"));
}

TEST_F(Importacion, UnCerrojoEnvenenadoNoTocaLaBase) {
  try {
    auto g = estado_->conexion_bd.bloquear();
    throw std::runtime_error("a medias");
  } catch (const std::runtime_error&) {
  }
  EmisorProgreso emisor([](const Progreso&) {});
  auto r = importar_archivos(*estado_, archivos_de({kFixtures}), emisor, filas_vacias);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "la base de datos no esta disponible");
}

TEST_F(Importacion, UnFalloAlGuardarDejaTodoComoEstaba) {
  ASSERT_TRUE(importar(archivos_de({"testdata/misma_numeracion"})).ok());
  const std::string antes = todas_las_cuentas();
  // Responders refuse any row from now on: the hand transaction fails after rows were appended.
  {
    auto g = estado_->conexion_bd.bloquear();
    ASSERT_TRUE((*g)->conexion
                    .ejecutar("DROP TABLE respondedores; CREATE TABLE respondedores (hand_key VARCHAR "
                              "CHECK (false), sujeto VARCHAR, columna VARCHAR, rival VARCHAR)")
                    .ok());
  }
  EmisorProgreso emisor([](const Progreso&) {});
  auto r = importar_archivos(*estado_, archivos_de({kFixtures}), emisor,
                             [](const Mano& m) -> Resultado<std::vector<Fila>> {
                               std::vector<Fila> filas(m.jugadores.size());
                               filas[0].rivales[0].anadir(m.jugadores.size() - 1);
                               return filas;
                             });
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error(), StartsWith("base de datos: "));
  EXPECT_EQ(todas_las_cuentas(), antes);
}

// 10,000 files in a few statements: every row as one statement per file wrote it, a path given twice
// keeps its last record and a path already recorded is replaced.
TEST_F(Importacion, MuchosArchivosSeRegistranDeUnaVez) {
  {
    auto g = estado_->conexion_bd.bloquear();
    ASSERT_TRUE(
        (*g)->conexion.ejecutar("INSERT INTO archivos_importados VALUES ('/h/00007.txt', 1, 1, 1)").ok());
  }
  std::vector<RegistroArchivo> registros;
  for (int i = 0; i < 10000; ++i) {
    char ruta[16];
    std::snprintf(ruta, sizeof ruta, "/h/%05d.txt", i);
    registros.push_back({ruta, i, 1000 + i});
  }
  registros.push_back({"/h/00003.txt", 33, 44});
  {
    auto g = estado_->conexion_bd.bloquear();
    ASSERT_TRUE(registrar_archivos((*g)->conexion, registros).ok());
  }
  EXPECT_THAT(filas("SELECT count(*), count(DISTINCT importado), sum(tamano), sum(modificado) FROM "
                    "archivos_importados WHERE importado > 1"),
              ElementsAre("10000|1|49995030|59994041"));
  EXPECT_THAT(filas("SELECT ruta, tamano, modificado FROM archivos_importados WHERE ruta IN ('/h/00003.txt', "
                    "'/h/00007.txt', '/h/09999.txt') ORDER BY ruta"),
              ElementsAre("/h/00003.txt|33|44", "/h/00007.txt|7|1007", "/h/09999.txt|9999|10999"));
}

TEST(TextoRuta, PartesNoValidasSeReemplazan) {
  struct Caso {
    std::string bytes;
    std::string texto;
  };
  const Caso casos[] = {
      {"/h/mesa1.txt", "/h/mesa1.txt"},
      {"/h/ma\xc3\xb1"
       "ana.txt",
       "/h/ma\xc3\xb1"
       "ana.txt"},
      {"/h/\xff.txt", "/h/\xef\xbf\xbd.txt"},
      {"/h/\xe2\x82.txt", "/h/\xef\xbf\xbd.txt"},                      // a cut sequence is replaced once
      {"/h/\xed\xa0\x80", "/h/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate is three
      {"\xf0\x9f\x83\x8f", "\xf0\x9f\x83\x8f"},
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"\xe2\x82", "\xef\xbf\xbd"},
  };
  for (const auto& c : casos) EXPECT_EQ(texto_ruta(c.bytes), c.texto) << c.bytes;
}

}  // namespace
}  // namespace talvex
