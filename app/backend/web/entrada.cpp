#include "app/backend/web/entrada.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/backend/web/aleatorio.h"
#include "app/backend/web/base_web.h"
#include "app/backend/web/codificacion.h"
#include "app/backend/web/dispositivo.h"
#include "app/backend/web/sesion.h"
#include "core/descriptor.h"
#include "core/texto.h"

namespace talvex::app::web {
namespace {

using namespace std::chrono_literals;

constexpr auto kEspera = 300s;
constexpr auto kPausa = 100ms;
constexpr auto kLimiteLectura = 5s;
constexpr std::size_t kLineaMaxima = 8192;

constexpr std::string_view kNoEncontrado =
    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kPeticionMala =
    "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

constexpr std::string_view kPlantilla =
    "<!doctype html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Talvex Tracker</title><style>"
    "body{margin:0;min-height:100vh;display:grid;place-items:center;background:#212121;color:#e6e6e6;"
    "font:16px system-ui,sans-serif}main{max-width:440px;padding:32px;border:1px solid #3a3a3a;"
    "border-top:3px solid #ff6a00;background:#2a2a2a}h1{margin:0 0 16px;font-size:22px}p{color:#9a9a9a;"
    "margin:6px 0}</style></head><body><main><h1>Talvex Tracker</h1><p style=\"color:#e6e6e6\">{}</p>"
    "<p>{}</p><p lang=\"en\">{}</p></main></body></html>";

std::string descripcion_sistema() { return std::strerror(errno); }

bool codigo_entrada_valido(std::string_view codigo) {
  if (codigo.size() != 43) return false;
  for (const char c : codigo) {
    const bool valido =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!valido) return false;
  }
  return true;
}

void escribir_todo(int fd, std::string_view texto) {
  while (!texto.empty()) {
    const ssize_t escritos = send(fd, texto.data(), texto.size(), MSG_NOSIGNAL);
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos <= 0) return;  // a failure to answer the browser changes nothing
    texto.remove_prefix(static_cast<std::size_t>(escritos));
  }
}

// Answers and closes. What the browser sent after the request line is discarded first, so that the
// close is an orderly one and the browser gets the whole reply.
void responder_y_cerrar(int fd, std::string_view respuesta) {
  escribir_todo(fd, respuesta);
  shutdown(fd, SHUT_WR);
  char resto[1024];
  while (recv(fd, resto, sizeof resto, MSG_DONTWAIT) > 0) {
  }
}

void responder_pagina(int fd, const std::string& pagina) {
  responder_y_cerrar(
      fd,
      "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
      "Content-Length: " +
          std::to_string(pagina.size()) + "\r\nConnection: close\r\n\r\n" + pagina);
}

// The request line as read by the end of its connection's time: up to its line feed. Without a line feed
// within the bound, or with bytes that are not UTF-8, the line is empty.
std::string linea_peticion(std::string leido) {
  if (const auto fin = leido.find('\n'); fin != std::string::npos) {
    leido.resize(fin + 1);
  } else if (leido.size() >= kLineaMaxima) {
    return {};  // answered as not found
  }
  if (!es_utf8(leido)) return {};
  return leido;
}

// A browser connection on the listener: what it sent so far, and until when it is read.
struct Conexion {
  Descriptor fd;
  std::string leido;
  std::chrono::steady_clock::time_point plazo;
};

// Reads what the connection has sent, without waiting; true once its request line is all there is to
// read: a line feed, 8 KiB, the end of its side or a failure.
bool leer_disponible(Conexion& conexion) {
  char bloque[1024];
  while (conexion.leido.size() < kLineaMaxima && conexion.leido.find('\n') == std::string::npos) {
    const ssize_t leidos = recv(conexion.fd.get(), bloque,
                                std::min(sizeof bloque, kLineaMaxima - conexion.leido.size()), MSG_DONTWAIT);
    if (leidos < 0 && errno == EINTR) continue;
    if (leidos < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    if (leidos == 0) return true;
    conexion.leido.append(bloque, static_cast<std::size_t>(leidos));
  }
  return true;
}

struct Seguir {};
struct Codigo {
  std::string valor;
};
struct Rechazada {};
using Desenlace = std::variant<Seguir, Codigo, Rechazada>;

// One browser request on the listener. A valid code is not answered here: its page waits for the
// exchange and the storage of the token.
Desenlace atender(int fd, const std::string& linea, std::string_view state) {
  constexpr std::string_view kBlancos = " \t\r\n\v\f";
  const std::size_t metodo_fin = linea.find_first_of(kBlancos, linea.find_first_not_of(kBlancos));
  const std::size_t ruta_inicio = linea.find_first_not_of(kBlancos, metodo_fin);
  if (metodo_fin == std::string::npos || ruta_inicio == std::string::npos) {
    responder_y_cerrar(fd, kNoEncontrado);
    return Seguir{};
  }
  std::string_view ruta(linea);
  ruta = ruta.substr(ruta_inicio, linea.find_first_of(kBlancos, ruta_inicio) - ruta_inicio);
  constexpr std::string_view kCallback = "/callback?";
  if (!ruta.starts_with(kCallback)) {
    responder_y_cerrar(fd, kNoEncontrado);
    return Seguir{};
  }
  ruta.remove_prefix(kCallback.size());

  std::map<std::string_view, std::string_view> consulta;
  while (true) {
    const std::size_t fin = ruta.find('&');
    const std::string_view pieza = ruta.substr(0, fin);
    if (const std::size_t igual = pieza.find('='); igual != std::string_view::npos) {
      consulta[pieza.substr(0, igual)] = pieza.substr(igual + 1);
    }
    if (fin == std::string_view::npos) break;
    ruta.remove_prefix(fin + 1);
  }
  const auto recibido = consulta.find("state");
  if (recibido == consulta.end() || recibido->second != state) {
    responder_y_cerrar(fd, kPeticionMala);
    return Seguir{};
  }
  const auto codigo = consulta.find("code");
  if (codigo != consulta.end() && codigo_entrada_valido(codigo->second)) return Codigo{std::string(codigo->second)};
  responder_pagina(fd, pagina_entrada(false));
  return Rechazada{};
}

// The browser's callback with a valid code, and its connection, still unanswered.
struct Callback {
  std::string codigo;
  Descriptor conexion;
};

// The browser's opening while the sign-in waits: its failure is told once, as soon as it is known.
class VigiaApertura {
 public:
  VigiaApertura(Resultado<std::shared_ptr<const Apertura>> apertura, const std::string& direccion,
                const SinNavegador& sin_navegador)
      : apertura_(std::move(apertura)), direccion_(direccion), sin_navegador_(sin_navegador) {}

  void revisar() {
    if (avisado_) return;
    if (!apertura_.ok()) {
      avisar(apertura_.error());
      return;
    }
    const auto fin = (*apertura_)->fin();
    if (fin && !fin->ok()) avisar(fin->error());
  }

 private:
  void avisar(const std::string& motivo) {
    avisado_ = true;
    if (sin_navegador_) sin_navegador_(direccion_, motivo);
  }

  Resultado<std::shared_ptr<const Apertura>> apertura_;
  const std::string& direccion_;
  const SinNavegador& sin_navegador_;
  bool avisado_ = false;
};

// Waits on the listener for the browser's callback with the code. Every connection is read side by side,
// each for at most 5 seconds, so that one that sends nothing delays no other.
Resultado<Callback> esperar_codigo(const ServiciosWeb& servicios, int escucha, std::string_view state,
                                   const Cancelacion& cancelacion, VigiaApertura& apertura) {
  const auto limite = servicios.reloj() + kEspera;
  std::vector<Conexion> conexiones;
  std::vector<pollfd> sondeo;
  while (true) {
    apertura.revisar();
    if (cancelacion.pedida()) return Fallo{"cancelado"};
    if (servicios.reloj() > limite) return Fallo{"tiempo agotado"};
    while (true) {
      const int conexion = accept4(escucha, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (conexion >= 0) {
        conexiones.push_back({Descriptor(conexion), {}, std::chrono::steady_clock::now() + kLimiteLectura});
        continue;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return Fallo{descripcion_sistema()};
    }

    // Idle: wait for a connection, a request or 100 ms, whichever comes first.
    auto espera = kPausa;
    sondeo.assign({{escucha, POLLIN, 0}});
    for (const Conexion& conexion : conexiones) {
      sondeo.push_back({conexion.fd.get(), POLLIN, 0});
      espera = std::min(espera, std::chrono::ceil<std::chrono::milliseconds>(
                                    conexion.plazo - std::chrono::steady_clock::now()));
    }
    poll(sondeo.data(), sondeo.size(), static_cast<int>(std::max(espera, 0ms).count()));

    const auto ahora = std::chrono::steady_clock::now();
    std::vector<Conexion> siguen;
    for (std::size_t i = 0; i < conexiones.size(); ++i) {
      Conexion& conexion = conexiones[i];
      const bool lista = sondeo[i + 1].revents != 0 && leer_disponible(conexion);
      if (!lista && ahora < conexion.plazo) {
        siguen.push_back(std::move(conexion));
        continue;
      }
      Desenlace desenlace = atender(conexion.fd.get(), linea_peticion(std::move(conexion.leido)), state);
      if (auto* codigo = std::get_if<Codigo>(&desenlace))
        return Callback{std::move(codigo->valor), std::move(conexion.fd)};
      if (std::holds_alternative<Rechazada>(desenlace)) return Fallo{"cancelado"};
    }
    conexiones = std::move(siguen);
  }
}

// Escapes the text for the page, where the reason of a failure may quote the service.
std::string escapar_html(std::string_view texto) {
  std::string escapado;
  for (const char c : texto) {
    switch (c) {
      case '&':
        escapado += "&amp;";
        break;
      case '<':
        escapado += "&lt;";
        break;
      case '>':
        escapado += "&gt;";
        break;
      case '"':
        escapado += "&quot;";
        break;
      case '\'':
        escapado += "&#39;";
        break;
      default:
        escapado += c;
    }
  }
  return escapado;
}

// The exchange of the code for the token, and its storage.
Resultado<EstadoCuentaDto> canjear(const ServiciosWeb& servicios, const std::filesystem::path& carpeta,
                                   const std::string& codigo, const std::string& verificador) {
  PeticionHttp canje;
  canje.metodo = "POST";
  canje.url = url_api("/desktop/token");
  canje.cabeceras = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
  canje.cuerpo = Json{{"code", codigo}, {"verifier", verificador}, {"client", "tracker"}}.dump();
  auto respuesta = leer_canje(servicios.http->enviar(canje));
  if (!respuesta.ok()) {
    const ErrorWeb& error = respuesta.error();
    if (error.tipo == ErrorWeb::Tipo::SinConexion) return Fallo{"sin conexion con Talvex: " + error.mensaje};
    return Fallo{error.mensaje};
  }
  if (!token_valido((*respuesta).token)) return Fallo{"respuesta de la web no valida"};
  if (auto guardado = guardar_token(*servicios.credenciales, (*respuesta).token); !guardado.ok()) {
    return std::move(guardado).fallo();
  }
  guardar_cuenta(carpeta, (*respuesta).user);
  return EstadoCuentaDto{"dentro", std::move((*respuesta).user)};
}

}  // namespace

std::string pagina_entrada(bool conectado, std::string_view motivo) {
  const std::string_view textos[2][3] = {
      {"No se ha conectado Talvex Tracker.", "Puedes cerrar esta pestaña y volver a intentarlo desde la app.",
       "Talvex Tracker was not connected. You can close this tab."},
      {"Listo, Talvex Tracker ya está conectado.", "Ya puedes cerrar esta pestaña y volver a la app.",
       "Done, Talvex Tracker is connected. You can close this tab."},
  };
  std::string pagina;
  std::string_view resto = kPlantilla;
  const auto& lineas = textos[conectado ? 1 : 0];
  for (std::size_t i = 0; i < std::size(lineas); ++i) {
    const std::size_t hueco = resto.find("{}");
    pagina.append(resto.substr(0, hueco)).append(lineas[i]);
    resto.remove_prefix(hueco + 2);
    // The reason follows the main line, in a paragraph of its own.
    if (i == 0 && !motivo.empty()) pagina.append("</p><p>").append(escapar_html(motivo));
  }
  return pagina.append(resto);
}

Resultado<Canje> leer_datos_canje(const Json& data) {
  if (!data.is_object()) return Fallo{"invalid type for `data`, expected an object"};
  const auto token = data.find("token");
  if (token == data.end()) return Fallo{"missing field `token`"};
  if (!token->is_string()) return Fallo{"invalid type for `token`, expected a string"};
  const auto user = data.find("user");
  if (user == data.end()) return Fallo{"missing field `user`"};
  auto usuario = leer_usuario(*user);
  if (!usuario.ok()) return std::move(usuario).fallo();
  return Canje{token->get<std::string>(), std::move(*usuario)};
}

ResultadoWeb<Canje> leer_canje(const Resultado<RespuestaHttp>& recibida) {
  auto canje = clasificar(recibida, leer_datos_canje);
  if (!canje.ok()) return canje.error();
  return std::move(**canje);
}

Resultado<EstadoCuentaDto> entrar_con_navegador(const ServiciosWeb& servicios,
                                                const std::filesystem::path& carpeta,
                                                const Cancelacion& cancelacion,
                                                const SinNavegador& sin_navegador) {
  auto verificador = token_aleatorio(*servicios.aleatorio, 32);
  if (!verificador.ok()) return std::move(verificador).fallo();
  const std::string desafio = base64url(sha256(*verificador));
  auto state = token_aleatorio(*servicios.aleatorio, 24);
  if (!state.ok()) return std::move(state).fallo();

  const Descriptor escucha(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (escucha.get() < 0) return Fallo{"no se pudo abrir el puerto local: " + descripcion_sistema()};
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  direccion.sin_port = 0;
  if (bind(escucha.get(), reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion) != 0 ||
      listen(escucha.get(), 128) != 0) {
    return Fallo{"no se pudo abrir el puerto local: " + descripcion_sistema()};
  }
  socklen_t largo = sizeof direccion;
  if (getsockname(escucha.get(), reinterpret_cast<sockaddr*>(&direccion), &largo) != 0) {
    return Fallo{descripcion_sistema()};
  }
  const unsigned puerto = ntohs(direccion.sin_port);

  const std::string dispositivo = codificar_url(recortar_caracteres(nombre_dispositivo(), 80));
  const std::string autorizacion = base_web() + "/autorizar-app.php?challenge=" + desafio +
                                   "&state=" + *state + "&puerto=" + std::to_string(puerto) +
                                   "&dispositivo=" + dispositivo + "&app=tracker";
  // A browser that does not open ends nothing: the address can still be opened by hand.
  VigiaApertura apertura(servicios.navegador->abrir(autorizacion), autorizacion, sin_navegador);
  const int banderas = fcntl(escucha.get(), F_GETFL);
  if (banderas < 0 || fcntl(escucha.get(), F_SETFL, banderas | O_NONBLOCK) != 0)
    return Fallo{descripcion_sistema()};

  auto callback = esperar_codigo(servicios, escucha.get(), *state, cancelacion, apertura);
  if (!callback.ok()) return std::move(callback).fallo();
  // The browser hears how the sign-in ended only once it has: the token is stored or it failed.
  auto estado = canjear(servicios, carpeta, callback->codigo, *verificador);
  responder_pagina(callback->conexion.get(),
                   estado.ok() ? pagina_entrada(true) : pagina_entrada(false, estado.error()));
  return estado;
}

}  // namespace talvex::app::web
