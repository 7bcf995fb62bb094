#pragma once

// Strict reading of request records from parsed JSON: every record is read by one table of its fields, as
// an object (keys in ascending byte order, an unknown key refused at once) or as an array of its fields in
// declared order. Errors use the JSON layer's standard wording and name no path.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/resultado.h"

namespace talvex {

using Json = nlohmann::ordered_json;

// The value in the words of the decoders: "null", "boolean `true`", "integer `5`", "floating point `6.0`",
// "string \"x\"", "sequence", "map".
std::string describir_valor(const Json& valor);

// The decoder's messages: "invalid type: F, expected E", "invalid value: F, expected E", "invalid length N,
// expected E", "missing field `k`", "unknown field `k`, expected one of `a`, `b`, `c`" (with two keys
// "expected `a` or `b`").
Fallo tipo_no_valido(const Json& valor, std::string_view esperado);
Fallo valor_no_valido(const Json& valor, std::string_view esperado);
Fallo largo_no_valido(std::size_t largo, std::string_view esperado);
Fallo campo_que_falta(std::string_view clave);
Fallo campo_desconocido(std::string_view clave, const std::vector<std::string_view>& conocidas);

// The scalar kinds. An integer kind takes integers only (2.0 is a floating point number); a double takes
// any number.
Resultado<void> leer_valor(const Json& v, std::string& destino);
Resultado<void> leer_valor(const Json& v, bool& destino);
Resultado<void> leer_valor(const Json& v, std::uint8_t& destino);
Resultado<void> leer_valor(const Json& v, std::uint32_t& destino);
Resultado<void> leer_valor(const Json& v, std::uint64_t& destino);
Resultado<void> leer_valor(const Json& v, std::int64_t& destino);
Resultado<void> leer_valor(const Json& v, double& destino);

// How a field behaves when its key is missing or its position lies past the end of the array form.
enum class Presencia : std::uint8_t {
  requerido,    // missing key, or too short an array: an error
  por_defecto,  // keeps the record's default
  posicional,   // an optional field without a default: may be left out of an object, not of an array
};

struct Campo {
  std::string_view clave;
  Presencia presencia;
  Resultado<void> (*leer)(const Json& valor, void* registro);
};

// A record type R is read by the table of its fields: specialise Esquema<R> with `nombre` and `campos`.
template <class R>
struct Esquema;

template <class R>
concept Registro = requires {
  Esquema<R>::nombre;
  Esquema<R>::campos;
};

// Reads `valor` into the default-initialised record at `registro`.
Resultado<void> leer_registro(const Json& valor, void* registro, std::string_view nombre,
                              std::span<const Campo> campos);

template <class T>
Resultado<void> leer_valor(const Json& v, std::optional<T>& destino);
template <class T>
Resultado<void> leer_valor(const Json& v, std::vector<T>& destino);
template <Registro R>
Resultado<void> leer_valor(const Json& v, R& destino);

// Null is absent.
template <class T>
Resultado<void> leer_valor(const Json& v, std::optional<T>& destino) {
  if (v.is_null()) {
    destino.reset();
    return {};
  }
  T valor{};
  if (auto r = leer_valor(v, valor); !r) return r;
  destino = std::move(valor);
  return {};
}

// A list refuses null; the first bad element ends it.
template <class T>
Resultado<void> leer_valor(const Json& v, std::vector<T>& destino) {
  if (!v.is_array()) return tipo_no_valido(v, "a sequence");
  std::vector<T> lista;
  lista.reserve(v.size());
  for (const auto& elemento : v) {
    if (auto r = leer_valor(elemento, lista.emplace_back()); !r) return r;
  }
  destino = std::move(lista);
  return {};
}

template <Registro R>
Resultado<void> leer_valor(const Json& v, R& destino) {
  R registro{};
  if (auto r = leer_registro(v, &registro, Esquema<R>::nombre, Esquema<R>::campos); !r) return r;
  destino = std::move(registro);
  return {};
}

// A record, list or optional value of the kinds above, or its reading error.
template <class T>
Resultado<T> leer(const Json& v) {
  T valor{};
  if (auto r = leer_valor(v, valor); !r) return std::move(r).fallo();
  return valor;
}

template <class T>
struct MiembroDe;
template <class R, class T>
struct MiembroDe<T R::*> {
  using Registro = R;
};

// The table row of the member M under the key `clave`.
template <auto M>
constexpr Campo campo(std::string_view clave, Presencia presencia = Presencia::por_defecto) {
  using R = typename MiembroDe<decltype(M)>::Registro;
  return {clave, presencia,
          [](const Json& v, void* registro) { return leer_valor(v, static_cast<R*>(registro)->*M); }};
}

}  // namespace talvex
