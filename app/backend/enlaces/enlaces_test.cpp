/*
 * Checks the links from delivery to effect: the stored filter code, the events, and the calls made
 * on a fake window port. The fixture joins a real application to that port, so most link tests
 * deliver texts and then read back what the port, the event listener and the "tomar_filtro_enlace"
 * command saw. The last part checks sending a code to the notes program, with GIO looking at
 * desktop files the test writes itself. Those cases run in child processes, because both the
 * environment and what GIO has read last as long as the process.
 */
#include "app/backend/enlaces/enlaces.h"

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pruebas/aplicacion.h"
#include "pruebas/carpeta_temporal.h"
#include "pruebas/ventanas_falsas.h"

namespace talvex::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both hex cases decode, and "+" stays a plus, not a space. "%C3%A9" is well-formed hex but
// decodes to bytes above 0x7F, so it is refused just like the raw bytes; "%00" is ASCII and gives
// a string of one zero byte.
TEST(DecodificarPorcentaje, SoloHexCompletoYAscii) {
  const struct {
    std::string_view texto;
    std::optional<std::string> clave;
  } casos[] = {
      {"pokerstars%3A12345", "pokerstars:12345"},
      {"a%3a%2E", "a:."},
      {"a+b", "a+b"},
      {"", ""},
      {"%4", std::nullopt},
      {"abc%", std::nullopt},
      {"%G1", std::nullopt},
      {"%C3%A9", std::nullopt},
      {"\xC3\xA9", std::nullopt},
      {"%00", std::string(1, '\0')},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(decodificar_porcentaje(caso.texto), caso.clave);
  }
}

// An application over the fake window port, its links delivered as start-up delivers them, its data folder
// (window sizes) in a temporary folder. The filter slot belongs to the process: each test starts it empty.
class Enlaces : public ::testing::Test {
 protected:
  Enlaces() {
    // Set before the application is built, so that it does not work in the user's own data folder.
    setenv("XDG_DATA_HOME", tmp_.ruta().c_str(), 1);
    auto puerto = std::make_unique<VentanasFalsas>();
    // The application takes ownership of the port below; this plain pointer stays usable only
    // while app_ lives.
    falsas_ = puerto.get();
    Plugins plugins;
    plugins.ventanas = std::move(puerto);
    app_ = std::make_unique<Aplicacion>(construir_configuracion(), std::move(plugins));
    app_->enlaces().escuchar([this](std::string_view carga) { recibir_enlaces(*app_, carga); });
    oyente_ = app_->eventos().suscribir([this](const Evento& e) {
      // The listener and the test body both touch eventos_, and an event may come from another
      // thread.
      std::lock_guard cerrojo(mutex_);
      eventos_.push_back(e.nombre + " " + texto_json(e.carga));
    });
    sacar_filtro_enlace();
  }
  ~Enlaces() override {
    // The listener captures this fixture, so it is removed before the application closes and
    // before the members go away.
    app_->eventos().desuscribir(oyente_);
    app_->cerrar();
  }

  void entregar(const std::vector<std::string>& enlaces) { app_->enlaces().recibir(enlaces); }
  std::string tomar() { return texto_respuesta(llamar(*app_, "tomar_filtro_enlace")); }
  std::vector<std::string> eventos() {
    std::lock_guard cerrojo(mutex_);
    // Hands over the events and forgets them, so each call shows only what came since the last
    // one.
    return std::exchange(eventos_, {});
  }
  // The calls of the window port once every task started so far has run.
  std::vector<std::string> llamadas_tras_tareas() {
    // This stops the task runner, so a test calls it last, after its deliveries.
    app_->tareas().detener();
    return falsas_->llamadas();
  }

  CarpetaTemporal tmp_;
  VentanasFalsas* falsas_ = nullptr;
  std::unique_ptr<Aplicacion> app_;
  std::mutex mutex_;
  std::vector<std::string> eventos_;
  std::uint64_t oyente_ = 0;
};

// The event carries null, not the code: a page has to ask for it, and asking empties the slot,
// which is why the second request answers null.
TEST_F(Enlaces, UnEnlaceDeFiltroGuardaElCodigoTraeLaPrincipalYAvisa) {
  falsas_->abierta("main");
  entregar({"talvex-tracker://filtro/abc"});
  EXPECT_THAT(falsas_->llamadas(), ElementsAre("desminimizar main", "enfocar main"));
  EXPECT_THAT(eventos(), ElementsAre("enlace-filtro null"));
  EXPECT_EQ(tomar(), R"("abc")");
  EXPECT_EQ(tomar(), "null");

  // Two links before the page asks: only the second is taken.
  entregar({"talvex-tracker://filtro/uno", "talvex-tracker://filtro/dos"});
  EXPECT_EQ(tomar(), R"("dos")");
  EXPECT_EQ(tomar(), "null");
}

// The code is stored before the window is looked for, so it waits for a page that does not exist
// yet.
TEST_F(Enlaces, SinVentanaPrincipalElCodigoEsperaSinAviso) {
  entregar({"talvex-tracker://filtro/abc"});
  EXPECT_THAT(falsas_->llamadas(), IsEmpty());
  EXPECT_THAT(eventos(), IsEmpty());
  EXPECT_EQ(tomar(), R"("abc")");
}

// Covers what counts as a filter link. Scheme and host ignore case, outer slashes fall away, and
// query and fragment do not count: "//a-b_C9//?x=1#y" gives "a-b_C9". With one slash or none after
// the scheme there is no host, so the link is dropped. Filter codes are not percent-decoded,
// unlike hand keys: "a%41" is refused for its "%" and does not become "aA".
TEST_F(Enlaces, FormasDelEnlaceDeFiltro) {
  // The longest code allowed; the same text with one more "x" has 6,001 bytes and is refused.
  const std::string codigo_maximo(6000, 'x');
  const struct {
    std::string enlace;
    std::string tomado;
  } casos[] = {
      {"talvex-tracker://FILTRO/abc", R"("abc")"},
      {"TALVEX-TRACKER://filtro/abc", R"("abc")"},
      {"talvex-tracker://filtro/abc/", R"("abc")"},
      {"talvex-tracker://filtro//a-b_C9//?x=1#y", R"("a-b_C9")"},
      {"talvex-tracker://filtro/" + codigo_maximo, "\"" + codigo_maximo + "\""},
      // Ignored: the stored code stays.
      {"https://filtro/abc", R"("previo")"},
      {"talvex-tracker:filtro/abc", R"("previo")"},
      {"talvex-tracker:/filtro/abc", R"("previo")"},
      {"talvex-tracker://otro/abc", R"("previo")"},
      {"talvex-tracker://filtro/", R"("previo")"},
      {"talvex-tracker://filtro/" + codigo_maximo + "x", R"("previo")"},
      {"talvex-tracker://filtro/ab=", R"("previo")"},
      {"talvex-tracker://filtro/a+b", R"("previo")"},
      {"talvex-tracker://filtro/a/b", R"("previo")"},
      {"talvex-tracker://filtro/a%41", R"("previo")"},
      {"talvex-tracker://filtro/a\xC3\xA9", R"("previo")"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.enlace.substr(0, 60));
    // Puts a known code in the slot first, so an ignored link shows up as "previo" surviving and
    // an accepted one as its own code.
    entregar({"talvex-tracker://filtro/previo"});
    entregar({caso.enlace});
    EXPECT_EQ(tomar(), caso.tomado);
    sacar_filtro_enlace();
  }
}

// The good link always comes first, so a null answer proves that nothing is opened until the whole
// array has been checked. The other loads are an object, a bare string and an array that is never
// closed.
TEST_F(Enlaces, UnaEntregaConUnElementoMaloSeIgnoraEntera) {
  const std::string_view cargas[] = {
      R"(["talvex-tracker://filtro/abc", "no es una url"])",
      R"(["talvex-tracker://filtro/abc", 5])",
      R"(["talvex-tracker://filtro/abc", null])",
      R"({"enlace":"talvex-tracker://filtro/abc"})",
      R"("talvex-tracker://filtro/abc")",
      R"(["talvex-tracker://filtro/abc")",
  };
  for (const auto carga : cargas) {
    SCOPED_TRACE(carga);
    recibir_enlaces(*app_, carga);
    EXPECT_EQ(tomar(), "null");
  }
  // A link of another scheme is still a URL: the delivery holds, and only that link is ignored.
  recibir_enlaces(*app_, R"(["talvex-tracker://filtro/abc", "https://ejemplo.org/"])");
  EXPECT_EQ(tomar(), R"("abc")");
}

// The key keeps its colon in the page address, while the window label has "-" in its place:
// "pokerstars:12345" opens "replayer-pokerstars-12345".
TEST_F(Enlaces, UnEnlaceDeManoAbreSuReplayer) {
  entregar({"talvex-tracker://mano/pokerstars%3A12345"});
  EXPECT_THAT(llamadas_tras_tareas(),
              ElementsAre("construir replayer-pokerstars-12345 "
                          "index.html?ventana=replayer&mano=pokerstars:12345&sujeto= «Replayer · Talvex "
                          "Tracker» 1180x800 min 820x560 visible"));
}

// The refused keys fail at different steps: a broken "%" or a result that is not ASCII in the
// decoding, an inner slash or an empty path before it, and a space or too great a length in the
// label check after it.
TEST_F(Enlaces, EnlacesDeManoQueSeIgnoran) {
  // The length is judged after decoding: 64 "k" and one more make 65 bytes, and so do 63 "k", the
  // ":" from "%3A" and the "1".
  const std::string clave_64(64, 'k');
  entregar({"talvex-tracker://mano/winamax%3A1%4", "talvex-tracker://mano/winamax%3A1%",
            "talvex-tracker://mano/caf%C3%A9", "talvex-tracker://mano/caf\xC3\xA9",
            "talvex-tracker://mano/pokerstars/12345", "talvex-tracker://mano/" + clave_64 + "k",
            "talvex-tracker://mano/" + std::string(63, 'k') + "%3A1", "talvex-tracker://mano/a%20b",
            "talvex-tracker://mano/", "talvex-tracker://mano"});
  EXPECT_THAT(llamadas_tras_tareas(), IsEmpty());
}

TEST_F(Enlaces, UnaClaveDe64BytesSeAbre) {
  // 62 "k", the ":" from "%3a" and the "1" make exactly 64 bytes, the longest key accepted. The
  // upper-case host and the extra slashes must not matter.
  entregar({"talvex-tracker://MANO//" + std::string(62, 'k') + "%3a1/"});
  EXPECT_THAT(llamadas_tras_tareas(),
              ElementsAre(::testing::StartsWith("construir replayer-" + std::string(62, 'k') + "-1 ")));
}

// The main window comes forward whatever the arguments are, but only a lone link of the scheme
// leaves a code. A file path, another scheme, an option before the link or two links deliver
// nothing.
TEST_F(Enlaces, SegundaInstanciaSoloConUnEnlaceDelEsquemaComoUnicoArgumento) {
  falsas_->abierta("main");
  const struct {
    std::vector<std::string> argumentos;
    std::string tomado;
  } casos[] = {
      {{"talvex-tracker"}, "null"},
      {{"talvex-tracker", "talvex-tracker://filtro/abc", "talvex-tracker://filtro/def"}, "null"},
      {{"talvex-tracker", "--algo", "talvex-tracker://filtro/abc"}, "null"},
      {{"talvex-tracker", "https://ejemplo.org/filtro/abc"}, "null"},
      {{"talvex-tracker", "/home/ana/manos.txt"}, "null"},
      {{"talvex-tracker", "talvex-tracker://filtro/ab\xFF"}, "null"},
      {{"talvex-tracker", "talvex-tracker://filtro/abc"}, R"("abc")"},
      {{"talvex-tracker", "Talvex-Tracker://filtro/xyz"}, R"("xyz")"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::PrintToString(caso.argumentos));
    atender_segunda_instancia(*app_, caso.argumentos, "/");
    const bool con_enlace = caso.tomado != "null";
    // With a link the pair of calls comes twice: once from abrir_filtro when the link is
    // delivered, and once from atender_segunda_instancia itself.
    auto esperadas = con_enlace ? std::vector<std::string>{"desminimizar main", "enfocar main",
                                                           "desminimizar main", "enfocar main"}
                                : std::vector<std::string>{"desminimizar main", "enfocar main"};
    EXPECT_EQ(falsas_->llamadas(), esperadas);
    EXPECT_EQ(eventos(),
              con_enlace ? std::vector<std::string>{"enlace-filtro null"} : std::vector<std::string>{});
    EXPECT_EQ(tomar(), caso.tomado);
  }
}

// traer_principal looks for the window before it calls the port, so without one the list stays
// empty.
TEST_F(Enlaces, SegundaInstanciaSinPrincipalNoTocaVentanas) {
  atender_segunda_instancia(*app_, {"talvex-tracker"}, "/");
  EXPECT_THAT(falsas_->llamadas(), IsEmpty());
}

// Both window calls fail here, and their results are dropped, so the event and the stored code
// must come through all the same.
TEST_F(Enlaces, FallosDeLaVentanaPrincipalNoImpidenElAviso) {
  falsas_->abierta("main");
  falsas_->fallar("desminimizar", "no");
  falsas_->fallar("enfocar", "no");
  entregar({"talvex-tracker://filtro/abc"});
  EXPECT_THAT(eventos(), ElementsAre("enlace-filtro null"));
  EXPECT_EQ(tomar(), R"("abc")");
}

}  // namespace
}  // namespace talvex::app

namespace talvex::app {
namespace {

// The notes application's scheme as GIO sees it, in folders of the test's own: with `registrada`, a fake
// notes program whose desktop entry is the default for talvex-note and which writes each link it gets to
// "registro".
struct NotasFalsas {
  explicit NotasFalsas(bool registrada) {
    // All four variables are replaced, so neither the user's files nor the installed programs can
    // answer for the scheme. They must be set before the first GIO call of the process.
    setenv("XDG_DATA_HOME", (tmp.ruta() / "datos").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (tmp.ruta() / "config").c_str(), 1);
    // Nothing is written to this folder, so the system-wide search finds no entries.
    setenv("XDG_DATA_DIRS", (tmp.ruta() / "vacia").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (tmp.ruta() / "vacia").c_str(), 1);
    if (!registrada) return;
    // The script appends its first argument as one line, so several links would show as several
    // lines.
    const auto programa =
        tmp.escribir("notas-falsas", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + registro().string() + "\"\n");
    // The owner needs the execute bit, or the entry's program could not be started.
    std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
    tmp.escribir("datos/applications/notas-falsas.desktop",
                 "[Desktop Entry]\nType=Application\nName=Notas falsas\nExec=" + programa.string() +
                     " %u\nMimeType=x-scheme-handler/talvex-note;\n");
    // Names the entry above as the default; its file name must match the one written under
    // "applications".
    tmp.escribir("config/mimeapps.list",
                 "[Default Applications]\nx-scheme-handler/talvex-note=notas-falsas.desktop\n");
  }
  std::filesystem::path registro() const { return tmp.ruta() / "registro"; }

  CarpetaTemporal tmp;
};

// What the fake notes program wrote once it wrote a whole line, or what it had after 60 s.
std::string esperar_registro(const std::filesystem::path& registro) {
  // GIO returns once the program is launched, not once it has finished, so the file may still be
  // missing or half written when the caller gets here.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string leido;
  while (std::chrono::steady_clock::now() < limite) {
    std::ifstream entrada(registro);
    leido.assign(std::istreambuf_iterator<char>(entrada), {});
    // The script ends its line with a newline, so text without one is still incomplete.
    if (leido.ends_with('\n')) break;
    // With no descriptors to watch, poll is just a 10 ms pause between reads.
    poll(nullptr, 0, 10);
  }
  return leido;
}

// GIO reads the XDG folders once per process, so each case runs in a process of its own, which says what
// went wrong on its error stream and ends with 1.
bool comprobar(bool bien, const std::string& que) {
  if (!bien) std::fprintf(stderr, "%s\n", que.c_str());
  return bien;
}

std::string enviar(Aplicacion& app, const std::string& codigo) {
  return texto_respuesta(llamar(app, "enviar_a_note", nlohmann::json{{"codigo", codigo}}.dump()));
}

bool enviar_con_notas_registradas() {
  NotasFalsas notas(true);
  Aplicacion app(construir_configuracion(), {});
  bool bien = true;
  // An empty code, three with bytes outside the allowed set, and one a byte over the 6,000 limit.
  for (const std::string& codigo :
       {std::string(), std::string("."), std::string("a b"), std::string("a=b"), std::string(6001, 'a')}) {
    const auto r = enviar(app, codigo);
    // The &= runs the check for every code, so one failure does not hide the messages of the next;
    // the code is cut to 10 bytes to keep the message short.
    bien &= comprobar(r == "error: contenido no valido", "\"" + codigo.substr(0, 10) + "\" -> " + r);
  }
  const auto r = enviar(app, "AbC-_9");
  bien &= comprobar(r == "true", "AbC-_9 -> " + r);
  // Only the good code reached the notes program.
  const auto registro = esperar_registro(notas.registro());
  // The check stands before && so that its message is printed even when an earlier one failed.
  return comprobar(registro == "talvex-note://nueva?bloque=AbC-_9\n", "registro: " + registro) && bien;
}

bool enviar_sin_notas() {
  NotasFalsas notas(false);
  Aplicacion app(construir_configuracion(), {});
  const auto r = enviar(app, "AbC-_9");
  // 6,000 bytes is still a valid code, so the answer is false for the missing program and not an
  // error about the content.
  const auto largo = enviar(app, std::string(6000, 'Z'));
  // A single & evaluates both sides, so both messages can appear.
  return comprobar(r == "false", "AbC-_9 -> " + r) & comprobar(largo == "false", "6000 Z -> " + largo);
}

TEST(EnviarANote, ConLaAplicacionDeNotasRegistradaAbreSuEnlace) {
  // The threadsafe style starts the test binary afresh for the child instead of only forking, so
  // GIO has read nothing when the folders are set.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The helper returns before std::exit runs, so its application and its temporary folder are
  // destroyed in the child.
  EXPECT_EXIT(std::exit(enviar_con_notas_registradas() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(EnviarANote, SinAplicacionDeNotasRespondeFalse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(enviar_sin_notas() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace talvex::app
