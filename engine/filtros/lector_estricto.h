#pragma once

// Strict reading of request records from parsed JSON: every record is read by one table of its fields, as
// an object (keys in ascending byte order, an unknown key refused at once unless the record lets it pass)
// or as an array of its fields in declared order. Errors use the JSON layer's standard wording and name no
// path. The filters, the reports and every command's arguments read through it.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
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

// The scalar kinds. An integer kind takes integers only (2.0 is a floating point number) within its range;
// a double takes any number.
Resultado<void> leer_valor(const Json& v, std::string& destino);
Resultado<void> leer_valor(const Json& v, bool& destino);
Resultado<void> leer_valor(const Json& v, double& destino);

// "u8", "i32", ...: an integer kind as the errors name it.
template <std::integral T>
constexpr std::string_view nombre_entero() {
  constexpr bool con_signo = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1:
      return con_signo ? "i8" : "u8";
    case 2:
      return con_signo ? "i16" : "u16";
    case 4:
      return con_signo ? "i32" : "u32";
    default:
      return con_signo ? "i64" : "u64";
  }
}

template <std::integral T>
requires(!std::same_as<T, bool>) Resultado<void> leer_valor(const Json& v, T& destino) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (!std::in_range<T>(n)) return valor_no_valido(v, nombre_entero<T>());
    destino = static_cast<T>(n);
    return {};
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (!std::in_range<T>(n)) return valor_no_valido(v, nombre_entero<T>());
    destino = static_cast<T>(n);
    return {};
  }
  return tipo_no_valido(v, nombre_entero<T>());
}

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

// A record type R is read by the table of its fields: specialise Esquema<R> with `nombre` and `campos`,
// and `otras_claves = OtrasClaves::ignoradas` where an object may carry keys of no field.
template <class R>
struct Esquema;

template <class R>
concept Registro = requires {
  Esquema<R>::nombre;
  Esquema<R>::campos;
};

enum class OtrasClaves : std::uint8_t { rechazadas, ignoradas };

template <Registro R>
constexpr OtrasClaves otras_claves() {
  if constexpr (requires { Esquema<R>::otras_claves; }) {
    return Esquema<R>::otras_claves;
  } else {
    return OtrasClaves::rechazadas;
  }
}

// Reads `valor` into the default-initialised record at `registro`.
Resultado<void> leer_registro(const Json& valor, void* registro, std::string_view nombre,
                              std::span<const Campo> campos, OtrasClaves otras = OtrasClaves::rechazadas);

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

// A record by its table. A record whose table lives in its own source file gives a leer_valor overload
// built on this one.
template <Registro R>
Resultado<void> leer_por_esquema(const Json& v, R& destino) {
  R registro{};
  if (auto r = leer_registro(v, &registro, Esquema<R>::nombre, Esquema<R>::campos, otras_claves<R>()); !r) {
    return r;
  }
  destino = std::move(registro);
  return {};
}

template <Registro R>
Resultado<void> leer_valor(const Json& v, R& destino) {
  return leer_por_esquema(v, destino);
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
