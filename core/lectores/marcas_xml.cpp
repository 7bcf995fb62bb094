#include "core/lectores/marcas_xml.h"

#include "core/texto.h"

namespace talvex::xml {
namespace {

bool termina_nombre_marca(char c) {
  return es_espacio(c) || c == '/' || c == '>' || c == '<' || c == '?' || c == '\0';
}

std::string_view nombre_marca_en(std::string_view texto, std::size_t desde) {
  std::size_t fin = desde;
  while (fin < texto.size() && !termina_nombre_marca(texto[fin])) ++fin;
  return texto.substr(desde, fin - desde);
}

std::string_view sin_prefijo(std::string_view nombre) { return nombre.substr(nombre.rfind(':') + 1); }

// Ends `marca` past `cierre`, the first after `desde`; at the text's end, not complete, without one.
void terminar_en(std::string_view texto, std::size_t desde, std::string_view cierre, Marca& marca) {
  const std::size_t donde = texto.find(cierre, desde);
  marca.completa = donde != std::string_view::npos;
  marca.fin = marca.completa ? donde + cierre.size() : texto.size();
}

// An instruction ends at its "?>". An XML declaration holds no '<': one before its end is the start of the
// next document, written after a declaration cut short.
void terminar_instruccion(std::string_view texto, Marca& marca) {
  if (marca.nombre != "xml") return terminar_en(texto, marca.inicio + 2, "?>", marca);
  const std::size_t fin = texto.find_first_of('<', marca.inicio + 2);
  terminar_en(texto.substr(0, fin == std::string_view::npos ? texto.size() : fin), marca.inicio + 2, "?>",
              marca);
}

// Whether a session begins at `i`: an XML declaration or a session start tag, prefixed or not.
bool empieza_sesion(std::string_view texto, std::size_t i) {
  std::string_view resto = texto.substr(i);
  if (quitar_prefijo(resto, "<?xml")) return resto.empty() || termina_nombre_marca(resto[0]);
  if (!quitar_prefijo(resto, "<")) return false;
  return sin_prefijo(nombre_marca_en(texto, i + 1)) == "session";
}

// A comment or CDATA section that a crash left open, after which its client appended more sessions, ends
// where the first of them begins instead of taking them in: only what comes before it is lost.
void cortar_en_sesion(std::string_view texto, std::size_t desde, Marca& marca) {
  for (std::size_t i = texto.find('<', desde); i < marca.fin; i = texto.find('<', i + 1)) {
    if (empieza_sesion(texto, i)) {
      marca.fin = i;
      marca.completa = false;
      return;
    }
  }
}

// A comment ends at its first "--": a comment may not hold one, and "-->" is its end.
void terminar_comentario(std::string_view texto, Marca& marca) {
  const std::size_t guiones = texto.find("--", marca.inicio + 4);
  marca.completa = guiones != std::string_view::npos && texto.substr(guiones + 2).starts_with('>');
  marca.fin = guiones == std::string_view::npos ? texto.size() : guiones + (marca.completa ? 3 : 2);
  cortar_en_sesion(texto, marca.inicio + 4, marca);
}

// A tag ends at its '>', quoted values passed over. A '<' ends it before, even inside quotes, where no
// well-formed text has one: it is the next tag of a text cut short there.
void terminar_etiqueta(std::string_view texto, std::size_t desde, Marca& marca) {
  std::size_t i = desde;
  while ((i = texto.find_first_of("<>\"'", i)) != std::string_view::npos) {
    if (texto[i] == '<') break;
    if (texto[i] == '>') {
      marca.fin = i + 1;
      marca.vacia = texto[i - 1] == '/';
      return;
    }
    const std::size_t cierre = texto.find_first_of(texto[i] == '"' ? "\"<" : "'<", i + 1);
    if (cierre == std::string_view::npos || texto[cierre] == '<') {
      i = cierre;
      break;
    }
    i = cierre + 1;
  }
  marca.completa = false;
  marca.fin = i == std::string_view::npos ? texto.size() : i;
}

// A declaration ends at the '>' outside quotes, comments and its internal subset in brackets.
void terminar_declaracion(std::string_view texto, Marca& marca) {
  std::size_t profundidad = 0;
  for (std::size_t i = marca.inicio + 2; i < texto.size(); ++i) {
    const char c = texto[i];
    std::size_t salto = std::string_view::npos;
    if (c == '"' || c == '\'') {
      salto = texto.find(c, i + 1);
    } else if (texto.substr(i).starts_with("<!--")) {
      salto = texto.find("-->", i + 4);
      if (salto != std::string_view::npos) salto += 2;
    } else {
      if (c == '[') ++profundidad;
      if (c == ']' && profundidad > 0) --profundidad;
      if (c == '>' && profundidad == 0) {
        marca.fin = i + 1;
        return;
      }
      continue;
    }
    if (salto == std::string_view::npos) break;
    i = salto;
  }
  marca.completa = false;
  marca.fin = texto.size();
}

}  // namespace

Marca marca_en(std::string_view texto, std::size_t desde) {
  Marca marca;
  marca.inicio = desde;
  std::string_view resto = texto.substr(desde);
  if (quitar_prefijo(resto, "<!--")) {
    marca.tipo = Marca::Tipo::otra;
    terminar_comentario(texto, marca);
  } else if (quitar_prefijo(resto, "<![CDATA[")) {
    marca.tipo = Marca::Tipo::otra;
    terminar_en(texto, desde + 9, "]]>", marca);
    cortar_en_sesion(texto, desde + 9, marca);
  } else if (quitar_prefijo(resto, "<?")) {
    marca.tipo = Marca::Tipo::instruccion;
    marca.nombre = nombre_marca_en(texto, desde + 2);
    terminar_instruccion(texto, marca);
  } else if (quitar_prefijo(resto, "<!")) {
    marca.tipo = Marca::Tipo::otra;
    terminar_declaracion(texto, marca);
  } else if (quitar_prefijo(resto, "</")) {
    marca.tipo = Marca::Tipo::cierre;
    const std::string_view nombre = nombre_marca_en(texto, desde + 2);
    marca.nombre = sin_prefijo(nombre);
    terminar_etiqueta(texto, desde + 2 + nombre.size(), marca);
  } else if (quitar_prefijo(resto, "<") && !resto.empty() && !termina_nombre_marca(resto[0])) {
    marca.tipo = Marca::Tipo::apertura;
    const std::string_view nombre = nombre_marca_en(texto, desde + 1);
    marca.nombre = sin_prefijo(nombre);
    terminar_etiqueta(texto, desde + 1 + nombre.size(), marca);
  } else {
    const std::size_t siguiente = texto.find('<', desde + 1);
    marca.fin = siguiente == std::string_view::npos ? texto.size() : siguiente;
  }
  return marca;
}

bool es_blanco(std::string_view texto, const Marca& marca) {
  if (marca.tipo != Marca::Tipo::texto) return false;
  std::string_view resto = texto.substr(marca.inicio, marca.fin - marca.inicio);
  while (!resto.empty()) {
    if (!quitar_prefijo(resto, kMarcaOrden)) {
      if (!es_espacio(resto[0])) return false;
      resto.remove_prefix(1);
    }
  }
  return true;
}

}  // namespace talvex::xml
