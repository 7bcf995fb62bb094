/*
 * Checks the handshake answer, the frames sent out and the reader of incoming frames byte by byte.
 * The incoming frames are mostly built by a helper that plays the browser's part; those with a
 * bare or extended header are written out by hand. Literals holding a zero byte are given their
 * size, because the conversion from a plain literal would stop at that byte.
 */
#include "app/backend/puente/websocket.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

// A frame as a browser sends it: masked with `mascara`.
std::string enmascarado(unsigned char primero, std::string_view carga,
                        std::string_view mascara = "\x12\x34\x56\x78") {
  std::string r;
  r += static_cast<char>(primero);
  // The length shares its byte with the mask bit, so the load must stay within 125 bytes: 4 gives
  // 0x84, while 126 would announce an extended length.
  r += static_cast<char>(0x80 | carga.size());
  r += mascara;
  for (std::size_t i = 0; i < carga.size(); ++i) r += static_cast<char>(carga[i] ^ mascara[i % 4]);
  return r;
}

TEST(WebSocket, AceptacionDeLaClave) {
  // The handshake's own example.
  EXPECT_EQ(aceptacion_websocket("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  // In order: an empty key, one without its padding, one that decodes to 17 bytes, one with
  // characters outside base64, and a good key followed by a space.
  for (const char* mala : {"", "dGhlIHNhbXBsZSBub25jZQ", "dGhlIHNhbXBsZSBub25jZSE=",
                           "no es base64!!!!!!!!!!==", "dGhlIHNhbXBsZSBub25jZQ== "}) {
    SCOPED_TRACE(mala);
    EXPECT_EQ(aceptacion_websocket(mala), std::nullopt);
  }
}

TEST(WebSocket, MarcosDeTextoSegunSuLargo) {
  struct Caso {
    std::size_t largo;
    std::string cabecera;
  };
  // The lengths stand on both sides of each change of form: 125 is the last in one byte, 126 the
  // first in two, 65535 the last in two and 65536 the first in eight.
  const Caso casos[] = {
      {0, std::string("\x81\x00", 2)},
      {125, "\x81\x7d"},
      {126, std::string("\x81\x7e\x00\x7e", 4)},
      {65535, "\x81\x7e\xff\xff"},
      {65536, std::string("\x81\x7f\x00\x00\x00\x00\x00\x01\x00\x00", 10)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.largo);
    const std::string texto(caso.largo, 'a');
    EXPECT_EQ(marco_texto(texto), caso.cabecera + texto);
  }
  EXPECT_EQ(marco_ping(), std::string("\x89\x00", 2));
}

TEST(WebSocket, LoQueMandaLaPagina) {
  using Estado = LectorMarcos::Estado;
  struct Caso {
    const char* que;
    std::vector<std::string> trozos;
    Estado estado;
    std::string respuesta;
  };
  // The load is status 1000 (0x03E9), so the whole frame is 8 bytes. The split case cuts it after
  // the first header byte and again inside the mask.
  const std::string cierre = enmascarado(0x88, "\x03\xe9");
  // The refused frames each break one rule: 0x81 is a text frame, 0x09 a ping without the final
  // bit, 0xCA a pong with a reserved bit set, and 0xFE a masked length of 126.
  const Caso casos[] = {
      {"pong", {enmascarado(0x8A, "")}, Estado::sigue, ""},
      {"ping", {enmascarado(0x89, "hola")}, Estado::sigue, "\x8a\x04hola"},
      {"cierre con estado", {cierre}, Estado::cerrar, "\x88\x02\x03\xe9"},
      {"cierre sin estado", {enmascarado(0x88, "")}, Estado::cerrar, std::string("\x88\x00", 2)},
      {"cierre a trozos",
       {cierre.substr(0, 1), cierre.substr(1, 4), cierre.substr(5)},
       Estado::cerrar,
       "\x88\x02\x03\xe9"},
      {"medio marco", {cierre.substr(0, 5)}, Estado::sigue, ""},
      {"pong y cierre juntos", {enmascarado(0x8A, "x") + cierre}, Estado::cerrar, "\x88\x02\x03\xe9"},
      {"datos", {enmascarado(0x81, "{}")}, Estado::cerrar, ""},
      {"sin mascara", {std::string("\x8a\x00", 2)}, Estado::cerrar, ""},
      {"fragmentado", {enmascarado(0x09, "")}, Estado::cerrar, ""},
      {"bits reservados", {enmascarado(0xCA, "")}, Estado::cerrar, ""},
      {"control largo", {std::string("\x89\xfe\x00\x7e", 4)}, Estado::cerrar, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    LectorMarcos lector;
    std::string respuesta;
    Estado estado = Estado::sigue;
    // Only the state after the last piece is compared, while the answers of all pieces add up in
    // one string.
    for (const auto& trozo : caso.trozos) estado = lector.recibir(trozo, respuesta);
    EXPECT_EQ(estado, caso.estado);
    EXPECT_EQ(respuesta, caso.respuesta);
    // Once closed, nothing more is read.
    if (estado == Estado::cerrar) {
      // An open reader would answer this valid ping with `sigue`, so `cerrar` shows that the
      // closed state holds.
      EXPECT_EQ(lector.recibir(enmascarado(0x89, ""), respuesta), Estado::cerrar);
    }
  }
}

}  // namespace
}  // namespace talvex::app
