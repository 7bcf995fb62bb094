#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"

namespace talvex::xml {

class Documento;

enum class TipoNodo : std::uint8_t { elemento, texto, otro };  // otro: a comment or processing instruction

// A read-only view of one node of a parsed document; valid while its `Documento` lives and stays put.
class Nodo {
 public:
  TipoNodo tipo() const;
  bool es_elemento() const { return tipo() == TipoNodo::elemento; }
  bool es_texto() const { return tipo() == TipoNodo::texto; }

  // Local name of an element (any namespace prefix left out); empty for other nodes.
  std::string_view nombre() const;
  // Character data of a text node, references resolved; adjacent character data is one node.
  std::string_view texto() const;
  // The value of the attribute `nombre` written without a namespace prefix.
  std::optional<std::string_view> atributo(std::string_view nombre) const;
  // Byte offset of an element's "<" in the parsed text, and its line: 1 + line feeds before it.
  std::size_t desplazamiento() const;
  std::size_t linea() const;
  // Whether an element's end tag was read: only in a document cut short can it not be.
  bool cerrado() const;

  class Iterador;
  struct Hijos {
    const Documento* doc;
    std::uint32_t primero;
    Iterador begin() const;
    Iterador end() const;
  };
  // Children in document order. Text made only of XML white space between other nodes is not kept.
  Hijos hijos() const;

  friend bool operator==(const Nodo&, const Nodo&) = default;

 private:
  friend class Documento;
  Nodo(const Documento* doc, std::uint32_t indice) : doc_(doc), indice_(indice) {}

  const Documento* doc_;
  std::uint32_t indice_;
};

class Nodo::Iterador {
 public:
  using value_type = Nodo;
  using difference_type = std::ptrdiff_t;

  Iterador() = default;
  Iterador(const Documento* doc, std::uint32_t indice) : doc_(doc), indice_(indice) {}
  Nodo operator*() const { return Nodo(doc_, indice_); }
  Iterador& operator++();
  Iterador operator++(int) {
    Iterador antes = *this;
    ++*this;
    return antes;
  }
  friend bool operator==(const Iterador& a, const Iterador& b) { return a.indice_ == b.indice_; }

 private:
  const Documento* doc_ = nullptr;
  std::uint32_t indice_ = 0;
};

// A whole parsed document: the root element and everything under it, in flat arrays.
class Documento {
 public:
  Nodo raiz() const { return Nodo(this, 0); }
  bool tiene_raiz() const { return !nodos_.empty(); }

 private:
  friend class Nodo;
  friend class Nodo::Iterador;
  friend class Constructor;

  struct Registro {
    std::uint32_t desplazamiento = 0;
    std::uint32_t linea = 0;
    std::uint32_t texto = 0;  // name of an element, content of a text node: a slice of `textos_`
    std::uint32_t longitud = 0;
    std::uint32_t primer_hijo = kNinguno;
    std::uint32_t siguiente = kNinguno;
    std::uint32_t primer_atributo = 0;
    std::uint32_t num_atributos = 0;
    TipoNodo tipo = TipoNodo::elemento;
    bool cerrado = false;
  };
  struct Atributo {
    std::uint32_t nombre, longitud_nombre, valor, longitud_valor;
  };
  static constexpr std::uint32_t kNinguno = UINT32_MAX;

  std::string_view trozo(std::uint32_t inicio, std::uint32_t longitud) const {
    return std::string_view(textos_).substr(inicio, longitud);
  }

  std::vector<Registro> nodos_;
  std::vector<Atributo> atributos_;
  std::string textos_;
};

// What one document may hold at most; with the defaults a 64 MiB history stays within a few hundred MiB.
struct LimitesXml {
  std::size_t profundidad = 256;             // elements open at once
  std::size_t nodos = std::size_t{1} << 23;  // nodes, and separately attributes
};

// Parses a whole UTF-8 text (whatever its XML declaration says). A document type declaration is refused
// with "XML with DTD detected", so no entity is ever declared; a fault is described as
// "{what} at {line}:{column}", both counted from 1; going past a limit gives "nodes limit reached".
Resultado<Documento> leer_xml(std::string_view texto, LimitesXml limites = {});

// A place in a text: its byte offset, the line it is on (from 1) and the characters before it on that line.
struct PosicionTexto {
  std::size_t desplazamiento = 0;
  std::size_t linea = 1;
  std::size_t columna = 0;
};

// The places of a text with their lines and columns. Counting goes on from the place asked for last, so
// that asking for places along a text in its order looks at each byte once.
class ContadorPosiciones {
 public:
  explicit ContadorPosiciones(std::string_view texto, PosicionTexto desde = {}) : texto_(texto), ultima_(desde) {}
  PosicionTexto en(std::size_t desplazamiento);

 private:
  std::string_view texto_;
  PosicionTexto ultima_;
};

// One of the documents that a text holds one after another.
struct DocumentoLeido {
  Documento documento;  // without a root when the reading stopped before it
  PosicionTexto fin;    // just past the root element's end tag; else where the reading stopped: the fault, or
                        // the text's end
  std::optional<std::string> roto = {};  // why the root element was not read to its end, described as
                                         // leer_xml does
  bool cortado = false;                  // roto only because the text ends (inside the root, a tag, before it)
  bool limite = false;  // roto by a document type declaration or a limit: nothing after it may be read
};

// Parses the document that starts at `desde` like leer_xml, up to the end of `texto` at most (a caller
// that knows where a document must end passes the text up to there), leaving unread what follows its root
// element. A document that is not read to its root's end tag gives what was read before, with why; the
// elements whose end tag was not reached are not `cerrado`. Offsets, lines and the positions of faults
// count from the start of the whole text.
DocumentoLeido leer_documento_en(std::string_view texto, PosicionTexto desde, LimitesXml limites = {});

}  // namespace talvex::xml
