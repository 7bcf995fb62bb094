#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/backend/arranque/preparar.h"
#include "app/backend/importacion/importacion.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/importacion/importacion.h"
#include "pruebas/aplicacion.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFixtura = "testdata/historiales";

// The summary of the same folder imported straight through the import routine into a fresh database.
std::string resumen_directo(const fs::path& carpeta) {
  Estado estado("/datos", prueba::base_en_memoria(), false);
  auto listado = listar_historiales(carpeta);
  EXPECT_TRUE(listado.ok());
  std::vector<ArchivoImportar> archivos;
  for (const auto& h : *listado) archivos.push_back(archivo_de_listado(h));
  EmisorProgreso emisor([](const Progreso&) {});
  auto resumen = importar_archivos(estado, std::move(archivos), emisor, calcular_filas_mano);
  EXPECT_TRUE(resumen.ok());
  return texto_json(json_resumen(*resumen));
}

// The program's own start-up on a data folder of its own, with every event it sends recorded.
class Arranque : public ::testing::Test {
 protected:
  Arranque() {
    setenv("XDG_DATA_HOME", (tmp_.ruta() / "datos").c_str(), 1);
    auto preparada = preparar_app(app_);
    EXPECT_TRUE(preparada.ok()) << preparada.error();
    oyente_ = app_.eventos().suscribir([this](const Evento& evento) {
      std::lock_guard cerrojo(mutex_);
      eventos_.push_back({evento.nombre, evento.carga});
      llego_.notify_all();
    });
  }
  ~Arranque() override {
    app_.cerrar();
    app_.eventos().desuscribir(oyente_);
  }

  std::string llamar(std::string nombre,
                     const nlohmann::ordered_json& args = nlohmann::ordered_json::object()) {
    return texto_respuesta(app::llamar(app_, std::move(nombre), args.dump()));
  }

  // Waits for an event of that name; the limit only keeps a broken build from hanging.
  nlohmann::ordered_json esperar(const std::string& nombre) {
    std::unique_lock cerrojo(mutex_);
    nlohmann::ordered_json carga;
    llego_.wait_for(cerrojo, std::chrono::minutes(2), [&] {
      for (const auto& [n, c] : eventos_) {
        if (n == nombre) {
          carga = c;
          return true;
        }
      }
      return false;
    });
    return carga;
  }

  std::vector<std::pair<std::string, nlohmann::ordered_json>> eventos() {
    std::lock_guard cerrojo(mutex_);
    return eventos_;
  }

  CarpetaTemporal tmp_;
  Aplicacion app_{construir_configuracion(), {}};
  std::mutex mutex_;
  std::condition_variable llego_;
  std::vector<std::pair<std::string, nlohmann::ordered_json>> eventos_;
  std::uint64_t oyente_ = 0;
};

TEST_F(Arranque, ImportarCarpetaMandaElProgresoPorFasesYRespondeElResumen) {
  EXPECT_EQ(llamar("informe_importacion"), "null");
  const std::string respuesta = llamar("importar_carpeta", {{"ruta", kFixtura}});
  EXPECT_EQ(respuesta, resumen_directo(kFixtura));
  const auto resumen = nlohmann::ordered_json::parse(respuesta);
  EXPECT_EQ(resumen["archivos"], 4);
  EXPECT_EQ(resumen["nuevas"], 20);

  // Phases in order, each opening with 0 and closing with its total; then the end, with the answer's
  // summary, for a page that did not ask.
  auto progreso = eventos();
  ASSERT_FALSE(progreso.empty());
  EXPECT_EQ(progreso.back().first, "importacion-carpeta-fin");
  EXPECT_EQ(texto_json(progreso.back().second), respuesta);
  progreso.pop_back();
  std::vector<std::string> fases;
  for (const auto& [nombre, carga] : progreso) {
    ASSERT_EQ(nombre, "importacion-progreso");
    const std::string fase = carga["fase"];
    if (fases.empty() || fases.back() != fase) {
      EXPECT_EQ(carga["hechos"], 0) << fase;
      fases.push_back(fase);
    }
  }
  EXPECT_EQ(fases, (std::vector<std::string>{"lectura", "calculo", "guardado"}));
  const auto ultimo = progreso.back().second;
  EXPECT_EQ(texto_json(ultimo), R"({"fase":"guardado","hechos":20,"total":20})");

  const auto estado = nlohmann::ordered_json::parse(llamar("estado_base"));
  EXPECT_EQ(estado["manos"], 20);
  EXPECT_EQ(estado["manosCash"], 20);

  const auto otra_vez = nlohmann::ordered_json::parse(llamar("importar_carpeta", {{"ruta", kFixtura}}));
  EXPECT_EQ(otra_vez["nuevas"], 0);
  EXPECT_EQ(otra_vez["repetidas"], 20);
}

TEST_F(Arranque, ImportarCarpetaRechazaLoQueNoEsCarpeta) {
  const std::string archivo = (fs::path(kFixtura) / "pokerstars_10_manos.txt").string();
  for (const std::string& ruta : {archivo, std::string("testdata/no-existe"), std::string(kFixtura) + '\0'}) {
    EXPECT_EQ(llamar("importar_carpeta", {{"ruta", ruta}}), "error: la carpeta no existe") << ruta;
  }
  EXPECT_EQ(
      llamar("importar_carpeta"),
      "error: invalid args `ruta` for command `importar_carpeta`: command importar_carpeta missing required "
      "key ruta");
  EXPECT_EQ(llamar("importar_carpeta", {{"ruta", 1}}),
            "error: invalid args `ruta` for command `importar_carpeta`: invalid type: integer `1`, expected "
            "a string");
  const fs::path vacia = tmp_.ruta() / "vacia";
  fs::create_directories(vacia);
  EXPECT_EQ(
      llamar("importar_carpeta", {{"ruta", vacia.string()}}),
      R"({"archivos":0,"manosLeidas":0,"nuevas":0,"repetidas":0,"errores":0,"primerosErrores":[],"torneosNuevos":0})");

  auto estado = app_.estados().obtener<Estado>();
  try {
    auto importando = estado->importando.bloquear();
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(llamar("importar_carpeta", {{"ruta", kFixtura}}), "error: la importacion no esta disponible");
}

// A 1 TiB file (sparse) beside real histories is one unreadable file, in a folder import and in the
// automatic one alike; the rest imports and the import lock stays free.
TEST_F(Arranque, UnArchivoEnormeEsUnErrorYElRestoSeImporta) {
  const fs::path carpeta = tmp_.ruta() / "carpeta";
  fs::copy(kFixtura, carpeta, fs::copy_options::recursive);
  fs::resize_file(tmp_.escribir("carpeta/enorme.txt", ""), std::uintmax_t{1} << 40);
  for (const auto& entrada : fs::recursive_directory_iterator(carpeta)) {
    fs::last_write_time(entrada.path(), fs::file_time_type::clock::now() - std::chrono::minutes(1));
  }

  const auto resumen =
      nlohmann::ordered_json::parse(llamar("importar_carpeta", {{"ruta", carpeta.string()}}));
  EXPECT_EQ(resumen["archivos"], 5);
  EXPECT_EQ(resumen["nuevas"], 20);
  const auto sin_el = nlohmann::ordered_json::parse(resumen_directo(kFixtura));
  EXPECT_EQ(resumen["errores"], sin_el["errores"].get<int>() + 1);
  EXPECT_EQ(resumen["primerosErrores"][0], "enorme.txt: no se puede leer: archivo demasiado grande");
  EXPECT_FALSE(app_.estados().obtener<Estado>()->importando.envenenado());
  // The whole report names the file by its path and counts it apart from the hands that failed.
  const auto informe = nlohmann::ordered_json::parse(llamar("informe_importacion"));
  EXPECT_EQ(informe["nuevas"], 20);
  EXPECT_EQ(informe["ilegibles"], 1);
  EXPECT_EQ(informe["fallos"][0]["archivo"], (carpeta / "enorme.txt").string());
  EXPECT_EQ(informe["fallos"][0]["lineas"],
            nlohmann::ordered_json::array({"no se puede leer: archivo demasiado grande"}));
  EXPECT_EQ(llamar("informe_importacion", {{"automatica", true}}), "null");

  // Only the unreadable file is left for the watch, which finds it again and again without harm.
  EXPECT_EQ(llamar("vigilar_carpeta", {{"ruta", carpeta.string()}}), "null");
  const auto fin = esperar("importacion-auto-fin");
  ASSERT_TRUE(fin.is_object()) << texto_json(fin);
  EXPECT_EQ(fin["resumen"]["archivos"], 1);
  EXPECT_EQ(fin["resumen"]["primerosErrores"][0], "enorme.txt: no se puede leer: archivo demasiado grande");
  const auto informe_auto =
      nlohmann::ordered_json::parse(llamar("informe_importacion", {{"automatica", true}}));
  EXPECT_EQ(informe_auto["archivos"], 1);
  EXPECT_EQ(informe_auto["ilegibles"], 1);
  EXPECT_EQ(nlohmann::ordered_json::parse(llamar("estado_base"))["manos"], 20);
  EXPECT_EQ(
      nlohmann::ordered_json::parse(llamar("importar_carpeta", {{"ruta", carpeta.string()}}))["repetidas"],
      20);
}

// Watching a folder wakes the automatic import, which imports the quiet files by itself.
TEST_F(Arranque, LaCarpetaVigiladaSeImportaSola) {
  const fs::path vigilada = tmp_.ruta() / "vigilada";
  fs::copy(kFixtura, vigilada, fs::copy_options::recursive);
  for (const auto& entrada : fs::recursive_directory_iterator(vigilada)) {
    fs::last_write_time(entrada.path(), fs::file_time_type::clock::now() - std::chrono::minutes(1));
  }
  EXPECT_EQ(llamar("vigilar_carpeta", {{"ruta", vigilada.string()}}), "null");

  const auto fin = esperar("importacion-auto-fin");
  EXPECT_EQ(esperar("importacion-auto-inicio"), 4);
  ASSERT_TRUE(fin.is_object()) << texto_json(fin);
  EXPECT_EQ(texto_json(fin["resumen"]), resumen_directo(vigilada));
  EXPECT_EQ(llamar("ultima_importacion_auto"), texto_json(fin));

  const auto carpetas = nlohmann::ordered_json::parse(llamar("carpetas_vigiladas"));
  ASSERT_EQ(carpetas.size(), 1u);
  EXPECT_EQ(carpetas[0]["importados"], 4);
  EXPECT_EQ(carpetas[0]["existe"], true);

  // Files imported by the watch are not new to a folder import.
  const auto otra_vez =
      nlohmann::ordered_json::parse(llamar("importar_carpeta", {{"ruta", vigilada.string()}}));
  EXPECT_EQ(otra_vez["nuevas"], 0);
}

}  // namespace
}  // namespace talvex::app
