/*
 * Runs the browser sign-in from start to finish against a fake web service on loopback, with a
 * credential store in memory and a recorder in place of the browser. A test starts the sign-in on
 * a thread of its own, reads the listener's port and state from the recorded authorisation
 * address, plays the browser's part over HTTP or raw sockets, and then takes the outcome as one
 * string. Cancellation goes through a flag and a count that the fixture shares with the running
 * sign-in. What a browser thread writes into a test's variables is read only after that thread has
 * been joined.
 */
#include "app/backend/web/entrada.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/backend/web/prueba_web.h"

namespace talvex::app::web {
namespace {

using namespace std::chrono_literals;

// A connection to the listener that sends nothing; -1 when it cannot be made.
int conectar(int puerto) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  direccion.sin_port = htons(static_cast<std::uint16_t>(puerto));
  if (connect(fd, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0) return fd;
  close(fd);
  return -1;
}

// A raw connection to the listener: sends `texto`, reads until the listener closes.
std::string enviar_crudo(int puerto, const std::string& texto, bool callado = false) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  direccion.sin_port = htons(static_cast<std::uint16_t>(puerto));
  if (connect(fd, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) != 0) {
    close(fd);
    return "sin conexion";
  }
  // A silent connection skips the send and goes straight to reading. MSG_NOSIGNAL turns a write to
  // a closed connection into an error; otherwise SIGPIPE would end the whole test program.
  if (!callado) send(fd, texto.data(), texto.size(), MSG_NOSIGNAL);
  std::string respuesta;
  char bloque[4096];
  // The close marks the end of the reply: recv gives 0 then, or -1 on an error, and both end the
  // loop. Content-Length is not looked at, so a listener that kept the connection open would block
  // the test here.
  for (ssize_t n; (n = recv(fd, bloque, sizeof bloque, 0)) > 0;)
    respuesta.append(bloque, static_cast<std::size_t>(n));
  close(fd);
  return respuesta;
}

// Takes the text between "clave=" and the next '&', still percent-encoded: "puerto" in
// "?puerto=4100&state=ab" gives "4100". For the last parameter find gives npos, and substr cuts
// the oversized count at the end of the string. A missing key gives "(none)".
std::string parametro(const std::string& direccion, const std::string& clave) {
  const auto inicio = direccion.find(clave + "=");
  if (inicio == std::string::npos) return "(none)";
  const auto valor = inicio + clave.size() + 1;
  return direccion.substr(valor, direccion.find('&', valor) - valor);
}

// What a browser does with the authorisation address: the service's page answers 302 to the callback,
// which it follows. Gives the page the program shows at the end.
std::string abrir_a_mano(const std::string& direccion) {
  const std::string base = direccion.substr(0, direccion.find('/', 7));
  httplib::Client web(base);
  auto redireccion = web.Get(direccion.substr(base.size()));
  if (!redireccion || redireccion->status != 302) return "sin redireccion";
  const std::string destino = redireccion->get_header_value("Location");
  const std::string origen = destino.substr(0, destino.find('/', 7));
  httplib::Client local(origen);
  auto final = local.Get(destino.substr(origen.size()));
  return final ? final->body : "sin respuesta";
}

// Owns one sign-in at a time: empezar launches it, and terminar collects it before the next
// empezar.
class Entrada : public PruebaWeb {
 protected:
  // A test that stopped early may leave its sign-in waiting, so the flag ends it first. The wait
  // comes before the members go, because the sign-in's thread uses them through `this`; the
  // browser threads are joined last, since they may be reading from a listener that closes only
  // with the sign-in.
  ~Entrada() override {
    bandera_ = true;
    if (resultado_.valid()) resultado_.wait();
    navegador().esperar();
  }

  // The services are held by reference, so a test that passes its own must keep them alive until
  // terminar returns.
  void empezar(const ServiciosWeb* servicios_propios = nullptr, SinNavegador sin_navegador = {}) {
    const ServiciosWeb& usados = servicios_propios ? *servicios_propios : servicios();
    resultado_ = std::async(std::launch::async, [this, &usados, sin_navegador = std::move(sin_navegador)] {
      // The starting count is read on the new thread. A test that moves the count must therefore
      // wait for the authorisation address first: once it is recorded, the starting value has been
      // taken, and the increment counts as a cancellation.
      return entrar_con_navegador(usados, carpeta(), Cancelacion{bandera_, cuenta_, cuenta_.load()},
                                  sin_navegador);
    });
  }

  // The authorisation address the sign-in opened.
  std::string autorizacion() {
    while (navegador().abiertas().empty()) {
      // Doubles as the 1 ms pause between looks at the recorder. A sign-in that ended without
      // opening an address gives an empty string instead of an endless loop.
      if (resultado_.wait_for(1ms) == std::future_status::ready) return "";
    }
    // The first address recorded, not the latest: a test that signs in several times and reads the
    // address here needs a fresh recorder for each round.
    return navegador().abiertas().front();
  }
  int puerto() { return std::stoi(parametro(autorizacion(), "puerto")); }
  std::string state() { return parametro(autorizacion(), "state"); }

  // Folds success and failure into one string, so that a single comparison shows either. get()
  // empties the future, so this can be called once per empezar.
  std::string terminar() {
    const auto r = resultado_.get();
    return r.ok() ? r->como_json().dump() : "error: " + r.error();
  }

  std::atomic<bool> bandera_{false};
  std::atomic<std::uint64_t> cuenta_{0};
  // Valid from empezar until terminar; the destructor uses this to tell whether a sign-in is still
  // to be waited for.
  std::future<Resultado<EstadoCuentaDto>> resultado_;
};

TEST_F(Entrada, FullSignInThroughTheBrowser) {
  setenv("COMPUTERNAME", "Mesa de Ana", 1);
  // xdg-open ends well once the browser has the address: nothing is told.
  navegador().termina_con = Resultado<void>{};
  // Atomic because the notice arrives on the sign-in's thread.
  std::atomic<int> avisos{0};
  std::string pagina;
  // Runs on the recorder's thread. A fatal assertion in here leaves only the lambda, not the test.
  navegador().al_abrir = [&](std::string direccion) {
    // The browser: the service's page answers 302 to the callback, which it follows.
    httplib::Client web(web_.base());
    auto redireccion = web.Get(direccion.substr(web_.base().size()));
    ASSERT_TRUE(redireccion);
    ASSERT_EQ(redireccion->status, 302);
    const std::string destino = redireccion->get_header_value("Location");
    const std::string origen = destino.substr(0, destino.find('/', 7));
    httplib::Client local(origen);
    auto final = local.Get(destino.substr(origen.size()));
    ASSERT_TRUE(final);
    EXPECT_EQ(final->status, 200);
    EXPECT_EQ(final->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(final->get_header_value("Cache-Control"), "no-store");
    pagina = final->body;
  };
  empezar(nullptr, [&avisos](const std::string&, const std::string&) { ++avisos; });
  const std::string esperado = Json({{"estado", "dentro"}, {"usuario", web_.usuario()}}).dump();
  EXPECT_EQ(terminar(), esperado);
  // terminar proves only that the sign-in ended. The join makes sure that the browser's thread has
  // finished writing `pagina` before it is compared.
  navegador().esperar();
  unsetenv("COMPUTERNAME");
  EXPECT_EQ(avisos, 0);

  // Pins the page's length in bytes, so a change to its text has to change this number too.
  EXPECT_EQ(pagina.size(), 664u);
  EXPECT_EQ(pagina, pagina_entrada(true));
  EXPECT_EQ(credenciales().secreto, web_.token());
  const auto guardado = leer_cuenta_guardada(carpeta());
  ASSERT_TRUE(guardado);
  EXPECT_EQ(json_usuario(guardado->usuario), web_.usuario());

  const std::string direccion = navegador().abiertas().front();
  EXPECT_TRUE(direccion.starts_with(web_.base() + "/autorizar-app.php?challenge=")) << direccion;
  // The challenge is a SHA-256 digest in base64url without padding: 256 bits at 6 per character
  // need 43 characters.
  EXPECT_EQ(parametro(direccion, "challenge").size(), 43u);
  EXPECT_EQ(parametro(direccion, "state").size(), 32u);
  EXPECT_EQ(parametro(direccion, "dispositivo"), "Mesa%20de%20Ana");
  EXPECT_TRUE(direccion.ends_with("&app=tracker"));
  // The exchange: JSON with the code and the proof key, no session token.
  ASSERT_EQ(web_.cuantas("/desktop/token"), 1u);
  for (const auto& peticion : web_.peticiones()) {
    if (peticion.ruta != "/desktop/token") continue;
    EXPECT_EQ(peticion.metodo, "POST");
    EXPECT_EQ(peticion.cabecera("Content-Type"), "application/json");
    EXPECT_EQ(peticion.cabecera("Accept"), "application/json");
    EXPECT_FALSE(peticion.tiene_cabecera("Authorization"));
    const auto cuerpo = Json::parse(peticion.cuerpo);
    EXPECT_EQ(cuerpo["client"], "tracker");
    EXPECT_EQ(cuerpo["verifier"].get<std::string>().size(), 43u);
  }
}

TEST_F(Entrada, TheListenerAnswersEveryRequestAndKeepsWaiting) {
  empezar();
  const int p = puerto();
  const std::string s = state();
  const std::string no_encontrado =
      "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  const std::string mala = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(no_encontrado.size(), 64u);
  ASSERT_EQ(mala.size(), 66u);
  struct Caso {
    const char* nombre;
    std::string linea;
    std::string respuesta;
  };
  // All go to the same waiting sign-in, each on its own connection. A request line that cannot be
  // used, or that is not a callback with a query, gets 404; a callback whose state is missing or
  // different gets 400. The 9000-character line carries the right state and still gets 404,
  // because its length is judged first.
  const Caso casos[] = {
      {"icono", "GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n", no_encontrado},
      {"sin ?", "GET /callback HTTP/1.1\r\n\r\n", no_encontrado},
      {"sin ruta", "GET\r\n", no_encontrado},
      {"no UTF-8", "GET /callback?state=" + s + "\xff HTTP/1.1\r\n\r\n", no_encontrado},
      {"linea de 8 KiB", "GET /callback?state=" + s + "&x=" + std::string(9000, 'a') + "\r\n", no_encontrado},
      {"sin state", "GET /callback?code=" + std::string(43, 'c') + " HTTP/1.1\r\n\r\n", mala},
      {"state erroneo", "POST /callback?state=otro&code=" + std::string(43, 'c') + " HTTP/1.1\r\n\r\n", mala},
      {"state dos veces, vale el ultimo", "GET /callback?state=" + s + "&state=otro HTTP/1.1\r\n\r\n", mala},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(enviar_crudo(p, caso.linea), caso.respuesta);
  }
  // One that sends nothing is answered once its 5 seconds are out.
  EXPECT_EQ(enviar_crudo(p, "", true), no_encontrado);
  // A POST is handled like a GET; the later state wins; a 42-character code refuses the sign-in.
  const std::string respuesta = enviar_crudo(
      p, "POST /callback?code=" + std::string(42, 'c') + "&state=otro&state=" + s + " HTTP/1.1\r\n\r\n");
  // With the right state the request settles the sign-in, so even a refused code gets the final
  // page with status 200 rather than a 400.
  EXPECT_TRUE(respuesta.starts_with("HTTP/1.1 200 OK\r\n")) << respuesta;
  EXPECT_NE(respuesta.find("Content-Length: 670\r\n"), std::string::npos);
  EXPECT_TRUE(respuesta.ends_with(pagina_entrada(false)));
  EXPECT_EQ(pagina_entrada(false).size(), 670u);
  EXPECT_EQ(terminar(), "error: cancelado");
  EXPECT_FALSE(credenciales().secreto.has_value());
  // The code's form is checked before the exchange, so the service never hears of it.
  EXPECT_EQ(web_.cuantas("/desktop/token"), 0u);
}

TEST_F(Entrada, CodesOfAnotherFormRefuseTheSignIn) {
  // The first is 43 characters long but ends in a character that codes do not use. The second is
  // 43 characters as sent and 41 once "%2D" is decoded. The third is one character too long.
  for (const std::string& codigo :
       {std::string(42, 'c') + "=", std::string(40, 'c') + "%2D", std::string(44, 'c')}) {
    SCOPED_TRACE(codigo);
    navegador().esperar();
    // A fresh recorder for each code, because the port and state are read from the first recorded
    // address and would otherwise be those of the finished sign-in. The services must point to the
    // same recorder that the test reads.
    prueba_.navegador = std::make_shared<NavegadorGrabador>();
    prueba_.servicios->navegador = prueba_.navegador;
    empezar();
    enviar_crudo(puerto(), "GET /callback?state=" + state() + "&code=" + codigo + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(terminar(), "error: cancelado");
  }
}

// Connections that send nothing are read side by side with the callback: 65 of them, 5 seconds each,
// would otherwise push it past the 300-second limit.
TEST_F(Entrada, SilentConnectionsDelayNoCallback) {
  std::vector<int> callados;
  std::string respuesta;
  navegador().al_abrir = [&](std::string direccion) {
    httplib::Client web(web_.base());
    auto redireccion = web.Get(direccion.substr(web_.base().size()));
    ASSERT_TRUE(redireccion);
    const std::string destino = redireccion->get_header_value("Location");
    // Taken from the argument and not through puerto(), which would touch the future while the
    // test's thread is blocked on it in terminar.
    const int p = std::stoi(parametro(direccion, "puerto"));
    // Queued before the callback, in the order they would be accepted.
    for (int i = 0; i < 65; ++i) callados.push_back(conectar(p));
    respuesta = enviar_crudo(p, "GET " + destino.substr(destino.find("/callback")) + " HTTP/1.1\r\n\r\n");
  };
  empezar();
  EXPECT_EQ(terminar(), Json({{"estado", "dentro"}, {"usuario", web_.usuario()}}).dump());
  // Both `callados` and `respuesta` are filled on the browser's thread, so they are read only
  // after this join.
  navegador().esperar();
  EXPECT_TRUE(respuesta.ends_with(pagina_entrada(true))) << respuesta;
  ASSERT_EQ(callados.size(), 65u);
  for (const int fd : callados) {
    EXPECT_GE(fd, 0);
    close(fd);
  }
}

TEST_F(Entrada, CancellingEndsTheWaitAndFreesThePort) {
  empezar();
  // Asking for the port also waits until the sign-in is listening and has taken its starting
  // count.
  const int p = puerto();
  bandera_ = true;
  ++cuenta_;
  // The wait looks at the flag every 100 ms; a busy machine may wake it late, but far short of its 300 s.
  ASSERT_EQ(resultado_.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(terminar(), "error: cancelado");
  // The refused connection shows that the listening socket was closed along with the sign-in.
  EXPECT_EQ(enviar_crudo(p, "GET / HTTP/1.1\r\n\r\n"), "sin conexion");
}

TEST_F(Entrada, ACancellationReachesASignInWhoseFlagANewerOneCleared) {
  empezar();
  puerto();
  // cancelar_entrada, then a new entrar_cuenta clearing the flag before the waiting one looks.
  bandera_ = true;
  ++cuenta_;
  bandera_ = false;
  // The flag is false again, so what remains is the count, 1 against the 0 read at the start.
  EXPECT_EQ(terminar(), "error: cancelado");
}

TEST_F(Entrada, GivesUpAfterThreeHundredSeconds) {
  ServiciosWeb con_reloj = servicios();
  // Shared, because copying the std::function copies the lambda, and all the copies must count
  // together.
  auto llamadas = std::make_shared<std::atomic<int>>(0);
  const auto inicio = std::chrono::steady_clock::now();
  // The first four readings give the start and the fifth jumps to 301 s, past the limit of 300, so
  // the test does not have to wait in real time.
  con_reloj.reloj = [llamadas, inicio] { return ++*llamadas < 5 ? inicio : inicio + 301s; };
  empezar(&con_reloj);
  EXPECT_EQ(terminar(), "error: tiempo agotado");
}

TEST_F(Entrada, ATokenOfAnotherLengthStoresNothing) {
  // Set before empezar, as the recorder reads this field on the sign-in's thread.
  navegador().al_abrir = [&](std::string direccion) {
    enviar_crudo(std::stoi(parametro(direccion, "puerto")),
                 "GET /callback?state=" + parametro(direccion, "state") + "&code=" + std::string(43, 'c') +
                     " HTTP/1.1\r\n\r\n");
  };
  // The script replaces the fake's own exchange, so a made-up code of 43 characters is enough. The
  // reply is well formed except for its token, 40 characters long instead of 43.
  web_.guion(
      "/desktop/token",
      Guion(200, ServicioWebFalso::sobre({{"token", std::string(40, 't')}, {"user", web_.usuario()}})));
  empezar();
  EXPECT_EQ(terminar(), "error: respuesta de la web no valida");
  EXPECT_FALSE(credenciales().secreto.has_value());
  EXPECT_FALSE(existe("cuenta.json"));
}

// The browser is answered once the exchange and the storage are done: a sign-in that fails there shows
// the not-connected page with the command's own error, and stores nothing.
TEST_F(Entrada, ExchangeAndStorageFailuresShowTheirTextToTheBrowser) {
  struct Caso {
    const char* nombre;
    Guion guion;
    std::string esperado;
    bool llavero_caido = false;
  };
  // An exchange that succeeds, so that in the last case only the credential store can be what
  // fails.
  const Guion bueno(200,
                    ServicioWebFalso::sobre({{"token", std::string(43, 't')}, {"user", web_.usuario()}}));
  // A refusal shows the service's own message, or the HTTP status when it sends none. A body that
  // is not JSON, or that lacks a field, becomes a connection error with the parser's text.
  const Caso casos[] = {
      {"rechazo", Guion(400, R"({"ok":false,"code":"CODE_INVALID","error":"codigo no valido"})"),
       "codigo no valido"},
      {"401 no borra", Guion(401, R"({"ok":false,"code":"X"})"), "HTTP 401"},
      {"HTML", Guion(502, "<html>", "text/html"),
       "sin conexion con Talvex: Failed to read JSON: invalid JSON at byte 1"},
      {"usuario sin nombre",
       Guion(200, ServicioWebFalso::sobre({{"token", std::string(43, 't')}, {"user", {{"id", 1}}}})),
       "sin conexion con Talvex: Failed to read JSON: missing field `username`"},
      {"sin usuario", Guion(200, ServicioWebFalso::sobre({{"token", std::string(43, 't')}})),
       "sin conexion con Talvex: Failed to read JSON: missing field `user`"},
      {"marcas en el mensaje", Guion(400, R"({"ok":false,"code":"X","error":"<b>no</b> & 'ya'"})"),
       "<b>no</b> & 'ya'"},
      {"llavero caido", bueno, "no se pudo guardar la sesion: Cannot autolaunch D-Bus without X11 $DISPLAY",
       true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    navegador().esperar();
    prueba_.navegador = std::make_shared<NavegadorGrabador>();
    prueba_.servicios->navegador = prueba_.navegador;
    std::string respuesta;
    navegador().al_abrir = [&respuesta](std::string direccion) {
      respuesta = enviar_crudo(std::stoi(parametro(direccion, "puerto")),
                               "GET /callback?state=" + parametro(direccion, "state") +
                                   "&code=" + std::string(43, 'c') + " HTTP/1.1\r\n\r\n");
    };
    // Stands for an earlier session, which a failed sign-in must leave as it was, even after a
    // 401.
    credenciales().secreto = "previo";
    credenciales().caido = caso.llavero_caido;
    web_.guion("/desktop/token", caso.guion);
    empezar();
    EXPECT_EQ(terminar(), "error: " + caso.esperado);
    // `respuesta` belongs to this round and is written by the browser's thread, so the join must
    // come before it is read or goes out of scope.
    navegador().esperar();
    const std::string pagina = pagina_entrada(false, caso.esperado);
    EXPECT_TRUE(respuesta.starts_with("HTTP/1.1 200 OK\r\n")) << respuesta;
    EXPECT_NE(respuesta.find("Content-Length: " + std::to_string(pagina.size()) + "\r\n"), std::string::npos);
    EXPECT_TRUE(respuesta.ends_with(pagina)) << respuesta;
    EXPECT_EQ(respuesta.find("Listo"), std::string::npos);
    EXPECT_EQ(respuesta.find("<b>"), std::string::npos);
    credenciales().caido = false;
    EXPECT_EQ(credenciales().secreto, "previo");
    EXPECT_FALSE(existe("cuenta.json"));
  }
  // Each special character is escaped once: the ampersand of an entity written for another
  // character is not escaped again.
  EXPECT_NE(pagina_entrada(false, "<b>no</b> & 'ya'").find("&lt;b&gt;no&lt;/b&gt; &amp; &#39;ya&#39;"),
            std::string::npos);
}

TEST_F(Entrada, TheDeviceNameTravelsCutToEightyCharacters) {
  // 79 letters, "ñ" and "b" are 81 characters in 82 bytes. Cutting at 80 characters drops the "b"
  // and keeps both bytes of "ñ", C3 B1; a cut at 80 bytes would split it.
  setenv("COMPUTERNAME", (std::string(79, 'a') + "ñb").c_str(), 1);
  empezar();
  EXPECT_EQ(parametro(autorizacion(), "dispositivo"), std::string(79, 'a') + "%C3%B1");
  // Here the flag alone ends the wait; the count does not move.
  bandera_ = true;
  EXPECT_EQ(terminar(), "error: cancelado");
  unsetenv("COMPUTERNAME");
}

TEST_F(Entrada, ABrowserThatDoesNotOpenIsToldAndTheAddressOpenedByHandSignsIn) {
  // Each case sets one of the two: `no_arranca` makes the opening itself fail, while `termina_con`
  // lets it start and then end in failure.
  struct Caso {
    const char* nombre;
    std::optional<std::string> no_arranca;
    std::optional<Resultado<void>> termina_con;
  };
  const Caso casos[] = {
      {"sin abridor", "No such file or directory", std::nullopt},
      {"nada abre direcciones web", std::nullopt, Fallo{"xdg-open terminó con el código 3"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Otherwise the token stored by the first case would satisfy the second case's check.
    credenciales().secreto.reset();
    navegador().fallo = caso.no_arranca;
    navegador().termina_con = caso.termina_con;
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> avisos;
    std::promise<std::string> primer_aviso;
    empezar(nullptr, [&](const std::string& direccion, const std::string& motivo) {
      std::lock_guard cerrojo(mutex);
      avisos.emplace_back(direccion, motivo);
      // Only the first notice fulfils the promise, since a second set_value would throw. A
      // repeated notice shows up in the final comparison instead.
      if (avisos.size() == 1) primer_aviso.set_value(direccion);
    });
    // Told while the sign-in waits, which goes on: the user opens the address by hand.
    auto aviso = primer_aviso.get_future();
    ASSERT_EQ(aviso.wait_for(60s), std::future_status::ready);
    const std::string direccion = aviso.get();
    EXPECT_NE(resultado_.wait_for(0s), std::future_status::ready);
    EXPECT_TRUE(direccion.starts_with(web_.base() + "/autorizar-app.php?challenge=")) << direccion;
    EXPECT_EQ(abrir_a_mano(direccion), pagina_entrada(true));
    EXPECT_EQ(terminar(), Json({{"estado", "dentro"}, {"usuario", web_.usuario()}}).dump());
    EXPECT_EQ(credenciales().secreto, web_.token());
    const std::string motivo = caso.no_arranca ? *caso.no_arranca : caso.termina_con->error();
    std::lock_guard cerrojo(mutex);
    // Exactly one notice, with the address that worked and the opener's own failure text.
    EXPECT_EQ(avisos, (std::vector<std::pair<std::string, std::string>>{{direccion, motivo}}));
  }
}

TEST_F(Entrada, ASignInWithoutBrowserCanBeCancelled) {
  navegador().termina_con = Fallo{"xdg-open terminó con el código 3"};
  std::promise<void> avisado;
  empezar(nullptr, [&](const std::string&, const std::string&) { avisado.set_value(); });
  // Waits for the notice, so that the cancellation reaches a sign-in that already knows no browser
  // opened.
  ASSERT_EQ(avisado.get_future().wait_for(60s), std::future_status::ready);
  const int p = puerto();
  bandera_ = true;
  ++cuenta_;
  EXPECT_EQ(terminar(), "error: cancelado");
  EXPECT_EQ(enviar_crudo(p, "GET / HTTP/1.1\r\n\r\n"), "sin conexion");
  EXPECT_FALSE(credenciales().secreto.has_value());
}

}  // namespace
}  // namespace talvex::app::web
