/*
 * Small lookups over XML nodes and their text: the optional results leave a miss for the caller to
 * judge, while the Resultado ones carry a message quoting what failed.
 */
#include "core/lectores/nodos_ipoker.h"

#include <string>

#include "core/texto.h"

namespace talvex {

std::optional<std::int64_t> leer_fecha_ipoker(std::string_view texto) {
  // The order matters: a text both readers accept takes the meaning leer_fecha gives it.
  if (auto fecha = leer_fecha(texto)) return fecha;
  return leer_fecha_dia_primero(texto);
}

std::optional<xml::Nodo> hijo(xml::Nodo elemento, std::string_view nombre) {
  // Looks at direct children only; of several with the same name, the first wins.
  for (xml::Nodo h : elemento.hijos()) {
    if (h.es_elemento() && h.nombre() == nombre) return h;
  }
  return std::nullopt;
}

std::optional<std::string_view> texto_hijo(xml::Nodo elemento, std::string_view nombre) {
  auto encontrado = hijo(elemento, nombre);
  if (!encontrado) return std::nullopt;
  auto hijos = encontrado->hijos();
  // A child that is empty or opens with another element gives an empty view, so nullopt means only
  // that the child is absent.
  if (hijos.begin() == hijos.end() || !(*hijos.begin()).es_texto()) return std::string_view{};
  return recortar((*hijos.begin()).texto());
}

Resultado<std::string_view> atributo(xml::Nodo elemento, std::string_view nombre) {
  if (auto valor = elemento.atributo(nombre)) return *valor;
  return Fallo{citado("falta ", nombre) + " en <" + extracto(elemento.nombre()) + ">"};
}

Resultado<std::int64_t> importe_de(std::string_view texto, std::string_view etiqueta) {
  if (auto importe = leer_importe(texto)) return *importe;
  return Fallo{citado(std::string(etiqueta) + " no valido: ", texto)};
}

std::uint64_t linea_de(xml::Nodo elemento) { return elemento.linea(); }

}  // namespace talvex
