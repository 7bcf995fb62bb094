/*
 * Crosses two groupings over the filtered player-hands and averages one statistic's profit in each
 * cell. calcular_informe_cruzado builds and runs the query, leer_filas_cruzadas reads its four
 * columns by position, and serializar_filas_cruzadas writes the rows as JSON. The select list and
 * the reader must therefore keep the same column order.
 */
#include "engine/informes/cruzado.h"

#include "core/escritor_json.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"
#include "engine/filtros/secciones.h"

namespace talvex {

Resultado<std::vector<FilaCruzada>> calcular_informe_cruzado(Conexion& con, const FiltroManos& filtro,
                                                             Agrupacion a, Agrupacion b,
                                                             std::string_view codigo) {
  // The order of the checks decides the answer: a bad filter is reported before an unknown
  // statistic, and both before the empty list for a total grouping.
  auto sql = compilar_filtro(filtro);
  if (!sql) return std::move(sql).fallo();
  const Estadistica* e = buscar_estadistica(codigo);
  if (!e) return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, std::string(codigo));
  const auto expresion_a = expresion_agrupacion(a);
  const auto expresion_b = expresion_agrupacion(b);
  if (!expresion_a || !expresion_b) return std::vector<FilaCruzada>{};
  // avg skips NULL profits and is NULL when a cell has no others, hence the optional read of
  // column 3. GROUP BY 1, 2 names the two grouping expressions by position.
  auto resultado =
      ejecutar_consulta(con,
                        "SELECT " + *expresion_a + ", " + *expresion_b + ", count(*), avg(p.bp_" +
                            std::string(e->columna) + ") " + sql->texto + " GROUP BY 1, 2",
                        sql->parametros);
  if (!resultado) return std::move(resultado).fallo();
  return leer_filas_cruzadas(*resultado);
}

Resultado<std::vector<FilaCruzada>> leer_filas_cruzadas(ResultadoBd& resultado) {
  LectorFilas l(resultado);
  std::vector<FilaCruzada> filas;
  while (l.siguiente()) {
    filas.push_back({l.texto_opcional(0).value_or(""), l.texto_opcional(1).value_or(""), l.entero(2),
                     l.real_opcional(3)});
  }
  // Asked before the rows are returned, so that a failed read gives its error and not a partial
  // list.
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return filas;
}

std::string serializar_filas_cruzadas(const std::vector<FilaCruzada>& filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const auto& f : filas) {
    json.abrir_objeto().clave("a").texto(f.a).clave("b").texto(f.b).clave("manos").entero(f.manos);
    json.clave("beneficio").real(f.beneficio).cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

}  // namespace talvex
