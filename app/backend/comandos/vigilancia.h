#pragma once

#include <string>
#include <tuple>

#include "app/backend/comandos/comando.h"

namespace talvex::app {

// The watched folders, each with whether it exists and how many imported files lie under it.
Respuesta carpetas_vigiladas(ConexionBd& bd);

struct ArgumentosCarpeta {
  std::string ruta;
  static constexpr auto campos() { return std::tuple{campo("ruta", &ArgumentosCarpeta::ruta)}; }
};
// Watches an existing folder and wakes the automatic import.
Respuesta vigilar_carpeta(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosCarpeta& args);
Respuesta dejar_de_vigilar(ConexionBd& bd, const ArgumentosCarpeta& args);

// Wakes the automatic import for a pass now.
Respuesta revisar_carpetas(Aplicacion& app, const MensajeComando& mensaje);
// The summary of the last automatic pass that imported something, or null.
Respuesta ultima_importacion_auto(Aplicacion& app, const MensajeComando& mensaje);
// PokerTracker 4's folder of processed histories when it exists on this machine, or null.
Respuesta carpeta_procesados_pt4(Aplicacion& app, const MensajeComando& mensaje);

}  // namespace talvex::app
