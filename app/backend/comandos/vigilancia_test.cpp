/*
 * Tests the watched-folder commands by calling them by name with JSON text and comparing the
 * answer text, where a failure reads "error: " and its message. The Vigiladas fixture gives each
 * test its own temporary folder and an application whose database already has the schema. A path
 * can be refused at two stages: by the command, with "la carpeta no existe", or on storing it,
 * with "filtro: carpeta no valida". Draining receptor() counts the wake-ups of the automatic
 * import.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "pruebas/aplicacion.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

// Built with the JSON library, not by joining strings, so backslashes and the NUL byte of one test
// path arrive properly escaped.
std::string args_ruta(const std::string& ruta) { return nlohmann::ordered_json{{"ruta", ruta}}.dump(); }

class Vigiladas : public ::testing::Test {
 protected:
  std::string carpeta(const std::string& nombre) {
    const fs::path ruta = tmp_.ruta() / nombre;
    fs::create_directories(ruta);
    return ruta.string();
  }

  std::string vigilar(const std::string& ruta) { return prueba_.llamar("vigilar_carpeta", args_ruta(ruta)); }

  CarpetaTemporal tmp_;
  AppPrueba prueba_{AppPrueba::base_con_esquema()};
};

TEST_F(Vigiladas, SoloCarpetasQueExisten) {
  const std::string archivo = tmp_.escribir("a.txt", "x").string();
  const std::string rechazadas[] = {archivo, (tmp_.ruta() / "no-existe").string(),
                                    tmp_.ruta().string() + '\0' + "x", ""};
  for (const auto& ruta : rechazadas) EXPECT_EQ(vigilar(ruta), "error: la carpeta no existe") << ruta;
  EXPECT_EQ(prueba_.llamar("carpetas_vigiladas"), "[]");
  EXPECT_EQ(prueba_.llamar("vigilar_carpeta", "{}"),
            "error: invalid args `ruta` for command `vigilar_carpeta`: command vigilar_carpeta missing "
            "required key "
            "ruta");
}

TEST_F(Vigiladas, VigilarDespiertaAlHiloYGuardaLaRutaTalCual) {
  const std::string con_espacio = carpeta("historiales ");
  // Draining first gives a zero start, so the 1 further down can come only from vigilar_carpeta.
  // The trailing blank in the name must reach the list untrimmed.
  EXPECT_EQ(prueba_.receptor().vaciar(), 0u);
  EXPECT_EQ(vigilar(con_espacio), "null");
  EXPECT_EQ(prueba_.receptor().vaciar(), 1u);
  EXPECT_EQ(
      prueba_.llamar("carpetas_vigiladas"),
      nlohmann::ordered_json::array({{{"ruta", con_espacio}, {"existe", true}, {"importados", 0}}}).dump());
  EXPECT_EQ(prueba_.llamar("revisar_carpetas"), "null");
  EXPECT_EQ(prueba_.receptor().vaciar(), 1u);
}

TEST_F(Vigiladas, DuplicadosPorMayusculasNoPeroConSeparadorFinalSi) {
  const std::string base = carpeta("Hist");
  // Needs a file system that tells letter case apart, where Hist and hist are two folders. The
  // duplicate check ignores case and refuses hist after Hist, while HIST already fails the
  // existence check.
  carpeta("hist");
  EXPECT_EQ(vigilar(base), "null");
  EXPECT_EQ(vigilar(base), "error: filtro: carpeta no valida");
  EXPECT_EQ(vigilar((tmp_.ruta() / "hist").string()), "error: filtro: carpeta no valida");
  EXPECT_EQ(vigilar((tmp_.ruta() / "HIST").string()), "error: la carpeta no existe");
  EXPECT_EQ(vigilar(base + "/"), "null");

  // Removal is exact: another letter case removes nothing.
  EXPECT_EQ(prueba_.llamar("dejar_de_vigilar", args_ruta((tmp_.ruta() / "hist").string())), "null");
  EXPECT_EQ(prueba_.llamar("dejar_de_vigilar", args_ruta("/no/vigilada")), "null");
  auto lista = nlohmann::ordered_json::parse(prueba_.llamar("carpetas_vigiladas"));
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]["ruta"], base);
  EXPECT_EQ(prueba_.llamar("dejar_de_vigilar", args_ruta(base)), "null");
  lista = nlohmann::ordered_json::parse(prueba_.llamar("carpetas_vigiladas"));
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]["ruta"], base + "/");
}

TEST_F(Vigiladas, VeinteComoMaximo) {
  for (int i = 0; i < 20; ++i) ASSERT_EQ(vigilar(carpeta("c" + std::to_string(i))), "null") << i;
  // The 21st is refused with the same text as a bad path; removing c7 frees one place, and c20
  // then fits.
  EXPECT_EQ(vigilar(carpeta("c20")), "error: filtro: carpeta no valida");
  EXPECT_EQ(prueba_.llamar("dejar_de_vigilar", args_ruta((tmp_.ruta() / "c7").string())), "null");
  EXPECT_EQ(vigilar(carpeta("c20")), "null");
  EXPECT_EQ(nlohmann::ordered_json::parse(prueba_.llamar("carpetas_vigiladas")).size(), 20u);
}

// 1024 characters, not bytes: each "ñ" is two bytes.
TEST_F(Vigiladas, LargoMaximoEnCaracteres) {
  constexpr std::string_view kEnie = "\xC3\xB1";
  auto largo = [](std::string_view t) {
    std::size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): of "ñ", 0xC3 counts and
    // 0xB1 does not, which gives one.
    for (const char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  };
  std::string ruta = tmp_.ruta().string();
  while (largo(ruta) < 1024) {
    // Split into names of at most 100 characters, 200 bytes, because file systems limit a single
    // name, commonly to 255 bytes.
    ruta += '/';
    for (int i = 0; i < 100 && largo(ruta) < 1024; ++i) ruta += kEnie;
  }
  ASSERT_EQ(largo(ruta), 1024u);
  fs::create_directories(ruta);
  EXPECT_EQ(vigilar(ruta), "null");
  const std::string mas_larga = ruta + "/x";
  fs::create_directories(mas_larga);
  EXPECT_EQ(vigilar(mas_larga), "error: filtro: carpeta no valida");
}

TEST_F(Vigiladas, RutaEnBlancoNoVale) {
  // A relative path of blanks that names a real folder of the working folder.
  const fs::path antes = fs::current_path();
  fs::create_directories(tmp_.ruta() / " \t ");
  fs::current_path(tmp_.ruta());
  EXPECT_EQ(vigilar(" \t "), "error: filtro: carpeta no valida");
  // The working folder belongs to the whole process, so it is put back for whatever runs next.
  fs::current_path(antes);
}

TEST_F(Vigiladas, EstadoDeCadaCarpeta) {
  const std::string hist = carpeta("hist");
  const std::string hermana = carpeta("hist2");
  const std::string borrada = carpeta("borrada");
  const std::string archivo = tmp_.escribir("suelto.txt", "x").string();
  ASSERT_EQ(vigilar(hist), "null");
  ASSERT_EQ(vigilar(hermana), "null");
  ASSERT_EQ(vigilar(borrada), "null");
  // Inserted by SQL because vigilar_carpeta would refuse a file. Both rows carry the same number
  // and are listed last, hist// before the file although it was inserted second.
  prueba_.sql("INSERT INTO carpetas_vigiladas VALUES ('" + archivo + "', 9999999999999), ('" + hist +
              "//', 9999999999999)");
  fs::remove(borrada);
  std::string hist_mayusculas = hist;
  for (auto& c : hist_mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  prueba_.sql("INSERT INTO archivos_importados VALUES ('" + hist + "/a.txt', 1, 1, 1), ('" + hist +
              "/sub/b.txt', 1, 1, 1), ('" + hist_mayusculas + "/SUB/c.txt', 1, 1, 1), ('" + hermana +
              "/d.txt', 1, 1, 1), ('" + borrada + "/e.txt', 1, 1, 1)");

  const auto esperada = nlohmann::ordered_json::array({
      {{"ruta", hist}, {"existe", true}, {"importados", 3}},
      {{"ruta", hermana}, {"existe", true}, {"importados", 1}},
      {{"ruta", borrada}, {"existe", false}, {"importados", 1}},
      {{"ruta", hist + "//"}, {"existe", true}, {"importados", 3}},
      {{"ruta", archivo}, {"existe", false}, {"importados", 0}},
  });
  EXPECT_EQ(prueba_.llamar("carpetas_vigiladas"), esperada.dump());
}

TEST_F(Vigiladas, ConexionEnvenenada) {
  const std::string hist = carpeta("hist");
  prueba_.envenenar_conexion();
  for (const char* comando : {"vigilar_carpeta", "dejar_de_vigilar", "carpetas_vigiladas"}) {
    EXPECT_EQ(prueba_.llamar(comando, args_ruta(hist)), "error: la base de datos no esta disponible")
        << comando;
  }
  EXPECT_EQ(prueba_.receptor().vaciar(), 0u);
}

TEST(UltimaImportacionAuto, NuloHastaLaPrimeraPasadaYNoDisponibleSiSeEnvenena) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  EXPECT_EQ(prueba.llamar("ultima_importacion_auto"), "null");
  UltimaImportacion ultima;
  ultima.hora = 1700000000;
  ultima.resumen.archivos = 2;
  ultima.resumen.primeros_errores = {"a.txt: roto"};
  **prueba.vigilancia().ultima_auto.bloquear() = ultima;
  EXPECT_EQ(
      prueba.llamar("ultima_importacion_auto"),
      R"({"hora":1700000000,"resumen":{"archivos":2,"manosLeidas":0,"nuevas":0,"repetidas":0,"errores":0,)"
      R"("primerosErrores":["a.txt: roto"],"torneosNuevos":0}})");
  // The exception leaves while the guard is alive, which poisons the lock; bloquear() then gives
  // nothing, and the command answers with a failure instead of the stored summary.
  try {
    auto guardia = prueba.vigilancia().ultima_auto.bloquear();
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(prueba.llamar("ultima_importacion_auto"), "error: no disponible");
}

TEST(CarpetaProcesadosPt4, SoloSiLaCarpetaExiste) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  // Cleared first because the machine running the test may have it set. The three calls cover no
  // variable, a variable without the folder, and the folder present.
  unsetenv("LOCALAPPDATA");
  EXPECT_EQ(prueba.llamar("carpeta_procesados_pt4"), "null");
  CarpetaTemporal tmp;
  setenv("LOCALAPPDATA", tmp.ruta().c_str(), 1);
  EXPECT_EQ(prueba.llamar("carpeta_procesados_pt4"), "null");
  fs::create_directories(tmp.ruta() / "PokerTracker 4" / "Processed");
  EXPECT_EQ(prueba.llamar("carpeta_procesados_pt4"),
            nlohmann::ordered_json((tmp.ruta() / "PokerTracker 4" / "Processed").string()).dump());
}

}  // namespace
}  // namespace talvex::app
