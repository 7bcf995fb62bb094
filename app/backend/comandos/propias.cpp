// The custom statistics reports: the filters and bars are converted before the connection lock, counted
// under it, and the answer is written after it.
#include "app/backend/comandos/propias.h"

#include <utility>

#include "app/backend/comandos/respuestas_guardadas.h"
#include "core/escritor_json.h"
#include "engine/informes/informe.h"

namespace talvex::app {

// Keys are written in a fixed order, and each bar becomes a list of its counts. No rows give "[]".
std::string serializar_filas_propias(std::vector<FilaPropiasDto> filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const FilaPropiasDto& fila : filas) {
    // A row without a group, such as the total, gets a null here and not an empty text.
    json.abrir_objeto().clave("grupo").texto_o_nulo(fila.grupo);
    serializar_contadores(json, "contadores", fila.contadores);
    json.clave("torneos").entero(fila.torneos).clave("barras").abrir_lista();
    for (const auto& barra : fila.barras) {
      json.abrir_lista();
      for (const std::int64_t cuenta : barra) json.entero(cuenta);
      json.cerrar_lista();
    }
    json.cerrar_lista().cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

Respuesta informe_propias(Aplicacion& app, const MensajeComando& mensaje,
                          const ArgumentosInformePropias& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto agrupacion = leer_agrupacion(args.agrupacion);
  if (!agrupacion.ok()) return std::move(agrupacion).fallo();
  // Counted before being converted, so an oversized list costs no conversion. The bars have no
  // such limit here: a list of 251 is converted and then refused by the engine.
  if (args.propias.size() > kMaximoPropias) return Fallo{"demasiadas estadisticas propias"};
  auto propias = convertir_propias(args.propias);
  if (!propias.ok()) return std::move(propias).fallo();
  auto barras = convertir_barras(args.barras);
  if (!barras.ok()) return std::move(barras).fallo();

  // The conversions above run on every call, even when a kept answer exists, so a bad request gets
  // its error either way. The first function computes the rows on the connection and the second
  // writes them as text.
  return responder_guardada<std::vector<FilaPropias>>(
      app, mensaje,
      [&](Conexion& con) { return calcular_informe_propias(con, *filtro, *agrupacion, *propias, *barras); },
      [](std::vector<FilaPropias> filas) { return serializar_filas_propias(std::move(filas)); });
}

Respuesta informe_propias_vistas(Aplicacion& app, const MensajeComando& mensaje,
                                 const ArgumentosInformePropiasVistas& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  // Both limits share one message, so the reply does not tell which list was too long.
  if (args.propias.size() > kMaximoPropias || args.vistas.size() > kMaxVistas)
    return Fallo{"demasiadas estadisticas propias o pestañas"};
  // Views are converted before the statistics and the bars, and that order decides which error is
  // answered.
  auto vistas = convertir_vistas(args.vistas);
  if (!vistas.ok()) return std::move(vistas).fallo();
  auto propias = convertir_propias(args.propias);
  if (!propias.ok()) return std::move(propias).fallo();
  auto barras = convertir_barras(args.barras);
  if (!barras.ok()) return std::move(barras).fallo();

  // The engine takes the lock itself.
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  // Must be called without holding the connection lock, which the engine takes. The rows are
  // computed on every call, with no kept answer as in the report by groups.
  auto filas = calcular_propias_vistas(**estado, *filtro, *vistas, *propias, *barras);
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_filas_propias(std::move(*filas)));
}

}  // namespace talvex::app
