#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace talvex {

// Where a game of an iPoker session is written.
struct TramoJuego {
  std::size_t inicio = 0;  // at its start tag
  std::size_t fin = 0;     // past its end tag; else where the next game or session begins, or the text ends
  bool cerrado = false;    // its end tag was found
};

// Where one document of an iPoker text is written: a session, or whatever else comes before the next one.
struct TramoDocumento {
  std::size_t inicio = 0;
  std::size_t fin = 0;    // past the session's end tag; else where the next session begins, or the text ends
  std::size_t corte = 0;  // how far one parse of it may go: to the first game written while another had not
                          // ended, else to `fin`
  bool sesion = false;    // its root element is a session
  bool cerrado = false;   // the session's end tag was found
  std::vector<TramoJuego> juegos;  // of a session, in their order
  // Where a comment or CDATA section begins that the next session ends, left open by a crash.
  std::optional<std::size_t> sin_cerrar;
};

// The document of an iPoker text that starts at `inicio`, found by its markup alone, so that a broken part
// hides nothing after it. A session begins at an XML declaration or a session start tag written outside
// comments, CDATA sections and instructions: one inside another session ends that one, which a crash left
// without its end; so does one after a comment or CDATA section left open. A game ends at its end tag, or
// where the next game or session begins.
TramoDocumento delimitar_documento(std::string_view texto, std::size_t inicio);

// From `desde`, past the white space, byte-order marks, comments and instructions other than an XML
// declaration before the next document.
std::size_t saltar_entre_documentos(std::string_view texto, std::size_t desde);

}  // namespace talvex
