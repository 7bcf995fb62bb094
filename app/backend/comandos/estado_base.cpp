// The database status commands: hand counts and hero, and the connection's time zone.
#include "app/backend/comandos/estado_base.h"

#include <utility>

#include "engine/bd/estado_base.h"

namespace talvex::app {

// The keys are written in the order in which the page receives them.
Respuesta estado_base(ConexionBd& bd) {
  auto cuenta = contar_manos(bd.conexion);
  if (!cuenta.ok()) return std::move(cuenta).fallo();
  Json respuesta;
  respuesta["manos"] = cuenta->manos;
  respuesta["manosCash"] = cuenta->cash;
  respuesta["manosTorneo"] = cuenta->torneo;
  // Without a hero the key is still sent, with null, so the answer keeps the same shape for an
  // empty database.
  respuesta["heroe"] = cuenta->heroe ? Json(*cuenta->heroe) : Json(nullptr);
  respuesta["reiniciada"] = bd.reiniciada;
  return respuesta;
}

Respuesta fijar_zona_horaria(ConexionBd& bd, const ArgumentosZonaHoraria& args) {
  auto cambiada = cambiar_zona_horaria(bd.conexion, args.zona);
  // Only a real failure leaves here; a rejected zone name is a normal answer of false.
  if (!cambiada.ok()) return std::move(cambiada).fallo();
  return Json(*cambiada);
}

}  // namespace talvex::app
