// The web account's commands through the dispatcher, and through talvex-dev cmd.
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "pruebas/aplicacion.h"
#include "app/backend/web/prueba_web.h"
#include "app/backend/web/respuesta_web.h"
#include "engine/bd/bd.h"

namespace talvex::app::web {
namespace {

// Runs commands by name against a real Aplicacion, with an in-memory database and the web services
// of the PruebaWeb fixture. Commands find the two registered states there, so both must be
// registered before the first call.
class ComandosCuenta : public PruebaWeb {
 protected:
  ComandosCuenta() {
    auto conexion = abrir_en_memoria();
    estado_ = std::make_shared<Estado>(carpeta(), std::move(*conexion), false);
    app_.estados().registrar(estado_);
    app_.estados().registrar(prueba_.servicios);
  }
  // Closes the application while the state, the services and the test web server still exist: this
  // body runs before the members and the base class are destroyed.
  ~ComandosCuenta() override { app_.cerrar(); }

  // Gives the reply as one string: the JSON text of the result, or "error: " and the message.
  // Commands without arguments get an empty object.
  std::string llamar(const std::string& nombre, std::string_view argumentos = "{}") {
    return texto_respuesta(app::llamar(app_, nombre, argumentos));
  }

  std::shared_ptr<Estado> estado_;
  // Declared after the state, so it is destroyed first.
  Aplicacion app_{construir_configuracion(), {}};
};

// Walks one session from outside to inside and back out. The order matters: the calls that need
// the service come before it is stopped.
TEST_F(ComandosCuenta, AccountStateSignOutAndPhoto) {
  EXPECT_EQ(llamar("estado_cuenta"), R"({"estado":"fuera","usuario":null})");
  con_sesion();
  EXPECT_EQ(llamar("estado_cuenta"), Json({{"estado", "dentro"}, {"usuario", web_.usuario()}}).dump());
  EXPECT_TRUE(llamar("foto_cuenta").starts_with("\"data:image/png;base64,"));
  EXPECT_EQ(llamar("notificaciones_leidas"), "null");
  EXPECT_EQ(Json::parse(llamar("notificaciones_web"))["notifications"].size(), 2u);
  EXPECT_EQ(Json::parse(llamar("sets_cuenta"))["sets"].size(), 2u);
  EXPECT_EQ(Json::parse(llamar("set_cuenta", R"({"id":2})"))["copia"], false);
  // With the service gone, signing out must still answer null and leave no session or photo, so it
  // cannot depend on the service's reply.
  web_.detener();
  EXPECT_EQ(llamar("salir_cuenta"), "null");
  EXPECT_EQ(llamar("estado_cuenta"), R"({"estado":"fuera","usuario":null})");
  EXPECT_EQ(llamar("foto_cuenta"), "null");
}

TEST_F(ComandosCuenta, SignInAndItsCancellation) {
  // A cancellation before the sign-in is forgotten; one during it ends it.
  EXPECT_EQ(llamar("cancelar_entrada"), "null");
  // The sign-in blocks until it ends, so it runs on its own thread while this one cancels it.
  auto entrada = std::async(std::launch::async, [this] { return llamar("entrar_cuenta"); });
  // Waits until the browser has been handed an address, which shows that the sign-in is under way.
  // Each pass waits 1 ms on the future as well; if the sign-in ends early, the test fails with its
  // reply instead of looping forever.
  while (navegador().abiertas().empty()) {
    ASSERT_NE(entrada.wait_for(std::chrono::milliseconds(1)), std::future_status::ready) << entrada.get();
  }
  EXPECT_EQ(llamar("cancelar_entrada"), "null");
  EXPECT_EQ(entrada.get(), "error: cancelado");
}

// Without a browser the window that asked hears the address at once, and opened by hand it signs in.
TEST_F(ComandosCuenta, ASignInWithoutBrowserTellsTheWindowTheAddress) {
  navegador().termina_con = Fallo{"xdg-open terminó con el código 3"};
  std::promise<Evento> aviso;
  // The listener writes to a promise on this stack, so it is removed below once the event has been
  // heard. A promise takes one value, so a second event of this name would throw.
  const auto oyente = app_.eventos().suscribir([&aviso](const Evento& evento) {
    if (evento.nombre == "entrada-sin-navegador") aviso.set_value(evento);
  });
  auto entrada = std::async(std::launch::async, [this] { return llamar("entrar_cuenta"); });
  auto oido = aviso.get_future();
  // The limit keeps a missing event from hanging the test; the event normally arrives long before
  // it.
  ASSERT_EQ(oido.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  const Evento evento = oido.get();
  app_.eventos().desuscribir(oyente);
  EXPECT_EQ(evento.destino, "main");
  const std::string direccion = navegador().abiertas().front();
  EXPECT_EQ(evento.carga, Json({{"direccion", direccion}, {"motivo", "xdg-open terminó con el código 3"}}));
  // A wait of zero only asks for the state: the sign-in must still be pending after the failed
  // browser, ready for the address to be opened by hand.
  EXPECT_NE(entrada.wait_for(std::chrono::seconds(0)), std::future_status::ready);

  // The user's browser: the service's page sends it on to the program's callback.
  httplib::Client web(web_.base());
  // The client already holds the base, so only the path and query are passed.
  auto redireccion = web.Get(direccion.substr(web_.base().size()));
  ASSERT_TRUE(redireccion);
  const std::string destino = redireccion->get_header_value("Location");
  const std::string origen = destino.substr(0, destino.find('/', 7));
  // Requesting the callback is what completes the sign-in, so the future below can then be read
  // without a time limit.
  ASSERT_TRUE(httplib::Client(origen).Get(destino.substr(origen.size())));
  EXPECT_EQ(entrada.get(), Json({{"estado", "dentro"}, {"usuario", web_.usuario()}}).dump());
}

// Closing ends the wait with the same text as an explicit cancellation. The fixture's destructor
// closes the application a second time, so closing must bear being repeated.
TEST_F(ComandosCuenta, ClosingTheProgramEndsAWaitingSignIn) {
  auto entrada = std::async(std::launch::async, [this] { return llamar("entrar_cuenta"); });
  while (navegador().abiertas().empty()) {
    ASSERT_NE(entrada.wait_for(std::chrono::milliseconds(1)), std::future_status::ready) << entrada.get();
  }
  app_.cerrar();
  EXPECT_EQ(entrada.get(), "error: cancelado");
}

TEST_F(ComandosCuenta, ArgumentsAndTheirTexts) {
  // Zero is a valid integer and fails in the command's own range check; a fraction and a missing
  // key fail earlier, while the arguments are read, and their texts name the argument and the
  // command.
  const std::pair<std::string, std::string> casos[] = {
      {R"({"id":0})", "error: set no valido"},
      {R"({"id":1.5})",
       "error: invalid args `id` for command `set_cuenta`: invalid type: floating point `1.5`, expected i64"},
      {R"({})",
       "error: invalid args `id` for command `set_cuenta`: command set_cuenta missing required key id"},
  };
  for (const auto& [argumentos, esperado] : casos) {
    SCOPED_TRACE(argumentos);
    EXPECT_EQ(llamar("set_cuenta", argumentos), esperado);
  }
  // Both arguments are bad here, and the destination is the one reported. It is compared by case:
  // "calc" in the next call passes and leaves the code as the error.
  EXPECT_EQ(llamar("abrir_en_web", R"({"destino":"Calc","codigo":"="})"), "error: destino no valido");
  EXPECT_EQ(llamar("abrir_en_web", R"({"destino":"calc","codigo":"="})"), "error: codigo no valido");
  // An id of 0 with a well-formed table gives the table's error, and it is found before the bad
  // code.
  EXPECT_EQ(llamar("abrir_practica", R"({"id":0,"tabla":"a||b||c","codigo":"="})"), "error: tabla no valida");
  EXPECT_EQ(llamar("enlace_practica", R"({"id":1,"tabla":"a||b||c","codigo":"+"})"),
            "error: codigo no valido");
  // Refused arguments must never reach the browser.
  EXPECT_TRUE(navegador().abiertas().empty());
}

// A page that leaves its folder, such as "../x.php", opens the index page instead of failing. The
// code travels in the fragment after "#talvex=", and a null or absent code leaves the fragment
// out. Each "|" of the table becomes "%7C".
TEST_F(ComandosCuenta, OpeningPagesThroughTheBrowser) {
  EXPECT_EQ(llamar("abrir_notificacion", R"({"pagina":"plan.php#pago"})"), "null");
  EXPECT_EQ(llamar("abrir_notificacion", R"({"pagina":"../x.php"})"), "null");
  EXPECT_EQ(llamar("abrir_en_web", R"({"destino":"editor","codigo":"abc"})"), "null");
  EXPECT_EQ(llamar("abrir_practica", R"({"id":12,"tabla":"a||b||c","codigo":null})"), "null");
  EXPECT_EQ(llamar("enlace_practica", R"({"id":12,"tabla":"a||b||c"})"),
            "\"" + web_.base() + "/practica-rangos.php?set=12&tabla=a%7C%7Cb%7C%7Cc\"");
  const std::vector<std::string> esperadas = {
      web_.base() + "/plan.php#pago", web_.base() + "/index.php",
      web_.base() + "/editor-rangos.php#talvex=abc",
      web_.base() + "/practica-rangos.php?set=12&tabla=a%7C%7Cb%7C%7Cc"};
  EXPECT_EQ(navegador().abiertas(), esperadas);

  // From here the browser cannot be started at all, and each command puts its own words before the
  // system's reason.
  navegador().fallo = "No such file or directory";
  EXPECT_EQ(llamar("abrir_notificacion", R"({"pagina":"a.php"})"),
            "error: no se pudo abrir: No such file or directory");
  EXPECT_EQ(llamar("abrir_en_web", R"({"destino":"calc","codigo":"abc"})"),
            "error: no se pudo abrir el navegador: No such file or directory");
}

// talvex-dev cmd on a fresh data folder, with no session bus to reach a keyring.
std::string talvex_dev(const std::filesystem::path& datos, const std::string& base,
                       const std::string& orden) {
  // The folder and the base stand in single quotes for the shell, so neither may contain one. The
  // order is inserted unquoted so that it can bring its own quoted JSON. Error output is merged
  // into the text that is read back.
  const std::string linea =
      "XDG_DATA_HOME='" + datos.string() + "' DBUS_SESSION_BUS_ADDRESS='unix:path=" + datos.string() +
      "/sin-bus' TALVEX_TRACKER_WEB='" + base + "' '" TALVEX_DEV "' cmd " + orden + " 2>&1";
  FILE* tuberia = popen(linea.c_str(), "r");
  std::string salida;
  char bloque[4096];
  // Reads until the pipe ends; only the n bytes received are appended, since a block can be partly
  // filled.
  for (std::size_t n; (n = std::fread(bloque, 1, sizeof bloque, tuberia)) > 0;) salida.append(bloque, n);
  pclose(tuberia);
  return salida;
}

// Each run is a separate process, so state passes between the test and the tool only through the
// data folder and the environment. Replies end with a line break here, unlike those of the
// dispatcher.
TEST_F(ComandosCuenta, ThroughTheDevelopersTool) {
  EXPECT_EQ(talvex_dev(carpeta(), web_.base(), "estado_cuenta"), "{\"estado\":\"fuera\",\"usuario\":null}\n");
  EXPECT_EQ(
      talvex_dev(carpeta(), web_.base(), R"(enlace_practica '{"id":3,"tabla":"x||y||z","codigo":"Q"}')"),
      "\"" + web_.base() + "/practica-rangos.php?set=3&tabla=x%7C%7Cy%7C%7Cz#talvex=Q\"\n");
  // Neither the state without a session nor the building of a link needs the service.
  EXPECT_TRUE(web_.peticiones().empty());

  // Written where the tool looks under its data folder. The account file alone, without a stored
  // token, is enough for the photo.
  carpeta_.escribir("com.talvex.tracker/cuenta.json",
                    Json({{"usuario", web_.usuario()}, {"comprobado", 1}}).dump());
  EXPECT_TRUE(
      talvex_dev(carpeta(), web_.base(), "foto_cuenta").starts_with("\"data:image/png;base64,iVBORw0KGgo"));
  // The picture was fetched from the service, and only once.
  EXPECT_EQ(web_.cuantas("/avatares/7.png"), 1u);
}

}  // namespace
}  // namespace talvex::app::web
