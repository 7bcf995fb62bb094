/*
 * Drives pasada_vigilancia over temporary folders and a test database that holds the watched
 * folders and the record of imported files. The fixture's pasar gives the pass a fake import,
 * which keeps each batch in lotes_ and answers from respuestas_, while a listener collects the
 * emitted events as text. A test sets up files and rows, runs a pass, and then compares the
 * batches, the events and what the page commands answer. The test of the unfinished session passes
 * the real importar_lote instead, because it needs hands and file records really stored between
 * passes.
 */
#include "app/backend/importacion/bucle_vigilancia.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/backend/importacion/importacion.h"
#include "pruebas/aplicacion.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A pass over real folders with an import that records its batches and answers what the test says.
class Pasada : public ::testing::Test {
 protected:
  // The listener keeps each event as its name, a space and its payload in JSON, such as
  // "importacion-auto-inicio 2". It takes mutex_ because a pass, and so its events, may run on
  // another thread of the test.
  Pasada() {
    oyente_ = prueba_.app().eventos().suscribir([this](const Evento& evento) {
      std::lock_guard cerrojo(mutex_);
      eventos_.push_back(evento.nombre + " " + texto_json(evento.carga));
    });
  }
  // The listener captures this fixture, and mutex_ and eventos_ are declared after prueba_, so
  // they are destroyed before it. Unsubscribing here keeps a late event from reaching them.
  ~Pasada() override { prueba_.app().eventos().desuscribir(oyente_); }

  // A history file written a minute ago, quiet for long enough.
  fs::path historial(const fs::path& relativa, std::string_view contenido = "x") {
    const fs::path ruta = tmp_.escribir(relativa, contenido);
    // Has to follow the write, which sets the time to now; the pass skips files modified within
    // the last 5 seconds.
    fs::last_write_time(ruta, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    return ruta;
  }

  void vigilar(const fs::path& carpeta) {
    prueba_.sql("INSERT INTO carpetas_vigiladas VALUES ('" + carpeta.string() + "', epoch_ms(now()))");
  }

  void pasar() {
    pasada_vigilancia(prueba_.app(),
                      [this](std::vector<ArchivoImportar> archivos) -> Resultado<ImportacionHecha> {
                        // Recorded before the answer is chosen, so a batch that is answered with a
                        // failure counts in lotes_ too.
                        lotes_.push_back(archivos);
                        const std::size_t n = lotes_.size() - 1;
                        // Batch n gets respuestas_[n]. Past the end of the prepared answers the
                        // import succeeds and reports just its number of files, so a test without
                        // answers needs no set-up.
                        if (n < respuestas_.size()) return respuestas_[n];
                        ImportacionHecha hecha;
                        hecha.resumen.archivos = archivos.size();
                        return hecha;
                      });
  }

  std::vector<std::string> eventos() {
    std::lock_guard cerrojo(mutex_);
    return eventos_;
  }

  // A batch of one file with n failing hands, and 2 hands of other games.
  static ImportacionHecha con_errores(std::uint64_t n) {
    ImportacionHecha hecha;
    ResumenImportacion& resumen = hecha.resumen;
    resumen.archivos = 1;
    resumen.manos_leidas = 10;
    resumen.nuevas = 4;
    resumen.repetidas = 3;
    resumen.torneos_nuevos = 1;
    // The summary counts the 2 hands of other games among the errors, while the report below keeps
    // them apart from the n failed ones: n = 7 gives errores 9, but otros_juegos 2 and fallidas 7.
    resumen.errores = n + 2;
    for (std::uint64_t i = 0; i < n; ++i)
      resumen.primeros_errores.push_back(std::to_string(n) + "-" + std::to_string(i));
    InformeImportacion& informe = hecha.informe;
    informe.archivos = 1;
    informe.nuevas = 4;
    informe.otros_juegos = 2;
    informe.fallidas = n;
    // The failures of one batch share one path, so the report should group them as the lines of a
    // single file.
    for (std::uint64_t i = 0; i < n; ++i)
      informe.anadir_fallo("/h/" + std::to_string(n) + ".txt", std::to_string(i));
    return hecha;
  }

  CarpetaTemporal tmp_;
  AppPrueba prueba_{AppPrueba::base_con_esquema()};
  std::vector<std::vector<ArchivoImportar>> lotes_;
  std::vector<Resultado<ImportacionHecha>> respuestas_;
  std::mutex mutex_;
  std::vector<std::string> eventos_;
  std::uint64_t oyente_ = 0;
};

// The file exists but no folder is watched, so the pass finds nothing pending and returns before
// it emits even the start event.
TEST_F(Pasada, SinCarpetasNoHaceNada) {
  historial("a/x.txt");
  pasar();
  EXPECT_TRUE(lotes_.empty());
  EXPECT_TRUE(eventos().empty());
}

// Each file takes a different way through the filter: viejo matches its record in size and time,
// crecido has 6 bytes against the 3 recorded, nuevo has no record and lies in a subfolder,
// reciente was written just now, and the .dat file is no history. Only crecido and nuevo may reach
// the import.
TEST_F(Pasada, ImportaLoNuevoYLoCambiadoYEsperaALoReciente) {
  const fs::path viejo = historial("h/viejo.txt", "abc");
  const fs::path crecido = historial("h/crecido.txt", "abcdef");
  const fs::path nuevo = historial("h/sub/nuevo.xml");
  tmp_.escribir("h/reciente.txt", "x");
  historial("h/no-es-historial.dat");
  // Whole seconds since 1970, the unit in which the pass compares times; the clock of
  // std::filesystem may count from another epoch.
  const auto modificado = [](const fs::path& p) -> std::int64_t {
    struct stat datos {};
    stat(p.c_str(), &datos);
    return datos.st_mtim.tv_sec;
  };
  // Both rows carry the file's real time, so for crecido the size alone tells that it changed.
  prueba_.sql("INSERT INTO archivos_importados VALUES ('" + viejo.string() + "', 3, " +
              std::to_string(modificado(viejo)) + ", 1), ('" + crecido.string() + "', 3, " +
              std::to_string(modificado(crecido)) + ", 1)");
  vigilar(tmp_.ruta() / "h");
  pasar();

  ASSERT_EQ(lotes_.size(), 1u);
  ASSERT_EQ(lotes_[0].size(), 2u);
  EXPECT_EQ(lotes_[0][0].ruta, crecido);
  EXPECT_EQ(lotes_[0][0].registro->tamano, 6);
  EXPECT_EQ(lotes_[0][0].registro->modificado, modificado(crecido));
  EXPECT_EQ(lotes_[0][1].ruta, nuevo);
  const auto ev = eventos();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0], "importacion-auto-inicio 2");
  EXPECT_TRUE(ev[1].starts_with(R"(importacion-auto-fin {"hora":)")) << ev[1];
  EXPECT_NE(ev[1].find(R"("resumen":{"archivos":2,)"), std::string::npos) << ev[1];
  // The pass stores the same value that it emits, so a page that asks later gets exactly what the
  // event carried.
  EXPECT_EQ(prueba_.llamar("ultima_importacion_auto"),
            ev[1].substr(std::string("importacion-auto-fin ").size()));
}

// A session its client is still writing gives the hands it has completed; once the client has finished the
// file (its size changed) the next pass reads it again and stores only the hands that are new.
TEST_F(Pasada, UnaSesionSinAcabarYLuegoAcabada) {
  std::ifstream archivo("testdata/sesion_ipoker.xml", std::ios::binary);
  const std::string completa((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(completa.empty());
  // Cuts the text inside its last game, just before that game's round 1: the earlier hand stays
  // whole and the last one has begun but is not complete.
  const std::string sin_acabar =
      completa.substr(0, completa.find("<round no=\"1\">", completa.rfind("<game ")));
  const auto importar = [this](std::vector<ArchivoImportar> archivos) {
    return importar_lote(prueba_.app(), std::move(archivos));
  };
  const auto manos = [this] {
    // The connection lock is released when the lambda returns. It must not be held during a pass,
    // which takes the same lock on this thread.
    auto bd = prueba_.estado().conexion_bd.bloquear();
    return prueba::filas((*bd)->conexion, "SELECT hand_key, jugadores, bote, rake FROM hands ORDER BY 1");
  };
  const auto resumen = [this] {
    // The end event is the last one a pass emits, after the progress events of the real import, so
    // back() finds it.
    const std::string fin = eventos().back();
    return fin.substr(fin.find("\"resumen\":"));
  };

  const fs::path ruta = historial("h/sesion.xml", sin_acabar);
  vigilar(tmp_.ruta() / "h");
  pasada_vigilancia(prueba_.app(), importar);
  EXPECT_TRUE(resumen().starts_with(
      R"("resumen":{"archivos":1,"manosLeidas":1,"nuevas":1,"repetidas":0,"errores":0,)"))
      << resumen();
  EXPECT_THAT(manos(), ElementsAre("ipoker:5384035083|2|10|0"));
  const auto sin_terminar = [this] {
    const std::string informe = prueba_.llamar("informe_importacion", R"({"automatica":true})");
    // The key with its quotes takes 13 characters, the colon 1 and a one-digit count 1, which
    // makes 15.
    return informe.substr(informe.find("\"sinTerminar\":"), 15);
  };
  EXPECT_EQ(sin_terminar(), R"("sinTerminar":1)");

  // Same path, with the time again set a minute back, so the two times may fall close together;
  // the different size is what surely makes the pass take the file again. Of the 2 hands read, the
  // one stored before counts as repeated.
  historial("h/sesion.xml", completa);
  pasada_vigilancia(prueba_.app(), importar);
  EXPECT_TRUE(resumen().starts_with(
      R"("resumen":{"archivos":1,"manosLeidas":2,"nuevas":1,"repetidas":1,"errores":0,)"))
      << resumen();
  EXPECT_THAT(manos(), ElementsAre("ipoker:5384035083|2|10|0", "ipoker:5384035090|2|10|0"));
  EXPECT_EQ(sin_terminar(), R"("sinTerminar":0)");

  // Unchanged since: not read again.
  const auto antes = eventos().size();
  // With nothing pending the pass emits no event, so an unchanged count of events shows that the
  // file was not imported again.
  pasada_vigilancia(prueba_.app(), importar);
  EXPECT_EQ(eventos().size(), antes);
  EXPECT_EQ(fs::file_size(ruta), completa.size());
}

// The file b.txt is listed twice, through h and through h/sub, and must be imported once. The last
// two watched paths, one that does not exist and one that is a file, are skipped without stopping
// the pass, which leaves a.txt and b.txt.
TEST_F(Pasada, CarpetasAnidadasYBorradasSinRepetirNiFallar) {
  historial("h/a.txt");
  historial("h/sub/b.txt");
  vigilar(tmp_.ruta() / "h");
  vigilar(tmp_.ruta() / "h" / "sub");
  vigilar(tmp_.ruta() / "borrada");
  vigilar(tmp_.ruta() / "h" / "a.txt");
  pasar();
  ASSERT_EQ(lotes_.size(), 1u);
  EXPECT_EQ(lotes_[0].size(), 2u);
}

TEST_F(Pasada, LotesDeMilYSumaDeResumenes) {
  // Starting at 10000 gives every name five digits, so order by name and order by number agree and
  // the last file of the last batch is 12499.
  for (int i = 0; i < 2500; ++i) historial("h/" + std::to_string(10000 + i) + ".txt");
  vigilar(tmp_.ruta() / "h");
  respuestas_ = {con_errores(7), con_errores(6), con_errores(5)};
  pasar();
  ASSERT_EQ(lotes_.size(), 3u);
  EXPECT_EQ(lotes_[0].size(), 1000u);
  EXPECT_EQ(lotes_[1].size(), 1000u);
  EXPECT_EQ(lotes_[2].size(), 500u);
  EXPECT_EQ(lotes_[2].back().ruta, tmp_.ruta() / "h" / "12499.txt");
  const auto ev = eventos();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0], "importacion-auto-inicio 2500");
  // Sums over three batches: 3 x 10 hands read, 3 x 4 new, 3 x 3 repeated, and 9 + 8 + 7 = 24
  // errors. The first errors stop at 10, which takes the 7 of the first batch and 3 of the second.
  EXPECT_NE(ev[1].find(R"("resumen":{"archivos":3,"manosLeidas":30,"nuevas":12,"repetidas":9,"errores":24,)"
                       R"("primerosErrores":["7-0","7-1","7-2","7-3","7-4","7-5","7-6","6-0","6-1","6-2"],)"
                       R"("torneosNuevos":3}})"),
            std::string::npos)
      << ev[1];
  // The whole report sums the batches and lists every failure of each, under its file.
  EXPECT_EQ(
      prueba_.llamar("informe_importacion", R"({"automatica":true})"),
      R"({"archivos":3,"nuevas":12,"repetidas":0,"torneosNuevos":0,"otrosJuegos":6,"otrasSalas":0,)"
      R"("fallidas":18,"resumenesFallidos":0,"jugadoresOmitidos":0,"resumenesConOmitidos":0,"ilegibles":0,)"
      R"("sinTerminar":0,"noJugadas":0,"fallos":[)"
      R"({"archivo":"/h/7.txt","lineas":["0","1","2","3","4","5","6"]},)"
      R"({"archivo":"/h/6.txt","lineas":["0","1","2","3","4","5"]},)"
      R"({"archivo":"/h/5.txt","lineas":["0","1","2","3","4"]}],"fallosOmitidos":0})");
  // An automatic pass fills just the automatic report; the one of the folder import stays empty.
  EXPECT_EQ(prueba_.llamar("informe_importacion", R"({"automatica":false})"), "null");
}

// The second batch fails, so the third is never handed over and its prepared answer stays unused.
// The end event and the report still carry the first batch, which was imported.
TEST_F(Pasada, UnLoteFallidoCortaLaPasada) {
  for (int i = 0; i < 2500; ++i) historial("h/" + std::to_string(10000 + i) + ".txt");
  vigilar(tmp_.ruta() / "h");
  respuestas_ = {con_errores(1), Fallo{"base de datos: roto"}, con_errores(2)};
  pasar();
  ASSERT_EQ(lotes_.size(), 2u);
  const auto ev = eventos();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_NE(ev[1].find(R"("resumen":{"archivos":1,"manosLeidas":10,)"), std::string::npos) << ev[1];
  EXPECT_TRUE(
      prueba_.llamar("informe_importacion", R"({"automatica":true})").starts_with(R"({"archivos":1,)"));
}

// Without one successful batch there is no summary: the end event carries null, and the earlier
// record and report, marked here with hour 5 and 5 files, must survive.
TEST_F(Pasada, SiFallaElPrimerLoteQuedaElRegistroAnterior) {
  historial("h/a.txt");
  vigilar(tmp_.ruta() / "h");
  UltimaImportacion anterior;
  anterior.hora = 5;
  **prueba_.vigilancia().ultima_auto.bloquear() = anterior;
  InformeImportacion informe;
  informe.archivos = 5;
  (*prueba_.estado().informes.bloquear())->automatica = informe;
  respuestas_ = {Fallo{"base de datos: roto"}};
  pasar();
  EXPECT_EQ(eventos(), (std::vector<std::string>{"importacion-auto-inicio 1", "importacion-auto-fin null"}));
  EXPECT_TRUE(prueba_.llamar("ultima_importacion_auto").starts_with(R"({"hora":5,)"));
  EXPECT_TRUE(
      prueba_.llamar("informe_importacion", R"({"automatica":true})").starts_with(R"({"archivos":5,)"));
}

// An import that throws (out of memory, say) ends the pass like a failed batch: the thread goes on, the
// import lock stays usable and the next pass imports the files.
TEST_F(Pasada, UnaExcepcionDelLoteCortaLaPasadaSinPerderElCerrojo) {
  historial("h/a.txt");
  vigilar(tmp_.ruta() / "h");
  pasada_vigilancia(prueba_.app(), [](std::vector<ArchivoImportar>) -> Resultado<ImportacionHecha> {
    throw std::bad_alloc();
  });
  // The end event still comes because the exception is turned into a failure around the batch
  // itself. Had it reached the catch of pasada_vigilancia, the pass would have ended without
  // announcing it.
  EXPECT_EQ(eventos(), (std::vector<std::string>{"importacion-auto-inicio 1", "importacion-auto-fin null"}));
  EXPECT_FALSE(prueba_.estado().importando.envenenado());
  EXPECT_FALSE(prueba_.estado().conexion_bd.envenenado());
  pasar();
  ASSERT_EQ(lotes_.size(), 1u);
  EXPECT_EQ(lotes_[0].size(), 1u);
}

TEST_F(Pasada, OtraImportacionEnCursoLaSalta) {
  historial("h/a.txt");
  vigilar(tmp_.ruta() / "h");
  {
    // Held by this thread, tried by another: a mutex may not be tried by its holder.
    auto importando = prueba_.estado().importando.bloquear();
    // Joined while the lock is still held, so the whole pass runs against a busy lock and has
    // ended before lotes_ is read.
    std::thread([this] { pasar(); }).join();
  }
  EXPECT_TRUE(lotes_.empty());
  EXPECT_TRUE(eventos().empty());
  // Now the import lock is free, but the poisoned connection gives no guard, so the pass returns
  // before it reads the watched folders.
  prueba_.envenenar_conexion();
  pasar();
  EXPECT_TRUE(lotes_.empty());
}

}  // namespace
}  // namespace talvex::app
