#pragma once

// How a command's arguments are decoded from the JSON object that the page sends: one struct per
// command, each field under its camelCase key, decoded strictly by its type. The errors are the shell
// decoder's texts, which the pages show unchanged.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/backend/mensaje.h"
#include "core/resultado.h"
#include "engine/filtros/lector_estricto.h"

namespace talvex::app {

using Json = nlohmann::ordered_json;

// One field of an argument struct or of a nested record: its key and its member. A field `con_defecto`
// keeps the struct's own value when its key is absent; an std::optional field always may be absent.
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

// A nested record also names itself for the errors ("struct FiltroDto"); with kSoloCamposConocidos a key
// outside its fields is an error instead of being skipped.
template <class T>
concept Registro = ConCampos<T> && requires {
  { T::kNombre } -> std::convertible_to<std::string_view>;
};

// "invalid args `{}` for command `{}`: {}", the shell's text for an argument it cannot decode.
Fallo argumento_no_valido(std::string_view clave, std::string_view comando, std::string_view motivo);

// How a value of type T is read from its JSON value; the failure's text is the decoder's message, with
// no path (an error inside a list or a record reads the same as at the top).
template <class T>
struct Decodificador;

template <>
struct Decodificador<std::string> {
  static Resultado<std::string> leer(const Json& v) {
    if (!v.is_string()) return tipo_no_valido(v, "a string");
    return v.get<std::string>();
  }
};

template <>
struct Decodificador<bool> {
  static Resultado<bool> leer(const Json& v) {
    if (!v.is_boolean()) return tipo_no_valido(v, "a boolean");
    return v.get<bool>();
  }
};

// Integers take whole JSON numbers only (2.0 is no integer) within the range of their type.
template <std::integral T>
requires(!std::same_as<T, bool>) struct Decodificador<T> {
  static constexpr std::string_view nombre() {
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
  static Resultado<T> leer(const Json& v) {
    if (v.is_number_unsigned()) {
      const auto n = v.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return valor_no_valido(v, nombre());
      return static_cast<T>(n);
    }
    if (v.is_number_integer()) {
      const auto n = v.get<std::int64_t>();
      if (!std::in_range<T>(n)) return valor_no_valido(v, nombre());
      return static_cast<T>(n);
    }
    return tipo_no_valido(v, nombre());
  }
};

// Reals take any JSON number, an integer converted to the nearest double.
template <>
struct Decodificador<double> {
  static Resultado<double> leer(const Json& v) {
    if (v.is_number_unsigned()) return static_cast<double>(v.get<std::uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<std::int64_t>());
    if (v.is_number_float()) return v.get<double>();
    return tipo_no_valido(v, "f64");
  }
};

// Null is none; anything else is read as T.
template <class T>
struct Decodificador<std::optional<T>> {
  static Resultado<std::optional<T>> leer(const Json& v) {
    if (v.is_null()) return std::optional<T>();
    auto valor = Decodificador<T>::leer(v);
    if (!valor.ok()) return std::move(valor).fallo();
    return std::optional<T>(std::move(*valor));
  }
};

// A JSON array, elements read in order; the first failure ends the reading.
template <class T>
struct Decodificador<std::vector<T>> {
  static Resultado<std::vector<T>> leer(const Json& v) {
    if (!v.is_array()) return tipo_no_valido(v, "a sequence");
    std::vector<T> lista;
    lista.reserve(v.size());
    for (const auto& elemento : v) {
      auto valor = Decodificador<T>::leer(elemento);
      if (!valor.ok()) return std::move(valor).fallo();
      lista.push_back(std::move(*valor));
    }
    return lista;
  }
};

template <class T>
inline constexpr bool kEsOpcional = false;
template <class T>
inline constexpr bool kEsOpcional<std::optional<T>> = true;

// Reads one field's value into the record.
template <class R, class T>
Resultado<void> leer_campo(R& registro, const Campo<R, T>& c, const Json& valor) {
  auto leido = Decodificador<T>::leer(valor);
  if (!leido.ok()) return std::move(leido).fallo();
  registro.*(c.miembro) = std::move(*leido);
  return {};
}

template <class R, class T>
bool puede_faltar(const Campo<R, T>& c) {
  return c.con_defecto || kEsOpcional<T>;
}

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

// A nested record: an object read by key (keys visited in ascending byte order, as the shell's JSON
// model holds them) or an array read by position in field order.
template <Registro R>
struct Decodificador<R> {
  static constexpr std::size_t kNumCampos = std::tuple_size_v<decltype(R::campos())>;

  static Resultado<R> leer(const Json& v) {
    if (v.is_object()) return leer_objeto(v);
    if (v.is_array()) return leer_posiciones(v);
    return tipo_no_valido(v, esperado());
  }

 private:
  static std::string esperado() { return "struct " + std::string(R::kNombre); }

  static constexpr bool solo_conocidos() {
    if constexpr (requires { R::kSoloCamposConocidos; }) {
      return R::kSoloCamposConocidos;
    } else {
      return false;
    }
  }

  static Resultado<R> leer_objeto(const Json& v) {
    std::vector<std::pair<std::string_view, const Json*>> claves;
    for (const auto& [clave, valor] : v.items()) claves.emplace_back(clave, &valor);
    std::sort(claves.begin(), claves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    R registro{};
    std::array<bool, kNumCampos> vistos{};
    for (const auto& [clave, valor] : claves) {
      bool conocida = false;
      Resultado<void> leido;
      recorrer_campos<R>([&](const auto& c, std::size_t i) {
        if (c.clave != clave) return true;
        conocida = vistos[i] = true;
        leido = leer_campo(registro, c, *valor);
        return false;
      });
      if (!conocida && solo_conocidos()) return campo_desconocido(clave, claves_de_campos());
      if (!leido.ok()) return std::move(leido).fallo();
    }
    std::optional<Fallo> falta;
    recorrer_campos<R>([&](const auto& c, std::size_t i) {
      if (!vistos[i] && !puede_faltar(c)) falta = campo_que_falta(c.clave);
      return !falta;
    });
    if (falta) return std::move(*falta);
    return registro;
  }

  static Resultado<R> leer_posiciones(const Json& v) {
    R registro{};
    std::optional<Fallo> fallo;
    recorrer_campos<R>([&](const auto& c, std::size_t i) {
      if (i < v.size()) {
        if (auto r = leer_campo(registro, c, v[i]); !r.ok()) fallo = std::move(r).fallo();
      } else if (!puede_faltar(c)) {
        fallo = largo_no_valido(i, esperado() + " with " + std::to_string(kNumCampos) + " elements");
      }
      return !fallo;
    });
    if (fallo) return std::move(*fallo);
    if (v.size() > kNumCampos) return largo_no_valido(v.size(), "fewer elements in array");
    return registro;
  }

  static std::vector<std::string_view> claves_de_campos() {
    std::vector<std::string_view> claves;
    recorrer_campos<R>([&](const auto& c, std::size_t) {
      claves.push_back(c.clave);
      return true;
    });
    return claves;
  }
};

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
