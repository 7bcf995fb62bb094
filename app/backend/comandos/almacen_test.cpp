/*
 * Runs the store's commands through the dispatcher against a real folder on disk. The fixture
 * points the data folder at a temporary one, records the events the application sends and turns
 * each asynchronous answer into a value that can be compared. Cases therefore check up to three
 * things: the answer, the files left behind and the events. Recorded events pile up until a test
 * takes them, so a test with several phases empties the record between them. Some entries are
 * planted directly on disk, past the commands, to see how reading treats what the store did not
 * write.
 */
#include "app/backend/comandos/almacen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pruebas/aplicacion.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

// The store of an application whose data folder is a fresh temporary folder, with the events it sent.
class Almacen : public ::testing::Test {
 protected:
  // Members are built before this body runs, so app_ already exists when the variable is set. It
  // takes effect because the store's folder is resolved when a command asks for it.
  Almacen() {
    setenv("XDG_DATA_HOME", tmp_.ruta().c_str(), 1);
    // The mutex is there because simultaneous commands can send events from several threads. A
    // window's name is added as " a <destino>" when the event has one, so an expected text without
    // that ending also checks that the event was for every window.
    suscripcion_ = app_.eventos().suscribir([this](const Evento& e) {
      std::lock_guard cerrojo(mutex_);
      eventos_.push_back(e.nombre + " " + texto_json(e.carga) + (e.destino.empty() ? "" : " a " + e.destino));
    });
  }
  // Must come before the members go: eventos_ and mutex_ are declared after app_ and so are
  // destroyed first, and a late event would write into dead objects.
  ~Almacen() override { app_.eventos().desuscribir(suscripcion_); }

  // Builds the path and creates nothing, so a test can still ask whether the store made the
  // folder.
  fs::path carpeta() const { return tmp_.ruta() / "com.talvex.tracker" / "almacen"; }

  // Without a round trip through JSON text, which the 64 MiB texts make slow under the sanitizers.
  Respuesta llamar_json(std::string nombre, nlohmann::ordered_json argumentos) {
    // Shared with the callback because the answer may come from another thread: get() can return
    // while set_value is still finishing there, and the callback's copy keeps the promise alive
    // until it has.
    auto promesa = std::make_shared<std::promise<Respuesta>>();
    auto futura = promesa->get_future();
    Respondedor respondedor([promesa](Respuesta r) { promesa->set_value(std::move(r)); });
    EXPECT_TRUE(despachar_comando(app_, {std::move(nombre), "main", std::move(argumentos), respondedor}));
    // Blocks until the command answers; one that never answered would hang the test here.
    return futura.get();
  }
  // The answer as text: JSON such as null or a quoted string, or "error: " followed by the
  // message.
  std::string llamar(std::string nombre, nlohmann::ordered_json argumentos) {
    return texto_respuesta(llamar_json(std::move(nombre), std::move(argumentos)));
  }
  std::string guardar(const std::string& clave, const std::string& texto, const std::string& origen = "w1") {
    return llamar("almacen_guardar", {{"clave", clave}, {"texto", texto}, {"origen", origen}});
  }
  std::string leer(const std::string& clave) { return llamar("almacen_leer", {{"clave", clave}}); }
  // Parsing with exceptions off turns a bad answer into a discarded value, which fails the
  // caller's comparison. The plain json type sorts its keys, so the order in which the folder
  // lists its files does not matter.
  nlohmann::json leer_todo() {
    const std::string r = llamar("almacen_leer_todo", nlohmann::ordered_json::object());
    EXPECT_FALSE(r.starts_with("error")) << r;
    return nlohmann::json::parse(r, nullptr, false);
  }
  // Takes the recorded events and leaves the list empty in one step under the lock, so each call
  // returns what was sent since the previous one.
  std::vector<std::string> eventos() {
    std::lock_guard cerrojo(mutex_);
    return std::exchange(eventos_, {});
  }
  // Plants a file past the commands: no key rule, no limit, no event. Binary mode keeps the bytes
  // as given, and the temporary stream closes the file before the function returns.
  void archivo(const std::string& nombre, std::string_view contenido) {
    fs::create_directories(carpeta());
    std::ofstream(carpeta() / nombre, std::ios::binary)
        .write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
  }

  // Declared before app_ so that the folder outlives the application that uses it.
  CarpetaTemporal tmp_;
  Aplicacion app_{construir_configuracion(), {}};
  std::uint64_t suscripcion_ = 0;
  std::mutex mutex_;
  std::vector<std::string> eventos_;
};

TEST_F(Almacen, ReglaDeLaClave) {
  const std::string prefijo = "talvex-tracker.";
  struct Caso {
    std::string clave;
    bool valida;
  };
  // The prefix has 15 bytes, so alone it is one short; with 65 letters it reaches 80 and passes,
  // with 66 it is 81 and fails. ".a" fails because the prefix's own final dot makes "..".
  // "talvex-trackerXa" has 16 bytes and allowed length, so the prefix check has to catch it.
  const Caso casos[] = {
      {prefijo, false},
      {prefijo + "a", true},
      {prefijo + std::string(65, 'a'), true},
      {prefijo + std::string(66, 'a'), false},
      {prefijo + "tema.v1", true},
      {prefijo + "a.b-c.9", true},
      {prefijo + "Tema.v1", false},
      {prefijo + "tema_v1", false},
      {prefijo + "a/b", false},
      {prefijo + "a\\b", false},
      {prefijo + "a b", false},
      {prefijo + "..", false},
      {prefijo + ".a", false},
      {prefijo + "a..b", false},
      {prefijo + "se\xC3\xB1or", false},
      {"talvex-trackerXa", false},
      {"otro-prefijo.abc.v1", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.clave);
    EXPECT_EQ(clave_valida(caso.clave), caso.valida);
    // Valid keys stop here: running a command with one would make the folder whose absence is
    // checked at the end.
    if (caso.valida) continue;
    EXPECT_EQ(leer(caso.clave), "error: clave del almacen no valida");
    EXPECT_EQ(guardar(caso.clave, "1"), "error: clave del almacen no valida");
    EXPECT_EQ(llamar("almacen_borrar", {{"clave", caso.clave}, {"origen", "w"}}),
              "error: clave del almacen no valida");
  }
  // Refused keys made no folder and sent nothing.
  EXPECT_FALSE(fs::exists(tmp_.ruta() / "com.talvex.tracker"));
  EXPECT_TRUE(eventos().empty());
}

TEST_F(Almacen, GuardarLeerYBorrarConSusAvisos) {
  const std::string clave = "talvex-tracker.tema.v1";
  // A key that was never saved answers null, not an error.
  EXPECT_EQ(leer(clave), "null");
  EXPECT_EQ(leer_todo(), nlohmann::json::object());

  EXPECT_EQ(guardar(clave, "\"claro\"", "abc"), "null");
  EXPECT_EQ(eventos(), std::vector<std::string>{
                           R"(almacen-cambiado {"clave":"talvex-tracker.tema.v1","origen":"abc"})"});
  // The page's text is itself JSON with quotes. The file holds those 7 bytes unchanged, while the
  // answer carries them as a JSON string, hence the escaped quotes.
  EXPECT_EQ(leer(clave), R"("\"claro\"")");
  std::ifstream entrada(carpeta() / (clave + ".json"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(entrada), {}), "\"claro\"");

  // Empty text is a real entry: the whole read lists it with "", unlike a missing key, which it
  // does not list.
  EXPECT_EQ(guardar("talvex-tracker.vacio.v1", ""), "null");
  EXPECT_EQ(leer_todo(), (nlohmann::json{{clave, "\"claro\""}, {"talvex-tracker.vacio.v1", ""}}));
  // Drops the second save's event, so that the next comparison sees just the two removals.
  eventos();

  EXPECT_EQ(llamar("almacen_borrar", {{"clave", clave}, {"origen", "abc"}}), "null");
  EXPECT_EQ(leer(clave), "null");
  // Removing what is not there still answers null and tells every window.
  EXPECT_EQ(llamar("almacen_borrar", {{"clave", clave}, {"origen", ""}}), "null");
  EXPECT_EQ(eventos(),
            (std::vector<std::string>{R"(almacen-cambiado {"clave":"talvex-tracker.tema.v1","origen":"abc"})",
                                      R"(almacen-cambiado {"clave":"talvex-tracker.tema.v1","origen":""})"}));

  // A store folder removed while the program runs comes back.
  fs::remove_all(carpeta());
  EXPECT_EQ(leer_todo(), nlohmann::json::object());
  EXPECT_TRUE(fs::is_directory(carpeta()));
}

TEST_F(Almacen, ElOrigenLlegaCortadoA64Caracteres) {
  const std::string clave = "talvex-tracker.origen.v1";
  const std::string largo(100, 'x');
  std::string multibyte;
  // Each ñ takes two bytes, so this is 70 characters in 140 bytes. Cutting at 64 characters keeps
  // 128 bytes; cutting at 64 bytes would keep 32 letters.
  for (int i = 0; i < 70; ++i) multibyte += "\xC3\xB1";  // ñ
  guardar(clave, "1", largo);
  guardar(clave, "2", multibyte);
  const auto recibidos = eventos();
  ASSERT_EQ(recibidos.size(), 2u);
  // The closing quote and brace are part of the search, so an origin longer than 64 would not
  // match.
  EXPECT_NE(recibidos[0].find("\"origen\":\"" + std::string(64, 'x') + "\"}"), std::string::npos);
  std::string cortado;
  for (int i = 0; i < 64; ++i) cortado += "\xC3\xB1";
  EXPECT_NE(recibidos[1].find("\"origen\":\"" + cortado + "\"}"), std::string::npos);
}

TEST_F(Almacen, LimiteDe64MiB) {
  const std::string clave = "talvex-tracker.grande.v1";
  // Goes through llamar_json and compares error() directly, so texts this large are not turned
  // into JSON text on the way.
  auto guardar_de = [&](const std::string& c, std::size_t tamano) {
    return llamar_json("almacen_guardar",
                       {{"clave", c}, {"texto", std::string(tamano, 'a')}, {"origen", "w"}});
  };
  // The limit is inclusive: exactly 64 MiB is saved and comes back whole, one byte more is
  // refused.
  auto justo = guardar_de(clave, kLimiteAlmacen);
  ASSERT_TRUE(justo.ok()) << justo.error();
  auto todo = llamar_json("almacen_leer_todo", nlohmann::ordered_json::object());
  ASSERT_TRUE(todo.ok());
  EXPECT_EQ(nlohmann::json::parse(todo->texto())[clave].get_ref<const std::string&>().size(), kLimiteAlmacen);
  eventos();

  for (const std::string& c : {clave, std::string("MAL")}) {
    // The size is said before the key is looked at.
    SCOPED_TRACE(c);
    auto demasiado = guardar_de(c, kLimiteAlmacen + 1);
    ASSERT_FALSE(demasiado.ok());
    EXPECT_EQ(demasiado.error(), "dato demasiado grande para el almacen");
  }
  // The events were emptied after the accepted save, so this covers the two refusals alone.
  EXPECT_TRUE(eventos().empty());

  // A file past the limit put there by hand: left out of the whole read, refused on its own.
  fs::resize_file(carpeta() / (clave + ".json"), kLimiteAlmacen + 1);
  todo = llamar_json("almacen_leer_todo", nlohmann::ordered_json::object());
  ASSERT_TRUE(todo.ok());
  EXPECT_FALSE(nlohmann::json::parse(todo->texto()).contains(clave));
  EXPECT_EQ(leer(clave), "error: no se puede leer el almacen: File too large");
}

// Entries planted by hand are read as the whole read takes them: a regular file within the limit, never
// through a link. Each refusal comes at once and changes nothing.
TEST_F(Almacen, UnaEntradaPlantadaQueNoEsUnArchivoNormalSeRechaza) {
  // The one good entry, there to show that its planted neighbours do not spoil the whole read.
  archivo("talvex-tracker.bueno.v1.json", "[1]");
  const fs::path secreto = tmp_.ruta() / "contrasenas.txt";
  std::ofstream(secreto) << "usuario:clave";
  fs::create_symlink(secreto, carpeta() / "talvex-tracker.enlace.v1.json");
  archivo("talvex-tracker.grande.v1.json", "");
  // Grows the empty file to 70 MiB, over the 64 MiB limit, without writing its contents from the
  // test.
  fs::resize_file(carpeta() / "talvex-tracker.grande.v1.json", 70ull * 1024 * 1024);
  ASSERT_EQ(mkfifo((carpeta() / "talvex-tracker.tuberia.v1.json").c_str(), 0600), 0);

  // The link and the pipe share a message because neither is a regular file, even though the
  // link's target is one.
  const std::pair<const char*, const char*> casos[] = {
      {"talvex-tracker.enlace.v1", "error: no se puede leer el almacen: no es un archivo normal"},
      {"talvex-tracker.grande.v1", "error: no se puede leer el almacen: File too large"},
      {"talvex-tracker.tuberia.v1", "error: no se puede leer el almacen: no es un archivo normal"},
  };
  for (const auto& [clave, esperado] : casos) {
    SCOPED_TRACE(clave);
    EXPECT_EQ(leer(clave), esperado);
  }
  EXPECT_EQ(leer_todo(), (nlohmann::json{{"talvex-tracker.bueno.v1", "[1]"}}));
  EXPECT_EQ(leer("talvex-tracker.bueno.v1"), R"("[1]")");
  EXPECT_TRUE(fs::is_symlink(carpeta() / "talvex-tracker.enlace.v1.json"));
  // The 13 bytes of "usuario:clave": the file behind the link was not touched.
  EXPECT_EQ(fs::file_size(secreto), 13u);
  EXPECT_TRUE(eventos().empty());
}

TEST_F(Almacen, LaLecturaDeTodoSaltaLoQueNoEsUnaEntrada) {
  archivo("talvex-tracker.bueno.v1.json", "[1]");
  // What the whole read must leave out: a name with a further suffix, another extension, a capital
  // in the key, names without the prefix, bytes that are not UTF-8 and so cannot travel as JSON
  // text, and a folder.
  archivo("talvex-tracker.bueno.v1.json.tmp", "resto");
  archivo("talvex-tracker.otro.v1.txt", "x");
  archivo("talvex-tracker.Mal.json", "x");
  archivo("ajeno.json", "x");
  archivo(".json", "x");
  archivo("talvex-tracker.binario.v1.json", "\xFF\xFE");
  fs::create_directories(carpeta() / "talvex-tracker.carpeta.v1.json");
  // A pipe named like a key would block whoever opens it for reading.
  ASSERT_EQ(mkfifo((carpeta() / "talvex-tracker.tuberia.v1.json").c_str(), 0600), 0);

  EXPECT_EQ(leer_todo(), (nlohmann::json{{"talvex-tracker.bueno.v1", "[1]"}}));
  // Entries the whole read skips silently give an error when asked for by key, which keeps them
  // apart from a missing key's null.
  EXPECT_TRUE(leer("talvex-tracker.binario.v1").starts_with("error: no se puede leer el almacen: "));
  EXPECT_TRUE(leer("talvex-tracker.tuberia.v1").starts_with("error: no se puede leer el almacen: "));
  EXPECT_TRUE(leer("talvex-tracker.carpeta.v1").starts_with("error: no se puede leer el almacen: "));
}

TEST_F(Almacen, ArgumentosQueFaltanOSonDeOtroTipo) {
  EXPECT_EQ(
      llamar("almacen_leer", nlohmann::ordered_json::object()),
      "error: invalid args `clave` for command `almacen_leer`: command almacen_leer missing required key "
      "clave");
  // The origin may be empty but its key must be present.
  EXPECT_EQ(llamar("almacen_guardar", {{"clave", "talvex-tracker.a.v1"}, {"texto", "1"}}),
            "error: invalid args `origen` for command `almacen_guardar`: command almacen_guardar missing "
            "required key origen");
  // A number is refused, not converted to text.
  EXPECT_EQ(
      llamar("almacen_guardar", {{"clave", "talvex-tracker.a.v1"}, {"texto", 1}, {"origen", "w"}}),
      "error: invalid args `texto` for command `almacen_guardar`: invalid type: integer `1`, expected a "
      "string");
  EXPECT_TRUE(eventos().empty());
}

TEST_F(Almacen, EscriturasSimultaneasDeUnaClaveDejanUnTextoEntero) {
  const std::string clave = "talvex-tracker.carrera.v1";
  std::set<std::string> textos;
  // Each text has its own letter and length, from 256 KiB of 'a' to 256 KiB plus 15 bytes of 'p',
  // so a mixture of two writes would match none of them.
  for (int i = 0; i < 16; ++i) textos.insert(std::string(256 * 1024 + i, static_cast<char>('a' + i)));
  std::vector<std::thread> hilos;
  for (const auto& texto : textos) {
    // Capturing the text by reference is sound because the set is not changed until the threads
    // are joined.
    hilos.emplace_back([this, &clave, &texto] { EXPECT_EQ(guardar(clave, texto), "null"); });
  }
  for (auto& hilo : hilos) hilo.join();

  const auto guardado = nlohmann::json::parse(leer(clave)).get<std::string>();
  EXPECT_TRUE(textos.contains(guardado)) << guardado.size();
  std::vector<std::string> nombres;
  for (const auto& entrada : fs::directory_iterator(carpeta())) nombres.push_back(entrada.path().filename());
  // Nothing but the key's file may remain, so a temporary file left by any of the 16 writers would
  // show up here.
  EXPECT_EQ(nombres, std::vector<std::string>{clave + ".json"});
  // Overwritten saves count too: one event for each save, whichever text ended up in the file.
  EXPECT_EQ(eventos().size(), 16u);
}

}  // namespace
}  // namespace talvex::app
