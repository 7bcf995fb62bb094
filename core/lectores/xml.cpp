/*
 * Turns XML text into a flat `Documento` by way of expat. Handlers append to three stores: nodes,
 * attributes and one character buffer, which refer to each other by index or offset. `Constructor`
 * holds the state the handlers share: the stack of open elements, the pending text run, the
 * prefixes in scope and the reason for stopping. `leer` feeds expat, then decides from that state,
 * before expat's own error code, how the reading ended. `leer_xml` wants one whole document and
 * fails otherwise, while `leer_documento_en` reads one document out of a longer text and also
 * returns partial results. `Nodo` and its iterators read the finished stores.
 */
#include "core/lectores/xml.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "core/texto.h"

namespace talvex::xml {

namespace {

// Expat joins a namespace URI and a local name with this; names never contain it.
constexpr char kSeparadorEspacio = '\n';

// XML's own white space set; std::isspace would follow the locale and also accept vertical tab and
// form feed.
bool es_blanco_xml(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Marks where a raw name stops, without checking that its characters are legal: '=' ends an
// attribute name, ';' an entity name.
bool termina_nombre(char c) {
  return es_blanco_xml(c) || c == '/' || c == '>' || c == '=' || c == ';' || c == '<' || c == '&';
}

// The name written at `desde` in the raw text (an element, attribute or entity name).
std::string_view nombre_en(std::string_view texto, std::size_t desde) {
  // `desde` may equal the text's size, which gives an empty name; beyond that substr throws.
  std::size_t fin = desde;
  while (fin < texto.size() && !termina_nombre(texto[fin])) ++fin;
  return texto.substr(desde, fin - desde);
}

// "a:b" gives "a"; a name without a colon gives an empty view.
std::string_view prefijo_de(std::string_view nombre) {
  auto dos_puntos = nombre.find(':');
  return dos_puntos == std::string_view::npos ? std::string_view{} : nombre.substr(0, dos_puntos);
}

// A start tag as written, scanned again only to word an error.
struct EtiquetaCruda {
  // Both fields are views into the scanned text and last no longer than it does.
  std::string_view nombre;
  std::vector<std::string_view> atributos;
};

// `inicio` is the index of the tag's '<'. The scan is lenient, as the tag may be the very thing
// expat rejected: at the first piece that does not fit it returns what it has. `<a x="1" y='2'>`
// gives the name a and the attributes x, y.
EtiquetaCruda leer_etiqueta_cruda(std::string_view texto, std::size_t inicio) {
  EtiquetaCruda etiqueta;
  std::size_t i = inicio + 1;
  etiqueta.nombre = nombre_en(texto, i);
  i += etiqueta.nombre.size();
  while (i < texto.size()) {
    while (i < texto.size() && es_blanco_xml(texto[i])) ++i;
    if (i >= texto.size() || texto[i] == '>' || texto[i] == '/') break;
    std::string_view nombre = nombre_en(texto, i);
    // A delimiter such as '<' or '&' stands where a name should start; stopping here keeps empty
    // names out of the list.
    if (nombre.empty()) break;
    etiqueta.atributos.push_back(nombre);
    i += nombre.size();
    while (i < texto.size() && (es_blanco_xml(texto[i]) || texto[i] == '=')) ++i;
    if (i >= texto.size() || (texto[i] != '"' && texto[i] != '\'')) break;
    // The value ends at the same quote that opened it, so the other kind of quote, '>' and '/' may
    // appear inside.
    std::size_t cierre = texto.find(texto[i], i + 1);
    if (cierre == std::string_view::npos) break;
    i = cierre + 1;
  }
  return etiqueta;
}

}  // namespace

// Builds a `Documento` from expat's events.
class Constructor {
 public:
  // Reads from `desde`; `uno_de_varios` leaves what follows the root element unread and gives what was
  // read of a document that is not read to its end, with why.
  Constructor(std::string_view texto, PosicionTexto desde, bool uno_de_varios, LimitesXml limites)
      : texto_(texto),
        base_(desde.desplazamiento),
        desde_(desde),
        uno_de_varios_(uno_de_varios),
        limites_(limites),
        posiciones_(texto, desde) {}

  Resultado<DocumentoLeido> leer();

 private:
  // An element whose end tag has not been read. Keeping its last child lets a new node be linked
  // without walking the sibling chain.
  struct Abierto {
    std::uint32_t indice;
    std::uint32_t ultimo_hijo = Documento::kNinguno;
  };

  // Expat is a C library and takes plain functions, so these are static and get the object back
  // through `yo`, the pointer given to XML_SetUserData.
  static void XMLCALL al_abrir(void* yo, const XML_Char* nombre, const XML_Char** atributos);
  static void XMLCALL al_cerrar(void* yo, const XML_Char* nombre);
  static void XMLCALL al_leer_texto(void* yo, const XML_Char* s, int longitud);
  static void XMLCALL al_leer_otro(void* yo, const XML_Char*);
  static void XMLCALL al_leer_instruccion(void* yo, const XML_Char*, const XML_Char*);
  static void XMLCALL al_abrir_doctype(void* yo, const XML_Char*, const XML_Char*, const XML_Char*, int);
  static void XMLCALL al_declarar_prefijo(void* yo, const XML_Char* prefijo, const XML_Char*);
  static void XMLCALL al_retirar_prefijo(void* yo, const XML_Char* prefijo);

  void abrir(const XML_Char* nombre, const XML_Char** atributos);
  void cerrar();
  void anadir_texto(std::string_view s);
  void anadir_otro();
  void cerrar_texto();
  std::uint32_t nuevo_nodo(TipoNodo tipo);
  bool guardar(std::string_view s, std::uint32_t& inicio);
  void detener(std::string mensaje);
  std::string describir_error() const;
  bool cortado_por_el_final() const;
  DocumentoLeido parte(std::size_t hasta, std::string descripcion, bool cortado, bool limite);
  std::size_t indice_actual() const;
  std::string posicion() const;
  // Line and column of a position of the parsed part (line from 1, column from 0) in the whole text.
  std::string posicion_de(std::size_t linea, std::size_t columna) const;

  // Not copied: the text must outlive the reading.
  std::string_view texto_;
  std::size_t base_;     // where the document starts in texto_
  PosicionTexto desde_;  // and its line and column
  bool uno_de_varios_;
  LimitesXml limites_;
  // Borrowed from the owning pointer inside `leer`, so the position and error helpers work only
  // while that call runs.
  XML_Parser parser_ = nullptr;
  Documento doc_;
  // Open elements, root first. Empty before the root starts and again after it ends.
  std::vector<Abierto> pila_;
  std::vector<std::string> prefijos_;          // namespace prefixes in scope ("" for the default namespace)
  std::optional<std::uint32_t> inicio_texto_;  // character data of the open run, in doc_.textos_
  ContadorPosiciones posiciones_;
  std::optional<std::string> detenido_;  // a limit or a document type declaration, where it was met
  // Index in texto_ of the token being read when `detenido_` was set; meaningless without it.
  std::size_t detenido_en_ = 0;
  std::optional<std::size_t> fin_raiz_;  // where the root element's end tag ends, once it has been read
};

// Moves `doc_` into the result, so an object reads once. With `uno_de_varios_` no path returns a
// `Fallo`: failures come back as a partial document, and `leer_documento_en` depends on that.
Resultado<DocumentoLeido> Constructor::leer() {
  // Nodes keep offsets, lines and lengths in 32 bits; this bound on the whole text, not just the
  // parsed part, makes the narrowing casts in `abrir` lossless.
  if (texto_.size() >= UINT32_MAX) {
    if (!uno_de_varios_) return Fallo{"nodes limit reached"};
    return parte(base_, "nodes limit reached", false, true);
  }
  // Throws if `desde` lies beyond the text; a start exactly at the end gives an empty document,
  // which expat then reports.
  const std::string_view propio = texto_.substr(base_);
  // Expat would take a byte-order mark or NUL bytes at the start for UTF-16 whatever it is told.
  if (propio.starts_with("\xFE\xFF") || propio.starts_with("\xFF\xFE") ||
      propio.substr(0, 2).find('\0') != std::string_view::npos) {
    // No parser exists yet to ask for a position, so this names the first character of the parsed
    // part.
    std::string descripcion = "unknown token at " + posicion_de(1, 0);
    if (!uno_de_varios_) return Fallo{std::move(descripcion)};
    return parte(base_, std::move(descripcion), false, false);
  }
  // The explicit encoding overrides one named in the XML declaration. The NS variant makes expat
  // resolve prefixes and hand over expanded names. The deleter frees the parser on each of the
  // returns below.
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreateNS("UTF-8", kSeparadorEspacio), XML_ParserFree);
  // Expat gives null when memory runs out, which is reported as a limit.
  if (!parser) {
    if (!uno_de_varios_) return Fallo{"nodes limit reached"};
    return parte(base_, "nodes limit reached", false, true);
  }
  parser_ = parser.get();
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, al_abrir, al_cerrar);
  XML_SetCharacterDataHandler(parser_, al_leer_texto);
  XML_SetCommentHandler(parser_, al_leer_otro);
  XML_SetProcessingInstructionHandler(parser_, al_leer_instruccion);
  XML_SetStartDoctypeDeclHandler(parser_, al_abrir_doctype);
  XML_SetNamespaceDeclHandler(parser_, al_declarar_prefijo, al_retirar_prefijo);

  constexpr std::size_t kTrozo = std::size_t{1} << 26;  // XML_Parse takes an int length
  std::size_t hecho = 0;
  // The body runs at least once, so an empty text still reaches expat as a final piece and gets
  // its "no elements" error. A text of 150 MiB goes in pieces of 64, 64 and 22 MiB, the last one
  // marked final.
  do {
    std::size_t n = std::min(kTrozo, propio.size() - hecho);
    bool final = hecho + n == propio.size();
    // A handler that stops the parser also makes XML_Parse fail, with a code that says just
    // "aborted". Hence the order below: our own reason first, then the deliberate stop after the
    // root, and expat's error last.
    if (XML_Parse(parser_, propio.data() + hecho, static_cast<int>(n), final) != XML_STATUS_OK) {
      if (detenido_) {
        if (!uno_de_varios_) return Fallo{*detenido_};
        return parte(detenido_en_, *detenido_, false, true);
      }
      if (fin_raiz_) return DocumentoLeido{std::move(doc_), posiciones_.en(*fin_raiz_)};
      if (!uno_de_varios_) return Fallo{describir_error()};
      const bool cortado = cortado_por_el_final();
      const bool sin_memoria = XML_GetErrorCode(parser_) == XML_ERROR_NO_MEMORY;
      // A document cut short reaches to the end of the text; one with a fault reaches to the token
      // at fault.
      return parte(cortado ? texto_.size() : indice_actual(), describir_error(), cortado, sin_memoria);
    }
    hecho += n;
  } while (hecho < propio.size());
  return DocumentoLeido{std::move(doc_), posiciones_.en(texto_.size())};
}

// What was read of a document that stopped at `hasta` before its root's end tag, and why.
DocumentoLeido Constructor::parte(std::size_t hasta, std::string descripcion, bool cortado, bool limite) {
  return DocumentoLeido{std::move(doc_), posiciones_.en(hasta), std::move(descripcion), cortado, limite};
}

// Where expat is in the whole text: the start of the token it reports on.
std::size_t Constructor::indice_actual() const {
  const XML_Index indice = XML_GetCurrentByteIndex(parser_);
  // Expat counts from the start of the parsed part and gives a negative index when it has no
  // position. With base_ 100 and index 7 the result is 107.
  return indice < 0 ? texto_.size() : std::min(base_ + static_cast<std::size_t>(indice), texto_.size());
}

// The text ended before the root element's end tag: in a tag, a character or a section, with elements open,
// or before the root.
bool Constructor::cortado_por_el_final() const {
  switch (XML_GetErrorCode(parser_)) {
    case XML_ERROR_NO_ELEMENTS:
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      return true;
    default:
      return false;
  }
}

void XMLCALL Constructor::al_abrir(void* yo, const XML_Char* nombre, const XML_Char** atributos) {
  static_cast<Constructor*>(yo)->abrir(nombre, atributos);
}
// The name is not needed: expat has already matched the end tag, so it belongs to the top of
// `pila_`.
void XMLCALL Constructor::al_cerrar(void* yo, const XML_Char*) { static_cast<Constructor*>(yo)->cerrar(); }
// Expat's text is not NUL-terminated; the length is its one bound.
void XMLCALL Constructor::al_leer_texto(void* yo, const XML_Char* s, int longitud) {
  static_cast<Constructor*>(yo)->anadir_texto(std::string_view(s, static_cast<std::size_t>(longitud)));
}
void XMLCALL Constructor::al_leer_otro(void* yo, const XML_Char*) {
  static_cast<Constructor*>(yo)->anadir_otro();
}
void XMLCALL Constructor::al_leer_instruccion(void* yo, const XML_Char*, const XML_Char*) {
  static_cast<Constructor*>(yo)->anadir_otro();
}
void XMLCALL Constructor::al_abrir_doctype(void* yo, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  // Refused before its internal subset is read: no entity of the document is ever declared.
  static_cast<Constructor*>(yo)->detener("XML with DTD detected");
}
// Expat calls this before the start tag's own handler, with a null prefix for the default
// namespace. Inner elements may declare a prefix again, so the list can hold duplicates.
void XMLCALL Constructor::al_declarar_prefijo(void* yo, const XML_Char* prefijo, const XML_Char*) {
  static_cast<Constructor*>(yo)->prefijos_.emplace_back(prefijo ? prefijo : "");
}
void XMLCALL Constructor::al_retirar_prefijo(void* yo, const XML_Char* prefijo) {
  auto& prefijos = static_cast<Constructor*>(yo)->prefijos_;
  // Searching from the back removes the innermost declaration. From {"a", "", "a"}, retiring "a"
  // erases the last entry and leaves the outer one in scope.
  auto it = std::find(prefijos.rbegin(), prefijos.rend(), std::string_view(prefijo ? prefijo : ""));
  // A reverse iterator's base() is one element further on, so stepping first gives the forward
  // iterator to the entry found.
  if (it != prefijos.rend()) prefijos.erase(std::next(it).base());
}

// Keeps the first reason and its position. Expat may still deliver some events after being
// stopped, which is why the handlers that build the tree check `detenido_` before touching it.
void Constructor::detener(std::string mensaje) {
  if (detenido_) return;
  detenido_ = std::move(mensaje);
  detenido_en_ = indice_actual();
  XML_StopParser(parser_, XML_FALSE);
}

// Appends `s` to the shared buffer and gives its offset; offsets are kept because growth may move
// the buffer. On failure the reading is stopped and `inicio` is left alone.
bool Constructor::guardar(std::string_view s, std::uint32_t& inicio) {
  if (doc_.textos_.size() + s.size() >= UINT32_MAX) {
    detener("nodes limit reached");
    return false;
  }
  inicio = static_cast<std::uint32_t>(doc_.textos_.size());
  doc_.textos_.append(s);
  return true;
}

// Appends a node and links it as last child of the innermost open element. If that element has
// child 5 and node 9 arrives, node 5's `siguiente` becomes 9 and `ultimo_hijo` becomes 9. At the
// limit it stops the reading and gives kNinguno, so callers must check `detenido_` before
// indexing. Growth may move the nodes, so no reference to one may be held across a call.
std::uint32_t Constructor::nuevo_nodo(TipoNodo tipo) {
  if (doc_.nodos_.size() >= limites_.nodos) {
    detener("nodes limit reached");
    return Documento::kNinguno;
  }
  auto indice = static_cast<std::uint32_t>(doc_.nodos_.size());
  doc_.nodos_.emplace_back().tipo = tipo;
  if (!pila_.empty()) {
    Abierto& padre = pila_.back();
    if (padre.ultimo_hijo == Documento::kNinguno) {
      doc_.nodos_[padre.indice].primer_hijo = indice;
    } else {
      doc_.nodos_[padre.ultimo_hijo].siguiente = indice;
    }
    padre.ultimo_hijo = indice;
  }
  return indice;
}

void Constructor::abrir(const XML_Char* nombre, const XML_Char** atributos) {
  if (detenido_) return;
  // Text before this tag precedes the element among its siblings, so its node has to be made
  // first.
  cerrar_texto();
  if (pila_.size() >= limites_.profundidad) return detener("nodes limit reached");
  std::uint32_t indice = nuevo_nodo(TipoNodo::elemento);
  // Covers a stop in `cerrar_texto` as well as one in `nuevo_nodo`.
  if (detenido_) return;

  const std::size_t desplazamiento = indice_actual();

  std::string_view expandido(nombre);
  // "urn:x\nfoo" gives "foo". Without a separator rfind gives npos, and adding 1 wraps to 0, which
  // keeps the whole name.
  std::string_view local = expandido.substr(expandido.rfind(kSeparadorEspacio) + 1);
  std::uint32_t inicio_nombre = 0;
  if (!guardar(local, inicio_nombre)) return;
  // An element's attributes are stored consecutively, so a first index and a count describe them.
  auto primer_atributo = static_cast<std::uint32_t>(doc_.atributos_.size());
  // Expat passes names and values alternately, ended by a null pointer.
  for (const XML_Char** a = atributos; *a; a += 2) {
    std::string_view nombre_atributo(a[0]);
    // A prefixed attribute arrives as "URI<separator>name"; only unprefixed ones are looked up.
    if (nombre_atributo.find(kSeparadorEspacio) != std::string_view::npos) continue;
    // The node limit bounds the document's attributes too, as a total of their own.
    if (doc_.atributos_.size() >= limites_.nodos) return detener("nodes limit reached");
    Documento::Atributo atributo{};
    std::string_view valor(a[1]);
    if (!guardar(nombre_atributo, atributo.nombre) || !guardar(valor, atributo.valor)) return;
    atributo.longitud_nombre = static_cast<std::uint32_t>(nombre_atributo.size());
    atributo.longitud_valor = static_cast<std::uint32_t>(valor.size());
    doc_.atributos_.push_back(atributo);
  }

  // Taken this late because no more nodes are added before the reference is last used.
  Documento::Registro& registro = doc_.nodos_[indice];
  registro.desplazamiento = static_cast<std::uint32_t>(desplazamiento);
  registro.linea = static_cast<std::uint32_t>(posiciones_.en(desplazamiento).linea);
  registro.texto = inicio_nombre;
  registro.longitud = static_cast<std::uint32_t>(local.size());
  registro.primer_atributo = primer_atributo;
  registro.num_atributos = static_cast<std::uint32_t>(doc_.atributos_.size()) - primer_atributo;
  // Pushed after `nuevo_nodo`, which must see the parent on top of the stack, not the element
  // itself.
  pila_.push_back({indice});
}

void Constructor::cerrar() {
  // After a stop in `abrir` the element may not be on the stack, so without this check `back()`
  // could be called on an empty one.
  if (detenido_) return;
  cerrar_texto();
  // The one place that marks an element closed; those left open in a partial document do not pass
  // here.
  doc_.nodos_[pila_.back().indice].cerrado = true;
  pila_.pop_back();
  if (pila_.empty() && uno_de_varios_) {
    // The end tag's start plus its length. In `<a></a><b/>` with base_ 0 the tag is at 3 and takes
    // 4 bytes, giving 7, where the next document starts.
    fin_raiz_ = base_ + static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_)) +
                static_cast<std::size_t>(XML_GetCurrentByteCount(parser_));
    // Without this stop expat would go on and reject the next document as junk after the root.
    XML_StopParser(parser_, XML_FALSE);
  }
}

void Constructor::anadir_texto(std::string_view s) {
  if (detenido_ || pila_.empty()) return;
  std::uint32_t inicio = 0;
  if (!guardar(s, inicio)) return;
  // Expat may split one run into several calls, for instance at line breaks or entities. The
  // pieces land side by side in `textos_`, so the first offset is enough, provided that whatever
  // else writes there calls `cerrar_texto` first.
  if (!inicio_texto_) inicio_texto_ = inicio;
}

// A comment or processing instruction inside the root becomes a node without content. It splits
// the text around it: `a<!--x-->b` gives text, other, text.
void Constructor::anadir_otro() {
  if (detenido_ || pila_.empty()) return;
  cerrar_texto();
  const std::uint32_t indice = nuevo_nodo(TipoNodo::otro);
  if (!detenido_) doc_.nodos_[indice].cerrado = true;
}

// Ends the run of character data read since the last markup: one text node, unless it is only the
// white space that indents the markup.
void Constructor::cerrar_texto() {
  if (!inicio_texto_) return;
  std::uint32_t inicio = *inicio_texto_;
  inicio_texto_.reset();
  // The run is the tail of the buffer, from its first piece to the current end.
  std::string_view run = std::string_view(doc_.textos_).substr(inicio);
  if (std::all_of(run.begin(), run.end(), es_blanco_xml)) {
    // Gives the blank run's bytes back. A run with one other character is kept whole, its outer
    // white space included.
    doc_.textos_.resize(inicio);
    return;
  }
  std::uint32_t indice = nuevo_nodo(TipoNodo::texto);
  if (detenido_) return;
  doc_.nodos_[indice].cerrado = true;
  doc_.nodos_[indice].texto = inicio;
  doc_.nodos_[indice].longitud = static_cast<std::uint32_t>(run.size());
}

std::string Constructor::posicion() const {
  return posicion_de(XML_GetCurrentLineNumber(parser_), XML_GetCurrentColumnNumber(parser_));
}

std::string Constructor::posicion_de(std::size_t linea, std::size_t columna) const {
  if (linea == 1) columna += desde_.columna;
  return std::to_string(linea + desde_.linea - 1) + ":" + std::to_string(columna + 1);
}

// Words expat's fault with the nearest of the descriptions users know.
std::string Constructor::describir_error() const {
  const std::size_t en = indice_actual();
  std::string_view desde = texto_.substr(en);
  // Appended piece by piece: GCC 12 at -O3 sees a false overlap in "'" + std::string + "'" (-Wrestrict).
  auto entre = [](std::string_view nombre) {
    std::string citado(1, '\'');
    citado += nombre;
    citado += '\'';
    return citado;
  };
  std::string at = " at " + posicion();
  switch (XML_GetErrorCode(parser_)) {
    case XML_ERROR_NO_MEMORY:
      return "nodes limit reached";
    case XML_ERROR_NO_ELEMENTS:
      // Expat uses this code both for an absent root and for elements left open. Nodes are made
      // from the root onwards, so having none means no root was met.
      return doc_.nodos_.empty() ? "the document does not have a root node"
                                 : "the root node was opened but never closed";
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      return "unexpected end of stream";
    case XML_ERROR_TAG_MISMATCH: {
      if (pila_.empty()) return "unexpected close tag" + at;
      quitar_prefijo(desde, "</");
      // Read from the raw text, just past the '<', because the node keeps its local name without
      // the prefix: `<x:a></b>` expects 'x:a', not 'a'.
      std::string_view abierto =
          nombre_en(texto_, doc_.nodos_[pila_.back().indice].desplazamiento + std::size_t{1});
      return "expected " + entre(abierto) + " tag, not " + entre(nombre_en(desde, 0)) + at;
    }
    case XML_ERROR_DUPLICATE_ATTRIBUTE: {
      // Empty when expat points at the tag, since '<' ends a name; the search below relies on
      // that.
      std::string_view repetido = nombre_en(desde, 0);
      if (desde.starts_with('<')) {
        // Two prefixes bound to one URI: expat points at the tag; name the second of the pair.
        auto local = [](std::string_view n) { return n.substr(n.find(':') + 1); };
        auto atributos = leer_etiqueta_cruda(texto_, en).atributos;
        for (std::size_t i = 0; i < atributos.size() && repetido.empty(); ++i) {
          for (std::size_t j = 0; j < i; ++j) {
            // Compares local names alone. In `<e a:x="1" b:x="2">` the second attribute matches
            // the first, so b:x is named.
            if (local(atributos[j]) == local(atributos[i])) repetido = atributos[i];
          }
        }
      }
      if (const auto prefijo = tras(repetido, "xmlns:"))
        return "namespace " + entre(*prefijo) + at + " is already defined";
      return "attribute " + entre(repetido) + at + " is already defined";
    }
    case XML_ERROR_UNDEFINED_ENTITY:
      quitar_prefijo(desde, "&");
      return "unknown entity reference " + entre(nombre_en(desde, 0)) + at;
    case XML_ERROR_BAD_CHAR_REF:
      return "malformed entity reference" + at;
    case XML_ERROR_RECURSIVE_ENTITY_REF:
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
      return "a possible entity reference loop is detected" + at;
    case XML_ERROR_MISPLACED_XML_PI:
      return "unexpected XML declaration" + at;
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
      // The white space check tells a declaration from an instruction whose name merely begins
      // with "xml", such as xml-stylesheet.
      if (desde.starts_with("<?xml") && desde.size() > 5 && es_blanco_xml(desde[5])) {
        return "unexpected XML declaration" + at;
      }
      return "unknown token" + at;
    case XML_ERROR_INVALID_TOKEN:
      // An end tag where none can stand: the fault lies on the '/', one past its '<'.
      if (desde.starts_with('/') && en > 0 && texto_[en - 1] == '<') return "unexpected close tag" + at;
      return "unknown token" + at;
    case XML_ERROR_UNBOUND_PREFIX: {
      EtiquetaCruda etiqueta = leer_etiqueta_cruda(texto_, en);
      // Prefixes in scope, joined below by those the tag itself declares, which may come after
      // their use.
      std::vector<std::string_view> declarados(prefijos_.begin(), prefijos_.end());
      std::vector<std::string_view> usados{prefijo_de(etiqueta.nombre)};
      for (std::string_view a : etiqueta.atributos) {
        if (const auto prefijo = tras(a, "xmlns:")) {
          declarados.push_back(*prefijo);
        } else {
          usados.push_back(prefijo_de(a));
        }
      }
      std::string_view desconocido = usados.front();
      for (std::string_view p : usados) {
        // An empty prefix needs no declaration and "xml" is bound by the standard. In `<a:e
        // b:f="1" xmlns:a="u">` a is declared, so b is reported.
        if (!p.empty() && p != "xml" &&
            std::find(declarados.begin(), declarados.end(), p) == declarados.end()) {
          desconocido = p;
          break;
        }
      }
      return "an unknown namespace prefix " + entre(desconocido) + at;
    }
    case XML_ERROR_RESERVED_PREFIX_XML:
      return "'xml' namespace prefix mapped to wrong URI" + at;
    case XML_ERROR_RESERVED_PREFIX_XMLNS:
      return "the 'xmlns' prefix is used" + at + ", but it must not be";
    case XML_ERROR_RESERVED_NAMESPACE_URI:
      // One expat code covers both reserved URIs; the raw tag, up to its first '>', shows which
      // one was used.
      if (desde.substr(0, desde.find('>')).find("http://www.w3.org/2000/xmlns/") != std::string_view::npos) {
        return "the 'xmlns' URI is used" + at + ", but it must not be declared";
      }
      return "the 'xml' namespace URI is used for not 'xml' prefix" + at;
    default:
      return "unknown token" + at;
  }
}

// Partial content is dropped on failure. Names, values and text are copied into the document's
// buffer while reading.
Resultado<Documento> leer_xml(std::string_view texto, LimitesXml limites) {
  auto leido = Constructor(texto, {}, false, limites).leer();
  if (!leido) return std::move(leido).fallo();
  return std::move(leido->documento);
}

// The position returned after a complete root can serve as `desde` for the next document, with
// line and column carried on.
DocumentoLeido leer_documento_en(std::string_view texto, PosicionTexto desde, LimitesXml limites) {
  // Dereferenced unchecked because `leer` gives no `Fallo` in this mode.
  return *Constructor(texto, desde, true, limites).leer();
}

namespace {

// Characters of UTF-8 text, as expat counts columns: every byte but those that continue a sequence.
std::size_t caracteres(std::string_view texto) {
  // Continuation bytes have the form 10xxxxxx, so a two-byte letter counts once.
  return static_cast<std::size_t>(std::count_if(
      texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

PosicionTexto ContadorPosiciones::en(std::size_t desplazamiento) {
  desplazamiento = std::min(desplazamiento, texto_.size());
  const bool adelante = desplazamiento >= ultima_.desplazamiento;
  const std::size_t desde = adelante ? ultima_.desplazamiento : desplazamiento;
  const std::string_view entre =
      texto_.substr(desde, (adelante ? desplazamiento : ultima_.desplazamiento) - desde);
  const auto saltos = static_cast<std::size_t>(std::count(entre.begin(), entre.end(), '\n'));
  if (adelante) {
    ultima_.linea += saltos;
    ultima_.columna =
        saltos == 0 ? ultima_.columna + caracteres(entre) : caracteres(entre.substr(entre.rfind('\n') + 1));
  } else if (saltos == 0) {
    ultima_.columna -= caracteres(entre);
  } else {
    ultima_.linea -= saltos;
    // Going back over a line break, the old column says nothing about the earlier line, so the
    // column is counted again from that line's start.
    const std::size_t salto = texto_.substr(0, desplazamiento).rfind('\n');
    const std::size_t inicio_linea = salto == std::string_view::npos ? 0 : salto + 1;
    ultima_.columna = caracteres(texto_.substr(inicio_linea, desplazamiento - inicio_linea));
  }
  ultima_.desplazamiento = desplazamiento;
  return ultima_;
}

TipoNodo Nodo::tipo() const { return doc_->nodos_[indice_].tipo; }

// An element's name and a text node's content share the same fields, so the type decides; other
// nodes give an empty view.
std::string_view Nodo::nombre() const {
  const auto& r = doc_->nodos_[indice_];
  return r.tipo == TipoNodo::elemento ? doc_->trozo(r.texto, r.longitud) : std::string_view{};
}

std::string_view Nodo::texto() const {
  const auto& r = doc_->nodos_[indice_];
  return r.tipo == TipoNodo::texto ? doc_->trozo(r.texto, r.longitud) : std::string_view{};
}

// A linear search by exact name among the unprefixed attributes, the ones `abrir` stores. nullopt
// means absent, which differs from an attribute with an empty value. The view points into the
// document.
std::optional<std::string_view> Nodo::atributo(std::string_view nombre) const {
  const auto& r = doc_->nodos_[indice_];
  for (std::uint32_t i = 0; i < r.num_atributos; ++i) {
    const auto& a = doc_->atributos_[r.primer_atributo + i];
    if (doc_->trozo(a.nombre, a.longitud_nombre) == nombre) return doc_->trozo(a.valor, a.longitud_valor);
  }
  return std::nullopt;
}

// `abrir` records offset and line for elements; text and other nodes are not given either.
std::size_t Nodo::desplazamiento() const { return doc_->nodos_[indice_].desplazamiento; }
std::size_t Nodo::linea() const { return doc_->nodos_[indice_].linea; }
bool Nodo::cerrado() const { return doc_->nodos_[indice_].cerrado; }

// Children form a chain in document order, from `primer_hijo` through `siguiente` to kNinguno, the
// value `end` holds.
Nodo::Hijos Nodo::hijos() const { return {doc_, doc_->nodos_[indice_].primer_hijo}; }
Nodo::Iterador Nodo::Hijos::begin() const { return Iterador(doc, primero); }
Nodo::Iterador Nodo::Hijos::end() const { return Iterador(doc, Documento::kNinguno); }

Nodo::Iterador& Nodo::Iterador::operator++() {
  // Must not be applied to `end()`, whose kNinguno is no index into the nodes.
  indice_ = doc_->nodos_[indice_].siguiente;
  return *this;
}

}  // namespace talvex::xml
