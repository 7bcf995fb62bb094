#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/backend/hilos/grupo_hilos.h"
#include "core/resultado.h"

namespace talvex::app {

// One event stream of a page, a WebSocket: browsers keep at most six HTTP/1.1 connections per host for
// all of a web context's pages, but a WebSocket, once open, counts against none of them, so any number of
// windows keeps its stream and still loads. Texts queued here go out as text frames, written by the
// streams thread of the server, so an open stream holds no request thread.
class FlujoEventos {
 public:
  // A reader this many texts behind is dropped rather than let its queue grow without end.
  static constexpr std::size_t kMaximoPendientes = 10000;

  // Runs once, on whichever thread ends the stream; it may unsubscribe.
  void al_cerrar(std::function<void()> accion);
  // Queues one text; false once the stream is closed. Never calls al_cerrar itself, so it may be called
  // from an event listener.
  bool enviar(std::string texto);

 private:
  friend class ServidorHttp;

  explicit FlujoEventos(int despertar) : despertar_(despertar) {}
  void cerrar();

  const int despertar_;  // wakes the streams thread
  std::mutex mutex_;
  std::deque<std::string> pendientes_;
  bool cerrado_ = false;
  bool terminado_ = false;
  std::function<void()> al_cerrar_;
};

// cpp-httplib's request handling over connections of our own, so that no client can hold the threads
// that answer: one thread accepts and reads the request line and headers of every connection at once,
// and closes one whose headers are not complete within kPlazoCabeceras; a complete request goes to a
// pool thread, which answers 408 when its body has not come whole within kPlazoCuerpo; an event stream,
// once its handshake is answered, goes to the one streams thread. Each connection carries one request.
class ServidorHttp : public httplib::Server {
 public:
  static constexpr auto kPlazoCabeceras = std::chrono::seconds(5);
  static constexpr auto kPlazoCuerpo = std::chrono::seconds(5);
  static constexpr std::size_t kMaximoCabeceras = 64 * 1024;
  static constexpr auto kLatido = std::chrono::seconds(15);
  // What is read of one stream before the others are served. A round's answers (pongs) are no larger, so
  // only answers that could not be written for rounds reach kMaximoRespuestas: past it the page does not
  // read what it asks for, and its stream is closed, as one whose queue of events is full.
  static constexpr std::size_t kLecturaPorVuelta = 16 * 1024;
  static constexpr std::size_t kMaximoRespuestas = 2 * kLecturaPorVuelta;

  ServidorHttp();
  ~ServidorHttp() override;

  // Listens on 127.0.0.1 at a port chosen by the system and starts the threads; the port.
  Resultado<int> iniciar();
  // Closes every waiting connection and every stream; requests under way finish first.
  void detener();

  // A stream to answer with: texts may be queued before the answer goes out.
  std::shared_ptr<FlujoEventos> nuevo_flujo();
  // In a handler of a WebSocket opening handshake whose key gave `aceptacion`: answers 101 on the
  // connection itself (cpp-httplib's own answer is dropped) and hands the connection to the stream once the
  // handler returns. A connection that breaks first closes the stream.
  void responder_con_websocket(std::string_view aceptacion, std::shared_ptr<FlujoEventos> flujo);

  // In a handler: true once the client of the request being answered has closed its connection.
  static bool cliente_se_fue();

  // Streams being written (for the tests: a closed page frees its stream at once).
  std::size_t flujos_abiertos();

 private:
  struct Espera;
  struct Abierto;

  void aceptar();
  void escribir_flujos();
  void atender(int fd, std::string leido);
  void despertar(int fd);

  GrupoHilos peticiones_;
  int despertar_aceptador_ = -1;
  int despertar_flujos_ = -1;
  std::thread aceptador_;
  std::thread flujos_;
  std::mutex mutex_;
  std::vector<std::pair<int, std::shared_ptr<FlujoEventos>>> adoptados_;  // for the streams thread
  std::vector<int> por_cerrar_;                                           // answered, to close gently
  std::size_t abiertos_ = 0;
  bool deteniendo_ = false;
};

}  // namespace talvex::app
