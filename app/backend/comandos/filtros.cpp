// The filter probes: the filter is converted before the connection lock, compiled and queried under it,
// and the answer is shaped after it.
#include "app/backend/comandos/filtros.h"

#include <utility>

#include "engine/filtros/compilador.h"
#include "engine/filtros/sondas.h"

namespace talvex::app {
namespace {

// Compiles the filter and runs `consulta` on it under the lock; the result is kept for after the lock.
template <class T, class Consulta>
Resultado<T> bajo_el_cerrojo(Aplicacion& app, const MensajeComando& mensaje, const FiltroManos& filtro,
                             Consulta consulta) {
  // The lambda returns a Resultado, so a filter that does not compile leaves by the same way as a
  // failed query and each caller has one result to check. The filter is taken by reference, which
  // is enough because the call ends before this function returns.
  return consultar_con_base<T>(app, mensaje, [&](ConexionBd& bd) -> Resultado<T> {
    auto sql = compilar_filtro(filtro);
    if (!sql.ok()) return std::move(sql).fallo();
    return consulta(bd.conexion, *sql);
  });
}

// Shapes both probes; clave names the text of each example, "mano" or "board". A single example
// gives {"manos":5,"ejemplos":[{"mano":"AKs","manos":2}]}. The examples keep the order in which
// the query returned them.
Json json_prueba(const PruebaFiltro& prueba, const char* clave) {
  // Created as an array so that a probe without examples answers [] and not null.
  Json ejemplos = Json::array();
  for (const auto& e : prueba.ejemplos) ejemplos.push_back({{clave, e.texto}, {"manos", e.manos}});
  return {{"manos", prueba.manos}, {"ejemplos", std::move(ejemplos)}};
}

}  // namespace

Respuesta contar_jugadores(Aplicacion& app, const MensajeComando& mensaje,
                           const ArgumentosContarJugadores& args) {
  // An invalid filter is answered here, without waiting for the connection.
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto cuenta = bajo_el_cerrojo<JugadoresFiltro>(app, mensaje, *filtro, contar_jugadores_filtro);
  if (!cuenta.ok()) return std::move(cuenta).fallo();
  return Json::array({cuenta->jugadores, cuenta->filas});
}

Respuesta probar_grupo_mano(Aplicacion& app, const MensajeComando& mensaje,
                            const ArgumentosProbarGrupoMano& args) {
  // The filter is converted before the group, so when both are wrong the page gets the filter's
  // error.
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto grupo = convertir_grupo_mano(args.grupo);
  if (!grupo.ok()) return std::move(grupo).fallo();
  // After the filter's own groups, each one more condition.
  filtro->grupos_mano.push_back(std::move(*grupo));
  auto prueba = bajo_el_cerrojo<PruebaFiltro>(
      app, mensaje, *filtro,
      [&](Conexion& con, const FiltroSql& sql) { return probar_manos_filtro(con, sql, args.limite); });
  if (!prueba.ok()) return std::move(prueba).fallo();
  return json_prueba(*prueba, "mano");
}

Respuesta probar_categoria_board(Aplicacion& app, const MensajeComando& mensaje,
                                 const ArgumentosProbarCategoriaBoard& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto categoria = convertir_categoria_board(args.categoria);
  if (!categoria.ok()) return std::move(categoria).fallo();
  // Copied before the category is moved into the filter, because the query below still needs the
  // street to know how much of the board to show.
  const auto calle = categoria->calle;
  // Added to the filter's own categories before compiling, so the compiled filter includes the
  // probed one as well. A filter that already has five is refused with one more.
  filtro->boards.push_back(std::move(*categoria));
  auto prueba =
      bajo_el_cerrojo<PruebaFiltro>(app, mensaje, *filtro, [&](Conexion& con, const FiltroSql& sql) {
        // The street decides the text of the examples: for street 1 the board Ah2h3hKdQc is shown
        // as Ah2h3h.
        return probar_boards_filtro(con, sql, calle, args.limite);
      });
  if (!prueba.ok()) return std::move(prueba).fallo();
  return json_prueba(*prueba, "board");
}

}  // namespace talvex::app
