#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/backend/mensaje.h"
#include "core/resultado.h"

namespace talvex::app {

// How a command's argument is decoded from its JSON value. Each type says what it expects and decodes
// strictly: a number is no text, 2.5 is no integer.
template <class T>
struct Decodificador;

template <>
struct Decodificador<std::string> {
  static constexpr std::string_view kEsperado = "a string";
  static std::optional<std::string> leer(const nlohmann::ordered_json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
  }
};

template <>
struct Decodificador<bool> {
  static constexpr std::string_view kEsperado = "a boolean";
  static std::optional<bool> leer(const nlohmann::ordered_json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
  }
};

template <>
struct Decodificador<std::int64_t> {
  static constexpr std::string_view kEsperado = "i64";
  static std::optional<std::int64_t> leer(const nlohmann::ordered_json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
      return static_cast<std::int64_t>(v.get<std::uint64_t>());
    }
    return std::nullopt;
  }
};

// The value of a JSON text in the words of the shell's decoder: "integer `5`", "string \"x\"", "map"...
std::string describir_valor(const nlohmann::ordered_json& valor);

// "invalid args `{}` for command `{}`: {}", the shell's text for an argument it cannot decode.
Fallo argumento_no_valido(std::string_view clave, std::string_view comando, std::string_view motivo);

template <class T>
inline constexpr bool kEsOpcional = false;
template <class T>
inline constexpr bool kEsOpcional<std::optional<T>> = true;

// The argument `clave` of the command. std::optional<T> takes a missing key or null as nothing.
template <class T>
Resultado<T> argumento(const MensajeComando& mensaje, std::string_view clave) {
  const auto& args = mensaje.argumentos;
  const auto it = args.is_object() ? args.find(clave) : args.end();
  if constexpr (kEsOpcional<T>) {
    if (it == args.end() || it->is_null()) return T{};
    auto valor = argumento<typename T::value_type>(mensaje, clave);
    if (!valor.ok()) return std::move(valor).fallo();
    return T{std::move(*valor)};
  } else {
    if (it == args.end()) {
      return argumento_no_valido(clave, mensaje.nombre,
                                 "command " + mensaje.nombre + " missing required key " + std::string(clave));
    }
    auto valor = Decodificador<T>::leer(*it);
    if (!valor) {
      return argumento_no_valido(
          clave, mensaje.nombre,
          "invalid type: " + describir_valor(*it) + ", expected " + std::string(Decodificador<T>::kEsperado));
    }
    return std::move(*valor);
  }
}

}  // namespace talvex::app
