/*
 * Runs the window commands against a fake window port and compares both the text each command
 * answers and the ordered window calls it makes. The fixture dispatches a command, waits for its
 * answer, then reads the calls recorded by the fake; reading them empties the record, so each
 * check sees just what happened since the previous read. The geometry tests go on to fire window
 * events and look at ventanas.json in a temporary data folder. The live HUD tests reach into the
 * EstadoVivo registered in the application, which the commands share. Plain tests cover the label,
 * address, locale and file-parsing helpers.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/backend/anfitriones/gtk.h"
#include "app/backend/aplicacion/geometria.h"
#include "app/backend/comandos/ventanas.h"
#include "app/backend/comandos/vivo.h"
#include "app/backend/ventanas/abrir_ventana.h"
#include "app/backend/ventanas/estado_vivo.h"
#include "app/backend/ventanas/ventanas_mano.h"
#include "pruebas/aplicacion.h"
#include "pruebas/carpeta_temporal.h"
#include "pruebas/ventanas_falsas.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An application over the fake window port.
struct AppFalsa {
  // Not owned: the port belongs to the application in app, so this pointer is good only while app
  // lives.
  VentanasFalsas* falsas;
  std::unique_ptr<Aplicacion> app;
};
// The raw pointer is taken before the port moves into the plugins; afterwards it is the one way
// the tests have to script failures and read calls.
AppFalsa app_falsa() {
  auto puerto = std::make_unique<VentanasFalsas>();
  VentanasFalsas* falsas = puerto.get();
  Plugins plugins;
  plugins.ventanas = std::move(puerto);
  auto app = std::make_unique<Aplicacion>(construir_configuracion(), std::move(plugins));
  // The live HUD tests fetch this same object with obtener to plant and inspect data behind the
  // commands.
  app->estados().registrar(std::make_shared<EstadoVivo>());
  return {falsas, std::move(app)};
}

// The window commands with their data folder in a fresh temporary folder.
class Ventanas : public ::testing::Test {
 protected:
  // Member initializers run before this body, so app_ already exists when XDG_DATA_HOME is set.
  // The tests therefore depend on the data folder being looked up when a command or event needs
  // it, not while the application is built.
  Ventanas() {
    setenv("XDG_DATA_HOME", tmp_.ruta().c_str(), 1);
    fs::create_directories(carpeta());
  }

  fs::path carpeta() const { return tmp_.ruta() / "com.talvex.tracker"; }
  fs::path archivo() const { return carpeta() / "ventanas.json"; }
  std::string contenido() const {
    std::ifstream f(archivo());
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  void escribir(const std::string& texto) const { std::ofstream(archivo()) << texto; }

  // The ventana argument is the label of the calling window, which the live HUD commands use to
  // choose or refuse an entry. The arguments must be valid JSON, as parse throws otherwise.
  std::string llamar(std::string nombre, std::string_view args = "{}", std::string ventana = "main") {
    return llamar_json(std::move(nombre), nlohmann::ordered_json::parse(args), std::move(ventana));
  }
  // Without a trip through text, so that a NaN stays a NaN.
  std::string llamar_json(std::string nombre, nlohmann::ordered_json args, std::string ventana = "main") {
    // Turns the callback answer into a blocking call: the responder fulfils the promise and get
    // below waits for it. A command may answer once only, since a second set_value on the same
    // promise throws.
    auto promesa = std::make_shared<std::promise<Respuesta>>();
    auto futura = promesa->get_future();
    Respondedor r([promesa](Respuesta x) { promesa->set_value(std::move(x)); });
    EXPECT_TRUE(despachar_comando(app_, {std::move(nombre), std::move(ventana), std::move(args), r}));
    return texto_respuesta(futura.get());
  }

  // Declaration order matters here. app_ and falsas_ point into prueba_, so they come after it,
  // and destruction in reverse order removes the application before its temporary folder.
  CarpetaTemporal tmp_;
  AppFalsa prueba_ = app_falsa();
  Aplicacion& app_ = *prueba_.app;
  VentanasFalsas* falsas_ = prueba_.falsas;
};

// A new notes window is built hidden, then shown and focused. Further requests for the same player
// reuse it, because the label is derived from the name alone.
TEST_F(Ventanas, NotasDeUnJugadorSeAbrenOcultasYLuegoSeTraen) {
  EXPECT_EQ(llamar("abrir_notas_jugador", R"({"jugador":"Ana Pérez"})"), "null");
  // The label is the prefix plus the UTF-8 bytes of the name in hex: A is 41, the space is 20 and
  // é gives the two bytes c3a9.
  const std::string etiqueta = "notas-416e612050c3a972657a";
  EXPECT_THAT(
      falsas_->llamadas(),
      ElementsAre(
          "construir " + etiqueta +
              " index.html?ventana=notas&jugador=Ana%20P%C3%A9rez «Notas del jugador · Talvex Tracker» "
              "640x600 min 420x320 oculta",
          "mostrar " + etiqueta, "enfocar " + etiqueta));

  // A null mano counts as no hand at all, so no event is emitted between restoring and focusing
  // the window.
  EXPECT_EQ(llamar("abrir_notas_jugador", R"({"jugador":"Ana Pérez","mano":null})"), "null");
  EXPECT_THAT(falsas_->llamadas(), ElementsAre("desminimizar " + etiqueta, "enfocar " + etiqueta));

  // The window already exists, so its address can't carry the hand; it travels as an event, sent
  // before the focus.
  EXPECT_EQ(llamar("abrir_notas_jugador", R"({"jugador":"Ana Pérez","mano":"pokerstars:1"})"), "null");
  EXPECT_THAT(falsas_->llamadas(), ElementsAre("desminimizar " + etiqueta,
                                               "emitir " + etiqueta + R"( notas-anadir-mano "pokerstars:1")",
                                               "enfocar " + etiqueta));

  // A failed event answers the shell's text and leaves the window unfocused.
  falsas_->fallar("emitir", "no se pudo emitir");
  EXPECT_EQ(llamar("abrir_notas_jugador", R"({"jugador":"Ana Pérez","mano":"pokerstars:2"})"),
            "error: no se pudo emitir");
  EXPECT_THAT(
      falsas_->llamadas(),
      ElementsAre("desminimizar " + etiqueta, "emitir " + etiqueta + R"( notas-anadir-mano "pokerstars:2")"));
}

TEST_F(Ventanas, LaManoDeUnasNotasNuevasVaEnLaDireccion) {
  // With no window open yet, the hand goes in the address instead of an event. It appears
  // unescaped, whereas escapar_url would have turned its dash into %2D. The spaces around the
  // expected text pin both ends of the address.
  EXPECT_EQ(llamar("abrir_notas_jugador", R"({"jugador":"Ana","mano":"winamax:1-2"})"), "null");
  const auto llamadas = falsas_->llamadas();
  ASSERT_FALSE(llamadas.empty());
  EXPECT_THAT(llamadas[0], ::testing::HasSubstr(" index.html?ventana=notas&jugador=Ana&mano=winamax:1-2 "));
}

// The player limit counts characters, not bytes: 101 letters are refused, while 100 characters of
// four bytes each, 400 bytes in all, are accepted. Control characters are refused too, including
// U+007F and U+0085.
TEST_F(Ventanas, JugadoresYManosNoValidos) {
  const std::string cuatro_bytes = "\xF0\x9F\x82\xA1";  // U+1F0A1
  std::string cien;
  for (int i = 0; i < 100; ++i) cien += cuatro_bytes;
  const struct {
    nlohmann::ordered_json args;
    std::string respuesta;
  } casos[] = {
      {{{"jugador", std::string(101, 'a')}}, "error: jugador no valido"},
      {{{"jugador", ""}}, "error: jugador no valido"},
      {{{"jugador", "Ana\tPérez"}}, "error: jugador no valido"},
      {{{"jugador", "Ana\u0085"}}, "error: jugador no valido"},
      {{{"jugador", "Ana\u007f"}}, "error: jugador no valido"},
      {{{"jugador", "Ana"}, {"mano", ""}}, "error: mano no valida"},
      {{{"jugador", "Ana"}, {"mano", "a/b"}}, "error: mano no valida"},
      {{{"jugador", 5}},
       "error: invalid args `jugador` for command `abrir_notas_jugador`: invalid type: integer `5`, expected "
       "a string"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.args.dump());
    EXPECT_EQ(llamar_json("abrir_notas_jugador", caso.args), caso.respuesta);
  }
  // Every refusal above came before the window port was touched.
  EXPECT_THAT(falsas_->llamadas(), IsEmpty());

  EXPECT_EQ(llamar_json("abrir_notas_jugador", nlohmann::ordered_json{{"jugador", cien}}), "null");
  const auto llamadas = falsas_->llamadas();
  ASSERT_FALSE(llamadas.empty());
  // The length is 6 for the prefix plus 100 characters x 4 bytes x 2 hex digits = 806. As substr
  // cuts at that length anyway, it is the existe check below that proves the label ends there.
  const std::string etiqueta = llamadas[0].substr(std::string_view("construir ").size(), 806);
  EXPECT_EQ(etiqueta.size(), 806u);
  EXPECT_TRUE(etiqueta.starts_with("notas-f09f82a1f09f82a1"));
  EXPECT_TRUE(falsas_->existe(etiqueta));
}

TEST_F(Ventanas, EditorDeHud) {
  // One case for each way to fail: a capital letter, an empty id, 21 letters, and a dash.
  for (const char* id : {"Hud1", "", "abcdefghijklmnopqrstu", "h-1"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(llamar_json("abrir_editor_hud", nlohmann::ordered_json{{"id", id}}), "error: hud no valido");
  }
  // The editor is built visible, so no show or focus call follows, unlike the notes window.
  EXPECT_EQ(llamar("abrir_editor_hud", R"({"id":"principal"})"), "null");
  EXPECT_THAT(
      falsas_->llamadas(),
      ElementsAre(
          "construir editor-hud index.html?ventana=hud&hud=principal «Editor de HUD · Talvex Tracker» "
          "1240x820 min 980x640 visible"));
  // Open: the id is still checked first.
  EXPECT_EQ(llamar("abrir_editor_hud", R"({"id":"Hud1"})"), "error: hud no valido");
  // There is one editor window whatever the id. Asking for another HUD sends the new id to the
  // open window rather than building a second one.
  EXPECT_EQ(llamar("abrir_editor_hud", R"({"id":"h2"})"), "null");
  EXPECT_THAT(falsas_->llamadas(), ElementsAre("desminimizar editor-hud",
                                               R"(emitir editor-hud editar-hud "h2")", "enfocar editor-hud"));
  // When the event fails, the command stops there and answers the port's text, so the focus call
  // is missing from the list.
  falsas_->fallar("emitir", "canal cerrado");
  EXPECT_EQ(llamar("abrir_editor_hud", R"({"id":"h3"})"), "error: canal cerrado");
  EXPECT_THAT(falsas_->llamadas(),
              ElementsAre("desminimizar editor-hud", R"(emitir editor-hud editar-hud "h3")"));
}

// The second call finds the fixed label in use and brings that window forward. It carries no id,
// so no event is sent.
TEST_F(Ventanas, OpcionesDelHudUnaSolaVez) {
  EXPECT_EQ(llamar("abrir_opciones_hud"), "null");
  EXPECT_EQ(llamar("abrir_opciones_hud"), "null");
  EXPECT_THAT(
      falsas_->llamadas(),
      ElementsAre("construir opciones-hud index.html?ventana=opcioneshud «Opciones del HUD · Talvex Tracker» "
                  "1000x640 min 820x480 visible",
                  "desminimizar opciones-hud", "enfocar opciones-hud"));
  // A failure in the last step is still reported, even though the window is open.
  falsas_->fallar("enfocar", "no se pudo enfocar");
  EXPECT_EQ(llamar("abrir_opciones_hud"), "error: no se pudo enfocar");
}

TEST_F(Ventanas, VentanasDeUnaMano) {
  // In the label the colon and the dot of the key become dashes, while the address keeps the key
  // as given. A missing sujeto leaves an empty parameter rather than dropping it.
  EXPECT_EQ(llamar("abrir_ventana_mano", R"({"tipo":"detalle","handKey":"winamax:123-45.6"})"), "null");
  EXPECT_THAT(
      falsas_->llamadas(),
      ElementsAre(
          "construir detalle-winamax-123-45-6 index.html?ventana=detalle&mano=winamax:123-45.6&sujeto= "
          "«Detalle de la mano · Talvex Tracker» 480x820 min 380x420 visible"));
  // Unlike the hand key, sujeto is free text, so it is percent-escaped in the address.
  EXPECT_EQ(llamar("abrir_ventana_mano",
                   R"({"tipo":"replayer","handKey":"pokerstars:12345","sujeto":"Ana Pérez"})"),
            "null");
  EXPECT_THAT(
      falsas_->llamadas(),
      ElementsAre(
          "construir replayer-pokerstars-12345 "
          "index.html?ventana=replayer&mano=pokerstars:12345&sujeto=Ana%20P%C3%A9rez «Replayer · Talvex "
          "Tracker» 1180x800 min 820x560 visible"));
  // The note of a hand whose detail is open is a window of its own.
  EXPECT_EQ(llamar("abrir_ventana_mano", R"({"tipo":"nota","handKey":"winamax:123-45.6"})"), "null");
  EXPECT_THAT(
      falsas_->llamadas(),
      ElementsAre(
          "construir nota-winamax-123-45-6 index.html?ventana=nota&mano=winamax:123-45.6&sujeto= «Nota "
          "de la mano · Talvex Tracker» 460x380 min 320x240 oculta",
          "mostrar nota-winamax-123-45-6", "enfocar nota-winamax-123-45-6"));
  // For a window already open, the command only restores and focuses it. An empty sujeto is
  // accepted here, although an empty jugador is an error for the notes command.
  EXPECT_EQ(llamar("abrir_ventana_mano", R"({"tipo":"detalle","handKey":"winamax:123-45.6","sujeto":""})"),
            "null");
  EXPECT_THAT(falsas_->llamadas(),
              ElementsAre("desminimizar detalle-winamax-123-45-6", "enfocar detalle-winamax-123-45-6"));

  // The type is matched with its exact case, and sujeto is held to a player rule with the same
  // error text. A handKey of the wrong JSON type gets the argument error instead of the hand
  // error.
  const struct {
    const char* args;
    const char* respuesta;
  } casos[] = {
      {R"({"tipo":"Replayer","handKey":"a:1"})", "error: ventana no valida"},
      {R"({"tipo":"replayer","handKey":"a/1"})", "error: mano no valida"},
      {R"({"tipo":"replayer","handKey":""})", "error: mano no valida"},
      {R"({"tipo":"replayer","handKey":"a:1","sujeto":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})",
       "error: jugador no valido"},
      {R"({"tipo":"replayer","handKey":{"id":5}})",
       "error: invalid args `handKey` for command `abrir_ventana_mano`: invalid type: map, expected a "
       "string"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.args);
    EXPECT_EQ(llamar("abrir_ventana_mano", caso.args), caso.respuesta);
  }
  EXPECT_THAT(falsas_->llamadas(), IsEmpty());
}

// Keys that share a label form must not raise each other's window.
TEST_F(Ventanas, ClavesConLaMismaFormaNoSeConfunden) {
  // Both keys reduce to replayer-ps-1-2. The first to open takes the plain label; the second finds
  // it taken by another key and adds its own bytes in hex, 70733a312e32 for ps:1.2.
  EXPECT_EQ(llamar("abrir_ventana_mano", R"({"tipo":"replayer","handKey":"ps:1-2"})"), "null");
  // Read only to empty the record, so that the next list starts with the second window.
  falsas_->llamadas();
  EXPECT_EQ(llamar("abrir_ventana_mano", R"({"tipo":"replayer","handKey":"ps:1.2"})"), "null");
  const std::string otra = "replayer-ps-1-2-70733a312e32";
  auto llamadas = falsas_->llamadas();
  ASSERT_FALSE(llamadas.empty());
  EXPECT_THAT(llamadas[0],
              ::testing::StartsWith("construir " + otra + " index.html?ventana=replayer&mano=ps:1.2&"));
  // Each key brings its own window forward.
  EXPECT_EQ(llamar("abrir_ventana_mano", R"({"tipo":"replayer","handKey":"ps:1.2"})"), "null");
  EXPECT_THAT(falsas_->llamadas(), ElementsAre("desminimizar " + otra, "enfocar " + otra));
  EXPECT_EQ(llamar("abrir_ventana_mano", R"({"tipo":"replayer","handKey":"ps:1-2"})"), "null");
  EXPECT_THAT(falsas_->llamadas(), ElementsAre("desminimizar replayer-ps-1-2", "enfocar replayer-ps-1-2"));
}

// A valid label has 1 to 64 characters, and the accepted samples include letters, digits,
// underscore, dash, dot and colon. The ñ fails as it lies outside ASCII.
TEST(EtiquetasYDirecciones, EtiquetaValidaYEscaparUrl) {
  EXPECT_TRUE(etiqueta_valida("pokerstars:12345"));
  EXPECT_TRUE(etiqueta_valida("a_b-c.d:e"));
  EXPECT_TRUE(etiqueta_valida(std::string(64, 'x')));
  for (const std::string& malo :
       std::vector<std::string>{"", std::string(65, 'x'), "a b", "a/b", "a%b", "ñ"}) {
    EXPECT_FALSE(etiqueta_valida(malo)) << malo;
  }
  // Escaping works byte by byte with capital hex digits, so é becomes two escapes. Even the dash
  // is escaped.
  EXPECT_EQ(escapar_url("Ana Pérez"), "Ana%20P%C3%A9rez");
  EXPECT_EQ(escapar_url("-"), "%2D");
  EXPECT_EQ(escapar_url(""), "");
}

// The desktop host gives the pages its own language under every locale that names none.
TEST(LocaleSinIdioma, CYPosixConCodificacionOModificador) {
  // What counts is the part before the first dot or at sign: it must be exactly C or POSIX, or the
  // whole name empty. Catalan and CA guard against a mere prefix test, and the lowercase c against
  // ignoring case.
  const std::pair<const char*, bool> casos[] = {
      {"C", true},
      {"POSIX", true},
      {"C.UTF-8", true},
      {"C.utf8", true},
      {"POSIX.UTF-8", true},
      {"C@euro", true},
      {"C.UTF-8@x", true},
      {"", true},
      {"es_ES.UTF-8", false},
      {"en_US", false},
      {"de_DE@euro", false},
      {"Catalan", false},
      {"CA", false},
      {"c", false},
  };
  for (const auto& [nombre, sin_idioma] : casos) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(locale_sin_idioma(nombre), sin_idioma);
  }
}

// --- Saved geometry ---

class Geometria : public Ventanas {
 protected:
  std::string abrir_notas(const std::string& jugador = "Ana") {
    return llamar_json("abrir_notas_jugador", nlohmann::ordered_json{{"jugador", jugador}});
  }
  // Rebuilds the notes label independently of the code under test; Ana gives notas-416e61. The
  // bytes are read as unsigned char because a negative value, possible for the bytes of é, would
  // index outside the digit table.
  static std::string etiqueta_de(const std::string& jugador) {
    std::string hex;
    for (unsigned char c : jugador) {
      const char d[] = "0123456789abcdef";
      hex += d[c >> 4];
      hex += d[c & 0xf];
    }
    return "notas-" + hex;
  }
};

// A saved size is clamped to between 420x320 and 4000x3000. The position is applied only if the
// probe point falls on a monitor: x 1880 gives 1920, which is outside, while 1879,1064 gives
// 1919,1079, which is inside. At x -1500 the probe is at -1460, where there is no monitor, so only
// the size is set.
TEST_F(Geometria, ElTamanoGuardadoSeAcotaYLaPosicionSoloSobreUnMonitor) {
  const struct {
    const char* archivo;
    std::vector<std::string> aplicado;
  } casos[] = {
      {R"({"notas":{"x":100,"y":50,"ancho":300,"alto":200}})",
       {"fijar_tamano 420x320", "fijar_posicion 100,50"}},
      {R"({"notas":{"x":100,"y":50,"ancho":5000,"alto":3500}})",
       {"fijar_tamano 4000x3000", "fijar_posicion 100,50"}},
      // The probe (x + 40, y + 15) exactly on the right edge counts as outside.
      {R"({"notas":{"x":1880,"y":50,"ancho":700,"alto":650}})", {"fijar_tamano 700x650"}},
      {R"({"notas":{"x":1879,"y":1064,"ancho":700,"alto":650}})",
       {"fijar_tamano 700x650", "fijar_posicion 1879,1064"}},
      {R"({"notas":{"x":-1500,"y":200,"ancho":700,"alto":650}})", {"fijar_tamano 700x650"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    escribir(caso.archivo);
    // Each case needs its own application: in a shared one the window for Ana would already be
    // open and would just be brought forward, with no geometry applied.
    AppFalsa otra = app_falsa();
    // Qualified because the fixture's own llamar hides this helper and is bound to app_ rather
    // than to the new application.
    EXPECT_EQ(texto_respuesta(app::llamar(*otra.app, "abrir_notas_jugador", R"({"jugador":"Ana"})")), "null");
    auto llamadas = otra.falsas->llamadas();
    // The three extra calls are the build at the start and the show and focus at the end. The loop
    // below skips exactly those, and this check stops the test if the count differs.
    ASSERT_EQ(llamadas.size(), caso.aplicado.size() + 3);
    std::vector<std::string> aplicado;
    for (std::size_t i = 1; i + 2 < llamadas.size(); ++i) {
      // Keeps the first and last words and drops the label between them, so "fijar_tamano
      // notas-416e61 420x320" becomes "fijar_tamano 420x320".
      aplicado.push_back(llamadas[i].substr(0, llamadas[i].find(' ')) +
                         llamadas[i].substr(llamadas[i].rfind(' ')));
    }
    EXPECT_EQ(aplicado, caso.aplicado);
  }
}

TEST_F(Geometria, SinMonitoresSoloElTamano) {
  escribir(R"({"notas":{"x":100,"y":50,"ancho":700,"alto":650}})");
  // With no monitor list to test the position against, the saved size must still be applied.
  falsas_->fijar_monitores(std::nullopt);
  EXPECT_EQ(abrir_notas(), "null");
  const std::string e = etiqueta_de("Ana");
  EXPECT_THAT(falsas_->llamadas(), ::testing::Contains("fijar_tamano " + e + " 700x650"));
}

// Geometry is noted on move and resize events while the window is in its normal state, and reaches
// the file only when the window is destroyed.
TEST_F(Geometria, SeGuardaLaUltimaGeometriaNormalAlCerrar) {
  EXPECT_EQ(abrir_notas(), "null");
  const std::string e = etiqueta_de("Ana");
  falsas_->con(e, [](VentanasFalsas::Estado& v) {
    v.posicion = {412, 118};
    v.tamano = {960, 900};
    v.escala = 1.5;
  });
  // This is the one event that should count. The position is kept as it is, but the size is
  // divided by the scale: 960 / 1.5 = 640 and 900 / 1.5 = 600.
  falsas_->disparar(e, EventoVentana::movida);
  // Maximized or minimized, nothing is recorded.
  falsas_->con(e, [](VentanasFalsas::Estado& v) {
    v.maximizada = true;
    v.posicion = {0, 0};
    v.tamano = {1920, 1080};
  });
  falsas_->disparar(e, EventoVentana::redimensionada);
  falsas_->con(e, [](VentanasFalsas::Estado& v) {
    v.maximizada = false;
    v.minimizada = true;
  });
  falsas_->disparar(e, EventoVentana::movida);
  // Nothing is on disk yet, as moving and resizing alone don't write the file.
  EXPECT_FALSE(fs::exists(archivo()));
  // The saved values are those from the first event. Had the maximized state been recorded, the
  // file would hold 0,0 and a size taken from 1920x1080.
  falsas_->disparar(e, EventoVentana::destruida);
  EXPECT_EQ(contenido(), R"({"notas":{"x":412,"y":118,"ancho":640.0,"alto":600.0}})");

  // The next notes window opens there.
  falsas_->llamadas();
  // The geometry belongs to the notes group, not to a player, so a window for Luis takes the place
  // left by the one for Ana.
  EXPECT_EQ(abrir_notas("Luis"), "null");
  EXPECT_THAT(falsas_->llamadas(), ::testing::Contains("fijar_posicion " + etiqueta_de("Luis") + " 412,118"));
}

// Replayer windows belong to no geometry group, so neither moving nor closing one creates the
// file.
TEST_F(Geometria, UnaVentanaSinGrupoNoEscribeNada) {
  EXPECT_EQ(llamar("abrir_ventana_mano", R"({"tipo":"replayer","handKey":"ps:1"})"), "null");
  falsas_->disparar("replayer-ps-1", EventoVentana::movida);
  falsas_->disparar("replayer-ps-1", EventoVentana::destruida);
  EXPECT_FALSE(fs::exists(archivo()));
}

TEST_F(Geometria, UnArchivoRotoCuentaComoAusenteYSeReescribe) {
  // The fractional x spoils the whole file, not just its own entry. The well-formed nota entry is
  // lost as well, which is why the rewritten file below holds notas alone.
  escribir(R"({"notas":{"x":1.5,"y":0,"ancho":640,"alto":600},"nota":{"x":1,"y":2,"ancho":3,"alto":4}})");
  EXPECT_EQ(abrir_notas(), "null");
  const std::string e = etiqueta_de("Ana");
  // No size or position call may come from a file that failed to parse.
  for (const auto& l : falsas_->llamadas()) EXPECT_FALSE(l.starts_with("fijar_")) << l;
  falsas_->con(e, [](VentanasFalsas::Estado& v) {
    v.posicion = {-5, 7};
    v.tamano = {700, 650};
  });
  falsas_->disparar(e, EventoVentana::redimensionada);
  falsas_->disparar(e, EventoVentana::destruida);
  EXPECT_EQ(contenido(), R"({"notas":{"x":-5,"y":7,"ancho":700.0,"alto":650.0}})");
}

// Coordinates must be integers that fit in 32 signed bits, while sizes may have decimals. One bad
// entry makes the whole result empty, which callers must tell apart from a valid file with no
// entries.
TEST(LeerGeometrias, ReglasDelArchivo) {
  // Unknown members such as otra are ignored, and when a key is repeated the last one wins, so x
  // is 1 and not -1500.
  const auto buena = leer_geometrias(
      R"({"notas":{"x":-1500,"y":200,"ancho":460,"alto":380.5,"otra":1},"notas":{"x":1,"y":2,"ancho":3,"alto":4}})");
  ASSERT_TRUE(buena);
  ASSERT_EQ(buena->size(), 1u);
  EXPECT_EQ(buena->at("notas").x, 1);
  EXPECT_EQ(buena->at("notas").alto, 4.0);
  EXPECT_TRUE(leer_geometrias("{}"));
  for (const char* mala : {
           R"({"notas":{"x":1.5,"y":0,"ancho":640,"alto":600}})",
           R"({"notas":{"x":2147483648,"y":0,"ancho":640,"alto":600}})",
           R"({"notas":{"x":-2147483649,"y":0,"ancho":640,"alto":600}})",
           R"({"notas":{"x":1,"y":0,"ancho":640}})",
           R"({"notas":{"x":1,"y":0,"ancho":"640","alto":600}})",
           R"({"notas":{"x":1,"y":0,"ancho":640,"alto":600}} x)",
           R"([{"notas":{"x":1,"y":0,"ancho":640,"alto":600}}])",
           R"({"notas":5})",
           "",
       }) {
    EXPECT_FALSE(leer_geometrias(mala)) << mala;
  }
  // The two extremes of the 32-bit range are still valid; the rejected cases above lie one step
  // beyond them.
  EXPECT_TRUE(leer_geometrias(R"({"notas":{"x":2147483647,"y":-2147483648,"ancho":1,"alto":1}})"));
}

// --- Live HUD ---

TEST_F(Ventanas, HudEnVivo) {
  // While the feature is blocked, turning it on is an error but turning it off succeeds and
  // changes nothing. A window with no table assigned gets null rather than an error.
  EXPECT_EQ(llamar("estado_hud_vivo"), R"({"bloqueado":true,"activo":false,"mesas":0,"disponible":true})");
  EXPECT_EQ(llamar("activar_hud_vivo", R"({"si":true})"),
            "error: el HUD en vivo esta bloqueado hasta que lo validen las salas");
  EXPECT_EQ(llamar("activar_hud_vivo", R"({"si":false})"), "null");
  EXPECT_EQ(llamar("mesa_hud_vivo", "{}", "hud-vivo-1"), "null");
  EXPECT_EQ(llamar("estado_hud_vivo"), R"({"bloqueado":true,"activo":false,"mesas":0,"disponible":true})");

  // The table is planted directly in the shared state. The lock guard in the next statement is a
  // temporary, so it is released at the semicolon, before the commands below need the same map.
  auto vivo = app_.estados().obtener<EstadoVivo>();
  (**vivo->mesas_por_ventana.bloquear())["hud-vivo-1"] =
      MesaHudVivo{"pokerstars", "Mesa 1",
                  ManoVivo{"pokerstars:1", 1700000000, "cash", 6, {{"Ana", 3, true, 101.5, "BTN"}}}};
  EXPECT_EQ(
      llamar("mesa_hud_vivo", "{}", "hud-vivo-1"),
      R"({"sala":"pokerstars","mesa":"Mesa 1","ultima":{"handKey":"pokerstars:1","inicioUtc":1700000000,)"
      R"("modo":"cash","maxJugadores":6,"sentados":[{"jugador":"Ana","asiento":3,"esHeroe":true,"stackBb":101.5,"posicion":"BTN"}]}})");
  // The table count follows the entries in the map, even though the HUD remains inactive.
  EXPECT_EQ(llamar("estado_hud_vivo"), R"({"bloqueado":true,"activo":false,"mesas":1,"disponible":true})");
}

TEST_F(Ventanas, ZonasDelHudEnVivo) {
  auto vivo = app_.estados().obtener<EstadoVivo>();
  nlohmann::ordered_json zonas = nlohmann::ordered_json::array();
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Rows with a NaN, an infinity, or a width or height that isn't positive are dropped silently,
  // without failing the call or using up places in the limit.
  for (const auto& mala : std::vector<std::vector<double>>{
           {nan, 0, 1, 1}, {0, inf, 1, 1}, {0, 0, 0, 1}, {0, 0, 1, -1}, {0, 0, nan, 1}, {0, 0, 1, inf}}) {
    zonas.push_back(mala);
  }
  // Zones may also come as objects, with unknown members ignored. Of these 70 only the first 64
  // are kept, so the last stored x is 63.
  for (int i = 0; i < 70; ++i)
    zonas.push_back({{"x", i}, {"y", 0.5}, {"ancho", 10}, {"alto", 20}, {"otra", "x"}});
  EXPECT_EQ(llamar_json("zonas_hud_vivo", nlohmann::ordered_json{{"zonas", zonas}}, "hud-vivo-a"), "null");
  {
    // The guard lives in its own block so that the lock is free again before the next command is
    // sent.
    auto guardia = vivo->zonas_por_ventana.bloquear();
    const auto& guardadas = (**guardia).at("hud-vivo-a");
    ASSERT_EQ(guardadas.size(), 64u);
    EXPECT_EQ(guardadas.front().x, 0);
    EXPECT_EQ(guardadas.back().x, 63);
    EXPECT_EQ(guardadas.back().alto, 20);
  }
  // A second report replaces the first whole; an empty one is kept as empty.
  EXPECT_EQ(llamar("zonas_hud_vivo", R"({"zonas":[]})", "hud-vivo-a"), "null");
  // The bare prefix is accepted as a window name. In the array form the order is x, y, ancho,
  // alto, so alto is 4.
  EXPECT_EQ(llamar("zonas_hud_vivo", R"({"zonas":[[1,2,3,4]]})", "hud-vivo-"), "null");
  {
    auto guardia = vivo->zonas_por_ventana.bloquear();
    EXPECT_TRUE((**guardia).at("hud-vivo-a").empty());
    EXPECT_EQ((**guardia).at("hud-vivo-").at(0).alto, 4);
  }
  // Only labels starting with exactly hud-vivo- may report zones; the match is case-sensitive.
  for (const char* ventana : {"main", "HUD-VIVO-a", "hud-viv"}) {
    EXPECT_EQ(llamar("zonas_hud_vivo", R"({"zonas":[]})", ventana), "error: ventana no valida") << ventana;
  }
  // A row of the wrong length is a malformed argument and fails the whole call, unlike a row of
  // four with unusable numbers, which is just skipped.
  EXPECT_EQ(llamar("zonas_hud_vivo", R"({"zonas":[[1,2,3]]})", "hud-vivo-a"),
            "error: invalid args `zonas` for command `zonas_hud_vivo`: invalid length 3, expected struct "
            "Zona with 4 "
            "elements");
}

TEST_F(Ventanas, UnCerrojoEnvenenadoNoEstaDisponible) {
  auto vivo = app_.estados().obtener<EstadoVivo>();
  try {
    // Both guards are destroyed while the exception unwinds, and that marks their locks as
    // poisoned. The throw must stay inside the try block that holds them; leaving the block
    // normally would release them without poisoning.
    auto g1 = vivo->mesas_por_ventana.bloquear();
    auto g2 = vivo->zonas_por_ventana.bloquear();
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(llamar("zonas_hud_vivo", R"({"zonas":[]})", "hud-vivo-a"), "error: no disponible");
  EXPECT_EQ(llamar("mesa_hud_vivo", "{}", "hud-vivo-a"), "error: no disponible");
  // The status query still answers in full with poisoned locks, reporting no tables, while the two
  // commands above that need the data answer an error.
  EXPECT_EQ(llamar("estado_hud_vivo"), R"({"bloqueado":true,"activo":false,"mesas":0,"disponible":true})");
}

}  // namespace
}  // namespace talvex::app
