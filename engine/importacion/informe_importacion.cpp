#include "engine/importacion/informe_importacion.h"

#include <utility>

namespace talvex {
namespace {

std::uint64_t lineas_de(const std::vector<ArchivoConFallos>& fallos) {
  std::uint64_t lineas = 0;
  for (const auto& archivo : fallos) lineas += archivo.lineas.size();
  return lineas;
}

}  // namespace

void InformeImportacion::anadir_fallo(const std::string& ruta, std::string linea) {
  if (fallos_omitidos > 0 || lineas_de(fallos) >= kLineasInforme) {
    ++fallos_omitidos;
    return;
  }
  if (fallos.empty() || fallos.back().ruta != ruta) fallos.push_back({ruta, {}});
  fallos.back().lineas.push_back(std::move(linea));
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
  ilegibles += otro.ilegibles;
  sin_terminar += otro.sin_terminar;
  no_jugadas += otro.no_jugadas;
  for (auto& archivo : otro.fallos) {
    for (auto& linea : archivo.lineas) anadir_fallo(archivo.ruta, std::move(linea));
  }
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
  json["ilegibles"] = informe.ilegibles;
  json["sinTerminar"] = informe.sin_terminar;
  json["noJugadas"] = informe.no_jugadas;
  json["fallos"] = nlohmann::ordered_json::array();
  for (const auto& archivo : informe.fallos) {
    nlohmann::ordered_json entrada = nlohmann::ordered_json::object();
    entrada["archivo"] = archivo.ruta;
    entrada["lineas"] = archivo.lineas;
    json["fallos"].push_back(std::move(entrada));
  }
  json["fallosOmitidos"] = informe.fallos_omitidos;
  return json;
}

}  // namespace talvex
