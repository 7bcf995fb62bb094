/*
 * Declares the commands that open the secondary windows and, for three of them, the struct that
 * holds their arguments. Each struct's campos() ties a message key to a member, so the two can be
 * spelled differently. abrir_opciones_hud takes nothing beyond the message itself.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "app/backend/comandos/comando.h"

namespace talvex::app {

struct ArgumentosEditorHud {
  std::string id;
  static constexpr auto campos() { return std::tuple{campo("id", &ArgumentosEditorHud::id)}; }
};
struct ArgumentosNotasJugador {
  std::string jugador;
  std::optional<std::string> mano;
  static constexpr auto campos() {
    return std::tuple{campo("jugador", &ArgumentosNotasJugador::jugador),
                      campo("mano", &ArgumentosNotasJugador::mano)};
  }
};
struct ArgumentosVentanaMano {
  std::string tipo;
  // The message calls this handKey; only campos() ties the two names, so renaming the member
  // leaves the message format unchanged.
  std::string hand_key;
  std::optional<std::string> sujeto;
  static constexpr auto campos() {
    return std::tuple{campo("tipo", &ArgumentosVentanaMano::tipo),
                      campo("handKey", &ArgumentosVentanaMano::hand_key),
                      campo("sujeto", &ArgumentosVentanaMano::sujeto)};
  }
};

// The secondary windows, once per label: asking again brings the open one forward.
Respuesta abrir_opciones_hud(Aplicacion& app, const MensajeComando& mensaje);
Respuesta abrir_editor_hud(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosEditorHud& args);
Respuesta abrir_notas_jugador(Aplicacion& app, const MensajeComando& mensaje,
                              const ArgumentosNotasJugador& args);
Respuesta abrir_ventana_mano(Aplicacion& app, const MensajeComando& mensaje,
                             const ArgumentosVentanaMano& args);

}  // namespace talvex::app
