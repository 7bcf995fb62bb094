#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/comandos/mensaje.h"
#include "app/backend/puente/servidor_http.h"
#include "core/resultado.h"

namespace talvex::app {

// The one channel between the pages and the back end: an HTTP server on 127.0.0.1 that serves the
// pages, takes commands as POST /ipc/<command> with a JSON object and streams each page's events over a
// WebSocket of its own (GET /eventos?ventana=<label>), which unlike a long-lived HTTP request takes none of
// the six connections a browser keeps per host, so that a seventh window still loads.
//
// Only the program's own windows may use it: every command and event request must carry the session
// cookie, a secret made at each start and handed out once through a one-time address; the Host
// header must be exactly this server's address (no DNS rebinding); commands and event streams must come
// from this origin; bodies are limited; no CORS header is ever sent. A request that fails these gets 403 and
// reaches no command.
class Puente {
 public:
  // The longest window label: "notas-" and a player of 100 four-byte characters in hex.
  static constexpr std::size_t kMaximoEtiqueta = 806;
  // Called on the main loop with each command; false when no command has that name.
  using Despachador = std::function<bool(MensajeComando)>;

  static constexpr std::size_t kMaximoCuerpo = 16 * 1024 * 1024;
  static constexpr std::string_view kCookie = "talvex_sesion";

  Puente(Aplicacion& app, Despachador despachar);
  Puente(const Puente&) = delete;
  Puente& operator=(const Puente&) = delete;
  ~Puente();

  // Makes the secret, binds a port chosen by the system on 127.0.0.1 and starts serving.
  Resultado<void> iniciar();
  // Ends every event stream and stops serving; commands under way still answer.
  void detener();

  int puerto() const { return puerto_; }
  // "http://127.0.0.1:<port>".
  std::string origen() const;
  // A fresh address, valid once, that gives the browser opening it the session cookie and leads it to
  // the window's page (one of the program's own, "index.html?ventana=notas&..."; the index when empty),
  // with the window's label in the query key `etiqueta`.
  std::string direccion_entrada(std::string_view etiqueta, std::string_view pagina = {});
  // Event streams open now.
  std::size_t flujos_abiertos();

 private:
  void preparar_rutas();
  void atender_ipc(const httplib::Request& req, httplib::Response& res);
  void entrar(const httplib::Request& req, httplib::Response& res);
  void abrir_eventos(const httplib::Request& req, httplib::Response& res);
  bool cookie_valida(std::string_view cabecera) const;

  Aplicacion& app_;
  Despachador despachar_;
  std::unique_ptr<ServidorHttp> servidor_;
  int puerto_ = 0;
  std::string secreto_;
  std::mutex mutex_;
  struct Entrada {
    std::string etiqueta;
    std::string pagina;
  };
  std::map<std::string, Entrada> entradas_;  // one-time token -> window
};

}  // namespace talvex::app
