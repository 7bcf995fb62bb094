/*
 * Cuts an iPoker text into documents, and a session into its games, by walking the marks that
 * xml::marca_en returns and going on from the end of each. delimitar_documento passes the
 * prologue, then hands a session with content to delimitar_sesion; other content runs up to the
 * next session's start. saltar_entre_documentos finds where the next document begins. No tree is
 * built, so tags left open inside a game do not matter.
 */
#include "core/lectores/tramos_ipoker.h"

#include <optional>

#include "core/lectores/marcas_xml.h"
#include "core/texto.h"

namespace talvex {
namespace {

using xml::Marca;

bool es_declaracion(const Marca& marca) {
  return marca.tipo == Marca::Tipo::instruccion && marca.nombre == "xml";
}

bool es_apertura(const Marca& marca, std::string_view nombre) {
  return marca.tipo == Marca::Tipo::apertura && marca.nombre == nombre;
}

bool es_cierre(const Marca& marca, std::string_view nombre) {
  return marca.tipo == Marca::Tipo::cierre && marca.nombre == nombre;
}

bool abre_sesion(const Marca& marca) { return es_declaracion(marca) || es_apertura(marca, "session"); }

// What may come before a document's root: white space, comments, instructions, a document type declaration
// (refused when parsed, but part of its session).
bool es_del_prologo(std::string_view texto, const Marca& marca) {
  if (marca.tipo == Marca::Tipo::texto) return xml::es_blanco(texto, marca);
  if (marca.tipo == Marca::Tipo::instruccion) return !es_declaracion(marca);
  return marca.tipo == Marca::Tipo::otra && !texto.substr(marca.inicio).starts_with("<![CDATA[");
}

// Notes a comment or CDATA section that the next session cuts short.
void anotar_sin_cerrar(std::string_view texto, const Marca& marca, TramoDocumento& tramo) {
  // A mark that ends with the text was cut by the text's end and not by a session, so it is not
  // noted. The first one found is kept.
  if (marca.tipo != Marca::Tipo::otra || marca.completa || marca.fin == texto.size() || tramo.sin_cerrar) return;
  const std::string_view resto = texto.substr(marca.inicio);
  if (resto.starts_with("<!--") || resto.starts_with("<![CDATA[")) tramo.sin_cerrar = marca.inicio;
}

// The games of a session and its end, from just after its start tag.
void delimitar_sesion(std::string_view texto, std::size_t desde, TramoDocumento& tramo) {
  std::optional<TramoJuego> abierto;
  std::optional<std::size_t> corte;
  const auto cortar_juego = [&](std::size_t en) {
    if (!abierto) return;
    abierto->fin = en;
    tramo.juegos.push_back(*abierto);
    abierto.reset();
  };
  tramo.fin = texto.size();
  for (std::size_t i = desde; i < texto.size();) {
    const Marca marca = xml::marca_en(texto, i);
    i = marca.fin;
    anotar_sin_cerrar(texto, marca, tramo);
    if (es_apertura(marca, "game")) {
      // Must come before cortar_juego, which clears `abierto`. In
      // "<session><game><r><game></game>" the second game starts at 18 while the first is open, so
      // `corte` is 18; later overlaps do not move it.
      if (abierto && !corte) corte = marca.inicio;
      cortar_juego(marca.inicio);
      abierto = TramoJuego{marca.inicio, marca.fin, marca.vacia};
      // An empty element has no end tag to wait for: it is cut at once, already marked closed.
      if (marca.vacia) cortar_juego(marca.fin);
    } else if (es_cierre(marca, "game") && abierto) {
      abierto->cerrado = true;
      cortar_juego(marca.fin);
    } else if (es_cierre(marca, "session")) {
      cortar_juego(marca.inicio);
      tramo.fin = marca.fin;
      tramo.cerrado = true;
      break;
    } else if (abre_sesion(marca)) {
      // The span stops before this mark, so that the next document can start on it; `cerrado`
      // stays false.
      cortar_juego(marca.inicio);
      tramo.fin = marca.inicio;
      break;
    }
  }
  // Does something only when the text ran out with a game open; the other ways out of the loop
  // have already cut it.
  cortar_juego(tramo.fin);
  tramo.corte = corte.value_or(tramo.fin);
}

}  // namespace

TramoDocumento delimitar_documento(std::string_view texto, std::size_t inicio) {
  TramoDocumento tramo;
  tramo.inicio = inicio;
  std::size_t i = inicio;
  Marca marca = xml::marca_en(texto, i);
  // A cut declaration is not passed here: it fails es_del_prologo, and the document becomes one
  // that is no session.
  if (es_declaracion(marca) && marca.completa) i = marca.fin;
  while (i < texto.size() && es_del_prologo(texto, marca = xml::marca_en(texto, i))) {
    anotar_sin_cerrar(texto, marca, tramo);
    i = marca.fin;
  }
  if (i < texto.size() && es_apertura(marca, "session")) {
    tramo.sesion = true;
    if (!marca.vacia) {
      delimitar_sesion(texto, marca.fin, tramo);
      return tramo;
    }
    tramo.fin = tramo.corte = marca.fin;
    tramo.cerrado = true;
    return tramo;
  }
  // Anything else reaches the next session, which never starts where this does.
  if (i == inicio) i = marca.fin;
  anotar_sin_cerrar(texto, marca, tramo);
  while (i < texto.size() && !abre_sesion(marca = xml::marca_en(texto, i))) {
    anotar_sin_cerrar(texto, marca, tramo);
    i = marca.fin;
  }
  tramo.fin = tramo.corte = i;
  return tramo;
}

std::size_t saltar_entre_documentos(std::string_view texto, std::size_t desde) {
  while (desde < texto.size()) {
    const std::string_view resto = texto.substr(desde);
    if (resto.starts_with(kMarcaOrden)) {
      desde += kMarcaOrden.size();
    } else if (xml::es_espacio(resto[0])) {
      ++desde;
    } else {
      const Marca marca = xml::marca_en(texto, desde);
      const bool comentario_o_instruccion =
          (marca.tipo == Marca::Tipo::instruccion && !es_declaracion(marca)) || resto.starts_with("<!--");
      // An unfinished comment is returned as a document's start, so that its text is not skipped
      // unseen.
      if (!comentario_o_instruccion || !marca.completa) return desde;
      desde = marca.fin;
    }
  }
  return desde;
}

}  // namespace talvex
