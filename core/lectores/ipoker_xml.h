#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/lectores/datos_sesion_ipoker.h"
#include "core/lectores/nodos_ipoker.h"
#include "core/lectores/xml.h"
#include "core/mano.h"
#include "core/resultado.h"
#include "core/texto.h"
#include "core/torneo.h"

namespace talvex {

// Larger session files are refused before parsing.
inline constexpr std::size_t kTamanoMaximoSesionXml = std::size_t{64} << 20;

// The session facts of the session's first <general>; all absent or false without one.
DatosSesion leer_datos_sesion(std::optional<xml::Nodo> general);

struct SesionIpoker {
  std::vector<std::variant<Mano, ErrorLectura>> manos;  // one per <game>, in document order
  std::vector<ResumenTorneo> resumenes;  // the owner's result of each finished tournament session
  std::vector<PasoPorMesa> pasos;        // each session of a tournament without a number that he sat in
  // The games the text ends inside, each at its number and line: read once the file is complete.
  std::vector<ErrorLectura> sin_terminar;
};

// Reads a whole iPoker XML session, or several written one after another, with a declaration each or
// not. Never fails as a whole, and takes time in proportion to the text, broken or not. A part that is not
// well-formed (a session or game a crashed client left without its end, with the next one appended; a
// fault in the middle; bytes between sessions that are no session) is one entry of `manos` in its place:
// the game it broke with its number and line, else at the fault's line; the games after it and the
// sessions after it are read. A game left without its end tag ends where the next game or session begins.
// A document type declaration or a limit ends the session it is in. A session that the text cuts short
// (its client is still writing it) gives its complete games and no summary; a summary comes from a
// session that reaches its end tag.
SesionIpoker leer_sesion_ipoker_xml(std::string_view texto);

}  // namespace talvex
