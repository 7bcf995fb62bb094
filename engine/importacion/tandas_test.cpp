// An import stored in slices: bounds forced down to a few hands or bytes, so that a handful of files goes
// in several slices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/analisis/calculo_filas.h"
#include "engine/importacion/importacion.h"
#include "engine/importacion/prueba_importacion.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

using prueba::archivos_de;
using prueba::mano_ipoker;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

constexpr auto kSin = std::numeric_limits<std::uint64_t>::max();

// One row per seat, the first seat with the last one as its rival: every hand gives a responder row.
Resultado<std::vector<Fila>> filas_con_rival(const Mano& m) {
  std::vector<Fila> filas(m.jugadores.size());
  filas[0].rivales[0].anadir(m.jugadores.size() - 1);
  return filas;
}

// Every event of an import (no event is thinned: the clock moves 100 ms a call), and how many slices it
// stored (each slice's writer opens "calculo" once).
struct EventosTandas {
  std::vector<Progreso> todos;
  std::vector<std::string> fases;

  EmisorProgreso emisor() {
    return EmisorProgreso(
        [this](const Progreso& p) {
          todos.push_back(p);
          if (fases.empty() || fases.back() != p.fase) fases.emplace_back(p.fase);
        },
        [ahora = EmisorProgreso::Instante{}]() mutable { return ahora += std::chrono::milliseconds{100}; });
  }
  std::size_t tandas() const {
    std::size_t n = 0;
    for (const auto& f : fases) n += f == "calculo";
    return n;
  }
};

std::string json(const ResumenImportacion& r) { return texto_json(json_resumen(r)); }

const char* const kTablas[] = {"hands",         "hand_players", "actions",
                               "respondedores", "tournaments",  "tournament_players"};

// The fixture folders, then one table session cut in two files.
std::vector<ArchivoImportar> archivos_de_prueba(const CarpetaTemporal& dir) {
  auto archivos = archivos_de({"testdata/importacion", "testdata/torneo_diez", "testdata/equivalencia"});
  for (int f = 0; f < 2; ++f) {
    std::string texto;
    for (int m = 0; m < 5; ++m) texto += mano_ipoker(100 + f * 5 + m);
    archivos.push_back({dir.escribir("roma-" + std::to_string(f) + ".txt", texto), std::nullopt});
  }
  return archivos;
}

// The six tables hold exactly the rows of the import in one slice, whatever the bounds: a slice per file
// (cut between the two files of one table session, between rooms, and with hands of one file repeated by
// a file of a later slice: the ten hands of testdata/importacion/ps_varias.txt are also in
// testdata/equivalencia, and one Winamax hand is in two files there), or slices of at most 40 hands. Files
// are recorded as in one slice, and the summary differs only in the hands read again in a later slice,
// counted as repeated.
TEST(ImportacionPorTandas, LasFilasDeUnaSolaTandaSeanCualesSeanLosLimites) {
  CarpetaTemporal dir;
  CarpetaTemporal esperadas;
  ResumenImportacion una;
  std::vector<std::string> registrados;
  {
    Estado estado("/datos", prueba::base_en_memoria(), false);
    EmisorProgreso emisor([](const Progreso&) {});
    auto r = importar_archivos(estado, archivos_de_prueba(dir), emisor, calcular_filas_mano, {}, {kSin, kSin});
    ASSERT_TRUE(r.ok()) << r.error();
    una = *r;
    auto g = estado.conexion_bd.bloquear();
    Conexion& con = (*g)->conexion;
    for (const char* tabla : kTablas) {
      const auto copia = esperadas.ruta() / (std::string(tabla) + ".parquet");
      ASSERT_TRUE(con.ejecutar("COPY " + std::string(tabla) + " TO '" + copia.string() + "'").ok());
    }
    registrados = prueba::filas(con, "SELECT ruta, tamano, modificado FROM archivos_importados ORDER BY 1");
  }
  ASSERT_GT(una.nuevas, 50u);

  struct Caso {
    const char* nombre;
    LimitesTanda limites;
    std::size_t tandas;
    std::uint64_t releidas;  // hands of the one slice's import read again in a later slice
  };
  const Caso casos[] = {
      {"CadaArchivo", {kSin, 1}, 44, 11},
      {"CuarentaManos", {40, kSin}, 6, 10},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Estado estado("/datos", prueba::base_en_memoria(), false);
    EventosTandas eventos;
    EmisorProgreso emisor = eventos.emisor();
    auto r = importar_archivos(estado, archivos_de_prueba(dir), emisor, calcular_filas_mano, {}, c.limites);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(eventos.tandas(), c.tandas);
    ResumenImportacion esperado = una;
    esperado.manos_leidas += c.releidas;
    esperado.repetidas += c.releidas;
    EXPECT_EQ(json(*r), json(esperado));

    auto g = estado.conexion_bd.bloquear();
    Conexion& con = (*g)->conexion;
    for (const char* tabla : kTablas) {
      SCOPED_TRACE(tabla);
      const std::string previas =
          "read_parquet('" + (esperadas.ruta() / (std::string(tabla) + ".parquet")).string() + "')";
      const std::string guardadas = std::string("SELECT * FROM ") + tabla;
      EXPECT_EQ(prueba::filas(con, "SELECT count(*) FROM (" + guardadas + " EXCEPT ALL SELECT * FROM " +
                                       previas + ")"),
                std::vector<std::string>{"0"});
      EXPECT_EQ(prueba::filas(con, "SELECT count(*) FROM (SELECT * FROM " + previas + " EXCEPT ALL " +
                                       guardadas + ")"),
                std::vector<std::string>{"0"});
    }
    EXPECT_EQ(prueba::filas(con, "SELECT ruta, tamano, modificado FROM archivos_importados ORDER BY 1"),
              registrados);
  }
}

class TresTandas : public ::testing::Test {
 protected:
  // A tournament summary and three files of three hands each; a bound of three hands makes each file of
  // hands a slice of its own, the summary going with the first.
  void SetUp() override {
    archivos_.push_back({std::filesystem::path("testdata/importacion/resumen_nueve.txt"),
                         ArchivoImportar::Registro{1, 1}});
    for (int f = 0; f < 3; ++f) {
      std::string texto;
      for (int m = 1; m <= 3; ++m) texto += mano_ipoker(f * 3 + m);
      archivos_.push_back(
          {dir_.escribir("mesa" + std::to_string(f) + ".txt", texto), ArchivoImportar::Registro{2, 2}});
    }
  }

  Resultado<ResumenImportacion> importar(EventosTandas& eventos) {
    EmisorProgreso emisor = eventos.emisor();
    return importar_archivos(estado_, archivos_, emisor, filas_con_rival, {}, {3, kSin});
  }

  std::vector<std::string> filas(const std::string& sql) {
    auto g = estado_.conexion_bd.bloquear();
    return prueba::filas((*g)->conexion, sql);
  }

  CarpetaTemporal dir_;
  std::vector<ArchivoImportar> archivos_;
  Estado estado_{"/datos", prueba::base_en_memoria(), false};
};

// The second slice's write fails on its last table: the first slice (hands, tournament, file records) stays,
// nothing of the second or third does, and the answer is the database's error. A second import once the
// database takes the rows stores the rest, each hand once, and counts the first slice's hands as repeated.
TEST_F(TresTandas, UnFalloEnLaSegundaDejaLaPrimeraYNadaDeLaSegunda) {
  {
    auto g = estado_.conexion_bd.bloquear();
    ASSERT_TRUE((*g)->conexion
                    .ejecutar("DROP TABLE respondedores; CREATE TABLE respondedores (hand_key VARCHAR "
                              "CHECK (hand_key <> 'ipoker:5'), sujeto VARCHAR, columna VARCHAR, rival VARCHAR)")
                    .ok());
  }
  EventosTandas eventos;
  auto r = importar(eventos);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.error(), StartsWith("base de datos: "));
  EXPECT_EQ(eventos.tandas(), 2u);
  EXPECT_THAT(filas("SELECT string_agg(hand_key, ' ' ORDER BY hand_key) FROM hands"),
              ElementsAre("ipoker:1 ipoker:2 ipoker:3"));
  EXPECT_THAT(filas("SELECT (SELECT count(*) FROM hand_players), (SELECT count(*) FROM actions), (SELECT "
                    "count(*) FROM respondedores), (SELECT count(*) FROM tournaments)"),
              ElementsAre("9|24|3|1"));
  EXPECT_THAT(filas("SELECT ruta FROM archivos_importados"),
              UnorderedElementsAre("testdata/importacion/resumen_nueve.txt", (dir_.ruta() / "mesa0.txt").string()));

  {
    auto g = estado_.conexion_bd.bloquear();
    ASSERT_TRUE((*g)->conexion
                    .ejecutar("DROP TABLE respondedores; CREATE TABLE respondedores (hand_key VARCHAR, sujeto "
                              "VARCHAR, columna VARCHAR, rival VARCHAR)")
                    .ok());
  }
  EventosTandas otra;
  r = importar(otra);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(json(*r),
            R"({"archivos":4,"manosLeidas":9,"nuevas":6,"repetidas":3,"errores":0,"primerosErrores":[],)"
            R"("torneosNuevos":0})");
  EXPECT_THAT(filas("SELECT count(*), count(DISTINCT hand_key) FROM hands"), ElementsAre("9|9"));
  EXPECT_THAT(filas("SELECT (SELECT count(*) FROM hand_players), (SELECT count(*) FROM respondedores), (SELECT "
                    "count(*) FROM archivos_importados)"),
              ElementsAre("27|6|4"));
}

// A hand of one slice read again in the next one, the first of the two failing on its last table: the
// import stops with neither stored, and a second import (the responders of the first slice gone with the
// table) stores that hand once, from the second slice, and counts its copy in the third as repeated.
TEST(ImportacionPorTandas, UnaManoDeUnaTandaRepetidaEnLaSiguiente) {
  CarpetaTemporal dir;
  std::vector<ArchivoImportar> archivos;
  for (const auto& numeros : {std::vector{1, 2, 3}, std::vector{4, 5, 6}, std::vector{6, 7, 8}}) {
    std::string texto;
    for (int m : numeros) texto += mano_ipoker(m);
    archivos.push_back({dir.escribir("mesa" + std::to_string(numeros[0]) + ".txt", texto), std::nullopt});
  }
  Estado estado("/datos", prueba::base_en_memoria(), false);
  const auto ejecutar = [&](const std::string& sql) {
    auto g = estado.conexion_bd.bloquear();
    ASSERT_TRUE((*g)->conexion.ejecutar(sql).ok()) << sql;
  };
  const auto filas = [&](const std::string& sql) {
    auto g = estado.conexion_bd.bloquear();
    return prueba::filas((*g)->conexion, sql);
  };
  const auto importar = [&] {
    EmisorProgreso emisor([](const Progreso&) {});
    return importar_archivos(estado, archivos, emisor, filas_con_rival, {}, {3, kSin});
  };

  ejecutar("DROP TABLE respondedores; CREATE TABLE respondedores (hand_key VARCHAR CHECK (hand_key <> "
           "'ipoker:5'), sujeto VARCHAR, columna VARCHAR, rival VARCHAR)");
  ASSERT_FALSE(importar().ok());
  EXPECT_THAT(filas("SELECT string_agg(hand_key, ' ' ORDER BY hand_key) FROM hands"),
              ElementsAre("ipoker:1 ipoker:2 ipoker:3"));

  ejecutar("DROP TABLE respondedores; CREATE TABLE respondedores (hand_key VARCHAR, sujeto VARCHAR, "
           "columna VARCHAR, rival VARCHAR)");
  auto r = importar();
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(json(*r),
            R"({"archivos":3,"manosLeidas":9,"nuevas":5,"repetidas":4,"errores":0,"primerosErrores":[],)"
            R"("torneosNuevos":0})");
  EXPECT_THAT(filas("SELECT count(*), count(DISTINCT hand_key) FROM hands"), ElementsAre("8|8"));
  EXPECT_THAT(filas("SELECT (SELECT count(*) FROM hand_players), (SELECT count(*) FROM actions), (SELECT "
                    "count(*) FROM respondedores)"),
              ElementsAre("24|64|5"));
}

// Over three slices each phase tells one story: "lectura" counts the files of the call, "calculo" and
// "guardado" the hands of every slice so far; within a phase neither count goes back, and each phase ends
// with its count at its total.
TEST_F(TresTandas, CadaFaseAvanzaSinRetrocederHastaSuTotal) {
  EventosTandas eventos;
  auto r = importar(eventos);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->nuevas, 9u);
  EXPECT_EQ(eventos.tandas(), 3u);
  EXPECT_THAT(eventos.fases, ElementsAre("lectura", "calculo", "guardado", "lectura", "calculo", "guardado",
                                         "lectura", "calculo", "guardado"));
  std::map<std::string, Progreso> ultimo;
  for (const Progreso& p : eventos.todos) {
    const std::string fase(p.fase);
    SCOPED_TRACE(fase + " " + std::to_string(p.hechos) + "/" + std::to_string(p.total));
    EXPECT_LE(p.hechos, p.total);
    if (auto it = ultimo.find(fase); it != ultimo.end()) {
      EXPECT_GE(p.hechos, it->second.hechos);
      EXPECT_GE(p.total, it->second.total);
    }
    ultimo[fase] = p;
  }
  ASSERT_EQ(ultimo.size(), 3u);
  EXPECT_EQ(ultimo["lectura"].hechos, 4u);
  EXPECT_EQ(ultimo["lectura"].total, 4u);
  for (const char* fase : {"calculo", "guardado"}) {
    SCOPED_TRACE(fase);
    EXPECT_EQ(ultimo[fase].hechos, 9u);
    EXPECT_EQ(ultimo[fase].total, 9u);
  }
}

}  // namespace
}  // namespace talvex
