#pragma once

// How a command's arguments are decoded from the JSON object that the page sends: one struct per
// command, each field under its camelCase key, its value read by the strict reader of
// engine/filtros/lector_estricto.h (strings, booleans, integers, doubles, lists, optional-or-null and the
// records that give it an Esquema). The errors are the shell decoder's texts, which the pages show
// unchanged.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/backend/comandos/mensaje.h"
#include "core/resultado.h"
#include "engine/filtros/lector_estricto.h"

namespace talvex::app {

using Json = nlohmann::ordered_json;

// One field of a command's argument struct: its key and its member. A field `con_defecto` keeps the
// struct's own value when its key is absent; an std::optional field always may be absent.
template <class R, class T>
struct Campo {
  std::string_view clave;
  T R::*miembro;
  bool con_defecto = false;
};

template <class R, class T>
constexpr Campo<R, T> campo(std::string_view clave, T R::*miembro) {
  return {clave, miembro, false};
}
template <class R, class T>
constexpr Campo<R, T> campo_con_defecto(std::string_view clave, T R::*miembro) {
  return {clave, miembro, true};
}

// An argument struct lists its fields: static constexpr auto campos() { return std::tuple{campo(...)...}; }
template <class T>
concept ConCampos = requires {
  T::campos();
};

template <class T>
inline constexpr bool kEsOpcional = false;
template <class T>
inline constexpr bool kEsOpcional<std::optional<T>> = true;

// Calls f(field, index) for the fields of A in order while it returns true.
template <ConCampos A, class F>
void recorrer_campos(F&& f) {
  std::apply(
      [&](const auto&... c) {
        std::size_t i = 0;
        (f(c, i++) && ...);
      },
      A::campos());
}

// "invalid args `{}` for command `{}`: {}", the shell's text for an argument it cannot decode.
Fallo argumento_no_valido(std::string_view clave, std::string_view comando, std::string_view motivo);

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
    auto valor = talvex::leer<T>(*it);
    if (!valor.ok()) return argumento_no_valido(clave, mensaje.nombre, valor.error());
    return std::move(*valor);
  }
}

// The command's argument struct, its fields read in declaration order, each as the argument of its key;
// the first failure is the answer. A field `con_defecto` keeps the struct's value when its key is absent.
template <ConCampos A>
Resultado<A> argumentos(const MensajeComando& mensaje) {
  A args{};
  std::optional<Fallo> fallo;
  recorrer_campos<A>([&](const auto& c, std::size_t) {
    using T = std::remove_cvref_t<decltype(args.*(c.miembro))>;
    if (c.con_defecto && !(mensaje.argumentos.is_object() && mensaje.argumentos.contains(c.clave)))
      return true;
    auto valor = argumento<T>(mensaje, c.clave);
    if (!valor.ok()) {
      fallo = std::move(valor).fallo();
      return false;
    }
    args.*(c.miembro) = std::move(*valor);
    return true;
  });
  if (fallo) return std::move(*fallo);
  return args;
}

}  // namespace talvex::app
