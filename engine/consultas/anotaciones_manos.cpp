/*
 * Looks up the notes and the tag ids of a list of hands with one IN query per batch of keys. Both
 * public functions pass their SQL, split around the placeholder list, and a row reader to one
 * shared template, which checks the keys, binds them, runs the batches in turn and gathers the
 * rows. The first failure is returned in place of the pairs gathered so far.
 */
#include "engine/consultas/anotaciones_manos.h"

#include <algorithm>
#include <utility>

#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/filtro_sql.h"

namespace talvex {
namespace {

// Runs "{antes}?, ...{despues}" once per batch of keys and reads each row with `leer`.
template <class Par, class Leer>
Resultado<std::vector<Par>> por_lotes(Conexion& con, std::span<const std::string> claves,
                                      TipoErrorFiltro error, std::string_view antes, std::string_view despues,
                                      Leer leer) {
  for (const std::string& clave : claves) {
    if (!hand_key_valida(clave)) return rechazo(error);
  }
  std::vector<Par> pares;
  // The last batch may be short: 1001 keys give 500, 500 and 1. An empty list never enters the
  // loop, so no empty IN () is built.
  for (std::size_t inicio = 0; inicio < claves.size(); inicio += kLoteManos) {
    const auto lote = claves.subspan(inicio, std::min(kLoteManos, claves.size() - inicio));
    const std::vector<Parametro> valores(lote.begin(), lote.end());
    auto r =
        consultar(con, std::string(antes) + lista_interrogantes(lote.size()) + std::string(despues), valores);
    if (!r) return std::move(r).fallo();
    LectorFilas l(*r);
    while (l.siguiente()) pares.push_back(leer(l));
    // The row loop also stops when reading fails; fin() tells that from a real end.
    if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  }
  return pares;
}

}  // namespace

Resultado<std::vector<NotaDeMano>> notas_de_manos(Conexion& con, std::span<const std::string> claves) {
  return por_lotes<NotaDeMano>(con, claves, TipoErrorFiltro::NotaNoValida,
                               "SELECT hand_key, texto FROM notas_mano WHERE hand_key IN (", ")",
                               [](LectorFilas& l) {
                                 return NotaDeMano{l.texto(0), l.texto(1)};
                               });
}

Resultado<std::vector<EtiquetasDeMano>> etiquetas_de_manos(Conexion& con,
                                                           std::span<const std::string> claves) {
  // Ordering inside the aggregate is what makes `etiquetas` ascending.
  return por_lotes<EtiquetasDeMano>(
      con, claves, TipoErrorFiltro::EtiquetaNoValida,
      "SELECT hand_key, list(etiqueta_id ORDER BY etiqueta_id) FROM manos_etiquetas WHERE hand_key IN (",
      ") GROUP BY hand_key", [](LectorFilas& l) {
        return EtiquetasDeMano{l.texto(0), l.enteros(1)};
      });
}

}  // namespace talvex
