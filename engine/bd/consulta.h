#pragma once

// One-call statements: prepare, bind every value in order, run. For statements whose parameters are
// known at the call; a statement run many times is prepared once by its caller instead.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/bd/bd.h"

namespace talvex {

// A value bound to one "?" of a statement and owned, of one of the five kinds that compiled filters and
// reports bind: boolean, 32-bit integer, 64-bit integer, double, text. Every value that comes from a
// request reaches the SQL through one of these.
using ValorSql = std::variant<bool, std::int32_t, std::int64_t, double, std::string>;
using ParametrosSql = std::vector<ValorSql>;

// Binds the values by kind to the parameters primero, primero + 1, ... of the statement.
void vincular_parametros(Sentencia& sentencia, std::span<const ValorSql> parametros,
                         std::uint64_t primero = 1);

// One bound value; an absent optional binds NULL.
class Parametro {
 public:
  Parametro(std::string_view texto) : v_(texto) {}
  Parametro(const char* texto) : v_(std::string_view(texto)) {}
  Parametro(const std::string& texto) : v_(std::string_view(texto)) {}
  Parametro(std::int32_t entero) : v_(entero) {}
  Parametro(std::int64_t entero) : v_(entero) {}
  Parametro(bool booleano) : v_(booleano) {}
  Parametro(double real) : v_(real) {}
  Parametro(std::nullopt_t) {}
  Parametro(const std::optional<std::string>& texto) {
    if (texto) v_ = std::string_view(*texto);
  }
  Parametro(const std::optional<std::int64_t>& entero) {
    if (entero) v_ = *entero;
  }
  void vincular(Sentencia& sentencia, std::uint64_t indice) const;

 private:
  std::variant<std::monostate, std::string_view, std::int32_t, std::int64_t, bool, double> v_;
};

Resultado<ResultadoBd> consultar(Conexion& con, const std::string& sql,
                                 std::initializer_list<Parametro> valores);
Resultado<ResultadoBd> consultar(Conexion& con, const std::string& sql,
                                 const std::vector<Parametro>& valores);
// Column 0 of the first row; no row is a database error.
Resultado<bool> consultar_booleano(Conexion& con, const std::string& sql,
                                   std::initializer_list<Parametro> valores = {});
Resultado<std::int64_t> consultar_entero(Conexion& con, const std::string& sql,
                                         std::initializer_list<Parametro> valores = {});
// Runs each statement in turn with the same one value; the first failure stops and is the result.
Resultado<void> ejecutar_cada(Conexion& con, std::initializer_list<const char*> sentencias, Parametro valor);
// The number of rows the statement changed.
Resultado<std::uint64_t> ejecutar_cambios(Conexion& con, const std::string& sql,
                                          std::initializer_list<Parametro> valores = {});

// Prepares `sql` afresh, binds `valores` and then `propios` in order (a filter's values, then the caller's
// own) and runs it. Values that do not match the statement's "?" marks one for one are a database error,
// so a miscounted statement never runs.
Resultado<ResultadoBd> ejecutar_consulta(Conexion& con, const std::string& sql,
                                         std::span<const ValorSql> valores,
                                         std::span<const ValorSql> propios = {});
// As ejecutar_consulta, on the statement the connection keeps for `sql` (Conexion::sentencia): a long
// statement run again before the data changes is not planned again.
Resultado<ResultadoBd> ejecutar_guardada(Conexion& con, const std::string& sql,
                                         std::span<const ValorSql> valores,
                                         std::span<const ValorSql> propios = {});

// "?, ?, ?" for n = 3; n is at least 1.
std::string lista_interrogantes(std::size_t n);

// A text column that must hold a value: NULL is a database error, so a list read from rows stops there.
Resultado<std::string> texto_no_nulo(ResultadoBd& resultado, std::uint64_t col, std::uint64_t fila);

}  // namespace talvex
