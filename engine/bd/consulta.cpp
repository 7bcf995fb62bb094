/*
 * Turns SQL text and C++ values into executed statements, along two paths. Calls taking Parametro
 * prepare the statement, bind the values from index 1 and run it; the helpers that return a
 * boolean, an integer or a change count are built on that path. Calls taking ValorSql spans share
 * one step that checks the value count before binding, and differ only in whether the statement is
 * freshly prepared or kept by the connection. A failure at any step goes back to the caller as a
 * failed Resultado.
 */
#include "engine/bd/consulta.h"

#include <utility>

namespace talvex {
namespace {

// A template so that the initializer_list and vector overloads of consultar share one body; it
// needs nothing but iteration over Parametro.
template <class Valores>
Resultado<ResultadoBd> consultar_con(Conexion& con, const std::string& sql, const Valores& valores) {
  auto sentencia = con.preparar(sql);
  if (!sentencia.ok()) return std::move(sentencia).fallo();
  std::uint64_t indice = 1;
  for (const Parametro& valor : valores) valor.vincular(*sentencia, indice++);
  return sentencia->ejecutar();
}

// A failed result passes through with its own error; only a successful one without rows becomes a
// new failure, so callers may read row 0 once this is ok.
Resultado<ResultadoBd> primera_fila(Resultado<ResultadoBd> resultado) {
  if (resultado.ok() && resultado->filas() == 0) return fallo_duckdb("la consulta no devolvio filas");
  return resultado;
}

}  // namespace

void vincular_parametros(Sentencia& sentencia, std::span<const ValorSql> parametros, std::uint64_t primero) {
  for (const auto& valor : parametros) {
    std::visit([&](const auto& v) { sentencia.vincular(primero, v); }, valor);
    ++primero;
  }
}

// Text is held as a view, so the caller's string must still be alive when this runs.
void Parametro::vincular(Sentencia& sentencia, std::uint64_t indice) const {
  std::visit(
      [&](const auto& valor) {
        // Decided at compile time for each alternative, so the value overload is never
        // instantiated with monostate.
        if constexpr (std::is_same_v<std::decay_t<decltype(valor)>, std::monostate>) {
          sentencia.vincular_nulo(indice);
        } else {
          sentencia.vincular(indice, valor);
        }
      },
      v_);
}

Resultado<ResultadoBd> consultar(Conexion& con, const std::string& sql,
                                 std::initializer_list<Parametro> valores) {
  return consultar_con(con, sql, valores);
}

Resultado<ResultadoBd> consultar(Conexion& con, const std::string& sql,
                                 const std::vector<Parametro>& valores) {
  return consultar_con(con, sql, valores);
}

namespace {

Resultado<ResultadoBd> vincular_y_ejecutar(Sentencia& sentencia, std::span<const ValorSql> valores,
                                           std::span<const ValorSql> propios) {
  const std::uint64_t n = valores.size() + propios.size();
  if (sentencia.parametros() != n) {
    return fallo_duckdb("la consulta espera " + std::to_string(sentencia.parametros()) +
                        " valores y recibe " + std::to_string(n));
  }
  vincular_parametros(sentencia, valores, 1);
  // With two valores and one propios, the first call fills parameters 1 and 2 and this one starts
  // at 3.
  vincular_parametros(sentencia, propios, 1 + valores.size());
  return sentencia.ejecutar();
}

}  // namespace

Resultado<ResultadoBd> ejecutar_consulta(Conexion& con, const std::string& sql,
                                         std::span<const ValorSql> valores,
                                         std::span<const ValorSql> propios) {
  auto sentencia = con.preparar(sql);
  if (!sentencia) return std::move(sentencia).fallo();
  return vincular_y_ejecutar(*sentencia, valores, propios);
}

Resultado<ResultadoBd> ejecutar_guardada(Conexion& con, const std::string& sql,
                                         std::span<const ValorSql> valores,
                                         std::span<const ValorSql> propios) {
  auto sentencia = con.sentencia(sql);
  if (!sentencia) return std::move(sentencia).fallo();
  // The kept statement may hold values from an earlier run; the count check ensures that every
  // parameter is bound again before it runs.
  return vincular_y_ejecutar(**sentencia, valores, propios);
}

Resultado<bool> consultar_booleano(Conexion& con, const std::string& sql,
                                   std::initializer_list<Parametro> valores) {
  auto r = primera_fila(consultar(con, sql, valores));
  if (!r.ok()) return std::move(r).fallo();
  return r->booleano(0, 0);
}

Resultado<std::int64_t> consultar_entero(Conexion& con, const std::string& sql,
                                         std::initializer_list<Parametro> valores) {
  auto r = primera_fila(consultar(con, sql, valores));
  if (!r.ok()) return std::move(r).fallo();
  return r->entero(0, 0);
}

// No transaction is opened here, so undoing the statements that ran before a failure is up to the
// caller.
Resultado<void> ejecutar_cada(Conexion& con, std::initializer_list<const char*> sentencias, Parametro valor) {
  for (const char* sql : sentencias) {
    auto r = consultar(con, sql, {valor});
    if (!r.ok()) return std::move(r).fallo();
  }
  return {};
}

Resultado<std::uint64_t> ejecutar_cambios(Conexion& con, const std::string& sql,
                                          std::initializer_list<Parametro> valores) {
  auto r = consultar(con, sql, valores);
  if (!r.ok()) return std::move(r).fallo();
  return r->cambiadas();
}

Resultado<std::string> texto_no_nulo(ResultadoBd& resultado, std::uint64_t col, std::uint64_t fila) {
  auto texto = resultado.texto(col, fila);
  if (!texto) {
    return fallo_duckdb("valor nulo en la columna " + std::string(resultado.nombre_columna(col)));
  }
  return std::move(*texto);
}

std::string lista_interrogantes(std::size_t n) {
  std::string r = "?";
  // Starts at 1 because the first mark is already in place: n = 3 appends twice.
  for (std::size_t i = 1; i < n; ++i) r += ", ?";
  return r;
}

}  // namespace talvex
