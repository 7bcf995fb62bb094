/*
 * Writes through the caller's EscritorJson and closes just the lists it opens, so the enclosing
 * object stays open for further members.
 */
#include "engine/informes/contadores.h"

namespace talvex {

void serializar_contadores(EscritorJson& json, std::string_view clave, std::span<const ParContadores> pares) {
  json.clave(clave).abrir_lista();
  for (const auto& [hechos, oportunidades] : pares) {
    json.abrir_lista().entero(hechos).entero(oportunidades).cerrar_lista();
  }
  json.cerrar_lista();
}

}  // namespace talvex
