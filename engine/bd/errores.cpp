/*
 * Turns engine errors into a display text, a diagnostic text and a failure kind. One table,
 * indexed by the filter error's enumerator, supplies both its name and its display words. The
 * functions for ErrorMotor visit the variant, and the two that build text hand a filter error on
 * to the filter function of the same form, adding their own wrapping.
 */
#include "engine/bd/errores.h"

#include <array>

namespace talvex {
namespace {

struct TextoFiltro {
  std::string_view nombre;
  std::string_view texto;
};

// Rows are found by position alone, so they must follow the order of TipoErrorFiltro; a swapped
// row compiles and shows another error's text. The two rows ending in ": " are those that get the
// rejected value appended.
constexpr std::array<TextoFiltro, 18> kTextosFiltro = {{
    {"SinJugador", "el filtro necesita un jugador"},
    {"EstadisticaDesconocida", "estadistica desconocida: "},
    {"ManoNoValida", "mano no valida: "},
    {"SecuenciaNoValida", "secuencia no valida"},
    {"GrupoNoValido", "grupo de jugadores no valido"},
    {"RespuestaNoValida", "respuesta de los rivales no valida"},
    {"AccionNoValida", "condicion de accion no valida"},
    {"EtiquetaNoValida", "etiqueta no valida"},
    {"NotaNoValida", "nota no valida"},
    {"BusquedaNoValida", "busqueda de jugadores no valida"},
    {"AliasNoValido", "alias no valido"},
    {"AliasRepetido", "ya hay un alias con ese nombre"},
    {"MarcadorNoValido", "marcador no valido"},
    {"BoardNoValido", "categoria de board no valida"},
    {"GrupoManoNoValido", "grupo de mano no valido"},
    {"CarpetaNoValida", "carpeta no valida"},
    {"BuyinNoValido", "buy-in no valido"},
    {"FueraSetNoValido", "filtro «no sigue mi set» no valido"},
}};

// For the other kinds `texto` is ignored in both forms, even when it is filled.
bool lleva_texto(TipoErrorFiltro tipo) {
  return tipo == TipoErrorFiltro::EstadisticaDesconocida || tipo == TipoErrorFiltro::ManoNoValida;
}

// The remainder keeps the index inside the table for a value outside the enumeration: 18 would
// read row 0.
const TextoFiltro& texto_filtro(TipoErrorFiltro tipo) {
  return kTextosFiltro[static_cast<std::size_t>(tipo) % kTextosFiltro.size()];
}

// A text in double quotes with quotes and backslashes escaped, for the diagnostic form.
std::string entre_comillas(std::string_view texto) {
  std::string r = "\"";
  for (char c : texto) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + '"';
}

// Joins several lambdas into one overloaded callable for std::visit, which does not compile if
// some alternative of the variant has no lambda accepting it.
template <class... F>
struct Visitante : F... {
  using F::operator()...;
};

}  // namespace

std::string mostrar_error_filtro(const ErrorFiltro& error) {
  const auto& t = texto_filtro(error.tipo);
  std::string r(t.texto);
  if (lleva_texto(error.tipo)) r += error.texto;
  return r;
}

std::string mostrar_error_motor(const ErrorMotor& error) {
  return std::visit(Visitante{
                        [](const ErrorDuckDb& e) { return "base de datos: " + e.mensaje; },
                        [](const ErrorVersion& e) {
                          return "la base de datos es de la version " + std::to_string(e.encontrada) +
                                 " y esta app usa la " + std::to_string(kVersionEsquema);
                        },
                        [](const ErrorFiltro& e) { return "filtro: " + mostrar_error_filtro(e); },
                    },
                    error);
}

// The kind depends only on the alternative held, so all filter errors count as invalid input.
TipoFallo tipo_error_motor(const ErrorMotor& error) {
  return std::visit(Visitante{
                        [](const ErrorDuckDb&) { return TipoFallo::BaseDatos; },
                        [](const ErrorVersion&) { return TipoFallo::Version; },
                        [](const ErrorFiltro&) { return TipoFallo::EntradaNoValida; },
                    },
                    error);
}

std::string describir_error_filtro(const ErrorFiltro& error) {
  std::string nombre(texto_filtro(error.tipo).nombre);
  if (lleva_texto(error.tipo)) return nombre + "(" + entre_comillas(error.texto) + ")";
  return nombre;
}

std::string describir_error_motor(const ErrorMotor& error) {
  return std::visit(Visitante{
                        [](const ErrorDuckDb& e) { return "DuckDb(" + entre_comillas(e.mensaje) + ")"; },
                        [](const ErrorVersion& e) {
                          return "Version { encontrada: " + std::to_string(e.encontrada) + " }";
                        },
                        [](const ErrorFiltro& e) { return "Filtro(" + describir_error_filtro(e) + ")"; },
                    },
                    error);
}

}  // namespace talvex
