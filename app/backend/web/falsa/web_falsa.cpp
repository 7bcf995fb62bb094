/*
 * Plays the web service on a loopback port, over HTTP or HTTPS. The server's threads pass each GET
 * and POST to one handler, which records the request, tells the listener, and answers with the
 * script set for that route or else with a built-in reply. The built-in replies carry a whole
 * sign-in: the authorisation page issues a code tied to a challenge, and the exchange trades that
 * code once for the token. One mutex guards the recorded requests, the scripts, the listener, the
 * pending codes and the stop flag. The constructor returns once the server is running, and
 * stopping first releases the replies being held back.
 */
#include "app/backend/web/falsa/web_falsa.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "app/backend/web/aleatorio.h"
#include "app/backend/web/codificacion.h"

namespace talvex::app::web {
namespace {

constexpr std::string_view kPrefijoApi = "/api";

std::string aleatorio(std::size_t bytes) {
  AleatorioSistema fuente;
  auto texto = token_aleatorio(fuente, bytes);
  if (!texto.ok()) throw std::runtime_error(texto.error());
  return std::move(*texto);
}

// Makes a new P-256 key and a certificate signed with it on each call, so no key file is needed. A
// client has to be set to accept this certificate, as no known authority vouches for it.
std::unique_ptr<httplib::Server> servidor_https() {
  EVP_PKEY* clave = EVP_EC_gen("P-256");
  X509* certificado = X509_new();
  if (clave == nullptr || certificado == nullptr) throw std::runtime_error("no se pudo crear el certificado");
  // The version field counts from zero, so 2 means X.509 version 3.
  X509_set_version(certificado, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificado), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificado), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificado), 24 * 3600);
  X509_set_pubkey(certificado, clave);
  X509_NAME* nombre = X509_get_subject_name(certificado);
  X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer equal to subject makes the certificate self-signed. All fields must be set before
  // X509_sign, because the signature covers them.
  X509_set_issuer_name(certificado, nombre);
  X509_sign(certificado, clave, EVP_sha256());
  // The server's context takes its own references.
  auto servidor = std::make_unique<httplib::SSLServer>(certificado, clave);
  X509_free(certificado);
  EVP_PKEY_free(clave);
  return servidor;
}

nlohmann::ordered_json notificaciones() {
  return {{"notifications",
           {{{"id", 1},
             {"text", "Bienvenida"},
             {"ts", 1700000000000},
             {"read", false},
             {"tone", "info"},
             {"url", "index.php"}},
            {{"id", 2},
             {"text", "Tu plan caduca pronto"},
             {"ts", 1700000100000},
             {"read", true},
             {"tone", "error"},
             {"url", "cuenta.php#plan"}}}}};
}

nlohmann::ordered_json sets() {
  return {{"sets",
           {{{"id", 1}, {"name", "Abiertos 100bb"}, {"is_archived", false}},
            {{"id", 2}, {"name", "Antiguo"}, {"is_archived", true}}}}};
}

nlohmann::ordered_json un_set(int id) {
  return {{"id", id},
          {"name", id == 1 ? "Abiertos 100bb" : "Antiguo"},
          {"spots", {{{"id", "rfi"}, {"subcategories", {{{"id", "btn"}, {"tables", {{{"id", "t1"}}}}}}}}}}};
}

// The eight-byte PNG signature and a little more: enough for a media type check.
const std::string kAvatar("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

Guion json(int estado, const nlohmann::ordered_json& cuerpo) { return Guion{estado, cuerpo.dump()}; }

}  // namespace

// A header received more than once keeps a single value here, as each assignment overwrites the
// one before.
nlohmann::ordered_json PeticionRecibida::como_json() const {
  nlohmann::ordered_json lista = nlohmann::ordered_json::object();
  for (const auto& [nombre, valor] : cabeceras) lista[nombre] = valor;
  return {{"metodo", metodo}, {"ruta", ruta}, {"cabeceras", lista}, {"cuerpo", cuerpo}};
}

bool PeticionRecibida::tiene_cabecera(const std::string& nombre) const {
  return cabeceras.find(nombre) != cabeceras.end();
}

// An absent header and an empty one both give an empty string; tiene_cabecera tells them apart.
std::string PeticionRecibida::cabecera(const std::string& nombre) const {
  const auto it = cabeceras.find(nombre);
  return it == cabeceras.end() ? std::string() : it->second;
}

ServicioWebFalso::ServicioWebFalso(bool https)
    : servidor_(https ? servidor_https() : std::make_unique<httplib::Server>()), token_(aleatorio(32)) {
  const auto manejador = [this](const httplib::Request& peticion, httplib::Response& respuesta) {
    atender(peticion, respuesta);
  };
  servidor_->Get(".*", manejador);
  servidor_->Post(".*", manejador);
  // The system picks a free port. Binding happens before the thread starts, so base_ is final by
  // the time a request can arrive.
  const int puerto = servidor_->bind_to_any_port("127.0.0.1");
  if (puerto <= 0) throw std::runtime_error("el servicio falso no pudo abrir un puerto");
  base_ = std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(puerto);
  hilo_ = std::thread([this] { servidor_->listen_after_bind(); });
  // A stop before the loop runs would be lost.
  while (!servidor_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServicioWebFalso::~ServicioWebFalso() { detener(); }

// Can be called again, as the destructor does: the second time there is no thread left to join.
void ServicioWebFalso::detener() {
  {
    std::lock_guard cerrojo(mutex_);
    // Changed under the mutex, so that a handler cannot test the flag, miss the notification and
    // then sleep on. Waking the handlers comes before stop and join, because the server's thread
    // waits for its running handlers to finish.
    parando_ = true;
  }
  parado_.notify_all();
  if (hilo_.joinable()) {
    servidor_->stop();
    hilo_.join();
  }
}

// The script answers every later request for the route until another one replaces it.
void ServicioWebFalso::guion(const std::string& ruta, Guion guion) {
  std::lock_guard cerrojo(mutex_);
  guiones_[ruta] = std::move(guion);
}

std::vector<PeticionRecibida> ServicioWebFalso::peticiones() const {
  std::lock_guard cerrojo(mutex_);
  return peticiones_;
}

std::size_t ServicioWebFalso::cuantas(const std::string& ruta) const {
  std::lock_guard cerrojo(mutex_);
  std::size_t n = 0;
  for (const auto& p : peticiones_) n += p.ruta == ruta ? 1 : 0;
  return n;
}

void ServicioWebFalso::al_recibir(std::function<void(const PeticionRecibida&)> oyente) {
  std::lock_guard cerrojo(mutex_);
  oyente_ = std::move(oyente);
}

nlohmann::ordered_json ServicioWebFalso::usuario() const {
  return {{"id", kIdUsuario}, {"username", "jugadora"}, {"avatar", base_ + "/avatares/7.png"}};
}

std::string ServicioWebFalso::sobre(const nlohmann::ordered_json& data) {
  return nlohmann::ordered_json{{"ok", true}, {"data", data}}.dump();
}

void ServicioWebFalso::atender(const httplib::Request& peticion, httplib::Response& respuesta) {
  PeticionRecibida recibida{peticion.method, peticion.path, peticion.target, {}, peticion.body};
  for (const auto& [nombre, valor] : peticion.headers) recibida.cabeceras.emplace(nombre, valor);
  if (peticion.path == "/backend/public/api.php") {
    // API calls share one path and name their route in the query, so "route=/api/desktop/me" is
    // recorded as "/desktop/me". Scripts and counts use this short form; other requests go by
    // their path.
    const std::string ruta = peticion.get_param_value("route");
    recibida.ruta = ruta.starts_with(kPrefijoApi) ? ruta.substr(kPrefijoApi.size()) : ruta;
  }

  std::optional<Guion> guion;
  std::function<void(const PeticionRecibida&)> oyente;
  {
    std::lock_guard cerrojo(mutex_);
    // Recorded before the answer is sent, so a client that has its reply will find its request in
    // the list.
    peticiones_.push_back(recibida);
    oyente = oyente_;
    if (const auto it = guiones_.find(recibida.ruta); it != guiones_.end()) guion = it->second;
  }
  // Called without the mutex, so the listener may itself ask for the recorded requests. Requests
  // served at the same time can call it from several threads at once.
  if (oyente) oyente(recibida);
  if (!guion) guion = recibida.ruta == "/autorizar-app.php" ? autorizar(peticion) : por_defecto(recibida);

  if (guion->sin_respuesta || guion->demora.count() > 0) {
    std::unique_lock cerrojo(mutex_);
    if (guion->sin_respuesta) {
      // A route scripted to give no reply keeps its client waiting until the service stops.
      parado_.wait(cerrojo, [this] { return parando_; });
      return;
    }
    // Sleeps for the scripted delay, but a stop cuts it short.
    parado_.wait_for(cerrojo, guion->demora, [this] { return parando_; });
  }
  respuesta.status = guion->estado;
  for (const auto& [nombre, valor] : guion->cabeceras) respuesta.set_header(nombre, valor);
  respuesta.set_content(guion->cuerpo, guion->tipo);
}

Guion ServicioWebFalso::por_defecto(const PeticionRecibida& peticion) {
  const std::string& ruta = peticion.ruta;
  if (ruta == "/desktop/token") return canjear(peticion);
  if (ruta == "/desktop/me") return Guion{200, sobre(usuario())};
  if (ruta == "/desktop/notifications") return Guion{200, sobre(notificaciones())};
  if (ruta == "/desktop/notifications/read" || ruta == "/desktop/logout") return Guion{200, R"({"ok":true})"};
  if (ruta == "/desktop/sets") return Guion{200, sobre(sets())};
  if (ruta == "/desktop/sets/1" || ruta == "/desktop/sets/2")
    return Guion{200, sobre(un_set(ruta.back() - '0'))};
  if (ruta == "/avatares/7.png") return Guion{200, kAvatar, "image/png"};
  return json(404, {{"ok", false}, {"code", "NOT_FOUND"}, {"error", "no existe"}});
}

Guion ServicioWebFalso::autorizar(const httplib::Request& peticion) {
  const std::string codigo = aleatorio(32);
  {
    std::lock_guard cerrojo(mutex_);
    // Keeps the challenge under its code, for the exchange to check the proof key against.
    desafios_[codigo] = peticion.get_param_value("challenge");
  }
  Guion guion{302, ""};
  guion.tipo = "text/plain";
  // Sends the browser to the port named in the request and hands the state back, by which the
  // sign-in recognises its own callback.
  guion.cabeceras = {{"Location", "http://127.0.0.1:" + peticion.get_param_value("puerto") +
                                      "/callback?state=" + peticion.get_param_value("state") +
                                      "&code=" + codigo}};
  return guion;
}

Guion ServicioWebFalso::canjear(const PeticionRecibida& peticion) {
  const auto rechazo = json(400, {{"ok", false}, {"code", "CODE_INVALID"}, {"error", "codigo no valido"}});
  // With exceptions off, a body that is not JSON gives a discarded value, which fails the
  // is_object test below and is refused like the rest.
  const auto cuerpo = nlohmann::ordered_json::parse(peticion.cuerpo, nullptr, false);
  if (!cuerpo.is_object() || !cuerpo.contains("code") || !cuerpo.contains("verifier") ||
      cuerpo.value("client", "") != "tracker" || !cuerpo["code"].is_string() ||
      !cuerpo["verifier"].is_string()) {
    return rechazo;
  }
  std::string desafio;
  {
    std::lock_guard cerrojo(mutex_);
    const auto it = desafios_.find(cuerpo["code"].get<std::string>());
    if (it == desafios_.end()) return rechazo;
    // Copied out before the erase, which invalidates the iterator. The code is spent even if the
    // proof key then turns out wrong.
    desafio = it->second;
    desafios_.erase(it);  // a code serves once
  }
  // The proof: hashing the verifier must give the challenge that came with the authorisation
  // request, so the code alone is not enough.
  if (base64url(sha256(cuerpo["verifier"].get<std::string>())) != desafio) return rechazo;
  return Guion{200, sobre({{"token", token_}, {"user", usuario()}})};
}

// Keeps requests to the loopback services from going through a proxy set in the environment. The
// environment belongs to the whole process, so this has to run before other threads read it.
void aislar_red() {
  for (const char* variable :
       {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    unsetenv(variable);
  }
  // Set in both spellings, because programs differ in which one they read.
  setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  setenv("no_proxy", "127.0.0.1,localhost", 1);
}

}  // namespace talvex::app::web
