#include "app/backend/puente/puente.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "app/backend/puente/json_en_orden.h"
#include "app/backend/puente/nativo.h"
#include "app/backend/puente/paginas.h"
#include "app/backend/puente/secreto.h"
#include "app/backend/puente/websocket.h"
#include "engine/importacion/resumen_importacion.h"

namespace talvex::app {
namespace {

constexpr std::string_view kPrefijoComando = "/ipc/";
constexpr std::string_view kPrefijoNativo = "/nativo/";
constexpr std::string_view kPrefijoEntrada = "/entrar/";
constexpr std::string_view kRutaEventos = "/eventos";
constexpr std::string_view kCabeceraVentana = "Talvex-Ventana";
using httplib::Server;

// A window label as the program makes them: ASCII letters, digits, "-" and "_".
bool etiqueta_admitida(std::string_view etiqueta) {
  if (etiqueta.empty() || etiqueta.size() > Puente::kMaximoEtiqueta) return false;
  for (const char c : etiqueta) {
    const bool valido =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!valido) return false;
  }
  return true;
}

// The one value of a header that must appear exactly once; empty otherwise.
std::string cabecera_unica(const httplib::Request& req, const char* nombre) {
  if (req.get_header_value_count(nombre) != 1) return {};
  return req.get_header_value(nombre);
}

// Answers go out as they are: over the loopback, compressing them costs far more than carrying the bytes
// (cpp-httplib compresses with brotli at its slowest setting whenever the browser accepts it: a hundred
// rows of the hand list took 300 ms, a large report seconds). A body of known length from a provider is
// never compressed.
void responder_tal_cual(httplib::Response& res, std::string cuerpo, const std::string& tipo) {
  if (cuerpo.empty()) {
    res.set_content(cuerpo, tipo.c_str());
    return;
  }
  auto texto = std::make_shared<const std::string>(std::move(cuerpo));
  res.set_content_provider(texto->size(), tipo,
                           [texto](std::size_t desde, std::size_t largo, httplib::DataSink& sink) {
                             return sink.write(texto->data() + desde, std::min(largo, texto->size() - desde));
                           });
}

Server::HandlerResponse prohibir(httplib::Response& res) {
  res.status = 403;
  res.set_content("prohibido", "text/plain; charset=utf-8");
  return Server::HandlerResponse::Handled;
}

// Answers with a bare status; the unread body makes the connection unusable for another request.
Server::HandlerResponse rechazar(httplib::Response& res, int estado) {
  res.status = estado;
  res.set_header("Connection", "close");
  return Server::HandlerResponse::Handled;
}

// True when the comma-separated header value holds `token`, in any case.
bool lleva_token(std::string_view valor, std::string_view token) {
  while (!valor.empty()) {
    const std::size_t coma = valor.find(',');
    std::string_view parte = valor.substr(0, coma);
    while (!parte.empty() && (parte.front() == ' ' || parte.front() == '\t')) parte.remove_prefix(1);
    while (!parte.empty() && (parte.back() == ' ' || parte.back() == '\t')) parte.remove_suffix(1);
    if (parte.size() == token.size() &&
        std::equal(parte.begin(), parte.end(), token.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return true;
    }
    if (coma == std::string_view::npos) break;
    valor.remove_prefix(coma + 1);
  }
  return false;
}

// The Sec-WebSocket-Accept value of a WebSocket opening handshake of version 13; nothing for any other
// request.
std::optional<std::string> aceptacion_de(const httplib::Request& req) {
  if (!lleva_token(cabecera_unica(req, "Upgrade"), "websocket") ||
      !lleva_token(cabecera_unica(req, "Connection"), "upgrade") ||
      cabecera_unica(req, "Sec-WebSocket-Version") != "13") {
    return std::nullopt;
  }
  return aceptacion_websocket(cabecera_unica(req, "Sec-WebSocket-Key"));
}

// What a page's stream carries of one event: {"evento": its name, "carga": its payload}.
std::string mensaje_evento(const Evento& evento) {
  return "{\"evento\":" + texto_json(evento.nombre) + ",\"carga\":" + texto_json(evento.carga) + "}";
}

// A Content-Length value: decimal digits only, within 64 bits.
std::optional<std::uint64_t> longitud_declarada(std::string_view texto) {
  std::uint64_t valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (texto.empty() || error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return valor;
}

struct RespuestaHttp {
  int estado;
  std::string cuerpo;
  std::string tipo;
};

// The HTTP status of each kind of failure.
int estado_http(TipoFallo tipo) {
  switch (tipo) {
    case TipoFallo::EntradaNoValida:
      return 400;
    case TipoFallo::ComandoDesconocido:
      return 404;
    case TipoFallo::NoDisponible:
    case TipoFallo::SinConexion:
      return 503;
    case TipoFallo::BaseDatos:
    case TipoFallo::Version:
    case TipoFallo::Interno:
      break;
  }
  return 500;
}

// A command's or an operation's arguments: one JSON object, read in time linear in the body.
std::optional<nlohmann::ordered_json> leer_argumentos(const std::string& cuerpo) {
  auto leidos = leer_json_en_orden(cuerpo);
  if (!leidos || !leidos->is_object()) return std::nullopt;
  return leidos;
}

RespuestaHttp argumentos_no_validos() {
  return {400, "los argumentos deben ser un objeto JSON", "text/plain; charset=utf-8"};
}

// How often a request waiting for its command's answer looks whether its page has closed it.
constexpr auto kVigilanciaCierre = std::chrono::milliseconds(50);

// Hands one command to the dispatcher on the main loop and waits for its answer. The answer always
// comes: a command that is dropped unanswered answers through its responder's last copy. While it waits,
// a page that closes the request (it no longer wants the answer) marks the command abandoned, and the
// query it runs is stopped, again at every look until it answers: it may run more than one statement.
RespuestaHttp atender_comando(Aplicacion& app, const Puente::Despachador& despachar, std::string nombre,
                              std::string ventana, const std::string& cuerpo) {
  auto leidos = leer_argumentos(cuerpo);
  if (!leidos) return argumentos_no_validos();
  nlohmann::ordered_json argumentos = std::move(*leidos);

  auto promesa = std::make_shared<std::promise<RespuestaHttp>>();
  auto futura = promesa->get_future();
  auto abandonado = std::make_shared<std::atomic<bool>>(false);
  MensajeComando mensaje{
      std::move(nombre), std::move(ventana), std::move(argumentos), Respondedor([promesa](Respuesta r) {
        if (r.ok()) {
          promesa->set_value({200, r->texto(), "application/json"});
        } else {
          promesa->set_value({estado_http(r.tipo_fallo()), r.error(), "text/plain; charset=utf-8"});
        }
      }),
      abandonado};
  app.principal().publicar([&despachar, mensaje = std::move(mensaje)]() mutable {
    const Respondedor copia = mensaje.respondedor;
    const std::string orden = mensaje.nombre;
    if (!despachar(std::move(mensaje))) {
      copia.responder(Fallo{"command " + orden + " not found", TipoFallo::ComandoDesconocido});
    }
  });
  while (futura.wait_for(kVigilanciaCierre) != std::future_status::ready) {
    if (!abandonado->load() && ServidorHttp::cliente_se_fue()) abandonado->store(true);
    if (abandonado->load()) interrumpir_abandonada(app, abandonado.get());
  }
  return futura.get();
}

// Runs one shell operation on the main loop, as the host's window and dialog calls must, and waits for it.
RespuestaHttp atender_nativo(Aplicacion& app, OperacionNativa operacion, std::string ventana,
                             const std::string& cuerpo) {
  auto leidos = leer_argumentos(cuerpo);
  if (!leidos) return argumentos_no_validos();
  nlohmann::ordered_json argumentos = std::move(*leidos);
  auto promesa = std::make_shared<std::promise<RespuestaHttp>>();
  auto futura = promesa->get_future();
  Respondedor respondedor([promesa](Respuesta r) {
    if (r.ok()) {
      promesa->set_value({200, r->texto(), "application/json"});
    } else {
      promesa->set_value({estado_http(r.tipo_fallo()), r.error(), "text/plain; charset=utf-8"});
    }
  });
  // The work holds the only answerer: dropped unrun by a loop that has stopped, it answers as it goes,
  // so a page's call made while the program closes never holds the bridge's stop.
  app.principal().publicar([&app, operacion, ventana = std::move(ventana), argumentos = std::move(argumentos),
                            respondedor = std::move(respondedor)] {
    try {
      respondedor.responder(ejecutar_nativo(app, operacion, ventana, argumentos));
    } catch (const std::exception& e) {
      respondedor.responder(Fallo{e.what(), TipoFallo::Interno});
    }
  });
  return futura.get();
}

}  // namespace

Puente::Puente(Aplicacion& app, Despachador despachar) : app_(app), despachar_(std::move(despachar)) {}

Puente::~Puente() { detener(); }

std::string Puente::origen() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

std::string Puente::direccion_entrada(std::string_view etiqueta, std::string_view pagina) {
  auto token = secreto_aleatorio();
  if (!token.ok()) return {};
  std::lock_guard cerrojo(mutex_);
  entradas_.emplace(*token, Entrada{std::string(etiqueta), std::string(pagina)});
  return origen() + std::string(kPrefijoEntrada) + *token;
}

bool Puente::cookie_valida(std::string_view cabecera) const {
  // "a=1; talvex_sesion=...; b=2": every pair is looked at, so a forged duplicate cannot hide the real one.
  bool valida = false;
  std::size_t inicio = 0;
  while (inicio <= cabecera.size()) {
    std::size_t fin = cabecera.find(';', inicio);
    if (fin == std::string_view::npos) fin = cabecera.size();
    std::string_view par = cabecera.substr(inicio, fin - inicio);
    while (!par.empty() && par.front() == ' ') par.remove_prefix(1);
    const std::size_t igual = par.find('=');
    if (igual != std::string_view::npos && par.substr(0, igual) == kCookie) {
      valida = secretos_iguales(par.substr(igual + 1), secreto_);
      if (!valida) return false;
    }
    inicio = fin + 1;
  }
  return valida;
}

Resultado<void> Puente::iniciar() {
  auto secreto = secreto_aleatorio();
  if (!secreto.ok()) return std::move(secreto).fallo();
  secreto_ = std::move(*secreto);

  servidor_ = std::make_unique<ServidorHttp>();
  servidor_->set_payload_max_length(kMaximoCuerpo);
  preparar_rutas();
  auto puerto = servidor_->iniciar();
  if (!puerto.ok()) {
    servidor_.reset();
    return std::move(puerto).fallo();
  }
  puerto_ = *puerto;
  return {};
}

void Puente::detener() {
  if (servidor_) servidor_->detener();
}

std::size_t Puente::flujos_abiertos() { return servidor_ ? servidor_->flujos_abiertos() : 0; }

void Puente::preparar_rutas() {
  Server& s = *servidor_;

  s.set_default_headers({
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"Cross-Origin-Resource-Policy", "same-origin"},
      {"Cache-Control", "no-store"},
      {"Content-Security-Policy", politica_con_scripts(app_.configuracion().politica_contenido)},
  });

  // Every request passes here before its body is read or any handler runs.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    const std::string propio = origen();
    if (cabecera_unica(req, "Host") != propio.substr(std::string_view("http://").size()))
      return prohibir(res);
    const std::string_view ruta = req.path;
    const bool comando = ruta.starts_with(kPrefijoComando) || ruta.starts_with(kPrefijoNativo);
    const bool eventos = ruta == kRutaEventos;
    // Only a command takes a body; one sent anywhere else would hold a request thread while it is read.
    const bool cuerpo = req.has_header("Transfer-Encoding") ||
                        (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
    if (!comando && cuerpo) return rechazar(res, 400);
    if (!comando && !eventos) return Server::HandlerResponse::Unhandled;
    if (req.get_header_value_count("Cookie") != 1 || !cookie_valida(req.get_header_value("Cookie"))) {
      return prohibir(res);
    }
    // Browsers send Origin with every command and every WebSocket handshake; no CORS check guards a
    // WebSocket, so its origin is judged as a command's.
    if (req.method != (comando ? "POST" : "GET") || req.get_header_value_count("Origin") != 1 ||
        req.get_header_value("Origin") != propio) {
      return prohibir(res);
    }
    // Absent in older engines, so only a present one is judged; but like Host and Origin it may come once
    // only, or a forged second copy could hide behind a true first one.
    const std::size_t sitios = req.get_header_value_count("Sec-Fetch-Site");
    if (sitios > 1 || (sitios == 1 && req.get_header_value("Sec-Fetch-Site") != "same-origin")) {
      return prohibir(res);
    }
    if (comando) {
      // The limit holds only for a body whose length is declared up front: a chunked one would be read
      // whole before any check.
      if (req.has_header("Transfer-Encoding") || req.get_header_value_count("Content-Length") != 1) {
        return rechazar(res, 411);
      }
      const auto largo = longitud_declarada(req.get_header_value("Content-Length"));
      if (!largo) return rechazar(res, 400);
      if (*largo > Puente::kMaximoCuerpo) return rechazar(res, 413);
    }
    return Server::HandlerResponse::Unhandled;
  });

  s.Post(R"(/ipc/([^/]{1,64}))",
         [this](const httplib::Request& req, httplib::Response& res) { atender_ipc(req, res); });
  // The shell's own operations, each allowed only in the windows whose permission set holds it.
  s.Post(R"(/nativo/([^/]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto operacion = operacion_nativa(req.matches[1].str());
    if (!operacion) {
      res.status = 404;
      return;
    }
    std::string ventana = app_.configuracion().ventana_principal;
    if (req.has_header(std::string(kCabeceraVentana).c_str())) {
      ventana = cabecera_unica(req, std::string(kCabeceraVentana).c_str());
    }
    if (!etiqueta_admitida(ventana) || !app_.ventanas().admite(ventana) ||
        !permitido(app_.configuracion(), ventana, permiso_de(*operacion))) {
      prohibir(res);
      return;
    }
    RespuestaHttp respuesta = atender_nativo(app_, *operacion, std::move(ventana), req.body);
    res.status = respuesta.estado;
    responder_tal_cual(res, std::move(respuesta.cuerpo), respuesta.tipo);
  });

  s.Get(R"(/entrar/([0-9a-f]{64}))",
        [this](const httplib::Request& req, httplib::Response& res) { entrar(req, res); });
  s.Get(std::string(kRutaEventos),
        [this](const httplib::Request& req, httplib::Response& res) { abrir_eventos(req, res); });

  s.Get(R"(/.*)", [](const httplib::Request& req, httplib::Response& res) {
    const Pagina* pagina = buscar_pagina(req.path);
    if (pagina == nullptr) {
      res.status = 404;
      return;
    }
    auto contenido = descomprimir(*pagina);
    if (!contenido) {
      res.status = 500;
      return;
    }
    responder_tal_cual(res, std::move(*contenido), std::string(pagina->tipo));
  });
}

// A command: the calling window from its header (the main window without one), then the dispatcher.
void Puente::atender_ipc(const httplib::Request& req, httplib::Response& res) {
  std::string ventana = app_.configuracion().ventana_principal;
  if (req.has_header(std::string(kCabeceraVentana).c_str())) {
    ventana = cabecera_unica(req, std::string(kCabeceraVentana).c_str());
    if (!etiqueta_admitida(ventana)) {
      prohibir(res);
      return;
    }
  }
  // With real windows, only a page of an open window speaks for it.
  if (!app_.ventanas().admite(ventana)) {
    prohibir(res);
    return;
  }
  RespuestaHttp respuesta = atender_comando(app_, despachar_, req.matches[1], ventana, req.body);
  res.status = respuesta.estado;
  responder_tal_cual(res, std::move(respuesta.cuerpo), respuesta.tipo);
}

// A one-time address: its token is spent and the browser gets the session cookie.
void Puente::entrar(const httplib::Request& req, httplib::Response& res) {
  Entrada entrada;
  {
    std::lock_guard cerrojo(mutex_);
    // Compared with every outstanding token, each in constant time.
    auto encontrada = entradas_.end();
    for (auto it = entradas_.begin(); it != entradas_.end(); ++it) {
      if (secretos_iguales(it->first, req.matches[1].str())) encontrada = it;
    }
    if (encontrada == entradas_.end()) {
      prohibir(res);
      return;
    }
    entrada = std::move(encontrada->second);
    entradas_.erase(encontrada);
  }
  res.set_header("Set-Cookie", std::string(kCookie) + "=" + secreto_ + "; Path=/; HttpOnly; SameSite=Strict");
  const char union_consulta = entrada.pagina.find('?') == std::string::npos ? '?' : '&';
  res.set_redirect("/" + entrada.pagina + union_consulta + "etiqueta=" + entrada.etiqueta, 303);
}

// A window's event stream: a WebSocket that carries the window's events as they come, with a ping when idle.
void Puente::abrir_eventos(const httplib::Request& req, httplib::Response& res) {
  const std::string etiqueta = req.get_param_value("ventana");
  if (req.get_param_value_count("ventana") != 1 || !etiqueta_admitida(etiqueta) ||
      !app_.ventanas().admite(etiqueta) || !permitido(app_.configuracion(), etiqueta, Permiso::eventos)) {
    prohibir(res);
    return;
  }
  const auto aceptacion = aceptacion_de(req);
  if (!aceptacion) {
    res.status = 400;
    res.set_header("Sec-WebSocket-Version", "13");
    return;
  }
  auto flujo = servidor_->nuevo_flujo();
  // Subscribed before the stream answers, so an event emitted once the page sees the stream reaches it.
  const std::uint64_t suscripcion = app_.eventos().suscribir([flujo, etiqueta](const Evento& evento) {
    if (!evento.destino.empty() && evento.destino != etiqueta) return;
    flujo->enviar(mensaje_evento(evento));
  });
  app_.ventanas().flujo_abierto(etiqueta);
  flujo->al_cerrar([this, suscripcion, etiqueta] {
    app_.eventos().desuscribir(suscripcion);
    app_.ventanas().flujo_cerrado(etiqueta);
  });
  servidor_->responder_con_websocket(*aceptacion, std::move(flujo));
}

}  // namespace talvex::app
