#pragma once

// The element functions the iPoker session and game readers share.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/lectores/xml.h"
#include "core/resultado.h"

namespace talvex {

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
