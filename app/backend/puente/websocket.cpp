/*
 * Computes the handshake answer, builds the server's unmasked frames and parses the masked frames
 * a page sends. Text, ping, pong and closing frames come from one builder, so the length rules
 * live in one place. The reader keeps incomplete bytes between calls: a frame may arrive split
 * over several reads, or several frames in one. It consumes frames until too few bytes remain for
 * another or the stream has to end, and from then on its state stays closed.
 */
#include "app/backend/puente/websocket.h"

#include <openssl/sha.h>

#include <cstdint>

#include "app/backend/web/codificacion.h"

namespace talvex::app {
namespace {

constexpr std::string_view kGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr unsigned char kFin = 0x80;
constexpr unsigned char kMascara = 0x80;
constexpr std::size_t kMaximoControl = 125;

enum Codigo : unsigned char { texto = 0x1, cierre = 0x8, ping = 0x9, pong = 0xA };

// A length up to 125 fits in the second byte; there 126 announces two length bytes and 127 eight,
// highest byte first. A load of 300 bytes thus gives 126, 0x01, 0x2C.
std::string marco(Codigo codigo, std::string_view carga) {
  std::string r;
  r += static_cast<char>(kFin | codigo);
  const std::uint64_t largo = carga.size();
  if (largo <= kMaximoControl) {
    r += static_cast<char>(largo);
  } else if (largo <= 0xFFFF) {
    r += static_cast<char>(126);
    for (int desplazamiento = 8; desplazamiento >= 0; desplazamiento -= 8)
      r += static_cast<char>((largo >> desplazamiento) & 0xFF);
  } else {
    r += static_cast<char>(127);
    for (int desplazamiento = 56; desplazamiento >= 0; desplazamiento -= 8)
      r += static_cast<char>((largo >> desplazamiento) & 0xFF);
  }
  r += carga;
  return r;
}

}  // namespace

std::optional<std::string> aceptacion_websocket(std::string_view clave) {
  const auto bytes = web::decodificar_base64(clave);
  if (!bytes || bytes->size() != 16) return std::nullopt;
  // The digest covers the key's base64 text as received; the decoded bytes serve only to check its
  // length.
  const std::string texto = std::string(clave) + std::string(kGuid);
  unsigned char digesto[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), digesto);
  return web::base64(std::string_view(reinterpret_cast<const char*>(digesto), sizeof digesto));
}

std::string marco_texto(std::string_view texto) { return marco(Codigo::texto, texto); }

std::string marco_ping() { return marco(Codigo::ping, {}); }

LectorMarcos::Estado LectorMarcos::recibir(std::string_view bytes, std::string& respuesta) {
  if (cerrado_) return Estado::cerrar;
  pendiente_ += bytes;
  for (;;) {
    if (pendiente_.size() < 2) return Estado::sigue;
    const auto primero = static_cast<unsigned char>(pendiente_[0]);
    const auto segundo = static_cast<unsigned char>(pendiente_[1]);
    const std::size_t largo = segundo & 0x7F;
    // A browser masks every frame; a page sends control frames only, whole and short.
    const auto codigo = static_cast<unsigned char>(primero & 0x0F);
    const bool control = codigo == Codigo::cierre || codigo == Codigo::ping || codigo == Codigo::pong;
    // Refusing lengths above 125 here also rules out the extended length forms, so below the
    // header is known to be two bytes and the mask four.
    if (!(segundo & kMascara) || !(primero & kFin) || (primero & 0x70) || !control ||
        largo > kMaximoControl) {
      cerrado_ = true;
      return Estado::cerrar;
    }
    if (pendiente_.size() < 2 + 4 + largo) return Estado::sigue;
    std::string carga = pendiente_.substr(6, largo);
    for (std::size_t i = 0; i < carga.size(); ++i)
      carga[i] = static_cast<char>(carga[i] ^ pendiente_[2 + i % 4]);
    // The load is already a copy, so the frame can go now and the next turn starts at the
    // following one.
    pendiente_.erase(0, 6 + largo);
    if (codigo == Codigo::cierre) {
      // The closing frame goes back with the page's status, as the protocol asks.
      respuesta += marco(Codigo::cierre, std::string_view(carga).substr(0, carga.size() >= 2 ? 2 : 0));
      cerrado_ = true;
      return Estado::cerrar;
    }
    if (codigo == Codigo::ping) respuesta += marco(Codigo::pong, carga);
  }
}

}  // namespace talvex::app
