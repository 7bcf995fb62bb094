#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/lectores/xml.h"
#include "core/mano.h"
#include "core/resultado.h"
#include "core/texto.h"
#include "core/torneo.h"

namespace talvex {

// Larger session files are refused before parsing.
inline constexpr std::size_t kTamanoMaximoSesionXml = std::size_t{64} << 20;

// What every hand of an iPoker session inherits from the session's <general>.
struct DatosSesion {
  std::optional<std::int64_t> buyin;  // tournament sessions only
  std::string mesa;
  std::optional<std::string> numero_mesa;
  std::optional<std::string> id_torneo;
  std::optional<std::string> nick;
  std::optional<std::uint8_t> max_jugadores;     // as `tablesize` writes it, else `maxplayers`
  std::optional<std::uint8_t> tamano_en_nombre;  // what `tablename` or `tournamentname` states
  bool torneo = false;
  bool holdem_nl = false;
  // What the clients write instead of a game's own blinds: the blinds of `gametype` (none in a
  // tournament, whose games take them from their posts).
  std::optional<std::int64_t> sb;
  std::optional<std::int64_t> bb;
  // A tournament session without `tournamentcode` names its tournament after the session's start, its
  // table and `tournamentname`.
  bool sin_codigo = false;
  std::string nombre_torneo;  // of a session without `tournamentcode`
  // `uncalled_bet_enabled` of newer clients: true when the uncalled part of a bet is not in the win of the
  // player it goes back to, false when it is; none when the session does not say.
  std::optional<bool> devuelto_aparte;
};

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

// Whether `id_torneo` is what the reader names a table session of the tournament `nombre` that has no
// tournament number: its start ('YYYYMMDDHHMMSS'), its table and that name, joined by '-'.
bool es_mesa_de_torneo_sin_codigo(std::string_view id_torneo, std::string_view nombre);

// The element functions shared by the session and game readers.

// The first child element named `nombre`.
std::optional<xml::Nodo> hijo(xml::Nodo elemento, std::string_view nombre);
// The trimmed character data that is the first child of hijo(elemento, nombre); empty when that child
// is not character data; none when there is no such element.
std::optional<std::string_view> texto_hijo(xml::Nodo elemento, std::string_view nombre);
// The unprefixed attribute `nombre`, or "falta «{nombre}» en <{element}>".
Resultado<std::string_view> atributo(xml::Nodo elemento, std::string_view nombre);
// leer_importe of `texto`, or "{etiqueta} no valido: «{texto}»".
Resultado<std::int64_t> importe_de(std::string_view texto, std::string_view etiqueta);
// 1 + the line feeds before the element's start tag.
std::uint64_t linea_de(xml::Nodo elemento);
// A start date as the clients write it: year first, or day first.
std::optional<std::int64_t> leer_fecha_ipoker(std::string_view texto);

}  // namespace talvex
