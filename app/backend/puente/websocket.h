#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talvex::app {

// What the bridge's event streams use of the WebSocket protocol (RFC 6455): the server's half of the
// opening handshake, text frames out, and the control frames a browser sends in. A page sends no data over
// its stream, so any data frame from it ends the stream.

// The Sec-WebSocket-Accept value for a handshake's Sec-WebSocket-Key; nothing when the key is not the
// base64 of 16 bytes.
std::optional<std::string> aceptacion_websocket(std::string_view clave);

// One unmasked text frame (the text must be UTF-8), and a ping to keep an idle stream alive.
std::string marco_texto(std::string_view texto);
std::string marco_ping();

// Reads what a page sends over its stream: control frames only, masked, of at most 125 bytes each.
class LectorMarcos {
 public:
  enum class Estado { sigue, cerrar };

  // Takes the bytes read; what to send back (a pong, the closing frame) goes to `respuesta`. `cerrar`
  // once the page closed its stream or broke the protocol; from then on nothing more is read.
  Estado recibir(std::string_view bytes, std::string& respuesta);

 private:
  std::string pendiente_;
  bool cerrado_ = false;
};

}  // namespace talvex::app
