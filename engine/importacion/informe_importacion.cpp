/*
 * Collects what an import leaves out as lines grouped by file, up to a fixed bound, and turns the
 * report into JSON. Both public adders go through `anadir`, which either lists a line or raises
 * `fallos_omitidos`, so no line goes uncounted. `sumar` sends another report's lines through the
 * same gate, so the bounds hold for the total and not for each batch.
 */
#include "engine/importacion/informe_importacion.h"

#include <utility>

namespace talvex {

void InformeImportacion::anadir(const std::string& ruta, LineaInforme linea) {
  // A failure is held back only by the first limit: after 1000 avisos the next one is just
  // counted, while failures still have the other 1000 places.
  if (listadas_ >= kLineasInforme || (linea.aviso && avisos_listados_ >= kLineasAviso)) {
    ++fallos_omitidos;
    return;
  }
  ++listadas_;
  if (linea.aviso) ++avisos_listados_;
  // Only the last group is compared, so coming back to an earlier file opens a second group with
  // the same path.
  if (fallos.empty() || fallos.back().ruta != ruta) fallos.push_back({ruta, {}});
  fallos.back().lineas.push_back(std::move(linea));
}

void InformeImportacion::anadir_fallo(const std::string& ruta, std::string linea) {
  anadir(ruta, {std::move(linea), false});
}

void InformeImportacion::anadir_aviso(const std::string& ruta, std::string linea) {
  anadir(ruta, {std::move(linea), true});
}

void InformeImportacion::sumar(InformeImportacion otro) {
  archivos += otro.archivos;
  nuevas += otro.nuevas;
  repetidas += otro.repetidas;
  torneos_nuevos += otro.torneos_nuevos;
  otros_juegos += otro.otros_juegos;
  otras_salas += otro.otras_salas;
  fallidas += otro.fallidas;
  resumenes_fallidos += otro.resumenes_fallidos;
  jugadores_omitidos += otro.jugadores_omitidos;
  resumenes_con_omitidos += otro.resumenes_con_omitidos;
  ilegibles += otro.ilegibles;
  sin_terminar += otro.sin_terminar;
  no_jugadas += otro.no_jugadas;
  for (auto& archivo : otro.fallos) {
    // With 1999 lines here and 5 failures arriving, one is listed and four raise
    // `fallos_omitidos`.
    for (auto& linea : archivo.lineas) anadir(archivo.ruta, std::move(linea));
  }
  // What the other report had itself dropped comes on top of what the loop dropped.
  fallos_omitidos += otro.fallos_omitidos;
}

nlohmann::ordered_json json_informe(const InformeImportacion& informe) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["archivos"] = informe.archivos;
  json["nuevas"] = informe.nuevas;
  json["repetidas"] = informe.repetidas;
  json["torneosNuevos"] = informe.torneos_nuevos;
  json["otrosJuegos"] = informe.otros_juegos;
  json["otrasSalas"] = informe.otras_salas;
  json["fallidas"] = informe.fallidas;
  json["resumenesFallidos"] = informe.resumenes_fallidos;
  json["jugadoresOmitidos"] = informe.jugadores_omitidos;
  json["resumenesConOmitidos"] = informe.resumenes_con_omitidos;
  json["ilegibles"] = informe.ilegibles;
  json["sinTerminar"] = informe.sin_terminar;
  json["noJugadas"] = informe.no_jugadas;
  json["fallos"] = nlohmann::ordered_json::array();
  for (const auto& archivo : informe.fallos) {
    nlohmann::ordered_json entrada = nlohmann::ordered_json::object();
    entrada["archivo"] = archivo.ruta;
    entrada["lineas"] = nlohmann::ordered_json::array();
    for (const auto& linea : archivo.lineas) entrada["lineas"].push_back(linea.texto);
    json["fallos"].push_back(std::move(entrada));
  }
  json["fallosOmitidos"] = informe.fallos_omitidos;
  return json;
}

}  // namespace talvex
