#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace talvex {

// What kind of failure a Fallo is; the pages' bridge answers each kind with its own HTTP status. A
// failure made without a kind is the caller's: bad input.
enum class TipoFallo : std::uint8_t {
  EntradaNoValida,     // the request or its data was wrong
  BaseDatos,           // the database client failed
  Version,             // the database was written by a newer program
  NoDisponible,        // a poisoned lock, a closing pool, a command this build does not have
  SinConexion,         // the network gave no answer: no route, a name that does not resolve, no reply in time
  ComandoDesconocido,  // no command has that name
  Interno,             // a fault of the program (an exception, a state never registered)
};

// Why an operation gave no value: the text that reaches the user unchanged, and its kind.
struct Fallo {
  std::string mensaje;
  TipoFallo tipo = TipoFallo::EntradaNoValida;
};

// The value of an operation or its failure; failures are never special values.
template <class T>
class [[nodiscard]] Resultado {
 public:
  Resultado(T valor) : contenido_(std::in_place_index<0>, std::move(valor)) {}
  Resultado(Fallo fallo) : contenido_(std::in_place_index<1>, std::move(fallo)) {}

  bool ok() const { return contenido_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& valor() & { return std::get<0>(contenido_); }
  const T& valor() const& { return std::get<0>(contenido_); }
  T&& valor() && { return std::get<0>(std::move(contenido_)); }
  T& operator*() & { return valor(); }
  const T& operator*() const& { return valor(); }
  T* operator->() { return &valor(); }
  const T* operator->() const { return &valor(); }

  const std::string& error() const { return std::get<1>(contenido_).mensaje; }
  TipoFallo tipo_fallo() const { return std::get<1>(contenido_).tipo; }
  Fallo fallo() && { return std::get<1>(std::move(contenido_)); }

 private:
  std::variant<T, Fallo> contenido_;
};

template <>
class [[nodiscard]] Resultado<void> {
 public:
  Resultado() = default;
  Resultado(Fallo fallo) : fallo_(std::move(fallo)) {}

  bool ok() const { return !fallo_.has_value(); }
  explicit operator bool() const { return ok(); }

  const std::string& error() const { return fallo_->mensaje; }
  TipoFallo tipo_fallo() const { return fallo_->tipo; }
  Fallo fallo() && { return std::move(*fallo_); }

 private:
  std::optional<Fallo> fallo_;
};

}  // namespace talvex
