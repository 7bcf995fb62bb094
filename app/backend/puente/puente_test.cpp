#include "app/backend/puente/puente.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/backend/comandos/comando.h"
#include "app/backend/puente/paginas.h"
#include "engine/bd/consulta.h"
#include "pruebas/ventanas_falsas.h"

namespace talvex::app {
namespace {

// A raw connection to the bridge, for requests no HTTP client would send.
class Enchufe {
 public:
  explicit Enchufe(int puerto) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_port = htons(static_cast<std::uint16_t>(puerto));
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    conectado_ = connect(fd_, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion) == 0;
    // Reads give up after a while, so a broken server fails the test instead of hanging it.
    timeval espera{30, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
  }
  ~Enchufe() { close(fd_); }
  // Ends the connection both ways, which also ends a send that waits on it.
  void cortar() { shutdown(fd_, SHUT_RDWR); }
  Enchufe(const Enchufe&) = delete;
  Enchufe& operator=(const Enchufe&) = delete;

  bool enviar(std::string_view texto) {
    while (conectado_ && !texto.empty()) {
      const ssize_t n = send(fd_, texto.data(), texto.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      texto.remove_prefix(static_cast<std::size_t>(n));
    }
    return conectado_;
  }

  // The status line and headers of the answer; what was read until the connection ended otherwise.
  std::string cabecera_respuesta() {
    std::string leido;
    char c;
    while (!leido.ends_with("\r\n\r\n") && recv(fd_, &c, 1, 0) == 1) leido += c;
    return leido;
  }

  // True once the server has closed the connection.
  bool cerrado_por_el_otro() {
    char c;
    return recv(fd_, &c, 1, 0) == 0;
  }

  // Exactly `n` bytes; fewer when the connection ends first.
  std::string leer(std::size_t n) {
    std::string leido(n, '\0');
    std::size_t hechos = 0;
    while (hechos < n) {
      const ssize_t r = recv(fd_, leido.data() + hechos, n - hechos, 0);
      if (r <= 0) break;
      hechos += static_cast<std::size_t>(r);
    }
    leido.resize(hechos);
    return leido;
  }

  // One frame from the server (never masked) as {opcode, payload}; opcode -1 when the connection ended.
  std::pair<int, std::string> marco() {
    const std::string cabecera = leer(2);
    if (cabecera.size() < 2) return {-1, {}};
    std::uint64_t largo = static_cast<unsigned char>(cabecera[1]) & 0x7F;
    const std::size_t extension = largo == 126 ? 2 : largo == 127 ? 8 : 0;
    if (extension > 0) {
      largo = 0;
      for (const char c : leer(extension)) largo = largo << 8 | static_cast<unsigned char>(c);
    }
    return {static_cast<unsigned char>(cabecera[0]) & 0x0F, leer(largo)};
  }

  // A frame as a browser sends it: final, masked.
  bool enviar_marco(int codigo, std::string_view carga) {
    std::string marco;
    marco += static_cast<char>(0x80 | codigo);
    marco += static_cast<char>(0x80 | carga.size());
    const char mascara[] = "\x0f\xf0\x55\xaa";
    marco.append(mascara, 4);
    for (std::size_t i = 0; i < carga.size(); ++i) marco += static_cast<char>(carga[i] ^ mascara[i % 4]);
    return enviar(marco);
  }

 private:
  int fd_;
  bool conectado_ = false;
};

// A bridge over a real loopback socket, with a dispatcher that knows three commands.
class PuenteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bucle_ = std::thread([this] { app_.principal().ejecutar(); });
    ASSERT_TRUE(puente_.iniciar().ok());
    host_ = "127.0.0.1:" + std::to_string(puente_.puerto());
    cookie_ = std::string(Puente::kCookie) + "=" + entrar("main");
    ASSERT_FALSE(cookie_.ends_with("="));
  }

  void TearDown() override {
    soltar_retenidos();
    puente_.detener();
    app_.principal().detener();
    bucle_.join();
  }

  bool despachar(MensajeComando m) {
    ++despachados_;
    if (m.nombre == "eco") {
      m.respondedor.responder(m.argumentos);
    } else if (m.nombre == "falla") {
      m.respondedor.responder(Fallo{"algo fallo"});
    } else if (m.nombre == "falla_como") {
      m.respondedor.responder(Fallo{"fallo tipado", static_cast<TipoFallo>(m.argumentos["tipo"].get<int>())});
    } else if (m.nombre == "ventana") {
      m.respondedor.responder(nlohmann::ordered_json(m.ventana));
    } else if (m.nombre == "retenido") {
      std::lock_guard cerrojo(mutex_retenidos_);
      retenidos_.push_back(std::move(m));
    } else if (m.nombre == "consulta") {
      // As the dispatcher runs a query: a task of its own, on the state's connection.
      m.consulta = true;
      app_.tareas().lanzar([this, m = std::move(m)] {
        Respuesta r = con_base(app_, m, [&](ConexionBd& bd) -> Respuesta {
          ++consultas_empezadas_;
          auto n = consultar_entero(bd.conexion, m.argumentos["sql"].get<std::string>());
          if (!n) return std::move(n).fallo();
          return nlohmann::ordered_json(*n);
        });
        {
          std::lock_guard cerrojo(mutex_retenidos_);
          respuestas_consultas_.push_back(r.ok() ? r->texto() : r.error());
        }
        m.respondedor.responder(std::move(r));
      });
    } else {
      return false;
    }
    return true;
  }

  // The held command whose argument "n" is `n`, once it has arrived.
  std::optional<MensajeComando> retenido(int n) {
    std::lock_guard cerrojo(mutex_retenidos_);
    for (const auto& m : retenidos_) {
      if (m.argumentos["n"] == n) return m;
    }
    return std::nullopt;
  }

  // The raw bytes of a command request, as a page sends it.
  std::string peticion_cruda(std::string_view comando, const std::string& cuerpo) const {
    return "POST /ipc/" + std::string(comando) + " HTTP/1.1\r\nHost: " + host_ +
           "\r\nOrigin: " + puente_.origen() + "\r\nCookie: " + cookie_ +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(cuerpo.size()) +
           "\r\n\r\n" + cuerpo;
  }

  std::vector<std::string> respuestas_consultas() {
    std::lock_guard cerrojo(mutex_retenidos_);
    return respuestas_consultas_;
  }

  // Answers every held command with its arguments.
  void soltar_retenidos() {
    std::lock_guard cerrojo(mutex_retenidos_);
    for (const auto& m : retenidos_) m.respondedor.responder(m.argumentos);
    retenidos_.clear();
  }

  // Follows a one-time address and returns the secret of the cookie it sets (empty if none).
  std::string entrar(std::string_view etiqueta) {
    const std::string direccion = puente_.direccion_entrada(etiqueta);
    httplib::Client cliente("127.0.0.1", puente_.puerto());
    auto res = cliente.Get(direccion.substr(puente_.origen().size()).c_str());
    if (!res || res->status != 303) return {};
    const std::string cabecera = res->get_header_value("Set-Cookie");
    const std::string prefijo = std::string(Puente::kCookie) + "=";
    if (!cabecera.starts_with(prefijo)) return {};
    return cabecera.substr(prefijo.size(), cabecera.find(';') - prefijo.size());
  }

  httplib::Headers cabeceras_buenas() const {
    return {{"Host", host_}, {"Origin", puente_.origen()}, {"Cookie", cookie_}};
  }

  // A page's opening handshake of its event stream, as a browser sends it.
  httplib::Headers cabeceras_websocket() const {
    return {{"Host", host_},
            {"Origin", puente_.origen()},
            {"Cookie", cookie_},
            {"Upgrade", "websocket"},
            {"Connection", "Upgrade"},
            {"Sec-WebSocket-Version", "13"},
            {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="}};
  }

  std::string peticion_websocket(const std::string& ventana) const {
    std::string texto = "GET /eventos?ventana=" + ventana + " HTTP/1.1\r\n";
    for (const auto& [nombre, valor] : cabeceras_websocket()) texto += nombre + ": " + valor + "\r\n";
    return texto + "\r\n";
  }

  // The status of the answer to the stream handshake of `ventana` with these headers.
  int estado_eventos(const std::string& ventana, const httplib::Headers& cabeceras) {
    httplib::Client cliente("127.0.0.1", puente_.puerto());
    auto res = cliente.Get("/eventos?ventana=" + ventana, cabeceras);
    return res ? res->status : 0;
  }

  httplib::Result enviar(const std::string& ruta, const std::string& cuerpo,
                         const httplib::Headers& cabeceras) {
    httplib::Client cliente("127.0.0.1", puente_.puerto());
    return cliente.Post(ruta.c_str(), cabeceras, cuerpo, "application/json");
  }

  static Plugins con_ventanas(VentanasFalsas*& falsas) {
    auto puerto = std::make_unique<VentanasFalsas>();
    falsas = puerto.get();
    for (const char* etiqueta :
         {"main", "hud-1", "notas-x", "detalle-pokerstars-1", "replayer-1", "editor-hud", "otra"}) {
      puerto->abierta(etiqueta);
    }
    Plugins plugins;
    plugins.ventanas = std::move(puerto);
    return plugins;
  }

  VentanasFalsas* falsas_ = nullptr;
  Aplicacion app_{construir_configuracion(), con_ventanas(falsas_)};
  std::atomic<int> despachados_{0};
  std::mutex mutex_retenidos_;
  std::vector<MensajeComando> retenidos_;  // "retenido": answered only when the test says
  std::atomic<int> consultas_empezadas_{0};
  std::vector<std::string> respuestas_consultas_;  // what each "consulta" answered, in order
  Puente puente_{app_, [this](MensajeComando m) { return despachar(std::move(m)); }};
  std::thread bucle_;
  std::string host_;
  std::string cookie_;
};

TEST_F(PuenteTest, ConElSecretoUnComandoResponde) {
  auto res = enviar("/ipc/eco", R"({"ruta":"/tmp/x","n":3})", cabeceras_buenas());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(nlohmann::json::parse(res->body), nlohmann::json::parse(R"({"ruta":"/tmp/x","n":3})"));
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));

  auto ventana = enviar(
      "/ipc/ventana", "{}",
      {{"Host", host_}, {"Origin", puente_.origen()}, {"Cookie", cookie_}, {"Talvex-Ventana", "hud-1"}});
  ASSERT_TRUE(ventana);
  EXPECT_EQ(ventana->body, R"("hud-1")");
}

TEST_F(PuenteTest, ErroresDeComandoLlegancomoTexto) {
  struct Caso {
    std::string ruta;
    std::string cuerpo;
    int estado;
    std::string texto;
  };
  const Caso casos[] = {
      {"/ipc/falla", "{}", 400, "algo fallo"},
      {"/ipc/informe_secreto", "{}", 404, "command informe_secreto not found"},
      {"/ipc/eco", "[1,2]", 400, "los argumentos deben ser un objeto JSON"},
      {"/ipc/eco", "{no es json", 400, "los argumentos deben ser un objeto JSON"},
  };
  for (const auto& caso : casos) {
    auto res = enviar(caso.ruta, caso.cuerpo, cabeceras_buenas());
    ASSERT_TRUE(res) << caso.ruta;
    EXPECT_EQ(res->status, caso.estado) << caso.ruta << " " << caso.cuerpo;
    EXPECT_EQ(res->body, caso.texto) << caso.ruta << " " << caso.cuerpo;
  }
}

TEST_F(PuenteTest, CadaTipoDeFalloTieneSuEstadoHttp) {
  const std::pair<TipoFallo, int> casos[] = {
      {TipoFallo::EntradaNoValida, 400}, {TipoFallo::BaseDatos, 500},          {TipoFallo::Version, 500},
      {TipoFallo::NoDisponible, 503},    {TipoFallo::ComandoDesconocido, 404}, {TipoFallo::Interno, 500},
  };
  for (const auto& [tipo, estado] : casos) {
    SCOPED_TRACE(static_cast<int>(tipo));
    auto res = enviar("/ipc/falla_como", R"({"tipo":)" + std::to_string(static_cast<int>(tipo)) + "}",
                      cabeceras_buenas());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, estado);
    EXPECT_EQ(res->body, "fallo tipado");
  }
}

TEST_F(PuenteTest, PeticionesAjenasReciben403SinLlegarAlComando) {
  const std::string propio = puente_.origen();
  const std::string otro_puerto = "http://127.0.0.1:" + std::to_string(puente_.puerto() == 1 ? 2 : 1);
  const std::string cookie_falsa = std::string(Puente::kCookie) + "=" + std::string(64, '0');
  struct Caso {
    const char* que;
    httplib::Headers cabeceras;
  };
  const Caso casos[] = {
      {"sin cookie", {{"Host", host_}, {"Origin", propio}}},
      {"cookie falsa", {{"Host", host_}, {"Origin", propio}, {"Cookie", cookie_falsa}}},
      {"cookie falsa repetida",
       {{"Host", host_}, {"Origin", propio}, {"Cookie", cookie_ + "; " + cookie_falsa}}},
      {"secreto cortado",
       {{"Host", host_}, {"Origin", propio}, {"Cookie", cookie_.substr(0, cookie_.size() - 1)}}},
      {"host por nombre",
       {{"Host", "localhost:" + std::to_string(puente_.puerto())}, {"Origin", propio}, {"Cookie", cookie_}}},
      {"host ajeno", {{"Host", "atacante.example"}, {"Origin", propio}, {"Cookie", cookie_}}},
      {"host sin puerto", {{"Host", "127.0.0.1"}, {"Origin", propio}, {"Cookie", cookie_}}},
      {"sin origen", {{"Host", host_}, {"Cookie", cookie_}}},
      {"origen ajeno", {{"Host", host_}, {"Origin", "http://atacante.example"}, {"Cookie", cookie_}}},
      {"origen nulo", {{"Host", host_}, {"Origin", "null"}, {"Cookie", cookie_}}},
      {"otro puerto", {{"Host", host_}, {"Origin", otro_puerto}, {"Cookie", cookie_}}},
      {"sitio cruzado",
       {{"Host", host_}, {"Origin", propio}, {"Cookie", cookie_}, {"Sec-Fetch-Site", "cross-site"}}},
      {"sitio cruzado tras uno propio",
       {{"Host", host_},
        {"Origin", propio},
        {"Cookie", cookie_},
        {"Sec-Fetch-Site", "same-origin"},
        {"Sec-Fetch-Site", "cross-site"}}},
      {"sitio propio repetido",
       {{"Host", host_},
        {"Origin", propio},
        {"Cookie", cookie_},
        {"Sec-Fetch-Site", "same-origin"},
        {"Sec-Fetch-Site", "same-origin"}}},
      {"ventana rara", {{"Host", host_}, {"Origin", propio}, {"Cookie", cookie_}, {"Talvex-Ventana", "a b"}}},
  };
  for (const auto& caso : casos) {
    auto res = enviar("/ipc/eco", "{}", caso.cabeceras);
    ASSERT_TRUE(res) << caso.que;
    EXPECT_EQ(res->status, 403) << caso.que;
    EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin")) << caso.que;
  }

  httplib::Client cliente("127.0.0.1", puente_.puerto());
  auto get = cliente.Get("/ipc/eco", cabeceras_buenas());
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 403);
  auto opciones = cliente.Options("/ipc/eco", cabeceras_buenas());
  ASSERT_TRUE(opciones);
  EXPECT_EQ(opciones->status, 403);
  EXPECT_FALSE(opciones->has_header("Access-Control-Allow-Origin"));

  EXPECT_EQ(despachados_, 0);
}

TEST_F(PuenteTest, LaDireccionDeEntradaSirveUnaSolaVez) {
  const std::string direccion = puente_.direccion_entrada("main");
  const std::string ruta = direccion.substr(puente_.origen().size());
  httplib::Client cliente("127.0.0.1", puente_.puerto());
  auto primera = cliente.Get(ruta.c_str());
  ASSERT_TRUE(primera);
  EXPECT_EQ(primera->status, 303);
  EXPECT_EQ(primera->get_header_value("Location"), "/?etiqueta=main");
  const std::string cookie = primera->get_header_value("Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);

  auto segunda = cliente.Get(ruta.c_str());
  ASSERT_TRUE(segunda);
  EXPECT_EQ(segunda->status, 403);
  EXPECT_FALSE(segunda->has_header("Set-Cookie"));

  auto inventada = cliente.Get(("/entrar/" + std::string(64, 'a')).c_str());
  ASSERT_TRUE(inventada);
  EXPECT_EQ(inventada->status, 403);
}

// A body whose length is not declared up front, or is over the limit, is refused from the headers alone:
// the answer comes before a byte of it is sent, and what the client sends after reaches nothing.
TEST_F(PuenteTest, UnCuerpoSinLongitudOFueraDelLimiteSeRechazaSinLeerlo) {
  const std::string comunes = "POST /ipc/eco HTTP/1.1\r\nHost: " + host_ + "\r\nOrigin: " + puente_.origen() +
                              "\r\nCookie: " + cookie_ + "\r\nContent-Type: application/json\r\n";
  struct Caso {
    const char* que;
    std::string cabeceras;
    std::string estado;
  };
  const Caso casos[] = {
      {"por trozos", "Transfer-Encoding: chunked\r\n", "411"},
      {"por trozos y con longitud", "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n", "411"},
      {"sin longitud", "", "411"},
      {"longitud repetida", "Content-Length: 2\r\nContent-Length: 2\r\n", "411"},
      {"longitud rara", "Content-Length: 2x\r\n", "400"},
      {"demasiado largo", "Content-Length: " + std::to_string(Puente::kMaximoCuerpo + 1) + "\r\n", "413"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    Enchufe enchufe(puente_.puerto());
    ASSERT_TRUE(enchufe.enviar(comunes + caso.cabeceras + "\r\n"));
    EXPECT_TRUE(enchufe.cabecera_respuesta().starts_with("HTTP/1.1 " + caso.estado + " ")) << caso.que;
  }

  // 40 MiB sent in chunks after the refusal.
  Enchufe enchufe(puente_.puerto());
  ASSERT_TRUE(enchufe.enviar(comunes + "Transfer-Encoding: chunked\r\n\r\n"));
  EXPECT_TRUE(enchufe.cabecera_respuesta().starts_with("HTTP/1.1 411 "));
  const std::string trozo = "100000\r\n" + std::string(0x100000, 'a') + "\r\n";
  for (int i = 0; i < 40 && enchufe.enviar(trozo); ++i) {
  }
  EXPECT_EQ(despachados_, 0);
  EXPECT_EQ(enviar("/ipc/eco", "{}", cabeceras_buenas())->status, 200);
}

// Bodies that drip a byte at a time get 408 once their five seconds are out, and hold nothing meanwhile:
// a command sent while they drip answers at once, and none of them reaches its command.
TEST_F(PuenteTest, UnCuerpoQueGoteaRecibe408) {
  const std::string cabeceras = "POST /ipc/eco HTTP/1.1\r\nHost: " + host_ +
                                "\r\nOrigin: " + puente_.origen() + "\r\nCookie: " + cookie_ +
                                "\r\nContent-Type: application/json\r\nContent-Length: 200\r\n\r\n{";
  std::vector<std::unique_ptr<Enchufe>> lentos;
  for (int i = 0; i < 8; ++i) {
    lentos.push_back(std::make_unique<Enchufe>(puente_.puerto()));
    ASSERT_TRUE(lentos.back()->enviar(cabeceras));
  }
  std::atomic<bool> parar{false};
  std::thread gotear([&] {
    while (!parar) {
      for (auto& lento : lentos) lento->enviar(" ");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });

  httplib::Client cliente("127.0.0.1", puente_.puerto());
  cliente.set_read_timeout(2, 0);
  auto comando = cliente.Post("/ipc/eco", cabeceras_buenas(), "{}", "application/json");
  ASSERT_TRUE(comando);
  EXPECT_EQ(comando->status, 200);
  for (auto& lento : lentos) EXPECT_TRUE(lento->cabecera_respuesta().starts_with("HTTP/1.1 408 "));
  parar = true;
  gotear.join();
  EXPECT_EQ(despachados_, 1);
}

// Polls until the condition holds; false if it still does not after ten seconds, well short of a
// heartbeat.
template <class F>
bool esperar_hasta(F condicion) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condicion()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// 100 clients that send their headers a byte at a time and 100 open event streams hold no thread that
// answers: a page and a command still answer, each slow client is closed unanswered once its headers are
// late, and each stream is freed as soon as its page closes it.
TEST_F(PuenteTest, ClientesLentosYFlujosAbiertosNoRetienenHilos) {
  std::vector<std::unique_ptr<Enchufe>> lentos;
  std::vector<std::unique_ptr<Enchufe>> flujos;
  for (int i = 0; i < 100; ++i) {
    lentos.push_back(std::make_unique<Enchufe>(puente_.puerto()));
    ASSERT_TRUE(lentos.back()->enviar("G"));
  }
  const std::string peticion_flujo = peticion_websocket("main");
  for (int i = 0; i < 100; ++i) {
    flujos.push_back(std::make_unique<Enchufe>(puente_.puerto()));
    ASSERT_TRUE(flujos.back()->enviar(peticion_flujo));
    ASSERT_TRUE(flujos.back()->cabecera_respuesta().starts_with("HTTP/1.1 101 "));
  }
  for (auto& lento : lentos) lento->enviar("E");
  EXPECT_TRUE(esperar_hasta([&] { return puente_.flujos_abiertos() == 100; }));

  httplib::Client cliente("127.0.0.1", puente_.puerto());
  cliente.set_connection_timeout(2, 0);
  cliente.set_read_timeout(2, 0);
  cliente.set_write_timeout(2, 0);
  auto pagina = cliente.Get("/");
  ASSERT_TRUE(pagina);
  EXPECT_EQ(pagina->status, 200);
  auto comando = cliente.Post("/ipc/eco", cabeceras_buenas(), "{}", "application/json");
  ASSERT_TRUE(comando);
  EXPECT_EQ(comando->status, 200);

  flujos.clear();
  EXPECT_TRUE(esperar_hasta([&] { return puente_.flujos_abiertos() == 0; }));

  for (auto& lento : lentos) EXPECT_TRUE(lento->cerrado_por_el_otro());
  EXPECT_EQ(despachados_, 1);
}

// A page that gives up on a command closes its request: the command is marked abandoned while it waits,
// so the dispatcher can skip it; one whose page still waits is not, and gets its answer.
TEST_F(PuenteTest, UnaPeticionQueSuPaginaCierraQuedaAbandonada) {
  const auto peticion = [&](int n) {
    return peticion_cruda("retenido", "{\"n\":" + std::to_string(n) + "}");
  };
  auto cerrada = std::make_unique<Enchufe>(puente_.puerto());
  Enchufe abierta(puente_.puerto());
  ASSERT_TRUE(cerrada->enviar(peticion(1)));
  ASSERT_TRUE(abierta.enviar(peticion(2)));
  ASSERT_TRUE(esperar_hasta([&] { return retenido(1) && retenido(2); }));
  EXPECT_FALSE(retenido(1)->fue_abandonado());

  cerrada.reset();
  EXPECT_TRUE(esperar_hasta([&] { return retenido(1)->fue_abandonado(); }));
  EXPECT_FALSE(retenido(2)->fue_abandonado());

  soltar_retenidos();
  EXPECT_TRUE(abierta.cabecera_respuesta().starts_with("HTTP/1.1 200 "));
}

// A query whose page closes its request while it runs is stopped, instead of holding the one connection
// for minutes, and the connection answers the next query.
TEST_F(PuenteTest, UnaConsultaQueSuPaginaCierraSeParaYLaBaseSigue) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok()) << con.error();
  app_.estados().registrar(
      std::make_shared<Estado>(std::filesystem::temp_directory_path(), std::move(*con), false));
  auto larga = std::make_unique<Enchufe>(puente_.puerto());
  const std::string sin_fin = R"x({"sql":"SELECT sum(i) FROM range(100000000000) t(i)"})x";
  ASSERT_TRUE(larga->enviar(peticion_cruda("consulta", sin_fin)));
  ASSERT_TRUE(esperar_hasta([&] { return consultas_empezadas_ == 1; }));
  larga.reset();
  ASSERT_TRUE(esperar_hasta([&] { return respuestas_consultas().size() == 1; }));
  EXPECT_NE(respuestas_consultas()[0].find("Interrupted"), std::string::npos) << respuestas_consultas()[0];

  auto siguiente = enviar("/ipc/consulta", R"({"sql":"SELECT 42"})", cabeceras_buenas());
  ASSERT_TRUE(siguiente);
  EXPECT_EQ(siguiente->status, 200);
  EXPECT_EQ(siguiente->body, "42");
}

TEST_F(PuenteTest, LasPaginasSonLasDeViteConLaPoliticaDeContenido) {
  httplib::Client cliente("127.0.0.1", puente_.puerto());
  // The page, two scripts, their two style sheets and Inter's four fonts.
  ASSERT_EQ(paginas_incrustadas().size(), 9u);
  for (const auto& pagina : paginas_incrustadas()) {
    SCOPED_TRACE(pagina.ruta);
    std::ifstream archivo(std::string(TALVEX_PAGINAS_CONSTRUIDAS) + std::string(pagina.ruta),
                          std::ios::binary);
    ASSERT_TRUE(archivo);
    const std::string construida{std::istreambuf_iterator<char>(archivo), {}};
    auto res = cliente.Get(std::string(pagina.ruta));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, construida);
    EXPECT_EQ(res->get_header_value("Content-Type"), pagina.tipo);
    EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
  }
  auto indice = cliente.Get("/");
  ASSERT_TRUE(indice);
  EXPECT_EQ(indice->body, descomprimir(*buscar_pagina("/index.html")));
  EXPECT_NE(indice->body.find("<div id=\"app\"></div>"), std::string::npos);

  // The nine directives, the scripts admitted by their digests.
  const std::regex politica(
      "default-src 'self'; script-src 'self' 'sha256-[A-Za-z0-9+/]{43}=' 'sha256-[A-Za-z0-9+/]{43}='; "
      "style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self'; connect-src 'self'; "
      "object-src 'none'; base-uri 'none'; frame-ancestors 'none'");
  EXPECT_TRUE(std::regex_match(indice->get_header_value("Content-Security-Policy"), politica))
      << indice->get_header_value("Content-Security-Policy");

  auto ajeno = cliente.Get("/", {{"Host", "atacante.example:" + std::to_string(puente_.puerto())}});
  ASSERT_TRUE(ajeno);
  EXPECT_EQ(ajeno->status, 403);

  for (const char* ruta : {"/no-existe.js", "/assets/", "/index.html/", "/src/index.ts"}) {
    auto falta = cliente.Get(ruta);
    ASSERT_TRUE(falta);
    EXPECT_EQ(falta->status, 404) << ruta;
  }
}

TEST_F(PuenteTest, LasOperacionesDelShellSegunElConjuntoDeLaVentana) {
  auto nativo = [&](const std::string& operacion, const std::string& ventana,
                    const std::string& cuerpo = "{}") {
    httplib::Headers cabeceras = cabeceras_buenas();
    cabeceras.emplace("Talvex-Ventana", ventana);
    auto res = enviar("/nativo/" + operacion, cuerpo, cabeceras);
    return res ? std::to_string(res->status) + " " + res->body : std::string("sin respuesta");
  };
  struct Caso {
    std::string operacion;
    std::string ventana;
    std::string cuerpo;
    std::string esperado;
  };
  const Caso casos[] = {
      {"ventana_titulo", "main", R"({"titulo":"x"})", "403 prohibido"},
      {"ventana_titulo", "notas-x", R"({"titulo":"x"})", "200 null"},
      {"ventana_cerrar", "detalle-pokerstars-1", "{}", "200 null"},
      {"ventana_destruir", "replayer-1", "{}", "200 null"},
      {"ventana_cerrar", "main", "{}", "403 prohibido"},
      {"dialogo_abrir", "editor-hud", R"({"opciones":{"directory":true}})", "403 prohibido"},
      // Without a screen every dialog counts as cancelled.
      {"dialogo_abrir", "main", R"({"opciones":{"directory":true,"title":"Carpeta"}})", "200 null"},
      {"dialogo_mensaje", "main", R"({"mensaje":"?","botones":["Borrar","Dejar"]})", R"(200 "Dejar")"},
      {"dialogo_mensaje", "notas-x", R"({"mensaje":"?"})", "403 prohibido"},
      {"dialogo_abrir", "otra", "{}", "403 prohibido"},
      {"ventana_cerrar", "otra", "{}", "403 prohibido"},
      {"ventana_mover", "main", "{}", "404 "},
      {"dialogo_abrir", "main", "[]", "400 los argumentos deben ser un objeto JSON"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.operacion + " " + caso.ventana);
    EXPECT_EQ(nativo(caso.operacion, caso.ventana, caso.cuerpo), caso.esperado);
  }
  // The page's own window, and only the allowed calls, reached the window port.
  EXPECT_THAT(
      falsas_->llamadas(),
      ::testing::ElementsAre("fijar_titulo notas-x x", "cerrar detalle-pokerstars-1", "destruir replayer-1"));

  // A window that no set covers hears no events but still reaches the program's commands.
  EXPECT_EQ(estado_eventos("otra", cabeceras_websocket()), 403);
  httplib::Headers cabeceras = cabeceras_buenas();
  cabeceras.emplace("Talvex-Ventana", "otra");
  auto comando = enviar("/ipc/ventana", "{}", cabeceras);
  ASSERT_TRUE(comando);
  EXPECT_EQ(comando->body, R"("otra")");
}

// A page's stream is a WebSocket: its handshake is answered 101 with the key's acceptance, then each event
// for every window or for this one comes as one text frame {"evento", "carga"}, in order.
TEST_F(PuenteTest, LosEventosLleganPorWebSocket) {
  Enchufe flujo(puente_.puerto());
  ASSERT_TRUE(flujo.enviar(peticion_websocket("main")));
  const std::string cabecera = flujo.cabecera_respuesta();
  ASSERT_TRUE(cabecera.starts_with("HTTP/1.1 101 Switching Protocols\r\n")) << cabecera;
  EXPECT_NE(cabecera.find("\r\nSec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos);
  EXPECT_NE(cabecera.find("\r\nUpgrade: websocket\r\n"), std::string::npos);
  EXPECT_EQ(cabecera.find("Access-Control"), std::string::npos);

  app_.eventos().emitir_a("otra", "para-otra", 1);
  app_.eventos().emitir("importacion-progreso", {{"fase", "lectura"}, {"hechos", 0}, {"total", 2}});
  app_.eventos().emitir_a("main", "para-main", "\xff");
  const std::pair<int, std::string> esperados[] = {
      {1, R"({"evento":"importacion-progreso","carga":{"fase":"lectura","hechos":0,"total":2}})"},
      {1, "{\"evento\":\"para-main\",\"carga\":\"\xEF\xBF\xBD\"}"},
  };
  for (const auto& esperado : esperados) EXPECT_EQ(flujo.marco(), esperado);

  // A ping is answered; the page's closing frame is answered with the same status and frees the stream.
  ASSERT_TRUE(flujo.enviar_marco(0x9, "hola"));
  EXPECT_EQ(flujo.marco(), std::make_pair(0xA, std::string("hola")));
  EXPECT_EQ(puente_.flujos_abiertos(), 1u);
  ASSERT_TRUE(flujo.enviar_marco(0x8, "\x03\xe9"));
  EXPECT_EQ(flujo.marco(), std::make_pair(0x8, std::string("\x03\xe9")));
  EXPECT_TRUE(flujo.cerrado_por_el_otro());
  EXPECT_TRUE(esperar_hasta([&] { return puente_.flujos_abiertos() == 0; }));
}

// A client that pings without reading the answers is closed once they pile up, and never holds another
// page's stream back: that stream gets its events while the flood goes on, and after it.
TEST_F(PuenteTest, UnFlujoQuePingueaSinLeerSeCierraSinRetenerALosDemas) {
  Enchufe inundador(puente_.puerto());
  Enchufe pagina(puente_.puerto());
  for (Enchufe* e : {&inundador, &pagina}) {
    ASSERT_TRUE(e->enviar(peticion_websocket("main")));
    ASSERT_TRUE(e->cabecera_respuesta().starts_with("HTTP/1.1 101 "));
  }
  ASSERT_TRUE(esperar_hasta([&] { return puente_.flujos_abiertos() == 2; }));

  std::atomic<std::size_t> pings{0};
  std::atomic<bool> rechazado{false};
  std::thread inundacion([&] {
    const std::string carga(125, 'p');
    while (inundador.enviar_marco(0x9, carga)) ++pings;
    rechazado = true;
  });
  ASSERT_TRUE(esperar_hasta([&] { return pings > 1000 || rechazado; }));
  app_.eventos().emitir_a("main", "durante", 1);
  EXPECT_EQ(pagina.marco(), std::make_pair(1, std::string(R"({"evento":"durante","carga":1})")));

  const bool cerrado = esperar_hasta([&] { return rechazado.load(); });
  inundador.cortar();
  inundacion.join();
  EXPECT_TRUE(cerrado) << pings << " pings sin cerrar";
  EXPECT_TRUE(esperar_hasta([&] { return puente_.flujos_abiertos() == 1; }));
  app_.eventos().emitir_a("main", "despues", 2);
  EXPECT_EQ(pagina.marco(), std::make_pair(1, std::string(R"({"evento":"despues","carga":2})")));
}

// A page sends nothing over its stream: a data frame ends it.
TEST_F(PuenteTest, UnFlujoQueRecibeDatosSeCierra) {
  Enchufe flujo(puente_.puerto());
  ASSERT_TRUE(flujo.enviar(peticion_websocket("main")));
  ASSERT_TRUE(flujo.cabecera_respuesta().starts_with("HTTP/1.1 101 "));
  EXPECT_TRUE(esperar_hasta([&] { return puente_.flujos_abiertos() == 1; }));
  ASSERT_TRUE(flujo.enviar_marco(0x1, R"({"evento":"falso"})"));
  EXPECT_EQ(flujo.marco().first, -1);
  EXPECT_TRUE(esperar_hasta([&] { return puente_.flujos_abiertos() == 0; }));
}

// The handshake carries the secret, the exact Host and this origin, as a command does; a request that is not
// a WebSocket handshake of version 13 with a well-formed key opens nothing.
TEST_F(PuenteTest, LosEventosExigenElSecretoYUnWebSocket) {
  const auto con = [&](const std::string& nombre, const std::string& valor) {
    httplib::Headers cabeceras = cabeceras_websocket();
    cabeceras.erase(nombre);
    if (!valor.empty()) cabeceras.emplace(nombre, valor);
    return cabeceras;
  };
  struct Caso {
    const char* que;
    httplib::Headers cabeceras;
    int estado;
  };
  const Caso casos[] = {
      {"sin cookie", con("Cookie", ""), 403},
      {"cookie falsa", con("Cookie", std::string(Puente::kCookie) + "=" + std::string(64, 'f')), 403},
      {"origen ajeno", con("Origin", "http://atacante.example"), 403},
      {"sin origen", con("Origin", ""), 403},
      {"origen nulo", con("Origin", "null"), 403},
      {"host ajeno", con("Host", "atacante.example"), 403},
      {"sitio cruzado", con("Sec-Fetch-Site", "cross-site"), 403},
      {"sin upgrade", con("Upgrade", ""), 400},
      {"otro upgrade", con("Upgrade", "h2c"), 400},
      {"sin connection", con("Connection", ""), 400},
      {"otra version", con("Sec-WebSocket-Version", "8"), 400},
      {"clave corta", con("Sec-WebSocket-Key", "dGhlIHNhbXBsZQ=="), 400},
      {"clave rara", con("Sec-WebSocket-Key", "no es una clave"), 400},
      {"connection con varias", con("Connection", "keep-alive, Upgrade"), 101},
      {"mayusculas", con("Upgrade", "WebSocket"), 101},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    Enchufe enchufe(puente_.puerto());
    std::string texto = "GET /eventos?ventana=main HTTP/1.1\r\n";
    for (const auto& [nombre, valor] : caso.cabeceras) texto += nombre + ": " + valor + "\r\n";
    ASSERT_TRUE(enchufe.enviar(texto + "\r\n"));
    EXPECT_TRUE(enchufe.cabecera_respuesta().starts_with("HTTP/1.1 " + std::to_string(caso.estado) + " "));
  }
  EXPECT_TRUE(esperar_hasta([&] { return puente_.flujos_abiertos() == 0; }));
}

}  // namespace
}  // namespace talvex::app

namespace talvex::app {
namespace {

TEST_F(PuenteTest, LaEntradaLlevaALaPaginaDeSuVentana) {
  const std::string direccion =
      puente_.direccion_entrada("notas-416e61", "index.html?ventana=notas&jugador=Ana%20P%C3%A9rez");
  httplib::Client cliente("127.0.0.1", puente_.puerto());
  auto res = cliente.Get(direccion.substr(puente_.origen().size()).c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 303);
  // cpp-httplib's client hands Location over percent-decoded.
  EXPECT_EQ(res->get_header_value("Location"),
            "/index.html?ventana=notas&jugador=Ana Pérez&etiqueta=notas-416e61");
}

// With real windows only the page of an open window speaks for it; labels run to 806 characters.
TEST_F(PuenteTest, SoloVentanasAbiertasYEtiquetasLargas) {
  const std::string larga = "notas-" + std::string(800, 'a');
  falsas_->abierta(larga);
  falsas_->abierta("notas-" + std::string(801, 'a'));
  auto comando = [&](const std::string& ventana) {
    httplib::Headers cabeceras = cabeceras_buenas();
    cabeceras.emplace("Talvex-Ventana", ventana);
    auto res = enviar("/ipc/ventana", "{}", cabeceras);
    return res ? res->status : 0;
  };
  auto eventos = [&](const std::string& ventana) { return estado_eventos(ventana, cabeceras_websocket()); };
  EXPECT_EQ(comando(larga), 200);
  EXPECT_EQ(comando("notas-" + std::string(801, 'a')), 403);
  EXPECT_EQ(comando("notas-cerrada"), 403);
  EXPECT_EQ(eventos("notas-cerrada"), 403);
  EXPECT_EQ(comando("notas-x"), 200);
  (void)falsas_->destruir("notas-x");
  falsas_->disparar("notas-x", EventoVentana::destruida);
  EXPECT_EQ(comando("notas-x"), 403);
  EXPECT_EQ(eventos("notas-x"), 403);
}

}  // namespace
}  // namespace talvex::app
